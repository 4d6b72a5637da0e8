#pragma once

#include "RegistryData.h"
#include "StoreNotice.h"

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

    // Runs `body` once, and its Updates become one transaction: they see each other's changes
    // at once and are stored together when `body` returns, in one update of the store (one
    // lock, one write), all of them or none. Returns "" on success, otherwise the reason the
    // combined update failed; nothing of it is then stored. When `body` throws, nothing is stored
    // and the exception passes on. A batch within a batch is part of the outer one.
    virtual std::string Batch(const std::function<void()>& body) = 0;

    // True when what was stored could not be read (a damaged store set aside, an unreadable
    // one), so that reads give defaults rather than what the user chose.
    virtual bool StoredDataUnread() const { return false; }

    // What the user is to be told about the store since the last call (a line that could not
    // be read, a damaged store set aside, a read-only store), each once.
    virtual std::vector<StoreNotice> TakeNotices() { return {}; }
};

} // namespace lumora
