#include "TOptForm.h"

#include "DesktopFonts.h"
#include "DownloadSites.h"
#include "ErrorReport.h"
#include "GuardHandler.h"
#include "OptFormIcons.h"
#include "OptionsPages.h"
#include "QtOwnerThreadQueue.h"
#include "QtText.h"
#include "SkinCatalogue.h"
#include "SkinsListDelegate.h"
#include "SkinsListModel.h"
#include "SmallSkinIcons.h"
#include "TDirMon.h"
#include "TOptionsHost.h"
#include "TSidePanelScroll.h"
#include "TSpinEdit.h"
#include "TraceOutput.h"
#include "WaitCursor.h"
#include "XdgDesktopHandlers.h"
#include "ui_optform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace lumora {
namespace {

void OpenInBrowser(const std::string& url) {
    // The desktop's handler for web addresses, as the hyperlink labels use it; no shell is
    // involved and a failure is not reported.
    static const XdgDesktopHandlers desktop;
    (void)desktop.OpenAddress(url);
}

// Every text of the window, in the language chosen at start.
void ApplyTexts(Ui::OptForm& u) {
    u.Help1->setTitle(QtText(TextId::OptionsHelpMenu));
    u.About1->setText(QtText(TextId::OptionsAbout));
    for (int i = 0; i < u.ListView->count() && i < std::ssize(kSideEntries); ++i)
        u.ListView->item(i)->setText(QtText(kSideEntries[i].caption));
    u.Label4->setText(QtText(TextId::ChooseSkin));
    u.LegOffButton->setText(QtText(TextId::LegendButton));
    u.DownloadBtn->setText(QtText(TextId::DownloadSkins));
    u.Label11->setText(QtText(TextId::SettingsHeading));
    // The autostart entry starts the clock with the desktop session.
    u.LoadAtStartup->setText(QtText(TextId::AutostartAtLogin));
    u.ShowTrayIcon->setText(QtText(TextId::ShowTrayIcon));
    u.PMAMFormat->setText(QtText(TextId::AmPmFormat));
    u.Label13->setText(QtText(TextId::PlayerSkinsDirectory));
    u.Label12->setText(QtText(TextId::AppearanceHeading));
    u.GroupBox1->setTitle(QtText(TextId::MarginsFrame));
    u.GroupBox2->setTitle(QtText(TextId::DateFrame));
    u.GroupBox3->setTitle(QtText(TextId::SkinChoiceFrame));
    u.Label5->setText(QtText(TextId::MarginLabels));
    u.ShowDate->setText(QtText(TextId::ShowDate));
    u.LeftDate->setText(QtText(TextId::DateLeft));
    u.BottomDate->setText(QtText(TextId::DateBelow));
    const TextId methods[] = {TextId::SkinMethodAlways, TextId::SkinMethodHourly,
                              TextId::SkinMethodAtStart};
    for (int i = 0; i < u.SelectSkinMethod->count() && i < std::ssize(methods); ++i)
        u.SelectSkinMethod->setItemText(i, QtText(methods[i]));
    u.uiFadeIn->setText(QtText(TextId::FadeIn));
    u.OKButton->setText(QtText(TextId::ButtonOK));
    u.CancelButton->setText(QtText(TextId::ButtonCancel));
    u.ApplyButton->setText(QtText(TextId::ButtonApply));
}

} // namespace

TOptForm::TOptForm(TOptionsHost& host, QWidget* parent)
    : TGradientForm(parent, bsSingle, biSystemMenu), host_(host),
      ui_(std::make_unique<Ui::OptForm>()), openLink_(OpenInBrowser) {
    CreateControls();
    CreateMonitors();
    ConnectHandlers();
    // The picker opens on the folder chosen last in this window, not on the edit box's text.
    folderBrowse1_.SetTitle(QtText(TextId::FolderPickerTitle));
    pickFolder_ = [this](QWidget* owner) {
        return folderBrowse1_.Execute(owner) ? folderBrowse1_.Directory().toStdString()
                                             : std::string();
    };
}

TOptForm::~TOptForm() = default;

void TOptForm::SetSmallIcons(QList<QIcon> icons) {
    skinsModel_->SetIcons(std::move(icons));
}

