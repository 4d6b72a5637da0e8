#include "TOptionsWindows.h"

#include "TAboutBoxRus.h"
#include "TLegendForm.h"
#include "TOptForm.h"
#include "TOptionsHost.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace lumora {
namespace {

QWidget* DefaultLegend() {
    return new TLegendForm();
}

} // namespace

TOptionsWindows::TOptionsWindows(QWidget* mainWindow, std::unique_ptr<TOptionsHost> host)
    : QObject(mainWindow), host_(std::move(host)), makeAbout_([this] {
          auto* box = new TAboutBoxRus();
          box->SetAddresses(host_->Addresses());
          return box;
      }),
      makeLegend_(DefaultLegend) {
    setObjectName(QStringLiteral("OptionsWindows"));
}

TOptionsWindows::~TOptionsWindows() {
    // The about box and the legend first: they may refer to the options window.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        delete it->data();
    }
}

TOptForm* TOptionsWindows::OptForm() const {
    return optForm_;
}

TOptForm* TOptionsWindows::ShowOptions() {
    WaitCursor wait;
    if (!optForm_) {
        optForm_ = new TOptForm(*host_);
        made_.emplace_back(optForm_.data());
        connect(optForm_, &TOptForm::closed, this, &TOptionsWindows::OptFormClosed);
    }
    if (!about_ && makeAbout_) {
        about_ = makeAbout_();
        made_.emplace_back(about_.data());
    }
    if (!legend_ && makeLegend_) {
        legend_ = makeLegend_();
        made_.emplace_back(legend_.data());
    }
    optForm_->SetAboutBox(about_);
    optForm_->SetLegend(legend_);
    if (optForm_->isVisible() && about_ && about_->isVisible()) {
        // The about box runs modally over the options window: it is what the user must see.
        about_->showNormal();
        about_->raise();
        about_->activateWindow();
    } else if (optForm_->isVisible()) {
        optForm_->raise();
        optForm_->activateWindow();
    } else {
        optForm_->SettingsToOptions();
        optForm_->show();
    }
    return optForm_;
}

void TOptionsWindows::OptFormClosed() {
    // The options window destroys itself once its close has been handled.
    optForm_ = nullptr;
    if (about_) {
        about_->reject();
        about_->deleteLater();
    }
    if (legend_) {
        legend_->deleteLater();
    }
    about_ = nullptr;
    legend_ = nullptr;
}

} // namespace lumora
