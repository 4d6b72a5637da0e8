/*
 * Draws a frameless dialog's whole window itself: a raised border and a caption. The caption's
 * background and buttons come from caption_ and CaptionButtonPainter, with the icon and the elided
 * title drawn over them. The content lives in the child widget client_, which is always placed
 * inside the frame and caption. The outer size is derived from the client size, and an event
 * filter regrows the window whenever the client area is resized directly. The mouse handlers take
 * over the window manager's work: caption buttons run on release, the borders of sizeable styles
 * start a system resize, and the rest of the caption drags the window.
 */
#include "TGradientForm.h"

#include "CaptionButtonPainter.h"
#include "DesktopFonts.h"
#include "QtBitmap.h"
#include "QtColor.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWhatsThis>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>

namespace lumora {
namespace {

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// These flags are used for drawing the caption text only; measuring uses elidedText with the text
// area's width.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

} // namespace

TGradientForm::TGradientForm(QWidget* parent, TFormBorderStyle style, TBorderIcons icons)
    : QDialog(parent), borderStyle_(style), borderIcons_(icons) {
    // With no decoration from the window manager, the caption, the border, moving and resizing all
    // come from this class.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Tracking delivers mouseMoveEvent with no button held, so the resize cursor can follow the
    // pointer over the border.
    setMouseTracking(true);
    caption_.SystemColorsChanged(SystemColorsFromPalette());
    // This must run before SetClientSize, because OuterSize reads the caption heights it stores in
    // metrics_.
    CreateCaptionFont();
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    // The filter catches resizes of the client area made by other code, such as a form's setupUi,
    // and regrows the frame around them.
    client_->installEventFilter(this);
    SetClientSize(QSize(300, 200));
    ApplySizePolicy();
}

TGradientForm::~TGradientForm() = default;

// Maps palette roles to the caption's colours: the active caption takes Highlight, the inactive
// one the inactive Dark, and the button shades take Light, Midlight, Dark and Shadow.
TSystemColors TGradientForm::SystemColorsFromPalette() const {
    const QPalette& p = palette();
    TSystemColors sys;
    sys.activeCaption = ToColor(p.color(QPalette::Active, QPalette::Highlight));
    sys.inactiveCaption = ToColor(p.color(QPalette::Inactive, QPalette::Dark));
    sys.buttonFace = ToColor(p.color(QPalette::Active, QPalette::Button));
    sys.buttonHighlight = ToColor(p.color(QPalette::Active, QPalette::Light));
    sys.buttonLight = ToColor(p.color(QPalette::Active, QPalette::Midlight));
    sys.buttonShadow = ToColor(p.color(QPalette::Active, QPalette::Dark));
    sys.buttonDarkShadow = ToColor(p.color(QPalette::Active, QPalette::Shadow));
    sys.buttonText = ToColor(p.color(QPalette::Active, QPalette::ButtonText));
    return sys;
}

void TGradientForm::CreateCaptionFont() {
    captionFont_ = DesktopSansSerif(11, true);
    const int textHeight = QFontMetrics(captionFont_).height();
    // The height is at least 19, otherwise the text height plus 6. For example, a font 15 high
    // gives max(19, 21) = 21, and max(15, 17) = 17 for the small caption.
    metrics_.captionHeight = std::max(19, textHeight + 6);
    metrics_.smallCaptionHeight = std::max(15, textHeight + 2);
}

void TGradientForm::CalculateColors() {
    caption_.CalculateColors();
}

void TGradientForm::PaintCaption(bool /*active*/) {
    update(CaptionRect());
}

// Re-applying the client's own size recomputes the outer size after the caption metrics or the
// frame options change.
void TGradientForm::RefreshFrame() {
    if (client_)
        SetClientSize(client_->size());
    update();
}

void TGradientForm::SetGradientColors(int n) {
    // The window is refreshed only when caption_ reports true; the start and stop colour setters
    // below always refresh.
    if (caption_.SetGradientColors(n))
        RefreshFrame();
}

void TGradientForm::SetCaptionTextColor(TColor c) {
    if (caption_.SetCaptionTextColor(c))
        RefreshFrame();
}

void TGradientForm::SetGradientStartColor(TColor c) {
    caption_.SetGradientStartColor(c);
    RefreshFrame();
}

void TGradientForm::SetGradientStopColor(TColor c) {
    caption_.SetGradientStopColor(c);
    RefreshFrame();
}

void TGradientForm::SetPaintGradient(TGFPaintWhen p) {
    if (caption_.SetPaintGradient(p))
        RefreshFrame();
}

void TGradientForm::SetOnCaptionPaint(CaptionPaintHandler handler) {
    onCaptionPaint_ = std::move(handler);
    // Repaints at once, so that the new handler is used without waiting for another change.
    PaintCaption(CaptionActive());
}

void TGradientForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_)
        return;
    // The client size is kept across the change, so the window grows or shrinks around the same
    // content as the frame and caption sizes change.
    const QSize clientSize = client_->size();
    borderStyle_ = style;
    CreateCaptionFont();
    ApplySizePolicy();
    SetClientSize(clientSize);
}

void TGradientForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == borderIcons_)
        return;
    borderIcons_ = icons;
    RefreshFrame();
}

bool TGradientForm::FixedSize() const {
    // Single, dialog and tool-window styles cannot be resized; bsNone, bsSizeable and
    // bsSizeToolWin can.
    return borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow;
}

void TGradientForm::ApplySizePolicy() {
    if (FixedSize()) {
        setFixedSize(size());
    } else {
        // This lifts the limits that an earlier fixed style pinned.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// The outer size is the client size plus one frame on each side, plus a caption that is small for
// tool windows and absent for bsNone. If FrameWidth gave 3 and the caption were 21, a 300x200
// client would give 306x227.
QSize TGradientForm::OuterSize(const QSize& clientSize) const {
    const int frame = FrameWidth(borderStyle_, metrics_);
    int captionHeight = 0;
    if (borderStyle_ != bsNone)
        captionHeight = (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin)
                            ? metrics_.smallCaptionHeight
                            : metrics_.captionHeight;
    return QSize(clientSize.width() + 2 * frame, clientSize.height() + 2 * frame + captionHeight);
}

QRect TGradientForm::ClientRect() const {
    // The outer size of an empty client is the frame-and-caption overhead, so the top is the frame
    // plus the caption. With the numbers above, a 306x227 window gives (3, 24, 300, 200).
    const QSize outer = OuterSize(QSize(0, 0));
    const int frame = FrameWidth(borderStyle_, metrics_);
    return QRect(frame, outer.height() - frame, std::max(width() - outer.width(), 0),
                 std::max(height() - outer.height(), 0));
}

void TGradientForm::SetClientSize(const QSize& size) {
    const QSize outer = OuterSize(size.expandedTo(QSize(0, 0)));
    // A fixed style has its minimum equal to its maximum, so a plain resize would be clamped back
    // to the old size; setFixedSize moves both limits.
    if (FixedSize())
        setFixedSize(outer);
    else
        resize(outer);
    PlaceClientArea();
    update();
}

void TGradientForm::PlaceClientArea() {
    if (!client_)
        return;
    // This flag makes eventFilter ignore the Resize caused by this setGeometry.
    placingClient_ = true;
    client_->setGeometry(ClientRect());
    placingClient_ = false;
    // The size the frame was built for. A client size that differs from it means other code
    // resized the client area.
    placedClientSize_ = client_->size();
}

void TGradientForm::setVisible(bool visible) {
    // A form built with setupUi(ClientArea()) sized its client area while hidden; take that
    // size before the window appears.
    if (visible && client_ && client_->size() != placedClientSize_)
        SetClientSize(client_->size());
    QDialog::setVisible(visible);
}

bool TGradientForm::eventFilter(QObject* watched, QEvent* e) {
    // Only a foreign resize to a new size regrows the window; the resize that PlaceClientArea
    // itself makes is skipped, so the two never loop.
    if (watched == client_ && e->type() == QEvent::Resize && !placingClient_ &&
        client_->size() != placedClientSize_)
        SetClientSize(client_->size());
    return QDialog::eventFilter(watched, e);
}

QRect TGradientForm::CaptionRect() const {
    // The qualified name calls the free layout function rather than this member of the same name.
    return ToQRect(lumora::CaptionRect(borderStyle_, width(), height(), metrics_));
}

TCaptionLayout TGradientForm::CaptionLayout() const {
    const QRect r = CaptionRect();
    return LayoutCaption(r.width(), r.height(), borderStyle_, borderIcons_,
                         isMaximized() ? wsMaximized : wsNormal, metrics_);
}

bool TGradientForm::CaptionActive() const {
    return isActiveWindow();
}

QIcon TGradientForm::CaptionIcon() const {
    // windowIcon() already falls back to the application's icon.
    QIcon icon = windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, this);
    return icon;
}

// The caption is painted into a Bitmap, converted to a QImage, and then overlaid with the icon and
// text; an empty caption yields a null image.
QImage TGradientForm::DrawCaption(bool active) {
    const QRect r = CaptionRect();
    if (r.isEmpty())
        return {};
    Bitmap bitmap(r.width(), r.height());
    const QScreen* s = screen();
    caption_.PaintBackground(bitmap, {0, 0, r.width(), r.height()}, active,
                             s != nullptr && s->depth() <= 8);
    const TCaptionLayout layout = CaptionLayout();
    const CaptionButtonPainter buttons(caption_.SystemColors());
    for (const TCaptionButton& b : layout.buttons)
        buttons.Draw(bitmap, b, pressedButton_ == b.kind && pressedInside_);

    QImage image = ToQImage(bitmap);
    QPainter p(&image);
    if (layout.hasIcon) {
        const QRect iconRect = ToQRect(layout.icon);
        // Passing the device pixel ratio keeps the icon sharp on scaled screens.
        p.drawPixmap(iconRect, CaptionIcon().pixmap(iconRect.size(), devicePixelRatio()));
    }
    p.setFont(captionFont_);
    QRect textArea = ToQRect(layout.text);
    if (onCaptionPaint_) {
        // The handler gets a canvas of its own: what it changes of font, pen, background mode
        // or clipping is dropped again, so the text is measured and drawn alike.
        p.save();
        onCaptionPaint_(*this, p, textArea);
        p.restore();
    }
    p.setFont(captionFont_);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(ToQColor(caption_.TextColor()));
    // The title is shortened with an ellipsis at the right to fit the text area; CaptionTextShown
    // measures it the same way.
    const QString shown =
        QFontMetrics(captionFont_).elidedText(windowTitle(), Qt::ElideRight, textArea.width());
    p.drawText(textArea, kTextFlags, shown);
    return image;
}

QString TGradientForm::CaptionTextShown() {
    return QFontMetrics(captionFont_)
        .elidedText(windowTitle(), Qt::ElideRight, CaptionLayout().text.Width());
}

void TGradientForm::paintEvent(QPaintEvent* /*e*/) {
    QPainter p(this);
    // Painting goes background first, then the raised border for bordered styles, then the caption
    // image; client_ paints itself on top.
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (borderStyle_ != bsNone)
        qDrawWinPanel(&p, rect(), palette(), false);
    const QRect r = CaptionRect();
    if (!r.isEmpty())
        p.drawImage(r.topLeft(), DrawCaption(CaptionActive()));
}

void TGradientForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Any resize, by the user, by maximising or in code, keeps the client area inside the frame.
    PlaceClientArea();
}

