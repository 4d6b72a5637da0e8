/*
 * Checks SkinsListModel, a list model over skin entries. Each row gives the caption as display
 * text, the kind under kKindRole, and the icon picked by the entry's image index. Fill replaces
 * all rows with a single model reset. An optional list of folders, one per row, supplies the
 * tooltips.
 */
#include "SkinsListModel.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora {
namespace {

// Six pictures told apart by their colour, as the skins list's small image list.
QList<QIcon> ColouredIcons() {
    QList<QIcon> icons;
    // The hues are 60 degrees apart, so the sampled centre pixel tells which of the six icons a
    // row shows.
    for (int i = 0; i < 6; ++i) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(i * 60, 255, 255));
        icons.append(QIcon(QPixmap::fromImage(image)));
    }
    return icons;
}

QRgb IconColour(const QVariant& decoration) {
    // Renders the icon at 16 x 16 and reads the centre pixel, which is enough to identify the
    // solid-coloured icons.
    return decoration.value<QIcon>().pixmap(16, 16).toImage().pixel(8, 8);
}

TEST(SkinsListModel, RowsShowCaptionKindAndTheKindsPicture) {
    SkinsListModel model;
    const QList<QIcon> icons = ColouredIcons();
    model.SetIcons(icons);
    const std::vector<TSkinEntry> entries{{"<none>", ekNone},
                                          {"Metal", ekPlayerSkin},
                                          {"big.gif", ekDigitPicture},
                                          {"Blue", ekDigitDirectory}};
    model.Fill(entries);
    ASSERT_EQ(model.rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = model.index(row);
        const TSkinEntry& e = entries[static_cast<std::size_t>(row)];
        EXPECT_EQ(index.data().toString().toStdString(), e.caption);
        EXPECT_EQ(index.data(SkinsListModel::kKindRole).toInt(), e.kind);
        // The row's icon must be the one at the entry's ImageIndex in the list given to SetIcons.
        EXPECT_EQ(IconColour(index.data(Qt::DecorationRole)), IconColour(icons[e.ImageIndex()]));
        EXPECT_EQ(model.Entry(row), e);
    }
    EXPECT_EQ(model.FindCaption("Blue"), 3);
    // FindCaption compares captions case-sensitively.
    EXPECT_EQ(model.FindCaption("blue"), -1);
    // Rows past the end give an empty entry, an empty caption and no data.
    EXPECT_EQ(model.Entry(4), TSkinEntry{});
    EXPECT_TRUE(model.Caption(-1).isEmpty());
    EXPECT_FALSE(model.index(4).data().isValid());
}

TEST(SkinsListModel, RefillIsOneResetWithoutPerRowNotices) {
    SkinsListModel model;
    model.Fill({{"a", ekPlayerSkin}, {"b", ekPlayerSkin}});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    // Refilling with 5000 rows must give one reset and no per-row insert or remove signals.
    std::vector<TSkinEntry> many(5000, TSkinEntry{"x.gif", ekDigitPicture});
    model.Fill(many);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(removals.count(), 0);
    EXPECT_EQ(model.rowCount(), 5000);
    // An empty fill still sends a reset and leaves no rows.
    model.Fill({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets.count(), 2);
}

// The caption is shown decoded; the entry keeps the bytes its name has on disk, UTF-8 or not,
// and each row's tooltip is its folder.
TEST(SkinsListModel, EntriesKeepTheirBytesAndShowTheirFolder) {
    SkinsListModel model;
    const std::vector<TSkinEntry> entries{{"<none>", ekNone},
                                          {"\xD7\xE0\xF1\xFB.gif", ekDigitPicture, 1},
                                          {"Часы", ekDigitDirectory}};
    model.Fill(entries, {"", "/usr/share/quillbeck/SKINS", "/home/me/SKINS"});
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(model.Entry(row), entries[static_cast<std::size_t>(row)]);
    }
    EXPECT_EQ(model.Caption(2), QStringLiteral("Часы"));
    EXPECT_EQ(model.Caption(1), QString(4, QChar::ReplacementCharacter) + ".gif");
    // An empty folder gives no tooltip at all, rather than an empty string.
    EXPECT_EQ(model.index(0).data(Qt::ToolTipRole), QVariant());
    EXPECT_EQ(model.index(1).data(Qt::ToolTipRole).toString(), "/usr/share/quillbeck/SKINS");
    EXPECT_EQ(model.index(2).data(Qt::ToolTipRole).toString(), "/home/me/SKINS");
}

} // namespace
} // namespace lumora
