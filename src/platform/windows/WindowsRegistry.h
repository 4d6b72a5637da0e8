#pragma once

#include "RegistryBackend.h"

#include <windows.h>

#include <cstddef>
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

    // The values under the subtrees as stored now; empty data where they are missing.
    std::shared_ptr<const RegistryData> Load() override;
    // Fails with the system's reason when a key cannot be created or a value written or
    // removed; what was written before the failure stays written.
    std::string Update(const std::function<bool(RegistryData&)>& change) override;

private:
    void LoadKey(HKEY key, const std::string& path, int depth, RegistryData& data,
                 std::size_t& values) const;
    std::string Write(const RegistryData& before, const RegistryData& after) const;

    HKEY root_;
    std::string rootName_;
    std::vector<std::string> subtrees_;
};

} // namespace lumora
