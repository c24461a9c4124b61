#pragma once

// Accessibility of custom-painted widgets: a kit widget that is not a stock button declares its
// role (and, where it has them, its checked or selected state) with these helpers, and one
// factory reports them to assistive technology.

#include <QAccessible>
#include <QWidget>

namespace norvex {

// Installs the kit's accessibility factory once per process (every setter below calls it).
void ensureKitAccessibility();

void setAccessibleRole(QWidget* widget, QAccessible::Role role);
// Extra state flags a kit widget reports: checkable/checked, selected.
void setAccessibleChecked(QWidget* widget, std::optional<bool> checked);
void setAccessibleSelected(QWidget* widget, bool selected);
// Expandable state (an expandable card's header): expanded or collapsed.
void setAccessibleExpanded(QWidget* widget, bool expanded);
// Extra named actions assistive technology may run (such as moving a list entry); running one
// calls the widget's invokable `runAccessibleAction(QString)`.
void setAccessibleActions(QWidget* widget, const QStringList& names);

// Hides a purely decorative widget (a picture beside a name that is read anyway) from
// assistive technology.
void setAccessibleHidden(QWidget* widget);

// Sends a name-changed event after the widget's accessible name was replaced.
void announceNameChange(QWidget* widget);

}  // namespace norvex
