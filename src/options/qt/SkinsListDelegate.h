#pragma once

#include <QStyledItemDelegate>

namespace lumora {

class SkinsListModel;

// Draws the rows of the skins list. Every row takes the size of the row with the widest
// caption, so that the list's columns are as wide as the widest caption and no caption is cut,
// while the view still lays out rows of one size (fast for large catalogues). Only a selected
// row looks selected: the keyboard focus frame that the view puts on its first row when it gets
// the focus with nothing selected is not drawn.
class SkinsListDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    SkinsListDelegate(const SkinsListModel& model, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const SkinsListModel& model_;
};

} // namespace lumora