bool TGradientForm::event(QEvent* e) {
    if (e->type() == QEvent::ApplicationFontChange) {
        // A new application font changes the caption height, so the frame is rebuilt around the
        // unchanged client size.
        CreateCaptionFont();
        RefreshFrame();
    }
    return QDialog::event(e);
}

void TGradientForm::changeEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::ActivationChange:
    case QEvent::WindowTitleChange:
        // Only the caption depends on activation and title, so only its rectangle is repainted.
        PaintCaption(CaptionActive());
        break;
    case QEvent::PaletteChange:
        // New colours feed caption_, and the whole window is repainted because the border uses the
        // palette too.
        caption_.SystemColorsChanged(SystemColorsFromPalette());
        update();
        break;
    case QEvent::WindowStateChange:
        update();
        break;
    default:
        break;
    }
    QDialog::changeEvent(e);
}

std::optional<TCaptionButtonKind> TGradientForm::ButtonAt(const QPoint& pos) const {
    const QRect caption = CaptionRect();
    if (!caption.contains(pos))
        return std::nullopt;
    // Button rectangles are relative to the caption, so the point is shifted into caption
    // coordinates. Inactive buttons are skipped, so a press on them falls through to dragging.
    const QPoint local = pos - caption.topLeft();
    for (const TCaptionButton& b : CaptionLayout().buttons)
        if (!b.inactive && ToQRect(b.rect).contains(local))
            return b.kind;
    return std::nullopt;
}

