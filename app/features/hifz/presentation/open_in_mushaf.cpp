/*
 * Turns a pair of verse references into a reader location and pushes it on the app's router. Both
 * public open functions go through pushForVerses, which looks the verses up asynchronously, and
 * differ only in the function that builds the location from the first and last verse found. The
 * two location builders touch no provider or widget, so their result depends on their arguments
 * alone.
 */
#include "features/hifz/presentation/open_in_mushaf.h"

#include "core/async/then_on.h"
#include "core/router/location.h"
#include "core/router/router_providers.h"
#include "features/hifz/data/hifz_providers.h"
#include "features/hifz/presentation/hifz_display.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QPointer>

#include <functional>

namespace norvex {

namespace {

// Both locations carry this same entry value.
const QString kEntry = QStringLiteral("memorization");

QString verseRef(const AyahRow& verse) {
    return joinRef(verse.surah, verse.number);
}

using LocationOf = std::function<QString(const AyahRow& first, const AyahRow& last, MushafEdition edition)>;

// Looks the verses up, then builds and pushes the location in the continuation. A failed lookup
// becomes false, the same answer as for an empty range, so callers need no error handling of their
// own.
QFuture<bool> pushForVerses(QWidget* context, ProviderContainer& container, const QString& fromRef,
                            const QString& toRef, LocationOf locationOf) {
    // The continuation runs after this function has returned, so it takes a plain pointer to the
    // container, which must outlive the lookup, and a QPointer that turns null if the widget is
    // destroyed meanwhile.
    ProviderContainer* c = &container;
    QPointer<QWidget> shown(context);
    return container.read(hifzRepositoryProvider).ayahsBetween(fromRef, toRef) |
           thenOn(context,
                  [c, shown, locationOf](const QList<AyahRow>& verses) {
                      // The emptiness test must come before first() and last(), which need a
                      // non-empty list.
                      if (verses.isEmpty() || !shown || !shown->isVisible()) return false;
                      // The edition is read when the verses arrive, not when the call was made, so
                      // a change in between is honoured.
                      const QString location = locationOf(verses.first(), verses.last(), c->read(editionProvider));
                      (void)c->read(appRouterProvider)->push(location);
                      return true;
                  }) |
           onFailedOn(context, [](const std::exception&) { return false; });
}

}  // namespace

QString recitationTestLocation(const AyahRow& first, const AyahRow& last, HifzUnitKind kind, MushafEdition edition) {
    Location location;
    location.path = QStringLiteral("/mushaf");
    location.add(QStringLiteral("page"), QString::number(pageInEdition(first, edition)))
        .add(QStringLiteral("hifz"), toName(kind))
        .add(QStringLiteral("from"), verseRef(first))
        .add(QStringLiteral("to"), verseRef(last))
        .add(QStringLiteral("entry"), kEntry);
    return location.toString();
}

// Differs from the recitation test in carrying memorize=1 in place of the unit kind.
QString memorizeLocation(const AyahRow& first, const AyahRow& last, MushafEdition edition) {
    Location location;
    location.path = QStringLiteral("/mushaf");
    location.add(QStringLiteral("page"), QString::number(pageInEdition(first, edition)))
        .add(QStringLiteral("memorize"), QStringLiteral("1"))
        .add(QStringLiteral("from"), verseRef(first))
        .add(QStringLiteral("to"), verseRef(last))
        .add(QStringLiteral("entry"), kEntry);
    return location.toString();
}

// Opens the recitation test, despite the name's closeness to openMemorizingInMushaf, which opens
// the hidden-words mode. The kind is captured by value because the builder runs after this call
// has returned.
QFuture<bool> openMemorizeInMushaf(QWidget* context, ProviderContainer& container, const QString& fromRef,
                                   HifzUnitKind kind, const QString& toRef) {
    return pushForVerses(context, container, fromRef, toRef,
                         [kind](const AyahRow& first, const AyahRow& last, MushafEdition edition) {
                             return recitationTestLocation(first, last, kind, edition);
                         });
}

QFuture<bool> openMemorizingInMushaf(QWidget* context, ProviderContainer& container, const QString& fromRef,
                                     const QString& toRef) {
    return pushForVerses(context, container, fromRef, toRef, &memorizeLocation);
}

}  // namespace norvex
