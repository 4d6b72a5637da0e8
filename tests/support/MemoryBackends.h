#pragma once

#include "AutostartBackend.h"
#include "RegistryBackend.h"

#include <memory>
#include <optional>
#include <string>

namespace lumora::test {

// A registry store in memory, for the places where no store file can stand in (a store that
// fails on demand, a count of the writes that reach it).
class MemoryRegistry final : public RegistryBackend {
public:
    std::shared_ptr<const RegistryData> Load() override {
        return std::make_shared<RegistryData>(data);
    }
    std::string Update(const std::function<bool(RegistryData&)>& change) override {
        ++updates;
        RegistryData changed = data;
        if (!change(changed))
            return {};
        if (failWrites)
            return "the store refuses writes";
        data = std::move(changed);
        ++writes;
        return {};
    }

    RegistryData data;
    bool failWrites = false;
    int updates = 0; // every Update
    int writes = 0;  // the Updates that stored a change
};

// An autostart entry in memory, as a Run-key value would be: the program it starts, if any.
class MemoryAutostart final : public AutostartBackend {
public:
    std::string Enable(std::string_view programFile) override {
        program = std::string(programFile);
        return {};
    }
    void Disable() override { program.reset(); }
    std::string Place() const override { return "Run\\Quillbeck"; }

    std::optional<std::string> program;
};

} // namespace lumora::test
