/*
 * Checks TIconList, a list of icon slots that holds copies of the icons it is given and raises
 * change notices through SetOnChange. One notice comes per edit, or one per outermost batch. Add
 * and Insert with nullptr store an empty icon, while a stream read turns a size of 0 or less into
 * a slot with nothing. WriteData and ReadData use a 4-byte count followed, per entry, by a 4-byte
 * size and the icon bytes. ReadData returns an error text, empty on success, and a failed read
 * leaves the list untouched with no notice. Index errors throw std::out_of_range.
 */
#include "TIconList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace lumora {
namespace {

// A solid square icon whose colour tells it apart.
TIcon Solid(int side, Color c) {
    // Every alpha byte is 255, so the icon is fully opaque, and the fill colour is what Colours()
    // reads back from pixel (0, 0).
    IconImage img{Bitmap(side, side, c), std::vector<std::uint8_t>(side * side, 255)};
    TIcon icon;
    icon.SetImage(std::move(img));
    return icon;
}

// A stream of `count` slots that hold nothing.
std::vector<std::uint8_t> ZeroSlots(std::int32_t count) {
    // A little-endian 4-byte count, then count sizes of 0; for example, ZeroSlots(1) is 01 00 00
    // 00 00 00 00 00.
    std::vector<std::uint8_t> out(4 + 4 * static_cast<std::size_t>(count), 0);
    for (int i = 0; i < 4; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
    }
    return out;
}

class TIconListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each notice the list raises adds one to changes, which the tests compare with the number
        // of edits they make.
        list.SetOnChange([this] { ++changes; });
    }
    // The colour of each slot's top-left pixel; -2 for a slot with nothing, -1 for an empty icon.
    std::vector<Color> Colours() const {
        std::vector<Color> out;
        for (int i = 0; i < list.Count(); ++i) {
            const TIcon* icon = list.Item(i);
            out.push_back(icon == nullptr ? -2 : icon->Image().image.Pixel(0, 0));
        }
        return out;
    }
    void Fill(std::initializer_list<Color> colours) {
        for (Color c : colours) {
            const TIcon icon = Solid(4, c);
            // Add stores a copy, so the local icon may go out of scope. changes is zeroed
            // afterwards so that tests count only their own edits.
            list.Add(&icon);
        }
        changes = 0;
    }

    TIconList list;
    int changes = 0;
};

