/*
 * Shows the program's about box as a modal top-level window built from plain controls. Layout
 * values are 96-DPI units, scaled to the window's DPI by S. Run disables the owner and pumps its
 * own message loop until Close sets done_. It then re-enables and activates the owner and hides
 * the box. The "thanks" button toggles a hidden panel and a read-only multi-line edit over the
 * middle of the box. The two link labels hide when their address is empty. When LUMORA_CLOCK_TRACE
 * is set, the positions of the visible controls and the open and close events are written to
 * standard error.
 */
#include "TAboutBoxRus.h"

#include "Texts.h"
#include "TmdURLLabel.h"
#include "WideText.h"
#include "WinTrace.h"
#include "WindowClass.h"
#include "WindowGuard.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace lumora {
namespace {

constexpr wchar_t kClassName[] = L"TAboutBoxRus";
// The enumerators count on from the values given: idWeb is 11, idSecretPanel is 21, and idMemo1 is
// 22.
enum { idMail = 10, idWeb, idButton1 = 20, idSecretPanel, idMemo1 };

std::wstring Wide(std::string_view utf8) {
    const std::u16string w = Utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

// Only the first occurrence of mark is replaced; if mark is absent, the text is returned
// unchanged.
std::string Replace(std::string text, std::string_view mark, std::string_view with) {
    if (const auto at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), with);
    return text;
}

void TraceLine(const std::string& what) {
    // With a zero-size buffer, GetEnvironmentVariableW returns 0 when the variable is missing, and
    // otherwise the buffer size it would need.
    if (GetEnvironmentVariableW(L"LUMORA_CLOCK_TRACE", nullptr, 0) == 0)
        return;
    std::fprintf(stderr, "lumora-trace: %s\n", what.c_str());
    std::fflush(stderr);
}

// One modal run of the box.
class AboutWindow {
public:
    AboutWindow(HWND owner, const LinkAddresses& addresses) : owner_(owner) {
        static const ATOM atom = RegisterWindowClass(kClassName, &AboutWindow::WindowProc,
                                                     {.buttonFaceBackground = true});
        if (atom == 0)
            throw std::runtime_error("Cannot register the about box's class");
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
        hwnd_ =
            CreateWindowExW(exStyle, kClassName, Wide(Text(TextId::AboutCaption)).c_str(), style, 0,
                            0, 385, 299, owner, nullptr, GetModuleHandleW(nullptr), this);
        if (hwnd_ == nullptr)
            throw std::runtime_error("Cannot create the about box");
        // The DPI can only be read from an existing window, so the fonts and controls are made
        // after it.
        dpi_ = static_cast<int>(GetDpiForWindow(hwnd_));
        font_ = MakeFont(11, FW_NORMAL, false, L"MS Shell Dlg");
        linkFont_ = MakeFont(11, FW_NORMAL, true, L"MS Shell Dlg");
        titleFont_ = MakeFont(21, FW_BOLD, false, L"Arial");
        CreateControls(addresses);
        // The client size is scaled first, then AdjustWindowRectExForDpi adds the frame and
        // caption. At 144 DPI the client area is 578 by 449, because MulDiv rounds 577.5 and 448.5
        // up.
        RECT frame{0, 0, S(385), S(299)};
        AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi_));
        const int w = frame.right - frame.left;
        const int h = frame.bottom - frame.top;
        MONITORINFO info{sizeof info, {}, {}, 0};
        // The box is centred on the owner's monitor, or on its own when there is no owner. On a
        // 1920-wide monitor at 0, a 600-wide box is placed at x 660.
        GetMonitorInfoW(MonitorFromWindow(owner ? owner : hwnd_, MONITOR_DEFAULTTOPRIMARY), &info);
        SetWindowPos(hwnd_, nullptr, (info.rcMonitor.left + info.rcMonitor.right - w) / 2,
                     (info.rcMonitor.top + info.rcMonitor.bottom - h) / 2, w, h, SWP_NOZORDER);
    }

    ~AboutWindow() {
        // The user data is cleared first, so messages sent during DestroyWindow go to
        // DefWindowProcW. The fonts are deleted only after the controls that use them are gone.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
        for (HFONT f : {font_, linkFont_, titleFont_})
            DeleteObject(f);
    }

    void Run() {
        // Disabling the owner keeps input on the box while the local loop runs.
        if (owner_ != nullptr)
            EnableWindow(owner_, FALSE);
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        UpdateWindow(hwnd_);
        TraceLayout();
        MSG msg;
        // The loop also ends if GetMessageW returns 0 on WM_QUIT, or -1 on error.
        while (!done_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            // IsDialogMessageW handles Tab between controls and turns Enter and Esc into IDOK and
            // IDCANCEL commands.
            if (IsDialogMessageW(hwnd_, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // The owner is enabled and activated before the box hides, so activation returns to the
        // owner instead of another program.
        if (owner_ != nullptr) {
            EnableWindow(owner_, TRUE);
            SetActiveWindow(owner_);
        }
        ShowWindow(hwnd_, SW_HIDE);
        TraceLine("about-closed");
    }

private:
    // For example, at 120 DPI S(11) is MulDiv(11, 120, 96) = 13.75, rounded to 14.
    int S(int x) const { return MulDiv(x, dpi_, 96); }

    HFONT MakeFont(int height, int weight, bool underline, const wchar_t* face) const {
        // A negative height asks for the character height rather than the cell height.
        return CreateFontW(-S(height), 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, face);
    }

    HWND Add(const wchar_t* cls, const std::wstring& text, DWORD style, int id, int x, int y, int w,
             int h, HFONT font) {
        HWND c = CreateWindowExW(
            0, cls, text.c_str(), WS_CHILD | WS_CLIPSIBLINGS | style, S(x), S(y), S(w), S(h), hwnd_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
        // FALSE skips a redraw, since the box is not shown yet.
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return c;
    }

    void CreateControls(const LinkAddresses& addresses) {
        const std::string version =
            Replace(Replace(std::string(Text(TextId::AboutVersion)), "%1", LUMORA_VERSION), "%2",
                    "Windows");
        // Static controls that are never looked up share the id -1.
        HWND bevel = Add(L"STATIC", L"", WS_VISIBLE | SS_ETCHEDFRAME, -1, 7, 6, 367, 241, font_);
        HWND icon =
            Add(L"STATIC", L"", WS_VISIBLE | SS_ICON | SS_CENTERIMAGE, -1, 19, 21, 32, 32, font_);
        SendMessageW(
            icon, STM_SETICON,
            reinterpret_cast<WPARAM>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))), 0);
        Add(L"STATIC", Wide(Text(TextId::AboutProgramName)), WS_VISIBLE | SS_NOPREFIX, -1, 97, 17,
            260, 26, titleFont_);
        Add(L"STATIC", Wide(version), WS_VISIBLE | SS_NOPREFIX, -1, 114, 44, 250, 14, font_);
        Add(L"STATIC", Wide(Text(TextId::AboutDisclaimer)), WS_VISIBLE | SS_CENTER | SS_NOPREFIX,
            -1, 52, 70, 262, 43, font_);
        Add(L"STATIC", Wide(Text(TextId::AboutCopyright)), WS_VISIBLE | SS_NOPREFIX, -1, 50, 122,
            310, 14, font_);
        Add(L"STATIC", Wide(Text(TextId::AboutMailPrompt)), WS_VISIBLE | SS_NOPREFIX, -1, 50, 145,
            254, 26, font_);
        Add(L"STATIC", Wide(Text(TextId::AboutDownloadPrompt)), WS_VISIBLE | SS_NOPREFIX, -1, 50,
            194, 310, 14, font_);
        // The label rectangles are scaled here, because TmdURLLabel receives pixels.
        mail_ = std::make_unique<TmdURLLabel>(hwnd_, idMail, RECT{S(154), S(173), S(364), S(187)},
                                              linkFont_, font_);
        web_ = std::make_unique<TmdURLLabel>(hwnd_, idWeb, RECT{S(134), S(210), S(364), S(224)},
                                             linkFont_, font_);
        // A label without an address is no link and shows nothing.
        const auto show = [](TmdURLLabel& label, std::string_view address) {
            label.Logic().ApplyURL(std::string(address));
            label.Logic().SetCaption(std::string(address));
            label.Logic().SetLabelType(address.empty() ? TmdLabelType::Passive
                                                       : TmdLabelType::Auto);
            ShowWindow(label.Handle(), address.empty() ? SW_HIDE : SW_SHOW);
        };
        show(*mail_, addresses.Find("author-mail"));
        show(*web_, addresses.Find("home-page"));
        Add(L"BUTTON", Wide(Text(TextId::ButtonOK)), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
            IDOK, 73, 257, 110, 30, font_);
        Add(L"BUTTON", Wide(Text(TextId::AboutThanksButton)),
            WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, idButton1, 196, 257, 110, 31, font_);
        // The thanks panel, hidden at first, over the middle of the box.
        secret_ = Add(L"STATIC", L"", 0, idSecretPanel, 13, 65, 342, 169, font_);
        std::wstring thanks;
        // The edit control breaks lines only at "\r\n", so each "\n" gets a "\r" before it: "a\nb"
        // becomes "a\r\nb".
        for (const char16_t ch : Utf8ToUtf16(Text(TextId::AboutThanks))) {
            if (ch == u'\n')
                thanks += L'\r';
            thanks += static_cast<wchar_t>(ch);
        }
        memo_ = Add(L"EDIT", thanks, ES_MULTILINE | ES_READONLY | WS_VSCROLL, idMemo1, 22, 70, 331,
                    157, font_);
        // The bevel stays beneath everything it holds (a child made first would be on top).
        SetWindowPos(bevel, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }

    void Button1Click() {
        // The panel's visibility decides the new state for both the panel and the memo.
        const bool show = !IsWindowVisible(secret_);
        for (HWND w : {secret_, memo_}) {
            ShowWindow(w, show ? SW_SHOW : SW_HIDE);
            // Both are raised above the controls they cover. The memo is raised once more, last,
            // so it stays on top of the panel.
            SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        SetWindowPos(memo_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // Erasing and repainting every child makes the covered texts reappear when the panel is
        // hidden.
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
        TraceLine(show ? "about-thanks shown" : "about-thanks hidden");
    }

    void TraceLayout() const {
        if (GetEnvironmentVariableW(L"LUMORA_CLOCK_TRACE", nullptr, 0) == 0)
            return;
        const struct {
            int id;
            const char* name;
        } named[] = {{idWeb, "mdURLLabel2"},
                     {idMail, "mdURLLabel1"},
                     {idButton1, "Button1"},
                     {IDOK, "OKButton"}};
        // Hidden controls, such as a link without an address, are skipped. GetWindowRect gives
        // screen coordinates.
        for (const auto& [id, name] : named) {
            HWND c = GetDlgItem(hwnd_, id);
            if (c == nullptr || !IsWindowVisible(c))
                continue;
            RECT r{};
            GetWindowRect(c, &r);
            TraceLine(std::string("about-control ") + name + " " + std::to_string(r.left) + " " +
                      std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
                      std::to_string(r.bottom - r.top));
        }
        TraceLine("about-cut-count " + std::to_string(WinTrace::CutTexts("about", hwnd_)));
        TraceLine("about-shown");
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_COMMAND:
            // Esc reaches this point as IDCANCEL through IsDialogMessageW, and the close box
            // arrives as WM_CLOSE; all of these end the loop.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
                Close();
            else if (LOWORD(wParam) == idButton1)
                Button1Click();
            else if (HIWORD(wParam) == STN_CLICKED && LOWORD(wParam) == idMail)
                mail_->Click();
            else if (HIWORD(wParam) == STN_CLICKED && LOWORD(wParam) == idWeb)
                web_->Click();
            return 0;
        case WM_CTLCOLORSTATIC: {
            const auto control = reinterpret_cast<HWND>(lParam);
            const auto dc = reinterpret_cast<HDC>(wParam);
            // Only the link labels get their own text colour, on the button-face brush. The other
            // statics keep the default handling.
            for (const TmdURLLabel* label : {mail_.get(), web_.get()}) {
                if (label != nullptr && control == label->Handle()) {
                    SetTextColor(dc, label->TextColor());
                    SetBkMode(dc, TRANSPARENT);
                    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
                }
            }
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        }
        case WM_CLOSE:
            Close();
            return 0;
        case DM_GETDEFID:
            // This tells IsDialogMessageW that Enter means IDOK.
            return MAKELRESULT(IDOK, DC_HASDEFID);
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        }
    }

    // FormClose: the box always reopens without the thanks panel.
    void Close() {
        ShowWindow(secret_, SW_HIDE);
        ShowWindow(memo_, SW_HIDE);
        // The loop in Run stops once the current message has been dispatched.
        done_ = true;
    }

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<AboutWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // hwnd_ stays null until CreateWindowExW returns. Messages sent during creation, such as
        // WM_CREATE, therefore go to DefWindowProcW, not to Handle.
        if (self == nullptr || self->hwnd_ == nullptr)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        LRESULT result = 0;
        GuardWindowMessage(hwnd, [&] { result = self->Handle(message, wParam, lParam); });
        return result;
    }

    HWND owner_;
    HWND hwnd_ = nullptr;
    HWND secret_ = nullptr;
    HWND memo_ = nullptr;
    int dpi_ = 96;
    HFONT font_ = nullptr;
    HFONT linkFont_ = nullptr;
    HFONT titleFont_ = nullptr;
    std::unique_ptr<TmdURLLabel> mail_;
    std::unique_ptr<TmdURLLabel> web_;
    bool done_ = false;
};

} // namespace

void TAboutBoxRus::ShowModal(HWND owner, const LinkAddresses& addresses) {
    // The box lives only for this call. Its destructor destroys the window and fonts whether Run
    // returns or throws.
    AboutWindow box(owner, addresses);
    box.Run();
}

} // namespace lumora
