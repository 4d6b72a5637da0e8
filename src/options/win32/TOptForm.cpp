/*
 * The options window: a side list of large icons picks which of three pages (skins, appearance,
 * advanced) is shown, the controls are filled from and written back to the host's stored options,
 * and the skins page lists the scanned skin folders and previews a selected skin on the clock
 * through the host. Every child is recorded in controls_ with its 96-DPI box, so ApplyFont and
 * Layout can re-font and re-place all of them after a DPI change. The form's messages enter
 * through WindowProc, and the panel and pages pass their children's notices through ContainerProc
 * to the same Handle. Directory monitors ask for rescans through a one-second timer, previews are
 * posted to the window and run after waiting messages, and a close applies the settings, hides the
 * window and posts kClosedMessage, on which onClosed_ runs. SettingsToOptions records the skin
 * shown at that moment, which a close without OK puts back.
 */
#include "TOptForm.h"

#include "DownloadSites.h"
#include "OptFormImages.h"
#include "OptionsPages.h"
#include "SkinCatalogue.h"
#include "TDirMon.h"
#include "TLegendForm.h"
#include "TOptionsHost.h"
#include "TSpinEdit.h"
#include "Win32Strings.h"
#include "WinTrace.h"
#include "WindowClass.h"
#include "WindowGuard.h"
#include "WindowOwnerThreadQueue.h"

#include <shellapi.h>
#include <windowsx.h>

#include <stdexcept>
#include <utility>

