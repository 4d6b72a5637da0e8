#pragma once

#include "DateTime.h"
#include "LongDateHint.h"
#include "WallClockWaker.h"
#include "WindowGeometry.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QMouseEvent;
class QTimer;

namespace lumora {

class BevelClock;
class LumoraLabelWidget;
class MinuteTimer;
class SettingsStore;
class SkinSelection;
class TOptionsWindows;
class TRxTrayIcon;

// The main clock window: a borderless, always-on-top frame around the clock that the user drags
// with the left button, with a popup menu on the right button and on the tray icon, a timer
// that keeps the time and the long-date hint current (it wakes at the minute boundaries, when
// the wall clock is set and when the zone changes), and a position kept between runs. Closing
// it ends the program.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    // Loads the settings and applies them, shows the current time and sizes the window around
    // the clock. A failure on the way is shown by the application's exception handler and the
    // window is still created.
    // `settings` and `time` (the local time the clock shows) must outlive the window; the
    // settings are loaded here and saved by the destructor.
    // The window wakes at the system's wall clock and watches the zone file that the current TZ
    // names.
    TMainForm(SettingsStore& settings, const TimeSource& time, QWidget* parent = nullptr);
    // The same, woken by `waker` (not null) instead.
    TMainForm(SettingsStore& settings, const TimeSource& time,
              std::unique_ptr<WallClockWaker> waker, QWidget* parent = nullptr);
    // Closes the options window when it is open, writes SkinsOrder, Left and Top, and frees the
    // settings.
    ~TMainForm() override;

    LumoraLabelWidget* Clock() const { return clock_; }
    QMenu* PopupMenu1() const { return popupMenu1_; }
    QAction* mnShowtrayicon() const { return mnShowtrayicon_; }
    QAction* mnShowDate() const { return mnShowDate_; }

    // Pushes the settings into the autostart entry, the tray icon (not at start: the show does
    // that), the menu check marks and the clock, then fits the window. At start it may pick a
    // random skin first.
    void ApplySettings(bool atStart);
    // Sizes the window to the clock plus a one-pixel frame, keeps the anchored corner in place
    // and keeps the window on its screen.
    void FitToClock();
    // Opens the options window (the double click on the clock and the menu's first item).
    void ShowOptions();
    // Registers the open options window, so that the main window's end closes it first.
    void SetOptionsWindow(QWidget* window) { optionsWindow_ = window; }

Q_SIGNALS:
    // Asks for the options window; emitted by ShowOptions.
    void OptionsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateClock();
    void CreatePopupMenu();
    void CreateTrayIcon();
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void RestorePosition();
    void SaveFormPlacement();
    void StorePosition(const QPoint& at);
    void Timer1Timer();
    void ClockTick();
    void ChooseAnchorCorner(const QPoint& at);
    QPoint DragTarget(const QMouseEvent* event) const;
    void ClockMouseDown(QMouseEvent* event);
    void ClockMouseMove(QMouseEvent* event);
    void ClockMouseUp(QMouseEvent* event);
    void ClockDblClick();
    void RxTrayIconClick(int x, int y);
    void mnShowtrayiconClick();
    void mnShowDateClick();
    void Close1Click();
    void PopupAt(const QPoint& global);
    void TraceMenu();
    Rect WindowRect() const;

    LumoraLabelWidget* clock_ = nullptr;
    BevelClock* bevelClock_ = nullptr;
    MinuteTimer* timer1_ = nullptr;
    QMenu* popupMenu1_ = nullptr;
    QAction* options1_ = nullptr;
    QAction* mnShowtrayicon_ = nullptr;
    QAction* mnShowDate_ = nullptr;
    QAction* close1_ = nullptr;
    TRxTrayIcon* rxTrayIcon_ = nullptr;
    SettingsStore& settings_;
    const TimeSource& time_;
    std::unique_ptr<SkinSelection> skins_;

    TOptionsWindows* optionsWindows_ = nullptr; // made at the first ShowOptions, a child
    QPointer<QWidget> optionsWindow_;

    int dragOriginX_ = 0;
    int dragOriginY_ = 0;
    bool dragging_ = false;
    lumora::AnchorCorner anchorCorner_ = acTopLeft;
    std::string skinsOrderText_;

    QString hint_;
    double hintDay_ = -1e9; // the day number the hint was built for
    bool trimPending_ = true;
    bool placementSaved_ = false;
    std::optional<QPoint> closedAt_;
};

} // namespace lumora
