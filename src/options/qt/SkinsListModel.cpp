#include "SkinsListModel.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumora {

SkinsListModel::SkinsListModel(QObject* parent) : QAbstractListModel(parent) {}

void SkinsListModel::SetIcons(QList<QIcon> icons) {
    icons_ = std::move(icons);
    if (!rows_.empty()) {
        emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {Qt::DecorationRole});
    }
}

void SkinsListModel::Fill(const std::vector<TSkinEntry>& entries,
                          const std::vector<std::string>& folders) {
    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TSkinEntry& e = entries[i];
        rows.push_back({e, QString::fromStdString(e.caption),
                        i < folders.size() ? QString::fromStdString(folders[i]) : QString()});
    }
    beginResetModel();
    rows_ = std::move(rows);
    MeasureWidestRow();
    endResetModel();
}

void SkinsListModel::SetCaptionFont(const QFont& font) {
    captionFont_ = font;
    if (!rows_.empty()) {
        beginResetModel();
        MeasureWidestRow();
        endResetModel();
    }
}

void SkinsListModel::MeasureWidestRow() {
    widestRow_ = -1;
    widestExtra_ = 0;
    if (rows_.empty()) {
        return;
    }
    // Shaping every caption of a large catalogue costs more than the listing itself, so each
    // caption is estimated from cached advances of its characters, and only the widest
    // estimate is measured exactly.
    const QFontMetricsF metrics(captionFont_);
    std::array<float, 0x3000> advance{}; // Latin, Greek and Cyrillic; 0 means not measured yet
    const auto charAdvance = [&](QChar c) -> qreal {
        const char16_t u = c.unicode();
        if (u >= advance.size()) {
            return metrics.horizontalAdvance(c);
        }
        if (advance[u] == 0) {
            advance[u] = static_cast<float>(std::max<qreal>(metrics.horizontalAdvance(c), 0.01));
        }
        return advance[u];
    };
    qreal widestEstimate = -1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        qreal sum = 0;
        for (const QChar c : rows_[i].caption) {
            sum += charAdvance(c);
        }
        if (sum > widestEstimate) {
            widestEstimate = sum;
            widestRow_ = static_cast<int>(i);
        }
    }
    // Shaping only narrows a caption against the sum of its advances (kerning, ligatures), so
    // the widest estimate bounds every caption. The row with it is measured exactly, and the
    // difference (plus a pixel for rounding) widens its cell to that bound.
    const qreal exact =
        metrics.horizontalAdvance(rows_[static_cast<std::size_t>(widestRow_)].caption);
    widestExtra_ = 1 + static_cast<int>(std::ceil(std::max<qreal>(0, widestEstimate - exact)));
}

TSkinEntry SkinsListModel::Entry(int row) const {
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    return rows_[static_cast<std::size_t>(row)].entry;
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
        return icons_.value(EntryIcon(r.entry.kind));
    case Qt::ToolTipRole:
        return r.folder.isEmpty() ? QVariant() : QVariant(r.folder);
    case kKindRole:
        return static_cast<int>(r.entry.kind);
    default:
        return {};
    }
}

} // namespace lumora
