#pragma once

#include "TSkinEntry.h"

#include <QAbstractListModel>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QString>

#include <string>
#include <vector>

namespace lumora {

// The rows of the options window's skins list: each entry's caption and kind, with the small
// picture of its kind. Filled in one batch, so that a rescan of a large catalogue costs one
// reset of the view rather than one notice per row.
class SkinsListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    // The role under which data() gives an entry's kind (a TSkinEntryKind as int).
    static constexpr int kKindRole = Qt::UserRole + 1;

    explicit SkinsListModel(QObject* parent = nullptr);

    // The small pictures, by TSkinEntry::ImageIndex(); an index out of range shows no picture.
    void SetIcons(QList<QIcon> icons);

    // Replaces every row with `entries`, in the order given, in one reset. `folders` gives, for
    // each entry, the folder that holds it (shown as the entry's tooltip, so that two skins of
    // one name in different folders can be told apart); missing ones show none. Never fails
    // beyond running out of memory.
    void Fill(const std::vector<TSkinEntry>& entries, const std::vector<std::string>& folders = {});

    // The font the captions are shown in, which decides WidestRow(). Measures the rows anew.
    void SetCaptionFont(const QFont& font);
    // The row whose caption is the widest in the caption font, or -1 when there are no rows,
    // and the pixels to add to its caption's width so that every caption fits in it. The list
    // makes every column this wide, so that each caption shows whole.
    int WidestRow() const { return widestRow_; }
    int WidestExtra() const { return widestExtra_; }

    // The entry of `row`, its caption the name's bytes as listed (whether or not they are UTF-8);
    // an entry with an empty caption and kind ekNone when `row` is out of range.
    TSkinEntry Entry(int row) const;
    // The caption of `row` as shown (decoded from UTF-8, a byte that is no part of it shown as a
    // replacement character); empty when `row` is out of range.
    QString Caption(int row) const;
    // The first row whose caption equals `caption` exactly, or -1.
    int FindCaption(const QString& caption) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the caption; DecorationRole: the kind's picture; ToolTipRole: the folder;
    // kKindRole: the kind.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        TSkinEntry entry; // as listed: the caption holds the name's bytes
        QString caption;  // for display
        QString folder;
    };

    void MeasureWidestRow();

    std::vector<Row> rows_;
    QList<QIcon> icons_;
    QFont captionFont_;
    int widestRow_ = -1;
    int widestExtra_ = 0;
};

} // namespace lumora