void TOptForm::CreateControls() {
    setObjectName(QStringLiteral("OptForm"));
    ui_->setupUi(ClientArea());
    ApplyTexts(*ui_);
    setWindowTitle(QtText(TextId::OptionsCaption));
    ClientArea()->setFont(DesktopSansSerif(11));
    SetClientSize(ClientArea()->sizeHint());

    Ui::OptForm& u = *ui_;
    const QColor panelColour(136, 132, 136);
    QPalette panel = u.ScrollPanel->palette();
    panel.setColor(QPalette::Window, panelColour);
    panel.setColor(QPalette::Base, panelColour);
    panel.setColor(QPalette::Text, Qt::white);
    panel.setColor(QPalette::WindowText, Qt::white);
    u.ScrollPanel->setPalette(panel);
    u.ListView->setPalette(panel);
    u.ListView->setIconSize(QSize(32, 32));
    // As an icon view lays them out: each entry a cell as wide as the list, its icon centred
    // over its caption. The list stands a little to the left of the panel, and its middle is
    // where the panel shows whole captions.
    u.ListView->setSpacing(0);
    const QSize sideCell(u.ListView->width(), 32 + u.ListView->fontMetrics().height() + 18);
    const QList<QIcon> large = OptFormIcons::LargeIcons();
    for (int i = 0; i < u.ListView->count() && i < std::ssize(kSideEntries); ++i) {
        u.ListView->item(i)->setIcon(large.value(kSideEntries[i].icon));
        u.ListView->item(i)->setTextAlignment(Qt::AlignHCenter);
        u.ListView->item(i)->setSizeHint(sideCell);
    }

    // The skins list keeps its selection visible while another control has the focus.
    QPalette list = u.SkinsList->palette();
    list.setColor(QPalette::Inactive, QPalette::Highlight,
                  list.color(QPalette::Active, QPalette::Highlight));
    list.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  list.color(QPalette::Active, QPalette::HighlightedText));
    u.SkinsList->setPalette(list);
    // A model filled in one batch and rows of one size (that of the widest caption, so that
    // every caption shows whole in columns of one width) keep a rescan of a large catalogue
    // cheap, so typing in the directory box never lags.
    skinsModel_ = new SkinsListModel(this);
    skinsModel_->SetIcons(SmallSkinIcons());
    skinsModel_->SetCaptionFont(u.SkinsList->font());
    u.SkinsList->setModel(skinsModel_);
    u.SkinsList->setItemDelegate(new SkinsListDelegate(*skinsModel_, u.SkinsList));
    u.SkinsList->setUniformItemSizes(true);
    u.SkinsList->setViewMode(QListView::ListMode);
    u.SkinsList->setFlow(QListView::TopToBottom);
    u.SkinsList->setWrapping(true);
    u.SkinsList->setResizeMode(QListView::Adjust);
    u.SkinsList->setIconSize(QSize(16, 16));
    u.SkinsList->setSelectionMode(QAbstractItemView::SingleSelection);
    u.SkinsList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    u.DownloadBtn->setIcon(OptFormIcons::DownloadGlyph());
    u.DownloadBtn->setIconSize(QSize(19, 4));
    u.DownloadBtn->setLayoutDirection(Qt::RightToLeft);
    u.BitBtn1->setIcon(OptFormIcons::BrowseGlyph());

    u.OKButton->setDefault(true);

    downloadPopup_ = new QMenu(this);
    downloadPopup_->setObjectName(QStringLiteral("DownloadPopup"));
    // A site without an address is shown greyed out: nothing ever opens a page that is not there.
    const LinkAddresses addresses = host_.Addresses();
    for (const TDownloadSite& site : DownloadSites()) {
        QAction* a = downloadPopup_->addAction(QtText(site.caption));
        a->setObjectName(QString::fromUtf8(site.name.data(), std::ssize(site.name)));
        const std::string url(addresses.Find(site.addressKey));
        a->setEnabled(!url.empty());
        connect(a, &QAction::triggered, this, [this, url] {
            if (openLink_ && !url.empty()) {
                openLink_(url);
            }
        });
    }

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1);
    dirTimer_ = new QTimer(this);
    dirTimer_->setObjectName(QStringLiteral("DirTimer"));
    dirTimer_->setInterval(1000);

    for (QWidget* w : std::initializer_list<QWidget*>{ClientArea(), u.ClientArea, u.ScrollPanel,
                                                      u.ListView->viewport(), u.Pages}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void TOptForm::CreateMonitors() {
    dirMon1_ = NewMonitor();
    dirMon2_ = NewMonitor();
}

std::unique_ptr<TDirMon> TOptForm::NewMonitor() {
    auto monitor = std::make_unique<TDirMon>(std::make_unique<QtOwnerThreadQueue>());
    monitor->SetNotifyFilter(TDirMonType{TDirMonValue::dmcFileName, TDirMonValue::dmcDirName});
    monitor->SetOnDirChange([this](TDirMon&) { DirMon1DirChange(); });
    return monitor;
}

void TOptForm::ConnectHandlers() {
    Ui::OptForm& u = *ui_;
    connect(u.ListView, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* current) { ListViewChange(current); });
    connect(u.SkinsList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = ui_->SkinsList->selectionModel()->selectedIndexes();
        SkinsListChange(selected.isEmpty() ? QModelIndex() : selected.first());
    });
    connect(u.LumoraDirectory, &QLineEdit::textChanged, this, [this] { LumoraDirectoryChange(); });
    connect(u.BitBtn1, &QToolButton::clicked, this, [this] { BitBtn1Click(); });
    connect(u.ShowDate, &QCheckBox::toggled, this, [this] { ShowDateClick(); });
    connect(u.LegOffButton, &QPushButton::clicked, this, [this] { LegOffButtonClick(); });
    connect(u.DownloadBtn, &QPushButton::clicked, this, [this] { DownloadBtnClick(); });
    connect(u.About1, &QAction::triggered, this, [this] { About1Click(); });
    // The settings store can fail under the buttons that write it; the window stays open then.
    connect(u.OKButton, &QPushButton::clicked, this,
            [this] { GuardHandler([this] { OKButtonClick(); }); });
    connect(u.CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    connect(u.ApplyButton, &QPushButton::clicked, this,
            [this] { GuardHandler([this] { ApplyButtonClick(); }); });
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(dirTimer_, &QTimer::timeout, this, [this] { DirTimerTimer(); });
}

