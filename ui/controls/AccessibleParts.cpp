#include "ui/controls/AccessibleParts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "ui/controls/CxSkinButton.h"

namespace {

// The dynamic property that holds a widget's part.
constexpr const char* kPartProperty = "veldoAccessiblePart";
// The dynamic property that holds whether a lamp is on.
constexpr const char* kLampOnProperty = "veldoLampOn";
// The shortest time between two announced values of a progress display (but its first and
// last, 0 and 100, which are said at once).
constexpr int kProgressAnnouncementIntervalMs = 500;

bool PartOf(const QWidget* widget, AccessiblePart& part)
{
    const QVariant value = widget->property(kPartProperty);
    if (!value.isValid()) return false;
    part = static_cast<AccessiblePart>(value.toInt());
    return true;
}

// A press from assistive technology is a click on the widget's centre, so it goes the way
// the pointer's does (the same checks and messages). A picture that lets the pointer through
// is clicked where the pointer would land: on the widget beneath it.
void ClickCentre(QWidget* widget)
{
    QWidget* target = widget;
    QPoint pos = widget->rect().center();
    while (target->testAttribute(Qt::WA_TransparentForMouseEvents) && target->parentWidget()) {
        pos = target->mapToParent(pos);
        target = target->parentWidget();
    }
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Every interface of a part derives from this, so a default interface made before the
// widget was marked can be told apart and replaced.
class PartInterface : public QAccessibleWidget {
public:
    PartInterface(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
};

// A button-like part whose press clicks it.
class PressableInterface : public PartInterface {
public:
    using PartInterface::PartInterface;
    QStringList actionNames() const override { return QStringList{pressAction()} + PartInterface::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            ClickCentre(widget());
        else
            PartInterface::doAction(action);
    }
};

class PageButtonInterface : public PressableInterface {
public:
    explicit PageButtonInterface(QWidget* widget) : PressableInterface(widget, QAccessible::RadioButton) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = PressableInterface::state();
        s.checkable = true;
        // The skin button keeps its own check state, not QAbstractButton's.
        if (const auto* button = qobject_cast<const CxSkinButton*>(widget())) s.checked = button->GetCheck() != 0;
        return s;
    }
};

// A lamp: a status indicator, checked while it is on, so that its change is announced as a
// change of state (a screen reader says one of an object without focus; of a mere new name
// it says nothing).
class LampInterface : public PartInterface {
public:
    explicit LampInterface(QWidget* widget) : PartInterface(widget, QAccessible::StatusBar) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = PartInterface::state();
        s.checkable = true;
        s.checked = widget()->property(kLampOnProperty).toBool();
        return s;
    }
};

// Announces a progress display's value at most twice a second: an update sets its text
// several times for each percent, and a screen reader would queue every one. A value held
// back is said when the interval is over, unless it has changed back.
class ProgressAnnouncer : public QObject {
public:
    explicit ProgressAnnouncer(QWidget* progress) : QObject(progress), progress_(progress)
    {
        setObjectName(QStringLiteral("veldoProgressAnnouncer"));
        interval_.setSingleShot(true);
        interval_.setTimerType(Qt::PreciseTimer);
        interval_.setInterval(kProgressAnnouncementIntervalMs);
        connect(&interval_, &QTimer::timeout, this, [this] {
            if (pending_ != announced_) Send(pending_);
        });
    }
    void Changed(int value)
    {
        pending_ = value;
        if (value == announced_) return;
        if (value == 0 || value == 100 || !interval_.isActive()) Send(value);
    }

private:
    void Send(int value)
    {
        announced_ = value;
        QAccessibleValueChangeEvent event(progress_, value);
        QAccessible::updateAccessibility(&event);
        interval_.start();
    }

