#include "TmdURLLabel.h"

#include "XdgDesktopHandlers.h"

#include <QEvent>
#include <QMouseEvent>

#include <memory>

namespace lumora {
namespace {

const DesktopHandlers* g_desktop = nullptr;

const DesktopHandlers& Desktop() {
    static const XdgDesktopHandlers system;
    return g_desktop ? *g_desktop : system;
}

std::string ToStd(const QString& s) {
    return s.toStdString();
}
QString FromStd(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

void TmdURLLabel::SetDesktop(const DesktopHandlers* desktop) {
    g_desktop = desktop;
}

TmdURLLabel::TmdURLLabel(QWidget* parent) : QLabel(parent) {
    // The label's own font and colour at construction give both looks.
    passiveFont_ = {font(), palette().color(QPalette::WindowText)};
    linkFont_ = passiveFont_;
    linkFont_.font.setUnderline(true);
    linkFont_.color = QColor(0, 0, 255);
    setTextFormat(Qt::PlainText); // an "&" or "<" in the caption shows as written
    logic_ = std::make_unique<TmdURLLabelLogic>(static_cast<TmdURLLabelLogic::Host&>(*this));
}

TmdURLLabel::~TmdURLLabel() = default;

QString TmdURLLabel::Caption() const {
    return FromStd(logic_->Caption());
}
void TmdURLLabel::SetCaption(const QString& text) {
    logic_->SetCaption(ToStd(text));
}
QString TmdURLLabel::URL() const {
    return FromStd(logic_->URL());
}
void TmdURLLabel::SetURL(const QString& url) {
    logic_->ApplyURL(ToStd(url));
}
QString TmdURLLabel::LinkText() const {
    return FromStd(logic_->LinkText());
}
QString TmdURLLabel::Hint() const {
    return FromStd(logic_->Hint());
}
void TmdURLLabel::SetHint(const QString& text) {
    logic_->SetHint(ToStd(text));
}

void TmdURLLabel::SetShowHint(bool show) {
    logic_->SetShowHint(show);
    ApplyToolTip();
}

void TmdURLLabel::CaptionChanged(const std::string& text) {
    setText(FromStd(text));
}

void TmdURLLabel::HintChanged(const std::string& /*text*/) {
    ApplyToolTip();
}

void TmdURLLabel::ApplyToolTip() {
    // The logic is still being built while its constructor reports the first changes.
    applyingToolTip_ = true;
    setToolTip(logic_ && logic_->ShowHint() ? FromStd(logic_->Hint()) : QString());
    applyingToolTip_ = false;
}

bool TmdURLLabel::event(QEvent* e) {
    // A tooltip set from outside (a .ui form, setToolTip) is the hint.
    if (e->type() == QEvent::ToolTipChange && !applyingToolTip_ && logic_)
        logic_->SetHint(ToStd(toolTip()));
    return QLabel::event(e);
}

void TmdURLLabel::AppearanceChanged(bool isLink) {
    ShowLook(isLink ? linkFont_ : passiveFont_);
    if (isLink)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TmdURLLabel::ShowLook(const Look& look) {
    setFont(look.font);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, look.color);
    setPalette(p);
}

bool TmdURLLabel::HasHandler(TmdLinkType type) {
    return Desktop().HasDefaultHandler(type == TmdLinkType::http ? "text/html"
                                                                 : "x-scheme-handler/mailto");
}

void TmdURLLabel::OpenLink() {
    const std::string target = logic_->OpenTarget();
    if (!target.empty())
        (void)Desktop().OpenAddress(target); // a failure is not reported, as with any opener
}

void TmdURLLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void TmdURLLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click =
        pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click) {
        emit Clicked();
        OpenLink();
    }
}

void TmdURLLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    // The base treats the second press as a press; it is no click of its own here.
    QLabel::mouseDoubleClickEvent(e);
    pressed_ = false;
    if (e->button() == Qt::LeftButton)
        emit DoubleClicked();
}

} // namespace lumora