void TOptForm::SettingsToOptions() {
    const TOptionsValues v = host_.LoadOptions();
    Ui::OptForm& u = *ui_;
    u.LoadAtStartup->setChecked(v.autoRun);
    u.ShowTrayIcon->setChecked(v.showTrayIcon);
    u.PMAMFormat->setChecked(v.ampmTimeFormat);
    u.ShowDate->setChecked(v.showDate);
    if (v.posDate) {
        u.LeftDate->setChecked(true);
    } else {
        u.BottomDate->setChecked(true);
    }
    u.uiLeftGap->SetValue(v.leftGap);
    u.uiRightGap->SetValue(v.rightGap);
    u.uiTopGap->SetValue(v.topGap);
    u.uiBottomGap->SetValue(v.bottomGap);
    const QString directory = QString::fromStdString(v.lumoraDirectory);
    if (u.LumoraDirectory->text() == directory) {
        // Filling always runs the first scan, also when the text happens not to change.
        LumoraDirectoryChange();
    } else {
        u.LumoraDirectory->setText(directory);
    }
    u.uiFadeIn->setChecked(v.fadeIn);
    u.SelectSkinMethod->setCurrentIndex(v.selectSkinMethodIndex);
}

void TOptForm::OptionsToSettings() {
    const Ui::OptForm& u = *ui_;
    TOptionsValues v;
    v.autoRun = u.LoadAtStartup->isChecked();
    v.showTrayIcon = u.ShowTrayIcon->isChecked();
    v.ampmTimeFormat = u.PMAMFormat->isChecked();
    v.showDate = u.ShowDate->isChecked();
    v.posDate = u.LeftDate->isChecked();
    v.leftGap = u.uiLeftGap->Value();
    v.rightGap = u.uiRightGap->Value();
    v.topGap = u.uiTopGap->Value();
    v.bottomGap = u.uiBottomGap->Value();
    v.lumoraDirectory = u.LumoraDirectory->text().toStdString();
    v.fadeIn = u.uiFadeIn->isChecked();
    v.currentSkin = host_.ClockSkinPath();
    v.selectSkinMethodIndex = u.SelectSkinMethod->currentIndex();
    host_.StoreOptions(v);
}