namespace lumora {
namespace {

constexpr wchar_t kClassName[] = L"TOptForm";
constexpr wchar_t kContainerClass[] = L"TOptFormPanel";
// The panel colour is shared by the panel's erase, the side list's background and the large icons'
// background, so the unmasked large icons blend into the panel.
constexpr COLORREF kPanelColour = RGB(136, 132, 136);
// The client size at 96 DPI; Layout scales it and sizes the window around it.
constexpr int kClientWidth = 538;
constexpr int kClientHeight = 292;

// Posted to the window itself: the preview after the waiting messages, the end of a close.
constexpr UINT kPreviewMessage = WM_APP + 1;
// Posted rather than called, so onClosed_ runs after Close has returned and the message in
// progress has ended.
constexpr UINT kClosedMessage = WM_APP + 2;
// kTimer1 is a one-shot set at show; kDirTimer delays rescans after directory changes.
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT_PTR kDirTimer = 2;
// Menu ids share OnCommand with the control ids: About is 100 and the download sites take 200
// upwards, item 200 + k standing for downloadUrls_[k].
constexpr UINT kAboutItem = 100;
constexpr UINT kFirstDownloadItem = 200;

// Where a control lives: on the form, on the side panel, or on one of the three pages.
enum Parent { onForm = -2, onPanel = -1, onSkins = 0, onAppear = 1, onAdv = 2 };

// Child window ids, counting up from 1001; Item finds a control by this id and OnCommand and
// OnNotify compare against it.
enum ControlId {
    idListView = 1001,
    idPages,
    idLabel4,
    idSkinsList,
    idLegOffButton,
    idDownloadBtn,
    idLabel11,
    idBevel1,
    idLoadAtStartup,
    idShowTrayIcon,
    idPMAMFormat,
    idLabel13,
    idLumoraDirectory,
    idBitBtn1,
    idLabel12,
    idGroupBox1,
    idGroupBox2,
    idGroupBox3,
    idLabel5,
    idLeftGap,
    idRightGap,
    idTopGap,
    idBottomGap,
    idShowDate,
    idLeftDate,
    idBottomDate,
    idSelectSkinMethod,
    idFadeIn,
    idApplyButton,
    idStatusBar,
};

// Turns left, top, width and height into a RECT, e.g. Box(95, 0, 437, 273) is {95, 0, 532, 273}.
RECT Box(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

} // namespace

// A control and its place at 96 DPI in its parent, so that a change of DPI re-places it.
struct TOptForm::Control {
    // `design` is the box at 96 DPI in the parent's client area; `spin` is set only for the margin
    // edits, and Layout places them through it instead of moving `hwnd`.
    HWND hwnd;
    RECT design;
    TSpinEdit* spin;
};

TOptForm::TOptForm(TOptionsHost& host) : host_(host) {
    // Both classes are registered once per process; the result is the form's atom only when both
    // succeed, and a stored 0 makes every construction throw.
    static const ATOM atoms = [] {
        const ATOM form = RegisterWindowClass(kClassName, &TOptForm::WindowProc,
                                              {.buttonFaceBackground = true, .programIcon = true});
        const ATOM container = RegisterWindowClass(kContainerClass, &TOptForm::ContainerProc,
                                                   {.buttonFaceBackground = true});
        return form != 0 && container != 0 ? form : ATOM{0};
    }();
    if (atoms == 0)
        throw std::runtime_error("Cannot register the options window's classes");

    // Help holds only About; the menu bar is handed to CreateWindowExW, so the window destroys it
    // together with itself.
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, kAboutItem, WideText(TextId::OptionsAbout).c_str());
    HMENU mainMenu1 = CreateMenu();
    AppendMenuW(mainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(help),
                WideText(TextId::OptionsHelpMenu).c_str());
    // Fixed size, a close box only.
    hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, kClassName,
                            WideText(TextId::OptionsCaption).c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, kClientWidth, kClientHeight, nullptr, mainMenu1,
                            GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Cannot create the options window");
    // The window was made with the unscaled client size as its whole size; Layout later sizes it
    // from the scaled client area at this DPI.
    dpi_ = GetDpiForWindow(hwnd_);
    captionFrame_.Attach(hwnd_);
    panelBrush_ = CreateSolidBrush(kPanelColour);
    // Order matters: ApplyFont sends the font to every recorded control and fills the side list,
    // so the controls must exist first, and Layout runs last to place them at dpi_.
    try {
        CreateControls();
        CreateMonitors();
        ApplyFont();
        Layout();
    } catch (...) {
        // The window must not outlive this half-made object: its messages would reach it.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
        DestroyMenu(downloadPopup_);
        DeleteObject(panelBrush_);
        throw;
    }
    folderBrowse1_.SetTitle(WideText(TextId::FolderPickerTitle));
    openLink_ = [](const std::string& url) {
        // The shell's "open" verb on the address itself; no command line is built from it.
        ShellExecuteW(nullptr, L"open", Wide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
}

// The monitors go first, as their change callback calls back into this object.
TOptForm::~TOptForm() {
    dirMon1_.reset();
    dirMon2_.reset();
    ownMons_.clear();
    // User data is cleared so the messages sent during DestroyWindow fall to the default
    // procedure.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
    // The download popup belongs to no window, so it is destroyed here on its own.
    DestroyMenu(downloadPopup_);
    ImageList_Destroy(smallIcons_);
    ImageList_Destroy(largeIcons_);
    DeleteObject(font_);
    DeleteObject(panelBrush_);
}

// The control is made at zero size, as Layout gives every control its place; the id travels
// through the menu parameter, and a failure throws with the class name and the system error code.
HWND TOptForm::Add(int id, HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style,
                   DWORD exStyle, RECT design) {
    HWND hwnd = CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    if (hwnd == nullptr)
        throw std::runtime_error("Cannot create a control of the options window: " + Narrow(cls) +
                                 " (" + std::to_string(GetLastError()) + ")");
    controls_.push_back({hwnd, design, nullptr});
    return hwnd;
}

void TOptForm::CreateControls() {
    // Panels have no id and are found through panel_ and pages_; user data is set to the form,
    // which ContainerProc reads, and they are recorded so Layout places them too.
    const auto container = [this](RECT design, DWORD style) {
        HWND hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, kContainerClass, L"",
                                    WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, hwnd_, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        if (hwnd == nullptr)
            throw std::runtime_error("Cannot create a panel of the options window");
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        controls_.push_back({hwnd, design, nullptr});
        return hwnd;
    };
    // The side panel with its list, and the notebook's three pages.
    panel_ = container(Box(0, 0, 91, 274), WS_VISIBLE | WS_BORDER);
    for (HWND& page : pages_)
        page = container(Box(95, 0, 437, 273), 0);

    // LVS_NOSCROLL gives the side list no scroll bars; ProceedMouseMove moves the list window
    // inside the panel instead.
    HWND side = Add(idListView, panel_, WC_LISTVIEWW, L"",
                    LVS_ICON | LVS_SINGLESEL | LVS_NOSCROLL | LVS_SHOWSELALWAYS | WS_TABSTOP, 0,
                    Box(-6, 9, 98, 234));
    ListView_SetBkColor(side, kPanelColour);
    ListView_SetTextBkColor(side, kPanelColour);
    ListView_SetTextColor(side, RGB(255, 255, 255));

    // Page "Skins".
    Add(idLabel4, pages_[onSkins], L"STATIC", WideText(TextId::ChooseSkin), SS_NOPREFIX, 0,
        Box(6, 0, 330, 16));
    Add(idSkinsList, pages_[onSkins], WC_LISTVIEWW, L"",
        LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP, WS_EX_CLIENTEDGE,
        Box(6, 19, 330, 213));
    Add(idLegOffButton, pages_[onSkins], L"BUTTON", WideText(TextId::LegendButton),
        BS_PUSHBUTTON | WS_TABSTOP, 0, Box(8, 241, 84, 25));
    Add(idDownloadBtn, pages_[onSkins], L"BUTTON", WideText(TextId::DownloadSkins),
        BS_OWNERDRAW | WS_TABSTOP, 0, Box(209, 241, 126, 25));

    // Page "Appear".
    Add(idLabel11, pages_[onAppear], L"STATIC", WideText(TextId::SettingsHeading), SS_NOPREFIX, 0,
        Box(6, 0, 330, 16));
    Add(idBevel1, pages_[onAppear], L"STATIC", L"", SS_ETCHEDFRAME, 0, Box(6, 25, 330, 172));
    Add(idLoadAtStartup, pages_[onAppear], L"BUTTON", WideText(TextId::AutostartAtLogin),
        BS_AUTOCHECKBOX | WS_TABSTOP, 0, Box(26, 39, 280, 17));
    Add(idShowTrayIcon, pages_[onAppear], L"BUTTON", WideText(TextId::ShowTrayIcon),
        BS_AUTOCHECKBOX | WS_TABSTOP, 0, Box(26, 69, 280, 17));
    Add(idPMAMFormat, pages_[onAppear], L"BUTTON", WideText(TextId::AmPmFormat),
        BS_AUTOCHECKBOX | WS_TABSTOP, 0, Box(26, 98, 280, 17));
    Add(idLabel13, pages_[onAppear], L"STATIC", WideText(TextId::PlayerSkinsDirectory), SS_NOPREFIX,
        0, Box(25, 131, 290, 16));
    Add(idLumoraDirectory, pages_[onAppear], L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP,
        WS_EX_CLIENTEDGE, Box(25, 155, 290, 21));
    // Over the right end of the edit box; not a tab stop.
    HWND browse = Add(idBitBtn1, pages_[onAppear], L"BUTTON", L"...", BS_PUSHBUTTON, 0,
                      Box(295, 157, 20, 18));
    // The button overlaps the edit box's right end (295..315 inside 25..315), so it is raised
    // above the edit to stay visible and clickable.
    SetWindowPos(browse, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    // Page "Adv".
    Add(idLabel12, pages_[onAdv], L"STATIC", WideText(TextId::AppearanceHeading), SS_NOPREFIX, 0,
        Box(6, 0, 330, 16));
    Add(idGroupBox1, pages_[onAdv], L"BUTTON", WideText(TextId::MarginsFrame), BS_GROUPBOX, 0,
        Box(6, 30, 330, 77));
    Add(idGroupBox2, pages_[onAdv], L"BUTTON", WideText(TextId::DateFrame), BS_GROUPBOX, 0,
        Box(6, 121, 330, 77));
    Add(idGroupBox3, pages_[onAdv], L"BUTTON", WideText(TextId::SkinChoiceFrame), BS_GROUPBOX, 0,
        Box(6, 211, 330, 57));
    Add(idLabel5, pages_[onAdv], L"STATIC", WideText(TextId::MarginLabels), SS_NOPREFIX, 0,
        Box(35, 43, 290, 16));
    // Each margin edit ranges from 0 to its `max`; all four stand in one row at y = 64, 58 units
    // wide, at the given left positions.
    struct Gap {
        int id, left, max;
    };
    constexpr Gap gaps[] = {
        {idLeftGap, 22, 400}, {idRightGap, 100, 173}, {idTopGap, 178, 240}, {idBottomGap, 255, 74}};
    for (std::size_t i = 0; i < 4; ++i) {
        gaps_[i] = std::make_unique<TSpinEdit>(pages_[onAdv], gaps[i].id, 0, gaps[i].max);
        // The spin edit's own edit window is recorded with the spin edit, so Layout hands the
        // whole box to Place.
        controls_.push_back({gaps_[i]->Edit(), Box(gaps[i].left, 64, 58, 22), gaps_[i].get()});
    }
    Add(idShowDate, pages_[onAdv], L"BUTTON", WideText(TextId::ShowDate),
        BS_AUTOCHECKBOX | WS_TABSTOP, 0, Box(24, 137, 115, 17));
    Add(idLeftDate, pages_[onAdv], L"BUTTON", WideText(TextId::DateLeft),
        BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0, Box(146, 138, 170, 17));
    Add(idBottomDate, pages_[onAdv], L"BUTTON", WideText(TextId::DateBelow), BS_AUTORADIOBUTTON, 0,
        Box(147, 165, 180, 17));
    // For a drop-down list the height given is that of the opened list, not of the closed box.
    HWND methods =
        Add(idSelectSkinMethod, pages_[onAdv], L"COMBOBOX", L"",
            CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 0, Box(22, 230, 248, 120));
    // The order of these strings is the stored selectSkinMethodIndex, which CB_SETCURSEL and
    // CB_GETCURSEL use as it stands.
    for (const TextId t :
         {TextId::SkinMethodAlways, TextId::SkinMethodHourly, TextId::SkinMethodAtStart})
        SendMessageW(methods, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(t).c_str()));
    // Never visible: it only carries its setting through.
    HWND fade = Add(idFadeIn, pages_[onAdv], L"BUTTON", WideText(TextId::FadeIn), BS_AUTOCHECKBOX,
                    0, Box(280, 232, 50, 17));
    ShowWindow(fade, SW_HIDE);

    // The buttons: OK is the default button (Enter), Cancel the cancel button (Esc).
    Add(IDOK, hwnd_, L"BUTTON", WideText(TextId::ButtonOK), BS_DEFPUSHBUTTON | WS_TABSTOP, 0,
        Box(450, 22, 75, 25));
    Add(IDCANCEL, hwnd_, L"BUTTON", WideText(TextId::ButtonCancel), BS_PUSHBUTTON | WS_TABSTOP, 0,
        Box(450, 52, 75, 25));
    Add(idApplyButton, hwnd_, L"BUTTON", WideText(TextId::ButtonApply), BS_PUSHBUTTON | WS_TABSTOP,
        0, Box(450, 97, 75, 25));
    // The notebook reaches under the buttons: they stand above it, and it does not paint them
    // over.
    for (const int id : {static_cast<int>(idApplyButton), IDCANCEL, IDOK})
        SetWindowPos(Item(id), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // No panels, no size grip; nothing writes into it.
    statusBar_ = Add(idStatusBar, hwnd_, STATUSCLASSNAMEW, L"", CCS_BOTTOM, 0,
                     Box(0, 274, kClientWidth, 18));

    // One item per site, with ids from 200 in site order; downloadUrls_ gets an entry for every
    // site, empty ones included, so an id minus 200 stays a valid index.
    downloadPopup_ = CreatePopupMenu();
    const LinkAddresses addresses = host_.Addresses();
    UINT item = kFirstDownloadItem;
    for (const TDownloadSite& site : DownloadSites()) {
        std::string url(addresses.Find(site.addressKey));
        // A site without an address is greyed out: nothing opens a page that is not there.
        AppendMenuW(downloadPopup_, MF_STRING | (url.empty() ? MF_GRAYED : 0U), item++,
                    WideText(site.caption).c_str());
        downloadUrls_.push_back(std::move(url));
    }
}

// Runs at construction and on each DPI change: it rebuilds the font and both image lists at dpi_
// and hands them to the controls; WM_SETFONT asks for no redraw, since Layout repaints everything
// afterwards.
void TOptForm::ApplyFont() {
    if (font_ != nullptr)
        DeleteObject(font_);
    // The dialog face at 8 points, as the form was designed (height -11 at 96 DPI).
    font_ = CreateFontW(-Scale(11), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
    for (const Control& c : controls_)
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

    // The images at the monitor's size.
    ImageList_Destroy(smallIcons_);
    ImageList_Destroy(largeIcons_);
    smallIcons_ = CreateSmallSkinIcons(Scale(16));
    largeIcons_ = CreateLargeIcons(Scale(32), kPanelColour);
    ListView_SetImageList(Item(idSkinsList), smallIcons_, LVSIL_SMALL);
    HWND side = Item(idListView);
    ListView_SetImageList(side, largeIcons_, LVSIL_NORMAL);
    // The side list is filled only on the first call; later calls keep its items and only swap the
    // image list under them.
    if (ListView_GetItemCount(side) == 0) {
        int row = 0;
        for (const TSideEntry& entry : kSideEntries) {
            std::wstring caption = WideText(entry.caption);
            LVITEMW lv{};
            lv.mask = LVIF_TEXT | LVIF_IMAGE;
            lv.iItem = row++;
            lv.pszText = caption.data();
            lv.iImage = entry.icon;
            SendMessageW(side, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&lv));
        }
    }
    // One cell per entry, as wide as the list.
    ListView_SetIconSpacing(side, Scale(98), Scale(32) + Scale(40));
    ListView_Arrange(side, LVA_DEFAULT);
}

// Every control moves without repainting, and one RedrawWindow at the end repaints the lot; the
// window is then sized around the scaled client area, its menu bar counted, keeping its position.
void TOptForm::Layout() {
    for (const Control& c : controls_) {
        const RECT r{Scale(c.design.left), Scale(c.design.top), Scale(c.design.right),
                     Scale(c.design.bottom)};
        if (c.spin != nullptr)
            c.spin->Place(r);
        else
            MoveWindow(c.hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(hwnd_, GWL_EXSTYLE);
    RECT frame{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(style), TRUE, static_cast<DWORD>(exStyle),
                             dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The status bar takes its place along the bottom of the client area as it now stands.
    SendMessageW(statusBar_, WM_SIZE, 0, 0);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
}

// A linear search by control id; panels have id 0, and an id not present gives null.
HWND TOptForm::Item(int id) const {
    for (const Control& c : controls_)
        if (GetDlgCtrlID(c.hwnd) == id)
            return c.hwnd;
    return nullptr;
}

// A control that is not found answers 0, so it reads as unchecked.
bool TOptForm::Checked(int id) const {
    return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TOptForm::SetChecked(int id, bool on) {
    SendMessageW(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// dirMon1_ watches the directory in the edit box and dirMon2_ the first own skins directory;
// monitors for further own directories are added at show.
void TOptForm::CreateMonitors() {
    dirMon1_ = NewMonitor();
    dirMon2_ = NewMonitor();
}

// Each monitor reports file and folder name changes, and every monitor's callback lands in
// DirMon1DirChange, so a change anywhere restarts the same rescan timer.
std::unique_ptr<TDirMon> TOptForm::NewMonitor() {
    auto monitor = std::make_unique<TDirMon>(std::make_unique<WindowOwnerThreadQueue>());
    monitor->SetNotifyFilter(TDirMonType{TDirMonValue::dmcFileName, TDirMonValue::dmcDirName});
    monitor->SetOnDirChange([this](TDirMon&) { DirMon1DirChange(); });
    return monitor;
}

void TOptForm::SettingsToOptions() {
    const TOptionsValues v = host_.LoadOptions();
    SetChecked(idLoadAtStartup, v.autoRun);
    SetChecked(idShowTrayIcon, v.showTrayIcon);
    SetChecked(idPMAMFormat, v.ampmTimeFormat);
    SetChecked(idShowDate, v.showDate);
    // Both radio buttons are set explicitly, since BM_SETCHECK on one does not clear the other.
    SetChecked(idLeftDate, v.posDate);
    SetChecked(idBottomDate, !v.posDate);
    gaps_[0]->SetValue(v.leftGap);
    gaps_[1]->SetValue(v.rightGap);
    gaps_[2]->SetValue(v.topGap);
    gaps_[3]->SetValue(v.bottomGap);
    const std::wstring directory = Wide(v.lumoraDirectory);
    if (WindowText(Item(idLumoraDirectory)) == directory)
        LumoraDirectoryChange(); // filling always runs the first scan
    else
        SetWindowTextW(Item(idLumoraDirectory), directory.c_str()); // scans through EN_CHANGE
    SetChecked(idFadeIn, v.fadeIn);
    SendMessageW(Item(idSelectSkinMethod), CB_SETCURSEL,
                 static_cast<WPARAM>(v.selectSkinMethodIndex), 0);
    // What the clock shows now is what a closing without OK puts back: the stored skin may not
    // load again (its file gone), and then ApplySettings alone would leave a preview on screen.
    host_.KeepShownSkin();
    restoreOnClose_ = true;
}

// currentSkin comes from the clock, i.e. the last previewed skin, not from the list's selection; a
// combo box with no selection gives -1, stored as it is.
void TOptForm::OptionsToSettings() {
    TOptionsValues v;
    v.autoRun = Checked(idLoadAtStartup);
    v.showTrayIcon = Checked(idShowTrayIcon);
    v.ampmTimeFormat = Checked(idPMAMFormat);
    v.showDate = Checked(idShowDate);
    v.posDate = Checked(idLeftDate);
    v.leftGap = gaps_[0]->Value();
    v.rightGap = gaps_[1]->Value();
    v.topGap = gaps_[2]->Value();
    v.bottomGap = gaps_[3]->Value();
    v.lumoraDirectory = Narrow(WindowText(Item(idLumoraDirectory)));
    v.fadeIn = Checked(idFadeIn);
    v.currentSkin = host_.ClockSkinPath();
    v.selectSkinMethodIndex =
        static_cast<int>(SendMessageW(Item(idSelectSkinMethod), CB_GETCURSEL, 0, 0));
    host_.StoreOptions(v);
}

void TOptForm::ScanSkins() {
    lumora::ScanSkins(*this, Narrow(WindowText(Item(idLumoraDirectory))), host_.OwnSkinsDirs(),
                      host_.ClockSkinPath());
}

// Refilling and selecting raise LVN_ITEMCHANGED, so previews are suppressed meanwhile and the
// earlier flag is restored afterwards, as callers may already have suppressed them; `selected`
// must be -1 or a valid index into `entries`.
void TOptForm::ShowSkins(const std::vector<TSkinEntry>& entries, int selected) {
    HWND list = Item(idSkinsList);
    const bool old = std::exchange(suppressPreview_, true);
    // Redraw is off while the rows are deleted and inserted, so the list is painted once at the
    // end.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    // entries_ is replaced by a copy, so a list row index is also an index into entries_.
    entries_ = entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::wstring caption = Wide(entries[i].caption);
        LVITEMW lv{};
        lv.mask = LVIF_TEXT | LVIF_IMAGE;
        lv.iItem = static_cast<int>(i);
        lv.pszText = caption.data();
        lv.iImage = entries[i].ImageIndex();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&lv));
    }
    if (selected >= 0)
        ListView_SetItemState(list, selected, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    suppressPreview_ = old;
    WinTrace::Line("options-scan " + std::to_string(entries.size()) + " " +
                   (selected >= 0 ? entries[static_cast<std::size_t>(selected)].caption : "-"));
    if (Visible())
        TraceItems("options-skin", list);
}

void TOptForm::Show() {
    if (!Visible()) {
        // Centred on the monitor that holds the pointer's work area.
        RECT window;
        // The window keeps its size and is centred on the full monitor rectangle holding the
        // pointer, e.g. a 560-wide window on a 0..1920 monitor lands at x = 680.
        GetWindowRect(hwnd_, &window);
        MONITORINFO info{sizeof info, {}, {}, 0};
        POINT cursor{};
        GetCursorPos(&cursor);
        GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY), &info);
        const int w = window.right - window.left;
        const int h = window.bottom - window.top;
        SetWindowPos(hwnd_, nullptr, (info.rcMonitor.left + info.rcMonitor.right - w) / 2,
                     (info.rcMonitor.top + info.rcMonitor.bottom - h) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        // FormShow runs once the window is visible and before its first paint, so the page, the
        // focus and the monitors are in place when it is drawn.
        FormShow();
        UpdateWindow(hwnd_);
        TraceLayout();
    }
    // An already visible window is only brought to the front.
    SetForegroundWindow(hwnd_);
}

// Writes the window's and named controls' rectangles, both lists' items and the clipped texts,
// then counts drop-down items wider than the client width less a scroll bar and 6 pixels, e.g.
// wider than 349 in a 372-pixel box with a 17-pixel bar.
void TOptForm::TraceLayout() const {
    if (!WinTrace::Enabled())
        return;
    WinTrace::Rect("options-window", hwnd_);
    const struct {
        int id;
        const char* name;
    } named[] = {{IDOK, "OKButton"},
                 {IDCANCEL, "CancelButton"},
                 {idApplyButton, "ApplyButton"},
                 {idLegOffButton, "LegOffButton"},
                 {idDownloadBtn, "DownloadBtn"},
                 {idSkinsList, "SkinsList"},
                 {idBitBtn1, "BitBtn1"},
                 {idShowDate, "ShowDate"},
                 {idLumoraDirectory, "LumoraDirectory"}};
    for (const auto& n : named)
        WinTrace::Rect(std::string("options-control ") + n.name, Item(n.id));
    TraceItems("options-side", Item(idListView));
    TraceItems("options-skin", Item(idSkinsList));
    int cut = WinTrace::CutTexts("options", hwnd_);
    // The drop-down list's items against the room beside its arrow.
    HWND methods = Item(idSelectSkinMethod);
    RECT box{};
    GetClientRect(methods, &box);
    HDC dc = GetDC(methods);
    HGDIOBJ old = SelectObject(dc, font_);
    const int count = static_cast<int>(SendMessageW(methods, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The buffer has room for the terminator and is then cut to the length CB_GETLBTEXT
        // reports.
        std::wstring item(
            static_cast<std::size_t>(SendMessageW(methods, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<std::size_t>(
            SendMessageW(methods, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        SIZE size{};
        GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
        if (size.cx > box.right - GetSystemMetrics(SM_CXVSCROLL) - 6) {
            ++cut;
            WinTrace::Line("options-cut SelectSkinMethod " + Narrow(item));
        }
    }
    SelectObject(dc, old);
    ReleaseDC(methods, dc);
    WinTrace::Line("options-cut-count " + std::to_string(cut));
    WinTrace::Line("options-shown");
}

// Each label's rectangle is turned into screen coordinates; nothing is written for a hidden list
// or with tracing off.
void TOptForm::TraceItems(const std::string& what, HWND list) const {
    if (!WinTrace::Enabled() || !IsWindowVisible(list))
        return;
    const int count = ListView_GetItemCount(list);
    for (int i = 0; i < count; ++i) {
        RECT r{};
        if (!ListView_GetItemRect(list, i, &r, LVIR_LABEL))
            continue;
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
        wchar_t caption[260] = {};
        // Captions longer than 259 characters are cut in the trace.
        ListView_GetItemText(list, i, 0, caption, 260);
        WinTrace::Line(what + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                       std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) +
                       " " + Narrow(caption));
    }
}

void TOptForm::FormShow() {
    ShowPage(onSkins);
    SetFocus(Item(idSkinsList));
    // A 1 ms timer defers scrolling the selection into view until the window has been shown and
    // painted.
    SetTimer(hwnd_, kTimer1, 1, nullptr);
    ShowDateClick();
    const std::string watched = Narrow(WindowText(Item(idLumoraDirectory)));
    const std::vector<std::string> own = host_.OwnSkinsDirs();
    // ownMons_ grows until dirMon2_ and it cover every own directory, e.g. three directories need
    // two; it never shrinks, so monitors from an earlier show are reused.
    while (ownMons_.size() + 1 < own.size())
        ownMons_.push_back(NewMonitor());
    // Each monitor takes its directory but starts only when the path names an existing directory;
    // any exception is swallowed.
    const auto start = [](TDirMon& monitor, const std::string& dir) {
        try {
            monitor.SetDirectory(dir);
            const std::wstring wide = Wide(dir);
            const DWORD attributes = GetFileAttributesW(wide.c_str());
            if (!dir.empty() && attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                monitor.Start();
        } catch (const std::exception&) {
            // A monitor that cannot start leaves the list without automatic rescans.
        }
    };
    start(*dirMon1_, watched);
    for (std::size_t i = 0; i < own.size(); ++i)
        start(i == 0 ? *dirMon2_ : *ownMons_[i - 1], own[i]);
}

void TOptForm::Timer1Timer() {
    // Killed first, so the timer fires only once.
    KillTimer(hwnd_, kTimer1);
    HWND list = Item(idSkinsList);
    const int selected = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    if (selected >= 0)
        ListView_EnsureVisible(list, selected, TRUE);
}

// `page` must be 0, 1 or 2, as it indexes pages_ and the page names; the one shown is traced with
// its clipped texts.
void TOptForm::ShowPage(int page) {
    for (int i = 0; i < 3; ++i)
        ShowWindow(pages_[i], i == page ? SW_SHOW : SW_HIDE);
    constexpr std::string_view names[] = {kPageSkins, kPageAppear, kPageAdv};
    WinTrace::Line("options-page " + std::string(names[page]));
    if (page == onSkins)
        TraceItems("options-skin", Item(idSkinsList));
    if (WinTrace::Enabled())
        WinTrace::Line("options-page-cut-count " +
                       std::to_string(WinTrace::CutTexts("options", pages_[page])));
}

void TOptForm::ListViewChange(int index) {
    // Set on every state change of the side list, even a deselection, before the index is checked;
    // ProceedMouseMove reads it.
    sideListClicked_ = true;
    if (index < 0 || index >= static_cast<int>(std::size(kSideEntries)))
        return;
    wchar_t caption[128] = {};
    ListView_GetItemText(Item(idListView), index, 0, caption, 128);
    // The page follows from the item's caption text, not its position; a caption PageForSideEntry
    // maps to none of the three leaves the page as it is.
    const std::string_view page = PageForSideEntry(Narrow(caption));
    if (page == kPageSkins)
        ShowPage(onSkins);
    else if (page == kPageAppear)
        ShowPage(onAppear);
    else if (page == kPageAdv)
        ShowPage(onAdv);
}

void TOptForm::SkinsListChange(int index) {
    if (suppressPreview_ || index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    // The entry may be gone (a rescan) by the time the preview runs, so it is copied now; the
    // preview runs once the messages already waiting (the list's repaint) have been handled.
    pendingPreview_ = entries_[static_cast<std::size_t>(index)];
    // Changes before the posted message runs only replace pendingPreview_, so a burst of
    // selections gives one preview of the latest entry.
    if (!previewPending_) {
        previewPending_ = true;
        PostMessageW(hwnd_, kPreviewMessage, 0, 0);
    }
}

void TOptForm::PreviewEntry() {
    previewPending_ = false;
    if (closing_ || suppressPreview_)
        return;
    try {
        const std::string path = EntryPath(
            pendingPreview_, Narrow(WindowText(Item(idLumoraDirectory))), host_.OwnSkinsDirs());
        // The clock is changed and fitted only when the path differs from the shown skin.
        if (path != host_.ClockSkinPath()) {
            host_.SetClockSkinPath(path);
            host_.FitToClock();
        }
        WinTrace::Line("options-preview " + path);
    } catch (const std::exception&) {
        // A skin that cannot be shown leaves the clock as its loader left it.
    }
}

void TOptForm::LumoraDirectoryChange() {
    const bool old = std::exchange(suppressPreview_, true);
    ScanSkins();
    suppressPreview_ = old;
}

// Focus goes to the edit box first, so a chosen folder's text change is seen there.
void TOptForm::BitBtn1Click() {
    SetFocus(Item(idLumoraDirectory));
    // The picker opens on the folder chosen last in this window, not on the edit box's text.
    if (folderBrowse1_.Execute(hwnd_))
        SetWindowTextW(Item(idLumoraDirectory), Wide(folderBrowse1_.Directory()).c_str());
}

// The position radio buttons are enabled only while the date is shown; FormShow calls this too so
// they match the stored setting.
void TOptForm::ShowDateClick() {
    const bool on = Checked(idShowDate);
    EnableWindow(Item(idLeftDate), on);
    EnableWindow(Item(idBottomDate), on);
}

void TOptForm::LegOffButtonClick() {
    // legend_ may be null, and then the button does nothing but trace.
    if (legend_ != nullptr)
        legend_->SetVisible(!legend_->Visible());
    WinTrace::Line(legend_ == nullptr   ? "options-legend none"
                   : legend_->Visible() ? "options-legend shown"
                                        : "options-legend hidden");
}

void TOptForm::DownloadBtnClick() {
    HWND button = Item(idDownloadBtn);
    RECT r;
    GetClientRect(button, &r);
    // The popup opens under the button's lower left corner, in screen coordinates.
    POINT at{0, r.bottom - 1};
    ClientToScreen(button, &at);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(downloadPopup_, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0,
                       hwnd_, nullptr));
    // TPM_RETURNCMD gives 0 on dismissal, which lies below 200 and is ignored; with three sites
    // only ids 200 to 202 open a page.
    if (chosen >= kFirstDownloadItem && chosen < kFirstDownloadItem + downloadUrls_.size()) {
        const std::string& url = downloadUrls_[chosen - kFirstDownloadItem];
        if (!url.empty() && openLink_)
            openLink_(url);
    }
}

void TOptForm::OKButtonClick() {
    OptionsToSettings();
    // The skin shown is stored now; the closing applies it and has nothing to put back.
    restoreOnClose_ = false;
    Close();
}

void TOptForm::ApplyButtonClick() {
    OptionsToSettings();
    host_.ApplySettings(false);
    // The skin shown after applying becomes what a later close without OK restores.
    host_.KeepShownSkin();
    restoreOnClose_ = true;
}

void TOptForm::Close() {
    // closing_ stops a second close, e.g. WM_CLOSE after Cancel, while the first is still under
    // way.
    if (closing_)
        return;
    // An error while applying (the settings store cannot write) is shown and keeps it open.
    if (!GuardWindowMessage(hwnd_, [this] { FormCloseQuery(); }))
        return;
    // closing_ is set only once the query succeeded, so after a failed apply the window can be
    // closed again.
    closing_ = true;
    FormClose();
}

// Previews stay suppressed after a successful query, so none runs while the window closes; on
// failure the flag is restored because the window stays open.
void TOptForm::FormCloseQuery() {
    const bool old = std::exchange(suppressPreview_, true);
    try {
        if (restoreOnClose_)
            host_.RestoreShownSkin();
        host_.ApplySettings(false);
    } catch (...) {
        suppressPreview_ = old;
        throw;
    }
}

void TOptForm::FormClose() {
    try {
        dirMon1_->Stop();
        dirMon2_->Stop();
    } catch (const std::exception&) {
        // A monitor that never started; one still running stops when the window is destroyed.
    }
    for (const std::unique_ptr<TDirMon>& monitor : ownMons_)
        if (monitor->Running())
            monitor->Stop();
    // A rescan still waiting would otherwise run after the close.
    KillTimer(hwnd_, kDirTimer);
    if (legend_ != nullptr)
        legend_->SetVisible(false);
    ShowWindow(hwnd_, SW_HIDE);
    PostMessageW(hwnd_, kClosedMessage, 0, 0);
    WinTrace::Line("options-closed");
}

// E.g. notices at 0, 300 and 800 ms give one rescan at 1800 ms.
void TOptForm::DirMon1DirChange() {
    // Every notice restarts the interval, so a burst of changes gives one rescan.
    KillTimer(hwnd_, kDirTimer);
    SetTimer(hwnd_, kDirTimer, 1000, nullptr);
}

void TOptForm::DirTimerTimer() {
    // The timer is killed first so the scan runs once, and previews are suppressed so refilling
    // the list does not move the clock.
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    KillTimer(hwnd_, kDirTimer);
    const bool suppress = std::exchange(suppressPreview_, true);
    ScanSkins();
    suppressPreview_ = suppress;
    SetCursor(old);
}

void TOptForm::ProceedMouseMove(int y) {
    HWND list = Item(idListView);
    RECT listRect, panelRect;
    GetWindowRect(list, &listRect);
    GetClientRect(panel_, &panelRect);
    POINT topLeft{listRect.left, listRect.top};
    ScreenToClient(panel_, &topLeft);
    // The new top of the list comes from scroll_, given the pointer's y, the panel's height, the
    // list's height, its current top in the panel and whether the side list was clicked; the list
    // moves only when the top changes.
    const int top = scroll_.ProceedMouseMove(y, panelRect.bottom, listRect.bottom - listRect.top,
                                             topLeft.y, sideListClicked_);
    if (top != topLeft.y)
        SetWindowPos(list, nullptr, topLeft.x, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void TOptForm::DrawDownloadButton(const DRAWITEMSTRUCT& item) {
    RECT r = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0U));
    const std::wstring text = WindowText(item.hwndItem);
    HGDIOBJ oldFont = SelectObject(item.hDC, font_);
    SIZE size{};
    GetTextExtentPoint32W(item.hDC, text.c_str(), static_cast<int>(text.size()), &size);
    // The text, then 12 pixels, then a black downward triangle, centred together.
    const int glyph = Scale(7);
    const int gap = Scale(12);
    const int shift = pushed ? 1 : 0;
    // The text, the 12-unit gap and the 7-unit glyph are centred as one block and shifted a pixel
    // when pressed, e.g. 126 wide with 80 of text gives x = 13.
    int x = (r.left + r.right - size.cx - gap - glyph) / 2 + shift;
    const int y = (r.top + r.bottom - size.cy) / 2 + shift;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    TextOutW(item.hDC, x, y, text.c_str(), static_cast<int>(text.size()));
    x += size.cx + gap;
    const int cy = (r.top + r.bottom) / 2 + shift;
    // A downward triangle: its top edge at cy - glyph / 4, its point glyph / 2 lower, e.g. at 96
    // DPI from cy - 1 down to cy + 2.
    const POINT triangle[] = {{x, cy - glyph / 4},
                              {x + glyph, cy - glyph / 4},
                              {x + glyph / 2, cy - glyph / 4 + glyph / 2}};
    HGDIOBJ oldBrush = SelectObject(item.hDC, GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = SelectObject(item.hDC, GetStockObject(BLACK_PEN));
    Polygon(item.hDC, triangle, 3);
    SelectObject(item.hDC, oldBrush);
    SelectObject(item.hDC, oldPen);
    SelectObject(item.hDC, oldFont);
    if ((item.itemState & ODS_FOCUS) != 0) {
        // The focus rectangle sits 4 units inside the button's edge.
        InflateRect(&r, -Scale(4), -Scale(4));
        DrawFocusRect(item.hDC, &r);
    }
}

void TOptForm::OnCommand(int id, int code) {
    // Menu items arrive here as well, About among them; Cancel goes through Close with
    // restoreOnClose_ as it stands, so the kept skin is put back.
    switch (id) {
    case IDOK:
        OKButtonClick();
        break;
    case IDCANCEL:
        Close();
        break;
    case idApplyButton:
        ApplyButtonClick();
        break;
    case idLegOffButton:
        LegOffButtonClick();
        break;
    case idDownloadBtn:
        DownloadBtnClick();
        break;
    case idBitBtn1:
        BitBtn1Click();
        break;
    case idShowDate:
        ShowDateClick();
        break;
    case idLumoraDirectory:
        // Only EN_CHANGE rescans; other notices of the edit box are ignored.
        if (code == EN_CHANGE)
            LumoraDirectoryChange();
        break;
    case kAboutItem:
        if (showAbout_)
            showAbout_(hwnd_);
        break;
    default:
        break;
    }
}

LRESULT TOptForm::OnNotify(const NMHDR& header) {
    // Side list: any state change goes on, with -1 when its item is no longer selected; skins
    // list: only an item that newly gains the selection previews.
    if (header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        const bool gained =
            (change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0;
        if (header.idFrom == idListView && (change.uChanged & LVIF_STATE) != 0)
            ListViewChange((change.uNewState & LVIS_SELECTED) != 0 ? change.iItem : -1);
        else if (header.idFrom == idSkinsList && gained)
            SkinsListChange(change.iItem);
    }
    return 0;
}

LRESULT TOptForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // The caption frame sees each message first and may answer it alone.
    LRESULT captionResult = 0;
    if (captionFrame_.Handle(message, wParam, lParam, captionResult))
        return captionResult;
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
        DrawDownloadButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // Only the panel gets its colour and brush; every other caller gets the default colours.
        if (reinterpret_cast<HWND>(lParam) == panel_) {
            SetBkColor(reinterpret_cast<HDC>(wParam), kPanelColour);
            return reinterpret_cast<LRESULT>(panelBrush_);
        }
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    case DM_GETDEFID:
        // Anything asking for the default button gets OK.
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_TIMER:
        if (wParam == kTimer1)
            Timer1Timer();
        else if (wParam == kDirTimer)
            DirTimerTimer();
        return 0;
    case kPreviewMessage:
        PreviewEntry();
        return 0;
    case kClosedMessage:
        if (onClosed_)
            onClosed_();
        return 0;
    case WM_MOUSEMOVE:
        // A pointer over the form itself, outside the panel, tells the scrolling it has left the
        // panel.
        scroll_.PointerLeftPanel();
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DPICHANGED: {
        // Font and layout are rebuilt at the new DPI first, as Layout resizes the window, and then
        // the window moves to the suggested top left keeping that size.
        dpi_ = HIWORD(wParam);
        ApplyFont();
        Layout();
        const auto* r = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, r->left, r->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

LRESULT CALLBACK TOptForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // hwnd_ is set only after CreateWindowExW returns, so the messages of creation go to the
    // default procedure.
    auto* self = reinterpret_cast<TOptForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr || self->hwnd_ == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // No exception may cross the system's frames: each is shown and the message ends.
    LRESULT result = 0;
    GuardWindowMessage(hwnd, [&] { result = self->Handle(message, wParam, lParam); });
    return result;
}

// The side panel and the pages hand their controls' notices to the form, and the panel
// paints itself in its colour and reports the pointer for the side list's scrolling.
LRESULT CALLBACK TOptForm::ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A panel's user data is set just after it is made, so its creation messages reach the default
    // procedure.
    auto* self = reinterpret_cast<TOptForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM: {
        LRESULT result = 0;
        GuardWindowMessage(hwnd, [&] { result = self->Handle(message, wParam, lParam); });
        return result;
    }
    case WM_CTLCOLORSTATIC:
    // Colour requests of the pages' children get the default colours instead of going to the
    // form's Handle.
    case WM_CTLCOLORBTN:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
        // Only the side panel paints its own background.
        if (hwnd == self->panel_) {
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, self->panelBrush_);
            return 1;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_MOUSEMOVE:
        // Over the side panel the pointer drives the side list's scrolling; over a page it counts
        // as having left the panel.
        if (hwnd == self->panel_)
            self->ProceedMouseMove(GET_Y_LPARAM(lParam));
        else
            self->scroll_.PointerLeftPanel();
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace lumora
