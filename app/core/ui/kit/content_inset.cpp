/*
 * Keeps the inset as a dynamic property on the host widget. A reader walks up the parents until
 * one carries it. A follower is a child object of its view, which the setter finds by object name
 * anywhere below the host and calls once the new value is stored, so a callback can read it back.
 */
#include "core/ui/kit/content_inset.h"

#include <QVariant>

#include <algorithm>

namespace norvex {

namespace {

constexpr char kBottomInset[] = "norvexBottomContentInset";

class InsetFollower : public QObject {
public:
    InsetFollower(QWidget* view, std::function<void()> changed) : QObject(view), changed_(std::move(changed)) {
        setObjectName(QStringLiteral("norvexInsetFollower"));
    }
    void notify() const { changed_(); }

private:
    std::function<void()> changed_;
};

}  // namespace

void setBottomContentInset(QWidget* host, int inset) {
    // None published counts as 0: nothing to tell.
    if (host->property(kBottomInset).toInt() == inset) return;
    host->setProperty(kBottomInset, inset);
    const QList<QObject*> followers = host->findChildren<QObject*>(QStringLiteral("norvexInsetFollower"));
    for (QObject* follower : followers)
        if (auto* f = dynamic_cast<InsetFollower*>(follower)) f->notify();
}

int bottomContentInset(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kBottomInset);
        // The nearest carrier wins even when it holds 0, which hides a larger inset further up.
        if (v.isValid()) return v.toInt();
    }
    return 0;
}

void followBottomContentInset(QWidget* view, std::function<void()> changed) {
    new InsetFollower(view, std::move(changed));
}

int insetClearOf(const QWidget* bar, int below, int minimum) {
    // With `below` 16, a bar 90 high and a minimum of 88, the larger of 88 and 106 is kept: 106.
    return bar ? std::max(minimum, below + bar->sizeHint().height()) : minimum;
}

}  // namespace norvex
