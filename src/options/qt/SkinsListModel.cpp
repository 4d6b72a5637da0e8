#include "SkinsListModel.h"

namespace lumora {

SkinsListModel::SkinsListModel(QObject* parent) : QAbstractListModel(parent) {}

void SkinsListModel::SetIcons(QList<QIcon> icons) {
    icons_ = std::move(icons);
    if (!rows_.empty()) {
        emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {Qt::DecorationRole});
    }
}

void SkinsListModel::Fill(const std::vector<TSkinEntry>& entries) {
    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (const TSkinEntry& e : entries) {
        rows.push_back({QString::fromStdString(e.caption), e.kind, e.folder});
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

TSkinEntry SkinsListModel::Entry(int row) const {
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    const Row& r = rows_[static_cast<std::size_t>(row)];
    return {r.caption.toStdString(), r.kind, r.folder};
}

QString SkinsListModel::Caption(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].caption : QString();
}

int SkinsListModel::FindCaption(const QString& caption) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].caption == caption) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkinsListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows hang under the invisible root only.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SkinsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& r = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return r.caption;
    case Qt::DecorationRole:
        return icons_.value(EntryIcon(r.kind));
    case kKindRole:
        return static_cast<int>(r.kind);
    default:
        return {};
    }
}

} // namespace lumora
