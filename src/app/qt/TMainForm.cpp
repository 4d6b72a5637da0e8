#include "TMainForm.h"

#include "TMainWindowOptionsHost.h"
#include "TOptionsWindows.h"

#include "BevelClock.h"
#include "ErrorReport.h"
#include "FileSystem.h"
#include "GuardHandler.h"
#include "LumoraLabelWidget.h"
#include "MinuteTimer.h"
#include "QtText.h"
#include "ScreenFollower.h"
#include "ScreenGeometry.h"
#include "SettingsStore.h"
#include "SkinFileWatch.h"
#include "SkinSelection.h"
#include "StepGuard.h"
#include "StoreNoticeBox.h"
#include "SystemWallClockWaker.h"
#include "TRxTrayIcon.h"
#include "TraceOutput.h"
#include "TrayIcons.h"
#include "UserPaths.h"
#include "X11WindowState.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace lumora {
namespace {

void ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Said once: the clock runs on without what needs a watch, and takes it up when one is free.
void ReportMissingWatch(const std::string& problem) {
    std::fprintf(stderr,
                 "lumora-clock: %s: the clock keeps the time, but until the system has a watch "
                 "free (fs.inotify.max_user_instances) it does not follow time zone changes and "
                 "the options window's skins list does not follow its folders\n",
                 problem.c_str());
    std::fflush(stderr);
}

} // namespace

TMainForm::TMainForm(SettingsStore& settings, const TimeSource& time, QWidget* parent)
    : TMainForm(settings, time,
                std::make_unique<SystemWallClockWaker>(SystemTimeSource::DefaultZonePath()),
                parent) {}

