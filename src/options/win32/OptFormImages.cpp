// The pictures are drawn pixel-exact at their designed size on a key colour and then enlarged
// as a whole, so that they stay crisp at every DPI.

#include "OptFormImages.h"

#include <initializer_list>
#include <utility>

namespace lumora {
namespace {

// The key colour fills each small picture's background, and CreateSmallSkinIcons passes it to
// ImageList_AddMasked as the mask colour, so every pixel of exactly this colour turns transparent
// and no drawing colour may equal it.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kOutline = RGB(120, 84, 0);
constexpr COLORREF kFolderBack = RGB(224, 176, 40);
constexpr COLORREF kFolderFront = RGB(255, 216, 72);
constexpr COLORREF kBolt = RGB(255, 232, 0);
constexpr COLORREF kBoltEdge = RGB(176, 112, 0);
constexpr COLORREF kInk = RGB(16, 16, 112);
constexpr COLORREF kPaperEdge = RGB(112, 112, 112);
constexpr COLORREF kPen = RGB(40, 80, 200);
constexpr COLORREF kGreen = RGB(0, 168, 0);

// 3 x 5 pixel digits 1, 2, 3.
constexpr const char* kDigitRows[3][5] = {
    {".#.", "##.", ".#.", ".#.", "###"},
    {"##.", "..#", ".#.", "#..", "###"},
    {"##.", "..#", ".#.", "..#", "##."},
};

// The three glyphs stand side by side, 3 pixels wide with a 1-pixel space, so the group spans 11
// pixels: digit d starts at left + 4 * d, e.g. the 3 at left + 8.
void Digits123(HDC dc, int left, int top, COLORREF ink) {
    for (int d = 0; d < 3; ++d)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if (kDigitRows[d][y][x] == '#')
                    SetPixel(dc, left + d * 4 + x, top + y, ink);
}

// The pen and brush exist only for this polygon; the previous objects are selected back before the
// new ones are deleted, since a GDI object still selected into a DC must not be deleted.
void Shape(HDC dc, COLORREF edge, COLORREF fill, std::initializer_list<POINT> points) {
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Polygon(dc, points.begin(), static_cast<int>(points.size()));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// Polygon fills the area bounded by the outline, and the outline includes its end points, so
// Box(3, 11, 5, 13) covers pixels 3 to 5 in both directions.
void Box(HDC dc, COLORREF edge, COLORREF fill, int l, int t, int r, int b) {
    Shape(dc, edge, fill, {{l, t}, {r, t}, {r, b}, {l, b}});
}

// `s` multiplies every designed coordinate: 1 gives the 16-pixel folder of the small icons, 2 the
// folder on the 32-pixel grid of the large icons, whose right edge then lies at 28.
void ClosedFolder(HDC dc, int s) {
    Shape(dc, kOutline, kFolderBack,
          {{0, 3 * s},
           {5 * s, 3 * s},
           {6 * s, 4 * s},
           {14 * s, 4 * s},
           {14 * s, 13 * s},
           {0, 13 * s}});
    Box(dc, kOutline, kFolderFront, 0, 6 * s, 14 * s, 13 * s);
}

// The back is cut by a slanted edge from (13, 7) to (0, 13) and the front leans over it as a
// parallelogram, which reads as an open flap; it exists at the 16-pixel size only.
void OpenFolder(HDC dc) {
    Shape(dc, kOutline, kFolderBack, {{0, 3}, {5, 3}, {6, 4}, {13, 4}, {13, 7}, {0, 13}});
    Shape(dc, kOutline, kFolderFront, {{3, 7}, {15, 7}, {12, 13}, {0, 13}});
}

// Indexes 4 and 5 reuse the folders of 0 and 1 and get their digits after the switch; any index
// outside 0 to 5 falls into the default branch and gets the sheet.
void SmallIcon(HDC dc, int index) {
    switch (index) {
    case 0:
    case 4:
        ClosedFolder(dc, 1);
        break;
    case 1:
    case 5:
        OpenFolder(dc);
        break;
    case 2:
        Shape(dc, kBoltEdge, kBolt, {{9, 0}, {3, 8}, {7, 8}, {4, 15}, {12, 5}, {8, 5}, {12, 0}});
        break;
    default:
        Shape(dc, kPaperEdge, RGB(255, 255, 255), {{1, 0}, {9, 0}, {12, 3}, {12, 15}, {1, 15}});
        Digits123(dc, 2, 5, kInk);
        // Two neighbouring diagonal runs, from (15, 7) down to (11, 11) and from (14, 7) down to
        // (10, 11), make a two-pixel-wide pen stroke across the sheet's lower right.
        for (int i = 0; i < 5; ++i) {
            SetPixel(dc, 15 - i, 7 + i, kPen);
            SetPixel(dc, 14 - i, 7 + i, kPen);
        }
        Box(dc, kGreen, kGreen, 3, 11, 5, 13);
        break;
    }
    // The digits are drawn over the folder already in place; on the open folder they sit one pixel
    // further right and down, inside its slanted front.
    if (index == 4)
        Digits123(dc, 2, 7, kInk);
    if (index == 5)
        Digits123(dc, 3, 8, kInk);
}

// The default branch serves index 3 and any larger index.
void LargeIcon(HDC dc, int index) {
    switch (index) {
    case 0: // a small window with a gear
        Box(dc, RGB(0, 0, 0), RGB(255, 255, 255), 2, 4, 28, 26);
        Box(dc, RGB(0, 0, 128), RGB(0, 0, 128), 2, 4, 28, 8);
        Shape(dc, RGB(64, 64, 64), RGB(160, 160, 160),
              {{15, 11}, {19, 13}, {21, 17}, {19, 21}, {15, 23}, {11, 21}, {9, 17}, {11, 13}});
        break;
    case 1: // a blue wavy pattern
        // Each of the six rows zig-zags from x = 2 to 30 in steps of 4: the parity of x / 4
        // alternates, so x = 2 ends 2 pixels above the row's line and x = 6 2 pixels below; rows
        // lie 5 pixels apart from y = 4.
        for (int row = 0; row < 6; ++row) {
            HPEN pen = CreatePen(PS_SOLID, 2, row % 2 ? RGB(0, 96, 224) : RGB(96, 176, 255));
            HGDIOBJ old = SelectObject(dc, pen);
            const int y = 4 + row * 5;
            MoveToEx(dc, 2, y, nullptr);
            for (int x = 2; x <= 30; x += 4)
                LineTo(dc, x, y + ((x / 4) % 2 ? 2 : -2));
            SelectObject(dc, old);
            DeleteObject(pen);
        }
        break;
    case 2: // a folder with a green tool
        ClosedFolder(dc, 2);
        Shape(dc, RGB(0, 96, 0), RGB(0, 176, 0), {{16, 10}, {30, 24}, {27, 27}, {13, 13}});
        break;
    default: { // a folder with a clock
        ClosedFolder(dc, 2);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        // The face spans 12..30 by 10..28, so both hands start at its centre (21, 19): one up to y
        // = 13, one right to x = 26.
        Ellipse(dc, 12, 10, 30, 28);
        MoveToEx(dc, 21, 19, nullptr);
        LineTo(dc, 21, 13);
        MoveToEx(dc, 21, 19, nullptr);
        LineTo(dc, 26, 19);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
        break;
    }
    }
}

// A `side` x `side` bitmap holding the picture drawn at `design` size on `background`.
template <class Draw>
HBITMAP Picture(int design, int side, COLORREF background, Draw&& draw) {
    // The picture is drawn in `art` at its designed size after the background has covered every
    // pixel, then StretchBlt copies it enlarged into `result`, e.g. 16 design pixels onto 24 at
    // 150 %.
    HDC screen = GetDC(nullptr);
    HDC small = CreateCompatibleDC(screen);
    HDC big = CreateCompatibleDC(screen);
    // Both bitmaps are made compatible with the screen DC, as a fresh memory DC holds only a 1 x 1
    // monochrome bitmap and a bitmap compatible with it would be monochrome too.
    HBITMAP art = CreateCompatibleBitmap(screen, design, design);
    HBITMAP result = CreateCompatibleBitmap(screen, side, side);
    HGDIOBJ oldSmall = SelectObject(small, art);
    HGDIOBJ oldBig = SelectObject(big, result);
    HBRUSH back = CreateSolidBrush(background);
    const RECT all{0, 0, design, design};
    FillRect(small, &all, back);
    DeleteObject(back);
    draw(small);
    StretchBlt(big, 0, 0, side, side, small, 0, 0, design, design, SRCCOPY);
    // Both bitmaps are selected out before `art` is deleted and `result` is returned, so the
    // caller gets a bitmap held by no DC.
    SelectObject(small, oldSmall);
    SelectObject(big, oldBig);
    DeleteObject(art);
    DeleteDC(small);
    DeleteDC(big);
    ReleaseDC(nullptr, screen);
    return result;
}

} // namespace

HIMAGELIST CreateSmallSkinIcons(int side) {
    // ILC_MASK is what lets ImageList_AddMasked build a mask from the key colour; the list is
    // sized for exactly six images and does not grow.
    HIMAGELIST list = ImageList_Create(side, side, ILC_COLOR32 | ILC_MASK, 6, 0);
    if (list == nullptr)
        return nullptr;
    for (int i = 0; i < 6; ++i) {
        HBITMAP bmp = Picture(16, side, kKey, [i](HDC dc) { SmallIcon(dc, i); });
        ImageList_AddMasked(list, bmp, kKey);
        // The image list keeps its own copy of the pixels, so the bitmap is freed at once.
        DeleteObject(bmp);
    }
    return list;
}

HIMAGELIST CreateLargeIcons(int side, COLORREF background) {
    // No mask here: the large icons keep their background, so they blend only on a background of
    // the colour passed in.
    HIMAGELIST list = ImageList_Create(side, side, ILC_COLOR32, 4, 0);
    if (list == nullptr)
        return nullptr;
    for (int i = 0; i < 4; ++i) {
        HBITMAP bmp = Picture(32, side, background, [i](HDC dc) { LargeIcon(dc, i); });
        ImageList_Add(list, bmp, nullptr);
        DeleteObject(bmp);
    }
    return list;
}

// All six icons are built at `side` for this one drawing and destroyed after it, so each call pays
// for the whole list, e.g. one paint of the legend builds three lists.
void DrawSmallSkinIcon(HDC dc, int index, int x, int y, int side) {
    HIMAGELIST list = CreateSmallSkinIcons(side);
    if (list == nullptr)
        return;
    ImageList_Draw(list, index, dc, x, y, ILD_TRANSPARENT);
    ImageList_Destroy(list);
}

} // namespace lumora