void TOptForm::ScanSkins() {
    lumora::ScanSkins(*this, ui_->LumoraDirectory->text().toStdString(), host_.OwnSkinsDirs(),
                      host_.ClockSkinPath());
}

void TOptForm::ShowSkins(const std::vector<TSkinEntry>& entries, int selected) {
    QListView* list = ui_->SkinsList;
    skinsModel_->Fill(entries);
    const QModelIndex mark = skinsModel_->index(selected);
    if (mark.isValid()) {
        list->selectionModel()->setCurrentIndex(mark, QItemSelectionModel::ClearAndSelect);
    }
    ++scans_;
    TraceOutput::Line(QStringLiteral("options-scan %1 %2")
                          .arg(skinsModel_->rowCount())
                          .arg(mark.isValid() ? mark.data().toString() : QStringLiteral("-")));
    if (isVisible()) {
        TraceOutput::Items(QStringLiteral("options-skin"), list);
    }
}

void TOptForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && !placed_) {
        // Centred on the screen, placed by the program itself so that the window manager and
        // the toolkit agree on where the window is from the start.
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
            const QRect area = screen->geometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    TGradientForm::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        for (const int ms : {100, 400}) {
            QTimer::singleShot(ms, this, [this] { KeepPlatformPosition(); });
        }
    }
}

void TOptForm::moveEvent(QMoveEvent* event) {
    TGradientForm::moveEvent(event);
    // The window manager places the window after it is shown; tell the harness again.
    if (TraceOutput::Enabled() && isVisible()) {
        QTimer::singleShot(0, this, [this] { TraceLayout(); });
    }
}

void TOptForm::KeepPlatformPosition() {
    // Right after mapping, some window managers leave the toolkit's native window believing that
    // a frameless window stands at 0,0 while it stands where it was put, and popups (the menu
    // bar's, the download menu) would open at the wrong place. Placing the native window once
    // more where the window is makes the two agree again.
    QWindow* native = windowHandle();
    if (native != nullptr && isVisible() && native->position() != pos()) {
        TraceOutput::Line(QStringLiteral("options-replaced %1 %2")
                              .arg(native->position().x())
                              .arg(native->position().y()));
        native->setPosition(pos());
    }
}

void TOptForm::FormShow() {
    Ui::OptForm& u = *ui_;
    u.Pages->setCurrentWidget(u.Skins);
    u.SkinsList->setFocus(Qt::OtherFocusReason);
    timer1_->start();
    ShowDateClick();

    const std::string watched = u.LumoraDirectory->text().toStdString();
    const std::vector<std::string> own = host_.OwnSkinsDirs();
    // The program's first skins folder has its own monitor; installed folders get one each.
    while (ownMons_.size() + 1 < own.size()) {
        ownMons_.push_back(NewMonitor());
    }
    const auto start = [](TDirMon& monitor, const std::string& dir) {
        try {
            monitor.SetDirectory(dir);
            if (QDir(QString::fromStdString(dir)).exists() && !dir.empty()) {
                monitor.Start();
            }
        } catch (const std::exception&) {
            // A monitor that cannot start leaves the list without automatic rescans; the rest
            // of the window works as usual.
        }
    };
    start(*dirMon1_, watched);
    for (std::size_t i = 0; i < own.size(); ++i) {
        start(i == 0 ? *dirMon2_ : *ownMons_[i - 1], own[i]);
    }
}

void TOptForm::Timer1Timer() {
    timer1_->stop();
    QListView* list = ui_->SkinsList;
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        list->scrollTo(selected.first(), QAbstractItemView::EnsureVisible);
    }
    TraceLayout();
}

void TOptForm::ListViewChange(QListWidgetItem* current) {
    sideListClicked_ = true;
    if (current == nullptr) {
        return;
    }
    const std::string caption = current->text().toStdString();
    const std::string_view page = PageForSideEntry(caption);
    if (QWidget* w = ui_->Pages->findChild<QWidget*>(
            QString::fromUtf8(page.data(), std::ssize(page)), Qt::FindDirectChildrenOnly);
        w != nullptr && !page.empty()) {
        ui_->Pages->setCurrentWidget(w);
    }
}

