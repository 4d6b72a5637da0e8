#pragma once

#include "TFolderBrowse.h"
#include "TGradientForm.h"
#include "TOptionsValues.h"
#include "TSidePanelScroll.h"
#include "TSkinsList.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QListWidgetItem;
class QMenu;
class QModelIndex;
class QTimer;

namespace Ui {
class OptForm;
}

namespace lumora {

class SkinsListModel;
class TDirMon;
class TOptionsHost;

// The options window: a modeless window in which the user picks a skin from the catalogue with
// a live preview on the clock and sets the program's options. While open it watches the player
// skins directory and the program's skins directory and rescans the skins list after changes.
// Closing it always applies the stored settings and destroys it.
class TOptForm : public TGradientForm, public TSkinsList {
    Q_OBJECT

public:
    // `host` gives the clock and the settings and outlives the window.
    explicit TOptForm(TOptionsHost& host, QWidget* parent = nullptr);
    ~TOptForm() override;

    // The legend window that the legend button shows and hides, and the about box of the Help
    // menu (either may be null; neither is owned).
    void SetLegend(QWidget* legend) { legend_ = legend; }
    void SetAboutBox(QDialog* about);
    // The window it is opened from (the clock): the options window opens centred on that
    // window's screen (the primary screen when never set).
    void PlaceNear(const QRect& window) { placeNear_ = window; }
    // The skins list's small icons, by the index of TSkinEntry::ImageIndex().
    void SetSmallIcons(QList<QIcon> icons);

    // Fills the controls from the stored settings; this also runs the first scan of the skins
    // list, which selects the clock's current skin. Errors of the settings store pass through.
    void SettingsToOptions();
    // Stores the controls into the settings, each written at once. Errors pass through.
    void OptionsToSettings();

    // Rebuilds the skins list from the two directories and selects the clock's skin, without
    // starting a preview.
    void ScanSkins();
    // Shows the catalogue's entries in the skins list, in the order given, and selects entry
    // `selected` (none for -1).
    void ShowSkins(const std::vector<TSkinEntry>& entries, int selected) override;

    // Opens an address in the user's web browser; replaceable for tests.
    using LinkOpener = std::function<void(const std::string& url)>;
    void SetLinkOpener(LinkOpener opener) { openLink_ = std::move(opener); }
    // Runs the folder picker (FolderBrowse1) owned by `owner`; returns the chosen folder, or
    // empty when the user cancelled. Replaceable for tests.
    using FolderPicker = std::function<std::string(QWidget* owner)>;
    void SetFolderPicker(FolderPicker picker) { pickFolder_ = std::move(picker); }

signals:
    // The window has closed and scheduled its own destruction; its owner drops its references
    // and destroys the about box and the legend window.
    void closed();

public slots:
    // Esc and the dialog's own rejecting close the window the same way as its close box.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMonitors();
    std::unique_ptr<TDirMon> NewMonitor();
    void ConnectHandlers();

    void FormShow();
    void Timer1Timer();
    void ListViewChange(QListWidgetItem* current);
    void SkinsListChange(const QModelIndex& current);
    void PreviewEntry(const TSkinEntry& entry);
    void LumoraDirectoryChange();
    void BitBtn1Click();
    void ShowDateClick();
    void LegOffButtonClick();
    void DownloadBtnClick();
    void About1Click();
    void OKButtonClick();
    void CancelButtonClick();
    void ApplyButtonClick();
    void FormCloseQuery();
    void FormClose();
    void DirMon1DirChange();
    void DirTimerTimer();
    void ProceedMouseMove(int y);
    // Says on the AM/PM check box (and in the status bar while its page is shown) when the
    // clock's skin has no glyphs for the 12-hour markers.
    void ShowMarkerHint();
    // The side list's top in the panel's coordinates.
    int ListTop() const;
    void TraceLayout() const;
    void TraceAboutBox() const;
    void KeepPlatformPosition();

    TOptionsHost& host_;
    std::unique_ptr<Ui::OptForm> ui_;
    QPointer<QWidget> legend_;
    QPointer<QDialog> about_;
    SkinsListModel* skinsModel_ = nullptr;
    QWidget* sideClip_ = nullptr; // the inside of the side panel's border, holding the list
    TFolderBrowse folderBrowse1_;
    QMenu* downloadPopup_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* dirTimer_ = nullptr;
    std::unique_ptr<TDirMon> dirMon1_;
    std::unique_ptr<TDirMon> dirMon2_;
    std::vector<std::unique_ptr<TDirMon>> ownMons_; // the installed skins folders
    LinkOpener openLink_;
    FolderPicker pickFolder_;
    bool closing_ = false;
    // Set from filling (and Apply) until OK: the closing puts back what the clock showed then.
    bool restoreOnClose_ = false;
    bool placed_ = false;
    QRect placeNear_;
    bool legendPlaced_ = false;
    // Set while the program itself changes the skins list's selection (a rescan, the closing
    // apply): such changes preview nothing. Held by scoped rollbacks, so it nests.
    bool suppressPreview_ = false;
    // The side list's scrolling under the pointer, and the flag a click in the list sets.
    TSidePanelScroll scroll_;
    bool sideListClicked_ = false;
};

} // namespace lumora
