/*
 * Keeps each widget's role, states and action names as dynamic properties on the widget itself and
 * answers assistive technology by reading them back. The setters write the properties, kitFactory
 * looks at them to decide whether a widget gets a KitAccessibleWidget, and that object reads
 * states and actions afresh on every query. Qt caches an interface once it is made, so the role
 * has to be set before anything first asks for one.
 */
#include "core/ui/kit/kit_accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

#include <optional>

namespace norvex {

namespace {

constexpr const char* kRole = "norvexAccessibleRole";
constexpr const char* kChecked = "norvexAccessibleChecked";
constexpr const char* kSelected = "norvexAccessibleSelected";
constexpr const char* kExpanded = "norvexAccessibleExpanded";
constexpr const char* kActions = "norvexAccessibleActions";
constexpr const char* kHidden = "norvexAccessibleHidden";

class KitAccessibleWidget : public QAccessibleWidget {
public:
    KitAccessibleWidget(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {
        if (w->metaObject()->indexOfSignal("clicked()") >= 0 || w->metaObject()->indexOfSignal("clicked(bool)") >= 0)
            addControllingSignal(QStringLiteral("clicked(bool)"));
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->property(kHidden).toBool()) s.invisible = true;
        const QVariant checked = widget()->property(kChecked);
        // Three cases: a property never set leaves the widget not checkable, false reports
        // checkable but unchecked, true reports both.
        if (checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        if (widget()->property(kSelected).toBool()) s.selected = true;
        // Tests only that the property exists, so a widget marked false still counts as
        // selectable.
        s.selectable = s.selectable || widget()->property(kSelected).isValid();
        const QVariant expanded = widget()->property(kExpanded);
        if (expanded.isValid()) {
            s.expandable = true;
            s.expanded = expanded.toBool();
            s.collapsed = !expanded.toBool();
        }
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Press goes first for roles a user expects to press; the widget's own named actions come
        // after Qt's.
        if (role() == QAccessible::Button || role() == QAccessible::CheckBox || role() == QAccessible::RadioButton ||
            role() == QAccessible::PageTab)
            names.prepend(pressAction());
        names.append(widget()->property(kActions).toStringList());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && widget()->isEnabled()) {
            // click() takes the same path as a mouse click, signals included. Other widgets must
            // offer an invokable `activate`, which runs before this call returns.
            if (auto* b = qobject_cast<QAbstractButton*>(widget()))
                b->click();
            else
                QMetaObject::invokeMethod(widget(), "activate", Qt::DirectConnection);
            return;
        }
        // Only names listed on the widget at this moment are forwarded; the rest go to Qt's own
        // handling, such as setting focus.
        if (widget()->property(kActions).toStringList().contains(name)) {
            QMetaObject::invokeMethod(widget(), "runAccessibleAction", Qt::DirectConnection, Q_ARG(QString, name));
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// Returning null leaves the object to Qt's other factories. A declared role wins over the hidden
// mark, and state() then still adds the invisible flag.
QAccessibleInterface* kitFactory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    const QVariant role = w->property(kRole);
    if (role.isValid()) return new KitAccessibleWidget(w, QAccessible::Role(role.toInt()));
    if (w->property(kHidden).toBool()) return new KitAccessibleWidget(w, QAccessible::NoRole);
    // A kit button that reports a selected state.
    if (w->property(kSelected).isValid() && qobject_cast<QAbstractButton*>(w))
        return new KitAccessibleWidget(w, QAccessible::Button);
    return nullptr;
}

}  // namespace

void ensureKitAccessibility() {
    // A static local's initialiser runs once, so repeated setter calls install a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(kitFactory);
        return true;
    }();
    (void)installed;
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    ensureKitAccessibility();
    widget->setProperty(kRole, int(role));
}

void setAccessibleChecked(QWidget* widget, std::optional<bool> checked) {
    ensureKitAccessibility();
    const bool was = widget->property(kChecked).toBool();
    // An invalid variant removes the dynamic property, which makes the widget not checkable again.
    widget->setProperty(kChecked, checked ? QVariant(*checked) : QVariant());
    // An unset property reads as false: a first call with false sends no event, a first call with
    // true does.
    if (checked && *checked != was && QAccessible::isActive()) {
        QAccessible::State changed;
        // The flags in the event name which states changed, not their new values. Listeners read
        // those through state(), so the property is written first.
        changed.checked = true;
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void setAccessibleSelected(QWidget* widget, bool selected) {
    ensureKitAccessibility();
    widget->setProperty(kSelected, selected);
}

void setAccessibleExpanded(QWidget* widget, bool expanded) {
    ensureKitAccessibility();
    widget->setProperty(kExpanded, expanded);
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.expanded = true;
        // Expanding or collapsing flips both flags, as state() reports one as the opposite of the
        // other.
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void setAccessibleActions(QWidget* widget, const QStringList& names) {
    ensureKitAccessibility();
    widget->setProperty(kActions, names);
}

void setAccessibleHidden(QWidget* widget) {
    ensureKitAccessibility();
    widget->setProperty(kHidden, true);
    widget->setAccessibleName(QString());
    // Also takes the widget out of the Tab order, so keyboard focus cannot land on something that
    // is not announced.
    widget->setFocusPolicy(Qt::NoFocus);
}

void announceNameChange(QWidget* widget) {
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace norvex
