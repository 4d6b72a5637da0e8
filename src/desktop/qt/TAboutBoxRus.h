#pragma once

#include "LinkAddresses.h"

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBoxRus;
}

namespace lumora {

// The program's about box: name, version, disclaimer, copyright, the author's mail and web
// links, and a panel of thanks that its button shows and hides. Show it modally with exec();
// every way of closing it (OK, Esc, the window's close box) ends with the OK result and hides
// the thanks again, so it always reopens with its normal contents. Placed at the screen centre.
// Its texts are in the language chosen at start; the version line names the program's version
// and the system it was built for.
class TAboutBoxRus : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBoxRus(QWidget* parent = nullptr);
    ~TAboutBoxRus() override;

    // The components, under their form names, for the owner and for tests.
    const Ui::AboutBoxRus& Form() const { return *ui_; }

    // Shows the mail and web addresses of `addresses` as links; a missing one leaves its label
    // empty and hidden, so that only its text shows. Without a call both are missing.
    void SetAddresses(const LinkAddresses& addresses);

public slots:
    // Shows the thanks panel when hidden, hides it when shown.
    void Button1Click();
    // The box has only an OK button: rejecting it (Esc, close box) closes it with OK too.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Runs on every closing: hides the thanks panel.
    void FormClose();

    std::unique_ptr<Ui::AboutBoxRus> ui_;
};

} // namespace lumora
