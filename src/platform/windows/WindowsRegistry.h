#pragma once

#include "RegistryBackend.h"

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

// One root of the real Windows registry (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE) as a registry
// store: Load reads the keys under the given subtrees (bounded in depth, count and size), and
// Update applies a change to them as stored now and writes only what it changed, with wide
// calls. Text values are REG_SZ, so the ANSI calls of older programs read them too.
class WindowsRegistry final : public RegistryBackend {
public:
    // The most a load reads, so a damaged or hostile hive cannot make it allocate without end.
    static constexpr int kMaxDepth = 8;
    static constexpr std::size_t kMaxKeys = 2000;
    static constexpr std::size_t kMaxValues = 20000;
    static constexpr DWORD kMaxValueBytes = 64 * 1024;

    // `rootName` is the name the key paths start with ("HKEY_CURRENT_USER"); `subtrees` are
    // the keys below the root that the program reads and writes ("Software\Quillbeck").
    WindowsRegistry(HKEY root, std::string rootName, std::vector<std::string> subtrees);

    // The values under the subtrees as stored now (within a batch, with the batch's changes);
    // empty data where they are missing.
    std::shared_ptr<const RegistryData> Load() override;
    // Fails with the system's reason when a key cannot be created or a value written or
    // removed; what the update had written by then is put back as it was.
    std::string Update(const std::function<bool(RegistryData&)>& change) override;
    // The updates of `body` are gathered in memory and written when it returns: every key path
    // is checked first, and a write that fails part-way puts back what the batch had written,
    // so the registry holds all of the batch or none of it.
    std::string Batch(const std::function<void()>& body) override;

private:
    void LoadKey(HKEY key, const std::string& path, int depth, RegistryData& data,
                 std::size_t& values) const;
    // Writes the difference from `before` to `after`, all of it or (as far as the system
    // allows) none: on a failure what was written is put back.
    std::string Write(const RegistryData& before, const RegistryData& after) const;
    std::string Apply(const RegistryData& before, const RegistryData& after) const;

    HKEY root_;
    std::string rootName_;
    std::vector<std::string> subtrees_;
    RegistryData* batch_ = nullptr; // the data a running batch gathers its changes in
    bool batchChanged_ = false;
};

} // namespace lumora
