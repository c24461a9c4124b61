#include "features/mushaf/presentation/page_announcer.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace norvex {

PageAnnouncer::PageAnnouncer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("page-announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A live region: 1 × 1 and drawn as nothing, but present for the accessibility tree.
    resize(1, 1);
    setAccessibleDescription(QStringLiteral("live"));
}

bool PageAnnouncer::readerActive() const {
    return active_ ? active_() : QAccessible::isActive();
}

void PageAnnouncer::announce(const QString& text) {
    last_ = text;
    ++count_;
    setAccessibleName(text);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace norvex