TEST_F(TIconListTest, EditingOperationsRaiseOneNoticeEach) {
    Fill({1, 2, 3});
    list.Exchange(0, 2);
    EXPECT_EQ(Colours(), (std::vector<Color>{3, 2, 1}));
    // Move(0, 2) takes the item at 0 out and puts it at index 2, so {3, 2, 1} becomes {2, 1, 3}.
    list.Move(0, 2);
    EXPECT_EQ(Colours(), (std::vector<Color>{2, 1, 3}));
    const TIcon four = Solid(4, 4);
    list.Insert(1, &four);
    EXPECT_EQ(Colours(), (std::vector<Color>{2, 4, 1, 3}));
    list.Delete(0);
    EXPECT_EQ(Colours(), (std::vector<Color>{4, 1, 3}));
    // Add(nullptr) stores an empty icon rather than a slot with nothing, hence -1 and not -2.
    list.Add(nullptr);
    EXPECT_EQ(Colours(), (std::vector<Color>{4, 1, 3, -1}));
    list.Move(1, 1); // a move onto its own place is still a change
    EXPECT_EQ(Colours(), (std::vector<Color>{4, 1, 3, -1}));
    // Exchange, Move, Insert, Delete, Add and the second Move raise one notice each.
    EXPECT_EQ(changes, 6);

    // A list holds copies: the added icon is a new object.
    EXPECT_EQ(list.IndexOf(&four), -1);
    // IndexOf compares addresses, so it finds only the list's own objects.
    EXPECT_EQ(list.IndexOf(list.Item(2)), 2);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST_F(TIconListTest, ClearAndAssignRaiseASingleNotice) {
    Fill({1, 2, 3});
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(changes, 1);

    TIconList source;
    const TIcon a = Solid(4, 7), b = Solid(4, 8);
    source.Add(&a);
    source.Add(&b);
    changes = 0;
    // Assign copies each icon into a new object, yet the whole replacement raises one notice.
    list.Assign(&source);
    EXPECT_EQ(Colours(), (std::vector<Color>{7, 8}));
    EXPECT_NE(list.Item(0), source.Item(0));
    EXPECT_EQ(changes, 1);

    changes = 0;
    list.Assign(*list.Item(1)); // a single icon, even one of the list's own
    EXPECT_EQ(Colours(), (std::vector<Color>{8}));
    EXPECT_EQ(changes, 1);

    changes = 0;
    // A null source empties the list, again with one notice.
    list.Assign(nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(TIconListTest, EditingAnIconInPlaceNotifiesTheList) {
    Fill({1, 2});
    // Item gives the stored icon itself, and an edit made through it reaches the list's notice.
    list.Item(1)->Assign(Solid(4, 9));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Colours(), (std::vector<Color>{1, 9}));

    // An icon that has left the list no longer reports to it.
    TIcon* first = list.Item(0);
    list.Exchange(0, 1);
    changes = 0;
    first->Clear();
    EXPECT_EQ(changes, 1);
}

TEST_F(TIconListTest, SetItemAppendsAtCountAndFillsEmptySlots) {
    Fill({1});
    // With Count 1, index 1 appends and index 0 replaces the existing icon.
    list.SetItem(1, Solid(4, 5));
    EXPECT_EQ(Colours(), (std::vector<Color>{1, 5}));
    list.SetItem(0, Solid(4, 6));
    EXPECT_EQ(Colours(), (std::vector<Color>{6, 5}));
    EXPECT_EQ(changes, 2);

    // A slot that holds nothing gets a new icon, which reports in-place edits to the list.
    ASSERT_EQ(list.ReadData(ZeroSlots(1)), "");
    list.SetItem(0, Solid(4, 7));
    EXPECT_EQ(Colours(), (std::vector<Color>{7}));
    changes = 0;
    list.Item(0)->Clear();
    EXPECT_EQ(changes, 1);
}

TEST_F(TIconListTest, BatchesDeferTheNotice) {
    Fill({1, 2});
    // Batches nest: only the EndBatch that closes the first BeginBatch raises the notice, and both
    // edits share that one notice.
    list.BeginBatch();
    list.BeginBatch();
    list.Exchange(0, 1);
    list.Delete(0);
    list.EndBatch();
    EXPECT_EQ(changes, 0);
    list.EndBatch();
    EXPECT_EQ(changes, 1);
    list.EndBatch(); // unbalanced: ignored, no notice
    EXPECT_EQ(changes, 1);
}

TEST_F(TIconListTest, IndexErrorsThrowAndChangeNothing) {
    Fill({1, 2});
    const TIcon icon = Solid(4, 3);
    // Each call goes one step outside the valid range. SetItem accepts Count as an append, so 3 is
    // its first bad index here.
    const std::vector<std::function<void()>> misuses = {
        [&] { list.Item(2); },           [&] { list.Item(-1); },
        [&] { list.SetItem(3, icon); },  [&] { list.Insert(3, &icon); },
        [&] { list.Insert(-1, &icon); }, [&] { list.Delete(2); },
        [&] { list.Exchange(0, 2); },    [&] { list.Move(-1, 0); },
        [&] { list.Move(0, 2); },
    };
    for (std::size_t i = 0; i < misuses.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            misuses[i]();
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            // The message text is fixed, and the list is then checked to be unchanged.
            EXPECT_STREQ(e.what(), "List index out of bounds");
        }
        EXPECT_EQ(Colours(), (std::vector<Color>{1, 2}));
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(TIconListTest, StreamRoundTripKeepsSlotsAndBytes) {
    Fill({1, 2});
    list.Add(nullptr); // an empty icon is written as size 0 and read back as a slot with nothing
    const std::vector<std::uint8_t> data = list.WriteData();

    TIconList copy;
    int copyChanges = 0;
    copy.SetOnChange([&] { ++copyChanges; });
    ASSERT_EQ(copy.ReadData(data), "");
    // A successful read raises a single notice however many slots it fills.
    EXPECT_EQ(copyChanges, 1);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Item(1)->Image(), list.Item(1)->Image());
    EXPECT_EQ(copy.Item(2), nullptr);
    // Writing the copy gives the same bytes, so a slot with nothing and an empty icon are written
    // alike.
    EXPECT_EQ(copy.WriteData(), data);
    // Icons read from the stream report in-place edits to their list.
    copy.Item(0)->Clear();
    EXPECT_EQ(copyChanges, 2);

    TIconList empty;
    EXPECT_FALSE(empty.HasData());
    // An empty list writes only its count of 0.
    EXPECT_EQ(empty.WriteData(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(TIconListTest, NegativeAndZeroSizesGiveEmptySlots) {
    // A count of 2, then sizes -1 (FF FF FF FF) and 0, both of which become slots with nothing.
    const std::vector<std::uint8_t> data = {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    ASSERT_EQ(list.ReadData(data), "");
    EXPECT_EQ(Colours(), (std::vector<Color>{-2, -2}));
    // Exactly kMaxIconListEntries slots are still accepted; one more is refused in the next test.
    ASSERT_EQ(list.ReadData(ZeroSlots(kMaxIconListEntries)), "");
    EXPECT_EQ(list.Count(), kMaxIconListEntries);
}

TEST_F(TIconListTest, BadStreamsLeaveTheListAsItWas) {
    TIconList source;
    const TIcon icon = Solid(4, 3);
    source.Add(&icon);
    // One entry, so offset 4 is the low byte of its size and offset 8 the first byte of the icon
    // file.
    const std::vector<std::uint8_t> good = source.WriteData();
    std::vector<std::uint8_t> badIcon = good;
    badIcon[8] = 9; // the icon file's reserved word
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<std::uint8_t> oversize = good;
    oversize[4] = 0xFF; // entry size beyond the stream

    // "count beyond the bytes" claims 3 entries but holds only one size; "trailing bytes" has a
    // good entry plus one extra byte.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"short count", {1, 0}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"count beyond the bytes", {3, 0, 0, 0, 0, 0, 0, 0}},
        {"count above the cap", ZeroSlots(kMaxIconListEntries + 1)},
        {"bad icon", badIcon},
        {"trailing bytes", trailing},
        {"entry beyond the stream", oversize},
        {"too large", std::vector<std::uint8_t>(kMaxIconListBytes + 1, 0)},
    };
    Fill({1, 2});
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_NE(list.ReadData(bytes), "");
        EXPECT_EQ(Colours(), (std::vector<Color>{1, 2}));
    }
    // None of the failed reads raised a notice.
    EXPECT_EQ(changes, 0);
    // Every shorter prefix of a good stream fails, including the bare 4-byte count with no entry
    // after it.
    for (std::size_t n = 0; n < good.size(); ++n) {
        ASSERT_NE(list.ReadData(std::span(good).first(n)), "") << "truncated to " << n;
    }
}

} // namespace
} // namespace lumora
