#include "TOptionsWindows.h"

#include "TAboutBoxRus.h"
#include "TLegendForm.h"
#include "TOptForm.h"

namespace lumora {

TOptionsWindows::TOptionsWindows(std::unique_ptr<TOptionsHost> host) : host_(std::move(host)) {}

TOptionsWindows::~TOptionsWindows() {
    optForm_.reset();
    legend_.reset();
}

void TOptionsWindows::ShowOptions() {
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    struct RestoreCursor {
        HCURSOR cursor;
        ~RestoreCursor() { SetCursor(cursor); }
    } restore{old};
    if (!optForm_) {
        auto form = std::make_unique<TOptForm>(*host_);
        legend_ = std::make_unique<TLegendForm>(form->Handle());
        form->SetLegend(legend_.get());
        form->SetShowAbout([this](HWND owner) {
            if (about_)
                about_(owner);
            else
                TAboutBoxRus::ShowModal(owner, host_->Addresses());
        });
        // Runs from the form's own posted message, after its closing steps: the windows go
        // once that message is over.
        // Runs from the form's own posted message, after its closing steps: the windows go
        // once that message is over, from the queue's hidden window.
        form->SetOnClosed([this] {
            reaper_.Post([this] {
                optForm_.reset();
                legend_.reset();
            });
        });
        optForm_ = std::move(form);
    }
    if (optForm_->Visible()) {
        SetForegroundWindow(optForm_->Handle());
        return;
    }
    optForm_->SettingsToOptions();
    optForm_->Show();
}

void TOptionsWindows::CloseOptions() {
    if (optForm_ && optForm_->Visible())
        optForm_->Close();
}

bool TOptionsWindows::HandleDialogMessage(MSG& msg) {
    return optForm_ && optForm_->Visible() && IsDialogMessageW(optForm_->Handle(), &msg) != FALSE;
}

} // namespace lumora
