#include "WindowGuard.h"

#include "Texts.h"
#include "WideText.h"

#include <stdexcept>

namespace lumora {
namespace {

std::wstring Wide(std::string_view utf8) {
    const std::u16string w = Utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

// Set while a box is up: a message handled inside the box's own loop that fails again adds no
// second box on top.
bool showing = false;

} // namespace

void ShowErrorBox(HWND owner, std::exception_ptr error) {
    if (showing)
        return;
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = std::string(Text(TextId::UnknownException));
    }
    showing = true;
    // The box names the program in its title, as every message of the program does.
    MessageBoxW(owner, Wide(message).c_str(), L"Lumora Clock", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    showing = false;
}

} // namespace lumora
