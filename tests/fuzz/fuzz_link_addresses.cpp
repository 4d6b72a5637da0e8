// Feeds arbitrary bytes to the addresses file reader, twice over (as a user file read over an
// installed one), and checks that every address it keeps is one of its kind and within bounds.
#include "LinkAddresses.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    lumora::LinkAddresses addresses;
    addresses.Read(text);
    addresses.Read(text.substr(size / 2));
    for (const lumora::AddressSlot& slot : lumora::kAddressSlots) {
        const std::string_view address = addresses.Find(slot.key);
        if (address.empty())
            continue;
        const bool good = slot.kind == lumora::AddressKind::web ? lumora::IsWebAddress(address)
                                                                : lumora::IsMailAddress(address);
        if (!good || address.size() > lumora::LinkAddresses::kMaxLineBytes)
            std::abort();
    }
    return 0;
}