void TOptForm::SkinsListChange(const QModelIndex& current) {
    // Only a newly selected entry changes the clock: an entry that loses the selection names
    // the skin shown already, and the focus alone (a keyboard focus frame) selects nothing.
    if (suppressPreview_ || !current.isValid()) {
        return;
    }
    // The entry may be gone (a rescan) by the time the preview runs, so its caption and kind
    // are taken now. The preview runs once the events already waiting (the list's own repaint
    // among them) have been handled, outside the list's change notice.
    const TSkinEntry entry = skinsModel_->Entry(current.row());
    QTimer::singleShot(0, this, [this, entry] { PreviewEntry(entry); });
}

void TOptForm::PreviewEntry(const TSkinEntry& entry) {
    if (closing_ || suppressPreview_) {
        return;
    }
    try {
        const std::string path =
            EntryPath(entry, ui_->LumoraDirectory->text().toStdString(), host_.OwnSkinsDirs());
        if (path != host_.ClockSkinPath()) {
            host_.SetClockSkinPath(path);
            host_.FitToClock();
        }
        TraceOutput::Line(QStringLiteral("options-preview ") + QString::fromStdString(path));
    } catch (const std::exception&) {
        // A skin that cannot be shown leaves the clock as its loader left it.
        TraceOutput::Line(QStringLiteral("options-preview-failed ") +
                          ExceptionText(std::current_exception()));
    }
}

void TOptForm::LumoraDirectoryChange() {
    const QScopedValueRollback suppress(suppressPreview_, true);
    ScanSkins();
}

void TOptForm::BitBtn1Click() {
    ui_->LumoraDirectory->setFocus(Qt::OtherFocusReason);
    if (!pickFolder_) {
        return;
    }
    QPointer<TOptForm> self(this);
    const std::string chosen = pickFolder_(this);
    if (self && !chosen.empty()) {
        ui_->LumoraDirectory->setText(QString::fromStdString(chosen));
    }
}

void TOptForm::ShowDateClick() {
    const bool on = ui_->ShowDate->isChecked();
    ui_->LeftDate->setEnabled(on);
    ui_->BottomDate->setEnabled(on);
    TraceOutput::Line(on ? QStringLiteral("options-date-positions enabled")
                         : QStringLiteral("options-date-positions disabled"));
}

void TOptForm::LegOffButtonClick() {
    if (legend_ && legend_->isVisible() && !legend_->isMinimized()) {
        legend_->hide();
    } else if (legend_) {
        // A legend minimised by the window manager comes back as it was designed: normal and
        // on top, rather than being toggled between withdrawn and still minimised.
        legend_->showNormal();
        legend_->raise();
        QTimer::singleShot(0, legend_, [legend = legend_] {
            TraceOutput::CutTexts(QStringLiteral("legend"), legend);
        });
    }
    TraceOutput::Line(QStringLiteral("options-legend ") + (!legend_ ? QStringLiteral("none")
                                                           : legend_->isVisible()
                                                               ? QStringLiteral("shown")
                                                               : QStringLiteral("hidden")));
}

void TOptForm::DownloadBtnClick() {
    QPushButton* b = ui_->DownloadBtn;
    downloadPopup_->popup(b->mapToGlobal(QPoint(0, b->height() - 1)));
}

void TOptForm::About1Click() {
    if (!about_) {
        return;
    }
    QTimer::singleShot(0, about_, [about = about_] {
        for (const char* name : {"Button1", "OKButton", "SecretPanel"}) {
            if (const auto* w = about->findChild<QWidget*>(QLatin1String(name)); w != nullptr) {
                TraceOutput::Rect(QStringLiteral("about-control ") + QLatin1String(name), w);
            }
        }
        TraceOutput::CutTexts(QStringLiteral("about"), about);
    });
    about_->exec();
}

void TOptForm::OKButtonClick() {
    OptionsToSettings();
    close();
}

void TOptForm::CancelButtonClick() {
    close();
}

