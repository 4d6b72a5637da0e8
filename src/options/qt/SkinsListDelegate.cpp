/*
 * Sizes and paints the rows of a skins list backed by SkinsListModel. sizeHint gives every index
 * the size of the model's widest row, widened by the model's extra pixels. paint drops the focus
 * flag on unselected rows before the base delegate draws them.
 */
#include "SkinsListDelegate.h"

#include "SkinsListModel.h"

namespace lumora {

SkinsListDelegate::SkinsListDelegate(const SkinsListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QSize SkinsListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QModelIndex widest = model_.index(model_.WidestRow());
    // With no rows, WidestRow is -1 and gives an invalid index, so the row's own size is used.
    if (!widest.isValid()) {
        return QStyledItemDelegate::sizeHint(option, index);
    }
    return QStyledItemDelegate::sizeHint(option, widest) + QSize(model_.WidestExtra(), 0);
}

void SkinsListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem row(option);
    if (!(row.state & QStyle::State_Selected)) {
        row.state &= ~QStyle::State_HasFocus;
    }
    QStyledItemDelegate::paint(painter, row, index);
}

} // namespace lumora
