#pragma once

#include "TmdURLLabelLogic.h"

#include <QColor>
#include <QFont>
#include <QLabel>

#include <memory>

namespace lumora {

class DesktopHandlers;

// A label that acts as a web or mail link: it keeps an address, shows itself in the link font
// (blue, underlined) with a pointing-hand cursor when the desktop can open such addresses, and
// on a click hands "http://" or "mailto:" plus the address to the desktop. Usable in .ui forms
// as a promoted QLabel; give its properties in this order (stdset="0", notr="true" for texts):
// Caption, URL, URLAsHint, ShowPrefix, LabelType, LinkType. A written Caption stays; otherwise
// the caption shows the link text. The look is chosen at construction and when LabelType
// changes; writing LinkFont or PassiveFont only stores the font.
class TmdURLLabel : public QLabel, private TmdURLLabelLogic::Host {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString URL READ URL WRITE SetURL)
    Q_PROPERTY(bool URLAsHint READ URLAsHint WRITE SetURLAsHint)
    Q_PROPERTY(bool ShowPrefix READ ShowPrefix WRITE SetShowPrefix)
    Q_PROPERTY(LabelKind LabelType READ LabelType WRITE SetLabelType)
    Q_PROPERTY(LinkKind LinkType READ LinkType WRITE SetLinkType)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)

public:
    // The label types and link types under names a .ui file can give.
    enum LabelKind { Auto = int(TmdLabelType::Auto), Passive, Link };
    Q_ENUM(LabelKind)
    enum LinkKind { http = int(TmdLinkType::http), mailto };
    Q_ENUM(LinkKind)

    // A font and the colour it is drawn in.
    struct Look {
        QFont font;
        QColor color;
    };

    // Asks the desktop (see SetDesktop) whether web addresses can be opened, takes a
    // placeholder web address and chooses its look.
    explicit TmdURLLabel(QWidget* parent = nullptr);
    ~TmdURLLabel() override;

    // The desktop every label asks and opens through; by default the XDG desktop of the
    // process. `desktop` (not owned, nullptr for the default) must outlive the labels made
    // while it is set. For tests and for hosts with their own desktop access.
    static void SetDesktop(const DesktopHandlers* desktop);

    QString Caption() const;
    // Shows `text` from now on, whatever the address.
    void SetCaption(const QString& text);
    QString URL() const;
    // The address; "@" makes a mail link and "/" a web link, a "mailto:" or "http://" in front
    // is dropped.
    void SetURL(const QString& url);
    bool URLAsHint() const { return logic_->URLAsHint(); }
    void SetURLAsHint(bool asHint) { logic_->SetURLAsHint(asHint); }
    bool ShowPrefix() const { return logic_->ShowPrefix(); }
    void SetShowPrefix(bool show) { logic_->SetShowPrefix(show); }
    LabelKind LabelType() const { return LabelKind(logic_->LabelType()); }
    void SetLabelType(LabelKind type) { logic_->SetLabelType(TmdLabelType(type)); }
    LinkKind LinkType() const { return LinkKind(logic_->LinkType()); }
    // A new type asks the desktop again and swaps the placeholder addresses.
    void SetLinkType(LinkKind type) { logic_->ApplyLinkType(TmdLinkType(type)); }
    bool ShowHint() const { return logic_->ShowHint(); }
    // Whether the hint (tooltip) is shown; on by default.
    void SetShowHint(bool show);
    // The hint text (the tooltip while ShowHint is on).
    void SetHint(const QString& text);
    QString Hint() const;

    QString LinkText() const;
    bool HandlerAvailable() const { return logic_->HandlerAvailable(); }
    bool IsLink() const { return logic_->IsLink(); }

    const Look& LinkFont() const { return linkFont_; }
    const Look& PassiveFont() const { return passiveFont_; }
    // Stores a copy; the shown look changes only when LabelType changes.
    void SetLinkFont(const Look& look) { linkFont_ = look; }
    void SetPassiveFont(const Look& look) { passiveFont_ = look; }

    // What a click does after emitting Clicked(): a link opens its target through the desktop.
    void OpenLink();

signals:
    void Clicked();
    void DoubleClicked();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void CaptionChanged(const std::string& text) override;
    void HintChanged(const std::string& text) override;
    void AppearanceChanged(bool isLink) override;
    bool HasHandler(TmdLinkType type) override;
    void ShowLook(const Look& look);
    void ApplyToolTip();

    Look linkFont_;
    Look passiveFont_;
    bool pressed_ = false;
    bool applyingToolTip_ = false;
    std::unique_ptr<TmdURLLabelLogic> logic_;
};

} // namespace lumora
