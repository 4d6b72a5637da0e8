#pragma once

#include <QWidget>

#include <memory>

class QMenu;

namespace Ui {
class LegendForm;
}

namespace lumora {

// The small stay-on-top tool window that explains the three pictures of the skins list.
// Closing it (close box, Esc, its popup item) only hides it; its owner shows it again.
class TLegendForm : public QWidget {
    Q_OBJECT

public:
    // Made hidden, at (52, 81) on the screen, with a fixed 242 x 127 client area.
    explicit TLegendForm(QWidget* parent = nullptr);
    ~TLegendForm() override;

    // The popup menu with its one item N1 (hide the legend).
    QMenu* PopupMenu1() const { return popupMenu1_; }

    // The popup item's handler: closes (hides) the window.
    void N1Click();

protected:
    // FormKeyDown: Esc closes the window; other keys do nothing.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::unique_ptr<Ui::LegendForm> ui_;
    QMenu* popupMenu1_;
};

} // namespace lumora
