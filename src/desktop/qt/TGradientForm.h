#pragma once

#include "CaptionLayout.h"
#include "TGradientCaption.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPoint>

#include <functional>
#include <optional>

class QPainter;

namespace lumora {

// A frameless top-level window that draws its own caption bar: a gradient (or the solid
// caption colour) with the small window icon, the caption buttons its border style and icons
// call for, and the caption text, ellipsed when too long. The caption is built off-screen and
// shown in one copy. Dragging the caption moves the window, the close button closes it, and the
// desktop palette supplies the caption colours (active caption: Highlight; inactive caption:
// Dark of the inactive group; buttons: Button, Light, Midlight, Dark, Shadow, ButtonText).
//
// Use: derive from it, build the window's contents on ClientArea() (for a .ui form:
// `ui.setupUi(ClientArea())`; the form then takes the size of the client area plus caption and
// frame), and set the caption with setWindowTitle() or SetCaption(). A QDialog, so default and
// cancel buttons and modal or modeless showing work as usual; the defaults (bsSingle with the
// system menu, minimise and maximise icons) suit a main window, the options window uses
// bsSingle with biSystemMenu only: icon and close button.
class TGradientForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int GradientColors READ GradientColors WRITE SetGradientColors)
    Q_PROPERTY(int CaptionTextColor READ CaptionTextColor WRITE SetCaptionTextColor)
    Q_PROPERTY(int GradientStartColor READ GradientStartColor WRITE SetGradientStartColor)
    Q_PROPERTY(int GradientStopColor READ GradientStopColor WRITE SetGradientStopColor)

public:
    // Called during every caption paint after background, icon and buttons and before the text,
    // with a painter on the off-screen caption (caption font selected) and the text area in
    // caption coordinates, which the handler may change to move or narrow the text.
    using CaptionPaintHandler =
        std::function<void(TGradientForm& sender, QPainter& canvas, QRect& textArea)>;

    explicit TGradientForm(QWidget* parent = nullptr, TFormBorderStyle style = bsSingle,
                           TBorderIcons icons = biSystemMenu | biMinimize | biMaximize);
    ~TGradientForm() override;

    // The widget below the caption that holds the window's contents.
    QWidget* ClientArea() const { return client_; }
    // Resizes the window so that the client area becomes `size`.
    void SetClientSize(const QSize& size);

    QString Caption() const { return windowTitle(); }
    // Sets the window text and repaints the caption; the same as setWindowTitle().
    void SetCaption(const QString& text) { setWindowTitle(text); }

    int GradientColors() const { return caption_.GradientColors(); }
    // 8..512 steps; other values are ignored.
    void SetGradientColors(int n);
    TColor CaptionTextColor() const { return caption_.CaptionTextColor(); }
    void SetCaptionTextColor(TColor c);
    TColor GradientStartColor() const { return caption_.GradientStartColor(); }
    void SetGradientStartColor(TColor c);
    // clActiveCaption (the default) follows the desktop's colour; any other colour stays.
    TColor GradientStopColor() const { return caption_.GradientStopColor(); }
    void SetGradientStopColor(TColor c);
    bool StopColorIsDefault() const { return caption_.StopColorIsDefault(); }
    TGFPaintWhen PaintGradient() const { return caption_.PaintGradient(); }
    void SetPaintGradient(TGFPaintWhen p);
    void SetOnCaptionPaint(CaptionPaintHandler handler);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    // Changes the border; fixed styles (single, dialog, tool window) fix the window's size.
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);

    // Whether the caption is drawn in its active state (the window is the active window).
    bool CaptionActive() const;
    // The caption bar in widget coordinates; empty for bsNone.
    QRect CaptionRect() const;
    // Where the parts of the caption go (caption coordinates).
    TCaptionLayout CaptionLayout() const;
    // Builds the caption of the given state off-screen, as it is shown.
    QImage DrawCaption(bool active);
    // The caption text as it fits (ellipsed) into the current text area.
    QString CaptionTextShown();
    const QFont& CaptionFont() const { return captionFont_; }

protected:
    // Recomputes both colour tables (also run when the palette changes).
    virtual void CalculateColors();
    // Repaints the caption in the given state.
    virtual void PaintCaption(bool active);

    void setVisible(bool visible) override;
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TSystemColors SystemColorsFromPalette() const;
    void CreateCaptionFont();
    void RefreshFrame();
    void PlaceClientArea();
    void ApplySizePolicy();
    QRect ClientRect() const;
    QSize OuterSize(const QSize& clientSize) const;
    bool FixedSize() const;
    std::optional<TCaptionButtonKind> ButtonAt(const QPoint& widgetPos) const;
    Qt::Edges EdgesAt(const QPoint& widgetPos) const;
    void RunButton(TCaptionButtonKind kind);
    QIcon CaptionIcon() const;

    TGradientCaption caption_;
    TCaptionMetrics metrics_;
    TFormBorderStyle borderStyle_;
    TBorderIcons borderIcons_;
    QFont captionFont_;
    CaptionPaintHandler onCaptionPaint_;
    QWidget* client_ = nullptr;
    bool placingClient_ = false;
    QSize placedClientSize_;
    bool dragging_ = false;
    QPoint dragOffset_;
    std::optional<TCaptionButtonKind> pressedButton_;
    bool pressedInside_ = false;
};

} // namespace lumora