    QWidget* progress_;
    QTimer interval_;
    int announced_ = -1;
    int pending_ = -1;
};

class ProgressInterface : public PartInterface, public QAccessibleValueInterface {
public:
    explicit ProgressInterface(QWidget* widget) : PartInterface(widget, QAccessible::ProgressBar) {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return PartInterface::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return Caption();
        return PartInterface::text(t);
    }
    QVariant currentValue() const override { return std::max(ProgressPercent(Caption()), 0); }
    void setCurrentValue(const QVariant&) override {}  // shown, never set by the user
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QString Caption() const
    {
        if (const auto* skin = qobject_cast<const CxSkinButton*>(widget())) return skin->Caption();
        const auto* button = qobject_cast<const QAbstractButton*>(widget());
        return button ? button->text() : QString();
    }
};

// A drop-down list named by its label (accessibleName or a label whose buddy it is) rather
// than by its item, as Qt's own combo box interface does on Linux; its value is the chosen
// item without the blank the list puts before it.
class ChooserInterface : public PartInterface {
public:
    explicit ChooserInterface(QWidget* widget) : PartInterface(widget, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return Combo()->currentText().trimmed();
        return PartInterface::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = PartInterface::state();
        s.expandable = true;
        s.expanded = Combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.hasPopup = true;
        return s;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Combo()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction()) return;
        if (Combo()->view()->isVisible())
            Combo()->hidePopup();
        else
            Combo()->showPopup();
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// A widget of parts: its decoration is left out, so a screen reader meets only what
// can be read or used.
class ContainerInterface : public PartInterface {
public:
    explicit ContainerInterface(QWidget* widget) : PartInterface(widget, QAccessible::Pane) {}
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = Children();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // The children Qt itself would list (no windows, menus, focus frames or rubber
    // bands), less the decoration.
    QList<QWidget*> Children() const
    {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            if (!w || w->isWindow() || qobject_cast<QMenu*>(w) || qobject_cast<QFocusFrame*>(w) ||
                w->objectName() == QLatin1String("qt_rubberband"))
                continue;
            AccessiblePart part;
            if (PartOf(w, part) && part == AccessiblePart::Decoration) continue;
            shown.append(w);
        }
        return shown;
    }
};

QAccessibleInterface* MakePartInterface(QWidget* widget, AccessiblePart part)
{
    switch (part) {
    case AccessiblePart::Decoration: return new PartInterface(widget, QAccessible::Graphic);
    case AccessiblePart::Text: return new PartInterface(widget, QAccessible::StaticText);
    case AccessiblePart::Heading: return new PartInterface(widget, QAccessible::Heading);
    case AccessiblePart::StatusLamp: return new LampInterface(widget);
    case AccessiblePart::PushArea: return new PressableInterface(widget, QAccessible::Button);
    case AccessiblePart::Link: return new PressableInterface(widget, QAccessible::Link);
    case AccessiblePart::PageButton: return new PageButtonInterface(widget);
    case AccessiblePart::Progress: return new ProgressInterface(widget);
    case AccessiblePart::Chooser: return new ChooserInterface(widget);
    case AccessiblePart::Container: return new ContainerInterface(widget);
    }
    return nullptr;
}

QAccessibleInterface* PartFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked once for each class of the object, most derived first: answered at the first.
    if (!widget || className != QLatin1String(object->metaObject()->className())) return nullptr;
    AccessiblePart part;
    return PartOf(widget, part) ? MakePartInterface(widget, part) : nullptr;
}

}  // namespace

void SetAccessiblePart(QWidget* widget, AccessiblePart part, const QString& name)
{
    static const bool installed = [] {
        QAccessible::installFactory(PartFactory);
        return true;
    }();
    (void)installed;

    widget->setProperty(kPartProperty, static_cast<int>(part));
    // An interface Qt made before the mark (for an accessibility event while the widget
    // was built) would go on answering for it: it is dropped, and the next query makes
    // the part's.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<PartInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    if (!name.isEmpty()) widget->setAccessibleName(name);
}

int ProgressPercent(const QString& text)
{
    int value = -1;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = (value < 0 ? 0 : value * 10) + (c.unicode() - '0');
        if (value > 100) return -1;
    }
    return value;
}

void AnnounceProgressValue(QWidget* progress)
{
    const auto* button = qobject_cast<const QAbstractButton*>(progress);
    if (!button) return;
    const auto* skin = qobject_cast<const CxSkinButton*>(progress);
    const QString caption = skin ? skin->Caption() : button->text();
    auto* announcer =
        progress->findChild<ProgressAnnouncer*>(QStringLiteral("veldoProgressAnnouncer"), Qt::FindDirectChildrenOnly);
    if (!announcer) announcer = new ProgressAnnouncer(progress);
    announcer->Changed(std::max(ProgressPercent(caption), 0));
}

void ShowLampOn(QWidget* lamp, bool on)
{
    if (lamp->property(kLampOnProperty).toBool() == on) return;
    lamp->setProperty(kLampOnProperty, on);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(lamp, changed);
    QAccessible::updateAccessibility(&event);
}