TMainForm::TMainForm(SettingsStore& settings, const TimeSource& time,
                     std::unique_ptr<WallClockWaker> waker, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      settings_(settings), time_(time), skins_(std::make_unique<SkinSelection>(settings, time_)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Lumora Clock"));
    setAttribute(Qt::WA_QuitOnClose);
    // A desktop clock is hardly ever the active window; its date tooltip shows all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    QPalette pal = palette();
    // The frame around the clock: a light grey that suits most skins.
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    bevelClock_ = new BevelClock(this);
    CreateClock();
    skinWatch_ = new SkinFileWatch(this);
    connect(skinWatch_, &SkinFileWatch::changed, this,
            [this] { GuardHandler([this] { ReloadChangedSkin(); }); });
    CreatePopupMenu();
    CreateTrayIcon();
    // Ticks a second after start, then at every minute boundary, a step of the wall clock and
    // a change of the zone: nothing the clock shows can change in between.
    timer1_ = new MinuteTimer(std::move(waker), this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &MinuteTimer::timeout, this, [this](const WakeEvents& events) {
        GuardHandler([this, &events] {
            if (events.zoneChanged)
                time_.ZoneChanged();
            Timer1Timer();
        });
    });

    if (const std::string problem = timer1_->ZoneWatchProblem(); !problem.empty())
        ReportMissingWatch(problem);
    // A screen that shrinks or goes away while the clock runs must not leave it out of sight.
    new ScreenFollower([this] { GuardHandler([this] { ScreensChanged(); }); }, this);

    try {
        FormCreate();
    } catch (...) {
        // Reported once the event loop runs, so that the clock is up behind the message.
        QTimer::singleShot(0, this, [error = std::current_exception()] { ShowException(error); });
    }
    timer1_->start();
}

TMainForm::~TMainForm() {
    try {
        FormDestroy();
    } catch (...) {
        // Nothing may leave a destructor.
        ShowException(std::current_exception());
    }
}

void TMainForm::CreateClock() {
    clock_ = new LumoraLabelWidget(time_, this);
    clock_->setObjectName(QStringLiteral("Clock"));
    TLumoraLabel& label = clock_->Label();
    // The settings' defaults until the settings are applied.
    label.SetTimeFormat(SettingOf(ssAMPMTimeFormat).defaultNumber != 0 ? TTimeFormat::tfPMAM
                                                                       : TTimeFormat::tfFull);
    label.SetDateFormat(TDateFormat::dfNone);
    label.SetLeftGap(SettingOf(ssLeftGap).defaultNumber);
    label.SetRightGap(SettingOf(ssRightGap).defaultNumber);
    label.SetTopGap(SettingOf(ssTopGap).defaultNumber);
    label.SetBottomGap(SettingOf(ssBottomGap).defaultNumber);
    label.SetInterval(3);
    clock_->installEventFilter(this);
    clock_->raise();
}

void TMainForm::CreatePopupMenu() {
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    options1_ = popupMenu1_->addAction(QtText(TextId::MenuOptions));
    options1_->setObjectName(QStringLiteral("Options1"));
    popupMenu1_->setDefaultAction(options1_);
    mnShowtrayicon_ = popupMenu1_->addAction(QtText(TextId::MenuTrayIcon));
    mnShowtrayicon_->setObjectName(QStringLiteral("mnShowtrayicon"));
    mnShowtrayicon_->setCheckable(true);
    mnShowtrayicon_->setChecked(SettingOf(ssShowTrayIcon).defaultNumber != 0);
    mnShowDate_ = popupMenu1_->addAction(QtText(TextId::MenuShowDate));
    mnShowDate_->setObjectName(QStringLiteral("mnShowDate"));
    mnShowDate_->setCheckable(true);
    close1_ = popupMenu1_->addAction(QtText(TextId::MenuExit));
    close1_->setObjectName(QStringLiteral("Close1"));
    close1_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    close1_->setShortcutVisibleInContextMenu(true);
    close1_->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works while the clock window has the focus, not only while the menu is open.
    addAction(close1_);

    // Checkable actions flip their mark themselves; the handlers below flip it once, as the
    // menu's own handlers do, so the automatic flip is undone first.
    connect(options1_, &QAction::triggered, this,
            [this] { GuardHandler([this] { ShowOptions(); }); });
    connect(mnShowtrayicon_, &QAction::triggered, this, [this] {
        mnShowtrayicon_->setChecked(!mnShowtrayicon_->isChecked());
        GuardHandler([this] { mnShowtrayiconClick(); });
        ShowSettingsNotices();
    });
    connect(mnShowDate_, &QAction::triggered, this, [this] {
        mnShowDate_->setChecked(!mnShowDate_->isChecked());
        GuardHandler([this] { mnShowDateClick(); });
        ShowSettingsNotices();
    });
    connect(close1_, &QAction::triggered, this,
            [this] { GuardHandler([this] { Close1Click(); }); });
    if (TraceOutput::Enabled()) {
        popupMenu1_->installEventFilter(this);
        connect(popupMenu1_, &QMenu::aboutToHide, this,
                [] { TraceOutput::Line(QStringLiteral("menu-hidden")); });
    }
}

void TMainForm::CreateTrayIcon() {
    rxTrayIcon_ = new TRxTrayIcon(this);
    // Off until the show switches it on from the settings.
    rxTrayIcon_->SetActive(false);
    rxTrayIcon_->SetPopupMenu(popupMenu1_);
    rxTrayIcon_->SetIcon(LumoraTrayIcon());
    connect(rxTrayIcon_, &TRxTrayIcon::clicked, this,
            [this](Qt::MouseButton, QPoint at) { RxTrayIconClick(at.x(), at.y()); });
}

void TMainForm::FormCreate() {
    // A failing step (a settings error) is reported once, after every other step has run, so
    // that the window is never left half set up.
    StepGuard steps;
    steps.Run([&] { settings_.LoadSettings(); });
    if (settings_.Loaded())
        steps.Run([&] { ApplySettings(true); });
    steps.Run([&] { ClockTick(); });
    clock_->move(1, 1);
    FitToClock();
    steps.Run([&] { skins_->ArmHourlyChange(); });
    steps.RethrowFirst();
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        GuardHandler([this] { FormShow(); });
}

void TMainForm::FormShow() {
    StepGuard steps;
    steps.Run([&] { RestorePosition(); });
    FitToClock();
    PrepareWindowState(this);
    // The window manager drops its states at every unmap, so they are asked for again at every
    // show, once the window is mapped.
    QTimer::singleShot(0, this, [this] {
        ReassertWindowState(this);
        TraceOutput::Rect(QStringLiteral("ready"), geometry());
    });
    steps.RethrowFirst();
}

void TMainForm::RestorePosition() {
    if (!settings_.Loaded())
        return;
    rxTrayIcon_->SetActive(settings_.ShowTrayIcon().Value);
    const Rect primary = PrimaryScreenRect();
    const Point def =
        lumora::RestorePosition(std::nullopt, std::nullopt, width(), height(), primary);
    // A value of the wrong type leaves its default and the others are still read.
    StepGuard steps;
    int left = def.x;
    int top = def.y;
    TRegistryIniFile& reg = settings_.SettingsRegistry();
    steps.Run([&] { left = reg.ReadInteger(kCommonSection, kLeftValue, def.x); });
    steps.Run([&] { top = reg.ReadInteger(kCommonSection, kTopValue, def.y); });
    move(left, top);
    skinsOrderText_ = kSkinsOrderDefault;
    steps.Run([&] {
        skinsOrderText_ = reg.ReadString(kCommonSection, kSkinsOrderValue, kSkinsOrderDefault);
    });
    steps.RethrowFirst();
}

Rect TMainForm::WindowRect() const {
    const QRect g = geometry();
    return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

void TMainForm::FitToClock() {
    const Rect current = WindowRect();
    const ClockBox clock{clock_->x(), clock_->width(), clock_->height()};
    placedScreen_ = ScreenRectFor(current);
    const Rect fitted = lumora::FitToClock(current, clock, anchorCorner_, placedScreen_);
    placedRect_ = fitted;
    if (fitted != current)
        setGeometry(fitted.left, fitted.top, fitted.Width(), fitted.Height());
    bevelClock_->setGeometry(0, 0, fitted.Width(), fitted.Height());
}

void TMainForm::ScreensChanged() {
    // The window manager may already have moved the window on its own, keeping a sliver of it
    // on the screen; the rule starts from where the window was placed. The rule is that of the
    // start: the screen that holds the window's centre, else the nearest one. When that is no
    // longer the screen the window was placed on, the window follows it with its anchored
    // corner.
    const Rect placed = placedRect_.Width() > 0 ? placedRect_ : WindowRect();
    const Rect screen = ScreenRectFor(placed);
    Rect target = placed;
    if (placedScreen_.Width() > 0 && screen.Width() > 0 && screen != placedScreen_)
        target = lumora::MoveToScreen(placed, anchorCorner_, placedScreen_, screen);
    if (target != WindowRect())
        setGeometry(target.left, target.top, target.Width(), target.Height());
    FitToClock();
    TraceOutput::Rect(QStringLiteral("screens-changed"), geometry());
    // A move of the window manager's that comes later still is undone.
    settleUntil_.start();
    for (const int ms : {150, 600})
        QTimer::singleShot(ms, this, [this] { KeepPlacement(); });
}

void TMainForm::KeepPlacement() {
    const Rect placed = placedRect_;
    if (dragging_ || !isVisible() || placed.Width() <= 0 || WindowRect() == placed)
        return;
    setGeometry(placed.left, placed.top, placed.Width(), placed.Height());
    TraceOutput::Rect(QStringLiteral("placement-kept"), geometry());
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A move that neither the program nor a drag made (the window manager's, on the user's
    // request) is where the window is placed now; not one that a change of the screens brought,
    // which ScreensChanged decides about.
    const Rect now = WindowRect();
    const bool settling = settleUntil_.isValid() && !settleUntil_.hasExpired(kSettleMs);
    if (!dragging_ && !settling && now != placedRect_ && ScreenRectFor(now) == placedScreen_)
        placedRect_ = now;
}

void TMainForm::ApplySettings(bool atStart) {
    // A failure to write the autostart entry is reported after the other settings are applied.
    StepGuard steps;
    steps.Run([&] { settings_.UpdateAutostart(); });
    if (!atStart)
        rxTrayIcon_->SetActive(settings_.ShowTrayIcon().Value);
    mnShowtrayicon_->setChecked(settings_.ShowTrayIcon().Value);
    TLumoraLabel& label = clock_->Label();
    label.SetTimeFormat(settings_.AMPMTimeFormat().Value ? TTimeFormat::tfPMAM
                                                         : TTimeFormat::tfFull);
    const bool showDate = settings_.ShowDate().Value;
    label.SetDateFormat(StoredDateFormat());
    mnShowDate_->setChecked(showDate);
    label.SetLeftGap(settings_.LeftGap().Value);
    label.SetRightGap(settings_.RightGap().Value);
    label.SetBottomGap(settings_.BottomGap().Value);
    label.SetTopGap(settings_.TopGap().Value);
    if (atStart)
        steps.Run([&] { skins_->StartupSkinPick(); });
    ShowSkin(settings_.CurrentSkin().Value);
    FitToClock();
    trimPending_ = true;
    // A tick a second from now, as at start: the hourly method chosen during minute 00 changes
    // the skin there, and the freed heap goes back to the system.
    if (!atStart) {
        timer1_->start();
        // At start they wait until the clock is up.
        ShowSettingsNotices();
    }
    steps.RethrowFirst();
}

TDateFormat TMainForm::StoredDateFormat() {
    return DateFormatFor(settings_.ShowDate().Value, settings_.PosDate().Value);
}

void TMainForm::ShowSettingsNotices() {
    ShowStoreNotices(settings_.TakeNotices());
}

void TMainForm::Timer1Timer() {
    ClockTick();
    if (trimPending_) {
        // Start-up, a skin load or the options window leave megabytes of freed heap behind;
        // an idle clock hands them back to the system once, at the next tick.
        trimPending_ = false;
        ReleaseFreedMemory();
    }
    if (clock_->x() + clock_->width() + 1 != width() || clock_->height() + 2 != height())
        FitToClock();
}

void TMainForm::ClockTick() {
    TLumoraLabel& label = clock_->Label();
    const DateTime now = time_.Now();
    // Before the settings are loaded (a failed start) the clock just keeps the time.
    if (settings_.Loaded() && settings_.SkinMethod() == TSelectSkinMethod::smHourlyRandom) {
        if (const auto skin = skins_->HourlySkinCheck(now, label.BitmapFullPath())) {
            ShowSkin(*skin);
            FitToClock();
            trimPending_ = true;
        }
    }
    // The same reading as the hourly rule's: one look at the system clock per tick.
    label.SetDateTime(now);
    if (TraceOutput::Enabled())
        TraceOutput::Line(QStringLiteral("tick ") + QString::fromStdString(label.Value()));
    // The hint names the date, so it is built again only when the day changes; a tick that
    // changes nothing touches neither the tooltip nor the tray icon.
    const double day = std::floor(now);
    if (day == hintDay_)
        return;
    hintDay_ = day;
    const QString hint = QString::fromStdString(LongDateHint(now, TextLanguage()));
    if (hint != hint_) {
        hint_ = hint;
        rxTrayIcon_->SetHint(hint);
        clock_->setToolTip(hint);
        TraceOutput::Line(QStringLiteral("hint ") + hint);
    }
}

void TMainForm::ChooseAnchorCorner(const QPoint& at) {
    const Rect window{at.x(), at.y(), at.x() + width(), at.y() + height()};
    placedScreen_ = ScreenRectFor(window);
    anchorCorner_ = lumora::ChooseAnchorCorner(window, placedScreen_);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clock_) {
        switch (event->type()) {
        // The clock's mouse events stop here: passed on, they would reach the window beneath
        // the clock, whose press opens the menu.
        case QEvent::MouseButtonPress:
            ClockMouseDown(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            ClockMouseMove(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            // The drop stores the place at once; a store error is shown here, like every
            // handler's.
            GuardHandler([this, event] { ClockMouseUp(static_cast<QMouseEvent*>(event)); });
            return true;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                GuardHandler([this] { ClockDblClick(); });
            return true;
        case QEvent::ContextMenu:
            PopupAt(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            break;
        }
    } else if (watched == popupMenu1_ && event->type() == QEvent::Show) {
        TraceMenu();
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::ClockMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Qt keeps sending moves and the release to the clock while the button is held.
    const QPoint p = event->position().toPoint();
    dragOriginX_ = p.x();
    dragOriginY_ = p.y();
    dragging_ = true;
}

void TMainForm::ClockMouseMove(QMouseEvent* event) {
    if (!dragging_)
        return;
    move(DragTarget(event));
}

// The window's place follows from the pointer's screen position and the press point, so a
// stale idea of the window's own position can never make it jump. Our own position lags the
// moves we asked for until the X server confirms them.
QPoint TMainForm::DragTarget(const QMouseEvent* event) const {
    const QPoint global = event->globalPosition().toPoint();
    return {global.x() - dragOriginX_ - clock_->x(), global.y() - dragOriginY_ - clock_->y()};
}

void TMainForm::ClockMouseUp(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    // The drop point is where the release happened: a release that follows the last move
    // closely arrives before the window manager has confirmed that move.
    const QPoint dropped = DragTarget(event);
    move(dropped);
    ChooseAnchorCorner(dropped);
    placedRect_ = {dropped.x(), dropped.y(), dropped.x() + width(), dropped.y() + height()};
    TraceOutput::Rect(QStringLiteral("dropped"), QRect(dropped, size()));
    // Stored at once: a session that ends without an orderly exit (the display gone) keeps
    // the place the window was dropped at.
    StorePosition(dropped);
}

void TMainForm::StorePosition(const QPoint& at) {
    if (!settings_.Loaded())
        return;
    TRegistryIniFile& reg = settings_.SettingsRegistry();
    settings_.StoreTogether([&] {
        reg.WriteInteger(kCommonSection, kLeftValue, at.x());
        reg.WriteInteger(kCommonSection, kTopValue, at.y());
    });
}

void TMainForm::ClockDblClick() {
    ShowOptions();
}

void TMainForm::mousePressEvent(QMouseEvent* event) {
    // The frame around the clock: any button opens the menu at the pointer.
    PopupAt(event->globalPosition().toPoint());
}

void TMainForm::RxTrayIconClick(int x, int y) {
    PopupAt(QPoint(x, y));
}

void TMainForm::PopupAt(const QPoint& global) {
    popupMenu1_->popup(global);
}

void TMainForm::TraceMenu() {
    if (!popupMenu1_->isVisible())
        return;
    const QPoint origin = popupMenu1_->geometry().topLeft();
    TraceOutput::Rect(QStringLiteral("menu-shown"), popupMenu1_->geometry());
    for (QAction* a : popupMenu1_->actions())
        TraceOutput::Rect(QStringLiteral("menu-item ") + a->objectName(),
                          popupMenu1_->actionGeometry(a).translated(origin));
}

void TMainForm::ShowOptions() {
    TraceOutput::Line(QStringLiteral("options-requested"));
    // Watches that were all taken may be free again; the options window's own monitors try
    // again as it opens.
    timer1_->RetryZoneWatch();
    Q_EMIT OptionsRequested();
    if (optionsWindows_ == nullptr) {
        optionsWindows_ = new TOptionsWindows(
            this,
            std::make_unique<TMainWindowOptionsHost>(
                settings_,
                TMainWindowOptionsHost::MainWindow{
                    [this] { return clock_->Label().BitmapFullPath(); },
                    [this](const std::string& path) { ShowSkin(path); }, [this] { FitToClock(); },
                    [this](bool atStart) { ApplySettings(atStart); },
                    [this] { return clock_->Label().HasMarkerGlyphs(); },
                    [this] { return clock_->Label().SaveShownSkin(); },
                    [this](TLumoraLabel::ShownSkin skin) {
                        clock_->Label().RestoreShownSkin(std::move(skin));
                        FollowSkin();
                        FitToClock();
                    }},
                AddressFiles(XdgDataHome(), XdgDataDirs(), ExecutableDirectory())));
    }
    SetOptionsWindow(optionsWindows_->ShowOptions());
}

void TMainForm::ShowSkin(const std::string& path) {
    clock_->Label().SetBitmapFullPath(path);
    FollowSkin();
}

void TMainForm::FollowSkin() {
    const TLumoraLabel& label = clock_->Label();
    skinWatch_->Follow(label.BitmapFullPath());
    if (!TraceOutput::Enabled())
        return;
    TraceOutput::Line(QStringLiteral("skin ") + QString::fromStdString(label.BitmapFullPath()));
    if (!label.SkinFallback().empty())
        TraceOutput::Line(QStringLiteral("skin-fallback ") +
                          QString::fromStdString(label.SkinFallback()));
}

void TMainForm::ReloadChangedSkin() {
    clock_->Label().ReloadSkin();
    TraceOutput::Line(QStringLiteral("skin-reloaded"));
    FollowSkin();
    FitToClock();
    trimPending_ = true;
}

// Both items store their setting first: when the store cannot write (the error is shown by
// the caller), the menu, the clock and the settings stay as they were, in one state.
void TMainForm::mnShowtrayiconClick() {
    const bool show = !mnShowtrayicon_->isChecked();
    settings_.ShowTrayIcon().SetVal(show);
    mnShowtrayicon_->setChecked(show);
    rxTrayIcon_->SetActive(show);
}

void TMainForm::mnShowDateClick() {
    const bool show = !mnShowDate_->isChecked();
    settings_.ShowDate().SetVal(show);
    mnShowDate_->setChecked(show);
    clock_->Label().SetDateFormat(StoredDateFormat());
    FitToClock();
}

void TMainForm::Close1Click() {
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    TraceOutput::Rect(QStringLiteral("closing"), geometry());
    // Once hidden, the window may report a position the window manager's unmapping left
    // behind; the place it had when asked to close is the one to keep.
    closedAt_ = pos();
    // The X server knows where the window really is, also when the window manager moved it
    // without saying so; Qt's offset of the contents within the frame still applies.
    if (const std::optional<QPoint> screen = X11ScreenPosition(this))
        closedAt_ = *screen - (geometry().topLeft() - pos());
    GuardHandler([this] { SaveFormPlacement(); });
    event->accept();
    QCoreApplication::quit();
}

void TMainForm::SaveFormPlacement() {
    if (!settings_.Loaded() || placementSaved_)
        return;
    placementSaved_ = true;
    // The window placement of section TMainForm: a normally shown window, no minimised or
    // maximised position, and its rectangle (right and bottom exclusive).
    const QRect g = geometry();
    TRegistryIniFile& reg = settings_.SettingsRegistry();
    settings_.StoreTogether([&] {
        reg.WriteInteger(kPlacementSection, kPlacementFlagsValue, 0);
        reg.WriteInteger(kPlacementSection, kPlacementShowCmdValue, 1);
        reg.WriteString(kPlacementSection, kPlacementMinMaxPosValue, "-1,-1,-1,-1");
        reg.WriteString(kPlacementSection, kPlacementNormPosValue,
                        QStringLiteral("%1,%2,%3,%4")
                            .arg(g.x())
                            .arg(g.y())
                            .arg(g.x() + g.width())
                            .arg(g.y() + g.height())
                            .toStdString());
        reg.WriteBool(kPlacementSection, kPlacementVisibleValue, isVisible());
    });
}

void TMainForm::FormDestroy() {
    if (optionsWindow_)
        optionsWindow_->close();
    if (!settings_.Loaded())
        return;
    const QPoint at = closedAt_.value_or(pos());
    // One update of the store for all the exit writes. A window destroyed without being asked
    // to close keeps its placement all the same.
    StepGuard steps;
    steps.Run([&] {
        settings_.StoreTogether([&] {
            SaveFormPlacement();
            TRegistryIniFile& reg = settings_.SettingsRegistry();
            reg.WriteString(kCommonSection, kSkinsOrderValue, skinsOrderText_);
            reg.WriteInteger(kCommonSection, kLeftValue, at.x());
            reg.WriteInteger(kCommonSection, kTopValue, at.y());
        });
    });
    // Stores nothing more (the position stands) and frees the settings.
    steps.Run([&] { settings_.SaveSettings(at.x(), at.y()); });
    steps.RethrowFirst();
}

} // namespace lumora
