#pragma once

#include "TOptForm.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

class SettingsStore;
class TOptionsHost;

// The main window's references to the options window, the about box and the legend window:
// creates the three on demand (ShowOptions), and drops and destroys them when the options
// window closes. Lives as a child of the main window.
class TOptionsWindows : public QObject {
    Q_OBJECT

public:
    // What the options window needs of the main window.
    struct MainWindow {
        std::function<std::string()> clockSkinPath;               // the clock's BitmapFullPath
        std::function<void(const std::string&)> setClockSkinPath; // sets it (loads the skin)
        std::function<void()> fitToClock;                         // FitToClock
        std::function<void(bool atStart)> applySettings;          // ApplySettings
    };
    // Makes the about box and the legend window; replaceable for tests.
    using DialogFactory = std::function<QDialog*()>;
    using WindowFactory = std::function<QWidget*()>;

    // `settings` (loaded) outlives this object; `mainWindow` becomes its parent.
    TOptionsWindows(QWidget* mainWindow, SettingsStore& settings, MainWindow main);
    // Destroys whichever of the three windows still exist, without closing steps.
    ~TOptionsWindows() override;

    // The instance that belongs to `mainWindow`, created with `settings` and `main` on the first
    // call and reused afterwards.
    static TOptionsWindows* Of(QWidget* mainWindow, SettingsStore& settings, MainWindow main);

    // Creates whichever of the options window, about box and legend window does not exist; an
    // options window already visible only gets the focus, otherwise it is filled from the
    // settings and shown, not modally. Returns the options window. Errors of the settings store
    // pass through (the window then stays hidden).
    TOptForm* ShowOptions();

    TOptForm* OptForm() const;
    QDialog* AboutBox() const { return about_; }
    QWidget* LegendForm() const { return legend_; }
    TOptionsHost& Host() { return *host_; }

    void SetAboutBoxFactory(DialogFactory f) { makeAbout_ = std::move(f); }
    void SetLegendFactory(WindowFactory f) { makeLegend_ = std::move(f); }

private:
    void OptFormClosed();

    std::unique_ptr<TOptionsHost> host_;
    QPointer<TOptForm> optForm_;
    QPointer<QDialog> about_;
    QPointer<QWidget> legend_;
    // Every window made here, so that those still alive at the end are destroyed.
    std::vector<QPointer<QObject>> made_;
    DialogFactory makeAbout_;
    WindowFactory makeLegend_;
};

} // namespace lumora
