#include "TAboutBoxRus.h"

#include "DesktopFonts.h"
#include "QtText.h"
#include "ui_AboutBoxRus.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>

namespace lumora {
namespace {

void ApplyTexts(QDialog& box, Ui::AboutBoxRus& u) {
    box.setWindowTitle(QtText(TextId::AboutCaption));
    u.Quillbeck->setText(QtText(TextId::AboutProgramName));
    u.Version->setText(QString::fromStdString(
        FormatText(Text(TextId::AboutVersion), {LUMORA_VERSION, LUMORA_PLATFORM})));
    u.RegisterMsg->setText(QtText(TextId::AboutDisclaimer));
    u.Copyright->setText(QtText(TextId::AboutCopyright));
    u.Label1->setText(QtText(TextId::AboutMailPrompt));
    u.Label2->setText(QtText(TextId::AboutDownloadPrompt));
    u.Memo1->setPlainText(QtText(TextId::AboutThanks));
    u.OKButton->setText(QtText(TextId::ButtonOK));
    u.Button1->setText(QtText(TextId::AboutThanksButton));
}

// Shows `address` on `label` as its link, or hides the label when there is none.
void ShowAddress(TmdURLLabel& label, std::string_view address, TextId hint) {
    const QString text = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
    label.SetURL(text);
    label.SetCaption(text);
    label.setToolTip(address.empty() ? QString() : QtText(hint));
    label.SetLabelType(address.empty() ? TmdURLLabel::Passive : TmdURLLabel::Auto);
    label.setVisible(!address.empty());
    label.adjustSize();
}

} // namespace

TAboutBoxRus::TAboutBoxRus(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AboutBoxRus>()) {
    // The dialog font first, so the link labels take their looks from it while being built.
    setFont(DesktopSansSerif(11));
    ui_->setupUi(this);
    ApplyTexts(*this, *ui_);
    setFixedSize(385, 299);
    // A title and a close box, nothing else: the window manager offers no minimise, which would
    // leave the options window blocked behind a box nobody sees.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto& u = *ui_;
    u.Quillbeck->setFont(DesktopSansSerif(21, true));
    QPalette black = u.Quillbeck->palette();
    black.setColor(QPalette::WindowText, QColor(0, 0, 0));
    u.Quillbeck->setPalette(black);

    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_DesktopIcon, nullptr, this);
    u.ProgramIcon->setPixmap(icon.pixmap(32, 32));

    // The thanks read like part of the panel: the menu colour, no frame.
    QPalette memo = u.Memo1->palette();
    memo.setColor(QPalette::Base, palette().color(QPalette::Button));
    u.Memo1->setPalette(memo);
    // The thanks panel covers the texts beneath it whole when shown.
    u.SecretPanel->setAutoFillBackground(true);

    const TmdURLLabel::Look link{DesktopSansSerif(11), QColor(0, 0, 255)};
    TmdURLLabel::Look linkUnderlined = link;
    linkUnderlined.font.setUnderline(true);
    const TmdURLLabel::Look passive{DesktopSansSerif(11), palette().color(QPalette::WindowText)};
    for (TmdURLLabel* label : {u.mdURLLabel1, u.mdURLLabel2}) {
        label->SetLinkFont(linkUnderlined);
        label->SetPassiveFont(passive);
    }
    // Labels without a size in the form take the size of their text.
    for (QLabel* label : {u.Quillbeck, u.Version, u.Copyright, static_cast<QLabel*>(u.mdURLLabel1),
                          u.Label2, static_cast<QLabel*>(u.mdURLLabel2)})
        label->adjustSize();

    SetAddresses(LinkAddresses());

    u.OKButton->setDefault(true);
    connect(u.OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(u.Button1, &QPushButton::clicked, this, &TAboutBoxRus::Button1Click);
}

TAboutBoxRus::~TAboutBoxRus() = default;

void TAboutBoxRus::SetAddresses(const LinkAddresses& addresses) {
    ShowAddress(*ui_->mdURLLabel1, addresses.Find("author-mail"), TextId::AboutMailHint);
    ShowAddress(*ui_->mdURLLabel2, addresses.Find("home-page"), TextId::AboutWebHint);
}

void TAboutBoxRus::Button1Click() {
    ui_->SecretPanel->setVisible(ui_->SecretPanel->isHidden());
}

void TAboutBoxRus::reject() {
    accept();
}

void TAboutBoxRus::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TAboutBoxRus::FormClose() {
    ui_->SecretPanel->hide();
}

void TAboutBoxRus::showEvent(QShowEvent* e) {
    const QWidget* owner = parentWidget();
    if (const QScreen* s = owner ? owner->screen() : screen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(e);
}

} // namespace lumora
