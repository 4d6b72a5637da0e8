/*
 * Builds the legend window from the generated Ui::LegendForm and fills in its texts and its three
 * small pictures. The form's hide action goes into a popup menu shown on right click. The hide
 * item and Esc both go through close(), which only hides the window because delete-on-close is
 * never set, so the owner can show the same window again.
 */
#include "TLegendForm.h"

#include "DesktopFonts.h"
#include "QtText.h"
#include "SmallSkinIcons.h"
#include "ui_legend.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>

namespace lumora {

// CustomizeWindowHint turns off the default decorations, so the title bar shows only a title and a
// close box; Tool and WindowStaysOnTopHint keep the window small and above others.
TLegendForm::TLegendForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::LegendForm>()), popupMenu1_(new QMenu(this)) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("LegendForm"));
    setWindowTitle(QtText(TextId::LegendCaption));
    ui_->Label1->setText(QtText(TextId::LegendPlayerSkin));
    ui_->Label2->setText(QtText(TextId::LegendDigitDirectory));
    ui_->Label3->setText(QtText(TextId::LegendDigitPicture));
    ui_->N1->setText(QtText(TextId::LegendHide));

    setFont(DesktopSansSerif(11));

    // The pictures use the same indices as the skins list's rows, so each legend line matches what
    // the list shows.
    ui_->Image1->setPixmap(QPixmap::fromImage(SmallSkinIconImage(siPlayerSkin)));
    ui_->Image2->setPixmap(QPixmap::fromImage(SmallSkinIconImage(siDigitDirectory)));
    ui_->Image3->setPixmap(QPixmap::fromImage(SmallSkinIconImage(siDigitPicture)));

    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    popupMenu1_->addAction(ui_->N1);
    connect(ui_->N1, &QAction::triggered, this, &TLegendForm::N1Click);

    // The window gets a fixed screen position and a fixed size that the user cannot resize.
    move(52, 81);
    setFixedSize(242, 127);
}

TLegendForm::~TLegendForm() = default;

void TLegendForm::N1Click() {
    close();
}

void TLegendForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TLegendForm::contextMenuEvent(QContextMenuEvent* event) {
    // popup returns at once and shows the menu at the pointer's global position.
    popupMenu1_->popup(event->globalPos());
}

} // namespace lumora