Qt::Edges TGradientForm::EdgesAt(const QPoint& pos) const {
    Qt::Edges edges;
    // Only sizeable styles have resize borders. A point within FrameWidth of a side adds that
    // edge, and corners get two.
    if (borderStyle_ != bsSizeable && borderStyle_ != bsSizeToolWin)
        return edges;
    const int frame = FrameWidth(borderStyle_, metrics_);
    if (pos.x() < frame)
        edges |= Qt::LeftEdge;
    // For example, with a frame of 3 and a width of 306, x = 303 is at least 303, so the point is
    // on the right edge.
    if (pos.x() >= width() - frame)
        edges |= Qt::RightEdge;
    if (pos.y() < frame)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - frame)
        edges |= Qt::BottomEdge;
    return edges;
}

void TGradientForm::mousePressEvent(QMouseEvent* e) {
    // Other buttons go to QDialog unchanged.
    if (e->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    // The order of checks is caption button first, then resize border, then caption drag.
    if (const auto button = ButtonAt(pos)) {
        // The press is only recorded here; the action runs on release over the same button.
        pressedButton_ = button;
        pressedInside_ = true;
        PaintCaption(CaptionActive());
    } else if (const Qt::Edges edges = EdgesAt(pos); edges && windowHandle()) {
        // The window manager performs the resize itself, starting from the given edges.
        windowHandle()->startSystemResize(edges);
    } else if (CaptionRect().contains(pos) && !isMaximized()) {
        // The offset inside the window, not the window's reported position, keeps the window
        // under the pointer even when the window manager has not told us where it put it.
        dragging_ = true;
        dragOffset_ = pos;
    }
    e->accept();
}

void TGradientForm::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (dragging_) {
        // The new top-left is the global pointer minus the press offset: a press at (50, 10) with
        // the pointer now at (450, 310) moves the window to (400, 300).
        move(e->globalPosition().toPoint() - dragOffset_);
    } else if (pressedButton_) {
        // The pressed look follows whether the pointer is still over the held button, and the
        // caption is repainted only when that changes.
        const bool inside = ButtonAt(pos) == pressedButton_;
        if (inside != pressedInside_) {
            pressedInside_ = inside;
            PaintCaption(CaptionActive());
        }
    } else {
        // With no button held, the cursor shows which resize the edge under it would start:
        // diagonal arrows at corners, otherwise horizontal or vertical ones.
        const Qt::Edges edges = EdgesAt(pos);
        if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
            setCursor(Qt::SizeFDiagCursor);
        else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
            setCursor(Qt::SizeBDiagCursor);
        else if (edges & (Qt::LeftEdge | Qt::RightEdge))
            setCursor(Qt::SizeHorCursor);
        else if (edges & (Qt::TopEdge | Qt::BottomEdge))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
    }
    e->accept();
}

void TGradientForm::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(e);
        return;
    }
    // Any left release ends a drag, wherever the pointer is.
    dragging_ = false;
    if (pressedButton_) {
        // The state is cleared and the caption repainted before the action, so the button is never
        // left drawn pressed after the action runs.
        const TCaptionButtonKind kind = *pressedButton_;
        const bool inside = pressedInside_;
        pressedButton_.reset();
        pressedInside_ = false;
        PaintCaption(CaptionActive());
        if (inside)
            RunButton(kind);
    }
    e->accept();
}

void TGradientForm::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const QRect caption = CaptionRect();
    // A double click outside the caption or on a caption button goes to QDialog.
    if (e->button() != Qt::LeftButton || !caption.contains(pos) || ButtonAt(pos)) {
        QDialog::mouseDoubleClickEvent(e);
        return;
    }
    const TCaptionLayout layout = CaptionLayout();
    // A double click on the icon closes the form. Elsewhere on the caption it maximises or
    // restores the window, but only for bsSizeable with biMaximize, not for bsSizeToolWin.
    if (layout.hasIcon && ToQRect(layout.icon).contains(pos - caption.topLeft()))
        RunButton(TCaptionButtonKind::Close);
    else if ((borderStyle_ == bsSizeable) && (borderIcons_ & biMaximize))
        RunButton(isMaximized() ? TCaptionButtonKind::Restore : TCaptionButtonKind::Maximize);
    e->accept();
}

void TGradientForm::RunButton(TCaptionButtonKind kind) {
    switch (kind) {
    case TCaptionButtonKind::Close:
        close();
        break;
    case TCaptionButtonKind::Maximize:
        showMaximized();
        break;
    case TCaptionButtonKind::Restore:
        showNormal();
        break;
    case TCaptionButtonKind::Minimize:
        showMinimized();
        break;
    case TCaptionButtonKind::Help:
        // The next click shows the what's-this help of the widget under it.
        QWhatsThis::enterWhatsThisMode();
        break;
    }
}

} // namespace lumora
