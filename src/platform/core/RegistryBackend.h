#pragma once

#include "RegistryData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

// Where the keys of one registry root are kept (a store file here), so that the registry
// object itself is plain logic over data.
class RegistryBackend {
public:
    virtual ~RegistryBackend() = default;

    // The data as stored now; never null. A store that cannot be read gives empty data (the
    // backend says why on its own).
    virtual std::shared_ptr<const RegistryData> Load() = 0;

    // Applies `change` to the data as stored at this moment and stores the result at once, so
    // that what other running copies stored meanwhile is kept. When `change` returns false
    // nothing is stored. Returns an empty text on success, otherwise the reason it failed;
    // the store is then unchanged.
    virtual std::string Update(const std::function<bool(RegistryData&)>& change) = 0;

    // What the user is to be told about the store since the last call (a line that could not
    // be read, a damaged store set aside, a read-only store), each once.
    virtual std::vector<std::string> TakeNotices() { return {}; }
};

} // namespace lumora