void TOptForm::ApplyButtonClick() {
    OptionsToSettings();
    host_.ApplySettings(false);
}

void TOptForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        ui_->CancelButton->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ui_->OKButton->click();
        return;
    default:
        TGradientForm::keyPressEvent(event);
    }
}

void TOptForm::reject() {
    close();
}

void TOptForm::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // An error while applying (the settings store cannot write) is shown and keeps the window
    // open.
    event->ignore();
    if (!GuardHandler([this] { FormCloseQuery(); })) {
        return;
    }
    event->accept();
    closing_ = true;
    FormClose();
}

void TOptForm::FormCloseQuery() {
    // Once applied, the window is closing and previews nothing more (closing_).
    const QScopedValueRollback suppress(suppressPreview_, true);
    host_.ApplySettings(false);
}

void TOptForm::FormClose() {
    try {
        dirMon1_->Stop();
        dirMon2_->Stop();
    } catch (const std::exception&) {
        // A monitor that never started; one still running stops when the window is destroyed.
    }
    for (const std::unique_ptr<TDirMon>& monitor : ownMons_) {
        if (monitor->Running()) {
            monitor->Stop();
        }
    }
    dirTimer_->stop();
    if (legend_) {
        legend_->hide();
    }
    deleteLater();
    TraceOutput::Line(QStringLiteral("options-closed"));
    emit closed();
}

void TOptForm::DirMon1DirChange() {
    // Every notice restarts the interval, so a burst of changes gives one rescan.
    dirTimer_->stop();
    dirTimer_->start();
}

void TOptForm::DirTimerTimer() {
    WaitCursor wait;
    dirTimer_->stop();
    ++monitorRescans_;
    TraceOutput::Line(QStringLiteral("options-rescan"));
    const QScopedValueRollback suppress(suppressPreview_, true);
    ScanSkins();
}

bool TOptForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const Ui::OptForm& u = *ui_;
        auto* move = static_cast<QMouseEvent*>(event);
        const int y = static_cast<int>(move->position().y());
        if (watched == u.ScrollPanel) {
            ProceedMouseMove(y);
        } else if (watched == u.ListView->viewport()) {
            ProceedMouseMove(u.ListView->y() + u.ListView->viewport()->y() + y);
        } else if (watched == ClientArea() || watched == u.ClientArea || watched == u.Pages) {
            scroll_.PointerLeftPanel();
        }
    }
    return TGradientForm::eventFilter(watched, event);
}

void TOptForm::ProceedMouseMove(int y) {
    QListWidget* list = ui_->ListView;
    const int top = scroll_.ProceedMouseMove(y, ui_->ScrollPanel->height(), list->height(),
                                             list->y(), sideListClicked_);
    if (top != list->y()) {
        list->move(list->x(), top);
    }
}

void TOptForm::TraceLayout() const {
    if (!TraceOutput::Enabled() || !isVisible()) {
        return;
    }
    const Ui::OptForm& u = *ui_;
    TraceOutput::Rect(QStringLiteral("options-window"), this);
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             u.SkinsList, u.LegOffButton, u.DownloadBtn, u.LumoraDirectory, u.ShowDate, u.LeftDate,
             u.BottomDate, u.OKButton, u.CancelButton, u.ApplyButton, u.ListView, u.MainMenu1,
             u.BitBtn1}) {
        TraceOutput::Rect(QStringLiteral("options-control ") + w->objectName(), w);
    }
    if (QAction* help = u.Help1->menuAction(); help != nullptr) {
        const QRect r = u.MainMenu1->actionGeometry(help);
        const QPoint at = u.MainMenu1->mapTo(this, r.topLeft());
        TraceOutput::Line(QStringLiteral("options-menu-item Help1 %1 %2 %3 %4")
                              .arg(at.x())
                              .arg(at.y())
                              .arg(r.width())
                              .arg(r.height()));
    }
    TraceOutput::Items(QStringLiteral("options-side"), u.ListView);
    TraceOutput::Items(QStringLiteral("options-skin"), u.SkinsList);
    TraceOutput::CutTexts(QStringLiteral("options"), this);
    TraceOutput::Line(QStringLiteral("options-shown"));
}

} // namespace lumora
