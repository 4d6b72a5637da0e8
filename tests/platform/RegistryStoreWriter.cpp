// Test helper: writes settings again and again into a store file, as a running copy of the
// program does. Usage: registry_store_writer <store file> <value name> <count> [ack|distinct]
// Writes the values 1..count to Options\<value name>; with "ack" it prints each number on
// stdout once the write has returned; with "distinct" value i goes to Options\<value name><i>.
#include "RegistryFile.h"
#include "RegistryIniFile.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    const std::string mode = argc > 4 ? argv[4] : "";
    try {
        lumora::RegistryFile store(argv[1]);
        lumora::TRegistryIniFile ini(store, "HKEY_CURRENT_USER", "Software\\Quillbeck");
        const int count = std::atoi(argv[3]);
        for (int i = 1; i <= count; ++i) {
            const std::string name =
                mode == "distinct" ? argv[2] + std::to_string(i) : std::string(argv[2]);
            ini.WriteInteger("Options", name, i);
            if (mode == "ack") {
                std::printf("%d\n", i);
                std::fflush(stdout);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
