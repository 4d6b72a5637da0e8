#include "OptionsPages.h"

namespace lumora {

std::string_view PageForSideEntry(std::string_view caption) {
    // The captions and the page names cross over: "Настройка" is the page named "Appear".
    if (caption == "Skins") {
        return kPageSkins;
    }
    if (caption == "Настройка") {
        return kPageAppear;
    }
    if (caption == "Внешний вид") {
        return kPageAdv;
    }
    return {};
}

} // namespace lumora
