/*
 * Turns a tap in the index into either a pick handed to an enclosing scope or a jump of the router
 * to the reading screen. Both open functions look for a scope first, since its presence changes
 * the meaning of the tap. Where the page or its verses must be looked up, the answer arrives
 * later, so widgets are held weakly and checked again before anything is picked or opened.
 */
#include "features/mushaf/presentation/navigation.h"

#include "core/async/shared_future.h"
#include "core/router/router_providers.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QPointer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Shared by the whole run; only the UI thread builds locations.
qint64 locationSerial = 0;

// False once the widget is destroyed or hidden, so a late answer cannot move a reader who has
// already left the view.
bool stillShown(const QPointer<QWidget>& view) {
    return view && view->isVisible();
}

}  // namespace

QString mushafLocation(qint64 page, std::optional<qint64> surah, std::optional<qint64> ayah, EntryPoint entry) {
    QString location = QStringLiteral("/mushaf?page=") + QString::number(page);
    // The verse is added only as a pair: with the counter at 0, page 5 and surah 2 without an ayah
    // give "/mushaf?page=5&v=1".
    if (surah && ayah) location += QStringLiteral("&s=%1&a=%2").arg(*surah).arg(*ayah);
    if (entry != EntryPoint::other) location += QStringLiteral("&entry=") + toName(entry);
    return location + QStringLiteral("&v=") + QString::number(++locationSerial);
}

IndexPickScope::IndexPickScope(Pick pick, QWidget* child, QWidget* parent)
    : QWidget(parent), pick_(std::move(pick)), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the child to the layout makes this widget its parent, which is what lets of() climb
    // from the child to the scope.
    if (child_) layout->addWidget(child_);
}

void IndexPickScope::pick(qint64 surah, qint64 ayah) const {
    if (pick_) pick_(surah, ayah);
}

IndexPickScope* IndexPickScope::of(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget())
        if (auto* scope = qobject_cast<IndexPickScope*>(const_cast<QWidget*>(w))) return scope;
    return nullptr;
}

QFuture<void> openVerseFromIndex(QWidget* context, ProviderContainer& container, qint64 ayah, qint64 surah,
                                 EntryPoint entry) {
    if (IndexPickScope* scope = IndexPickScope::of(context)) {
        scope->pick(surah, ayah);
        return QtFuture::makeReadyFuture();
    }
    QPointer<QWidget> view(context);
    // Captured by address, so the container has to outlive the lookup.
    ProviderContainer* c = &container;
    return whenReady(container.read(versePageProvider(VerseKey{surah, ayah})), context,
                     [view, c, entry](const qint64& page) {
                         if (stillShown(view)) c->read(appRouterProvider)->go(mushafLocation(page, {}, {}, entry));
                         return true;
                     })
        .then([](bool) {});
}

QFuture<void> openPageFromIndex(QWidget* context, ProviderContainer& container, qint64 page) {
    IndexPickScope* scope = IndexPickScope::of(context);
    if (!scope) {
        container.read(appRouterProvider)->go(mushafLocation(page));
        return QtFuture::makeReadyFuture();
    }
    QPointer<QWidget> view(context);
    QPointer<IndexPickScope> guard(scope);
    return whenReady(container.read(pageAyahsProvider(page)), context,
                     [view, guard](const QList<AyahRow>& verses) {
                         // first() needs a non-empty list, and the scope is tracked apart from the
                         // view because either one may be gone by now.
                         if (!verses.isEmpty() && stillShown(view) && guard)
                             guard->pick(verses.first().surah, verses.first().number);
                         return true;
                     })
        .then([](bool) {});
}

}  // namespace norvex
