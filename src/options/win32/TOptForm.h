#pragma once

// Core headers before <windows.h>, whose macros would rename their names.
#include "GradientCaptionFrame.h"
#include "TFolderBrowse.h"
#include "TOptionsValues.h"
#include "TSidePanelScroll.h"
#include "TSkinEntry.h"
#include "TSkinsList.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

class TDirMon;
class TLegendForm;
class TOptionsHost;
class TSpinEdit;

// The options window on Win32: a modeless window of native controls (side panel, three pages,
// OK, Cancel, Apply, status bar) in which the user picks a skin with a live preview on the
// clock and sets the program's options. While open it watches the player skins directory and
// the program's skins directories and rescans the skins list after changes. Closing it always
// applies the stored settings; its owner then destroys it.
class TOptForm : public TSkinsList {
public:
    // `host` gives the clock and the settings and outlives the window. The window is made
    // hidden. Throws std::runtime_error when it cannot be made.
    explicit TOptForm(TOptionsHost& host);
    ~TOptForm() override;
    TOptForm(const TOptForm&) = delete;
    TOptForm& operator=(const TOptForm&) = delete;

    HWND Handle() const { return hwnd_; }
    // The legend the legend button shows and hides (not owned; may be null), and what the
    // Help menu's item runs (shows the about box modally).
    void SetLegend(TLegendForm* legend) { legend_ = legend; }
    void SetShowAbout(std::function<void(HWND owner)> showAbout) {
        showAbout_ = std::move(showAbout);
    }
    // Runs after the window has closed, from the message loop (never inside this window's own
    // messages), so that the owner may destroy it.
    void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    // Opens an address in the user's browser; replaceable.
    void SetLinkOpener(std::function<void(const std::string&)> open) {
        openLink_ = std::move(open);
    }

    // Fills the controls from the stored settings; this also runs the first scan of the skins
    // list, which selects the clock's current skin. Errors of the settings store pass through.
    void SettingsToOptions();
    // Stores the controls into the settings, each written at once. Errors pass through.
    void OptionsToSettings();
    // Shows the window (centred on its monitor) and starts the monitors.
    void Show();
    bool Visible() const { return IsWindowVisible(hwnd_) != FALSE; }
    // Closes as the close box does: applies the stored settings, stops the monitors, hides.
    void Close();

    // Rebuilds the skins list without starting a preview.
    void ScanSkins();
    void ShowSkins(const std::vector<TSkinEntry>& entries, int selected) override;

private:
    struct Control;

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    HWND Add(int id, HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style,
             DWORD exStyle, RECT design);
    void CreateMonitors();
    std::unique_ptr<TDirMon> NewMonitor();
    void Layout();
    void ApplyFont();
    int Scale(int x) const { return MulDiv(x, static_cast<int>(dpi_), 96); }
    HWND Item(int id) const;
    bool Checked(int id) const;
    void SetChecked(int id, bool on);

    void OnCommand(int id, int code);
    LRESULT OnNotify(const NMHDR& header);
    void FormShow();
    void Timer1Timer();
    void ShowPage(int page);
    void ListViewChange(int index);
    void SkinsListChange(int index);
    void PreviewEntry();
    void LumoraDirectoryChange();
    void BitBtn1Click();
    void ShowDateClick();
    void LegOffButtonClick();
    void DownloadBtnClick();
    void OKButtonClick();
    void ApplyButtonClick();
    void FormCloseQuery();
    void FormClose();
    void DirMon1DirChange();
    void DirTimerTimer();
    void ProceedMouseMove(int y);
    void DrawDownloadButton(const DRAWITEMSTRUCT& item);
    void TraceLayout() const;
    void TraceItems(const std::string& what, HWND list) const;

    TOptionsHost& host_;
    GradientCaptionFrame captionFrame_;
    HWND hwnd_ = nullptr;
    HWND panel_ = nullptr;
    HWND pages_[3] = {};
    HWND statusBar_ = nullptr;
    HMENU downloadPopup_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH panelBrush_ = nullptr;
    HIMAGELIST smallIcons_ = nullptr;
    HIMAGELIST largeIcons_ = nullptr;
    UINT dpi_ = 96;
    std::vector<Control> controls_;
    std::unique_ptr<TSpinEdit> gaps_[4];
    std::vector<TSkinEntry> entries_;
    std::vector<std::string> downloadUrls_;
    TFolderBrowse folderBrowse1_;
    std::unique_ptr<TDirMon> dirMon1_;
    std::unique_ptr<TDirMon> dirMon2_;
    std::vector<std::unique_ptr<TDirMon>> ownMons_;
    TLegendForm* legend_ = nullptr;
    std::function<void(HWND)> showAbout_;
    std::function<void()> onClosed_;
    std::function<void(const std::string&)> openLink_;
    TSkinEntry pendingPreview_;
    bool previewPending_ = false;
    bool suppressPreview_ = false;
    bool closing_ = false;
    bool restoreOnClose_ = false; // a closing without OK puts back what the clock showed
    bool sideListClicked_ = false;
    TSidePanelScroll scroll_;
};

} // namespace lumora
