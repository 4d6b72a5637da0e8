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

class TOptionsHost;

// The main window's references to the options window, the about box and the legend window:
// creates the three on demand (ShowOptions), and drops and destroys them when the options
// window closes. Lives as a child of the main window.
class TOptionsWindows : public QObject {
    Q_OBJECT

public:
    // Makes the about box and the legend window; replaceable for tests.
    using DialogFactory = std::function<QDialog*()>;
    using WindowFactory = std::function<QWidget*()>;

    // `host` is what the options window reaches of the rest of the program (its settings
    // loaded); `mainWindow` becomes this object's parent.
    TOptionsWindows(QWidget* mainWindow, std::unique_ptr<TOptionsHost> host);
    // Destroys whichever of the three windows still exist, without closing steps.
    ~TOptionsWindows() override;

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
