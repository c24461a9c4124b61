// The plan service's links: which location a plan link, a page link or a continue button opens.
// Links are outside input: a plan id must have the uuid form and a page must exist in its
// edition, and every location is rebuilt from checked values (never from the link's text).

#include "core/async/shared_future.h"
#include "core/router/location.h"
#include "features/khatma/services/khatma_service.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "features/mushaf/presentation/navigation.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <limits>

namespace norvex {

namespace {

// Also the fallback for links that name no usable plan or page, so a bad link still lands on a
// real screen instead of failing.
const QString kPlansLocation = QStringLiteral("/khatma");

// Checks the shape only; whether such a plan exists is settled later, when continueRoute looks it
// up. The expression is static, so it is built once and reused.
bool hasUuidForm(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return form.match(text).hasMatch();
}

// Keeps a missing key apart from a key with an empty value: the first gives nullopt, the second an
// empty text that the caller must judge.
std::optional<QString> linkQueryValue(const QUrl& link, const QString& key) {
    const QUrlQuery query(link);
    if (!query.hasQueryItem(key)) return std::nullopt;
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

// The parsed value can be wider than int, so the range is tested before the cast. With a 32-bit
// int, 3000000000 gives no value instead of wrapping to a negative number.
std::optional<int> queryInt(const QUrl& link, const QString& key) {
    const auto text = linkQueryValue(link, key);
    if (!text) return std::nullopt;
    const auto value = parseRouteInteger(*text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

QFuture<std::optional<QString>> located(const QString& location) {
    return readyFuture(std::optional<QString>(location));
}

}  // namespace

// The homeWidget query item is tested first and so wins over the host: a khatmah link that carries
// it counts as widget, not as khatmahContinue. The hosts khatma and khatmah differ by one letter
// and give different entries.
EntryPoint entryPointOfLink(const QUrl& link) {
    if (QUrlQuery(link).hasQueryItem(QStringLiteral("homeWidget"))) return EntryPoint::widget;
    const QString host = link.host();
    if (host == u"action") return EntryPoint::widget;
    if (host == u"khatmah" || host == u"reader") return EntryPoint::khatmahContinue;
    if (host == u"khatma") return EntryPoint::notification;
    return EntryPoint::other;
}

// An entry given by the caller overrides the one read from the link. The hosts are tried in turn,
// and whatever is left over is treated as a page link.
QFuture<std::optional<QString>> KhatmaService::routeForLink(const QUrl& link, std::optional<EntryPoint> entry) {
    const EntryPoint e = entry.value_or(entryPointOfLink(link));
    const QString host = link.host();
    // Empty parts are skipped, so a leading, doubled or trailing slash does not change the count
    // of segments that the checks below rely on.
    const QStringList segments = link.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    const auto asLocation = [this](QFuture<QString> route) {
        return route | thenOn(this, [](const QString& location) { return std::optional<QString>(location); });
    };
    if (host == u"khatmat") return located(kPlansLocation);
    if (host == u"hifz") return located(QStringLiteral("/hifz?tab=goals"));
    if (host == u"khatmah") {
        if (segments.size() == 1 && hasUuidForm(segments[0]))
            return located(Location{kPlansLocation}.add(QStringLiteral("plan"), segments[0]).toString());
        // Continuing needs exactly two segments. An id followed by another word, or by more
        // segments, falls through to the list of plans.
        if (segments.size() == 2 && segments[1] == u"continue" && hasUuidForm(segments[0]))
            return asLocation(continueRoute(e, segments[0]));
        return located(kPlansLocation);
    }
    if (host == u"reader") {
        std::optional<QString> plan = linkQueryValue(link, QStringLiteral("plan"));
        // An empty plan value means no plan was named, so the primary plan is used. A value that
        // is present but malformed goes to the list instead, so a broken id never continues a
        // different plan.
        if (plan && plan->isEmpty()) plan = std::nullopt;
        if (plan && !hasUuidForm(*plan)) return located(kPlansLocation);
        return asLocation(continueRoute(e, plan, queryInt(link, QStringLiteral("ayah"))));
    }

    // Hosts not handled above, khatma and action among them, arrive here and are judged by their
    // page number alone.
    const std::optional<int> page = queryInt(link, QStringLiteral("page"));
    if (!page) return located(kPlansLocation);
    const MushafEdition from = fromName<MushafEdition>(
        linkQueryValue(link, QStringLiteral("edition")).value_or(QString()), MushafEdition::madina1441);
    const MushafEdition to = currentEdition();
    // The slots hold the map of the link's edition, the map of the current edition and the Madina
    // map, in that order. They are shared because the callbacks fill them after this method has
    // returned.
    auto maps = std::make_shared<std::array<std::optional<EditionPageMap>, 3>>();
    FutureGather gather(this);
    gather.add(pageMapOf(from), [maps](const std::optional<EditionPageMap>& m) { (*maps)[0] = m; });
    gather.add(pageMapOf(to), [maps](const std::optional<EditionPageMap>& m) { (*maps)[1] = m; });
    gather.add(whenReady(container_->read(quranIndexProvider), this),
               [maps](const QuranIndex& index) { (*maps)[2] = index.madina1441(); });
    return gather.finish([this, maps, page = *page, from, to, e]() -> QFuture<std::optional<QString>> {
        // The page is checked against the link's own edition where its map is known. The other two
        // are stand-by limits, and the Madina map comes from the index, so the last dereference
        // has a value.
        const EditionPageMap& pages = (*maps)[0] ? *(*maps)[0] : (*maps)[1] ? *(*maps)[1] : *(*maps)[2];
        const QList<int>& withText = pages.pagesWithText();
        if (withText.isEmpty() || page < 1 || page > withText.last()) return located(kPlansLocation);
        return pagesInEdition(page, from, to) | thenOn(this, [page, e](const QList<int>& target) {
                   // One page can spread over several pages of the other edition, and the earliest
                   // is opened: a target of 51 and 50 shows 50. With no target the link's page
                   // number is kept.
                   const int shown = target.isEmpty() ? page : *std::min_element(target.begin(), target.end());
                   return std::optional<QString>(mushafLocation(shown, std::nullopt, std::nullopt, e));
               });
    });
}

// Finds the plan, then a verse, then the page of that verse. A valid ayahId beats the plan's own
// position and works even without a primary plan; an invalid one is ignored.
QFuture<QString> KhatmaService::continueRoute(EntryPoint entry, const std::optional<QString>& uuid,
                                              std::optional<int> ayahId) {
    return prepared([this, entry, uuid, ayahId](const KhatmahBook& b) {
        QFuture<std::optional<Khatmah>> plan = uuid ? b.store().byUuid(*uuid) : b.primary();
        return (plan | thenOn(this,
                              [this, b, entry, uuid, ayahId](const std::optional<Khatmah>& found) -> QFuture<QString> {
                                  // A plan asked for by id must exist and be open. The primary
                                  // plan gets no such test here, because a missing one still
                                  // allows a link that names a verse.
                                  if (uuid && (!found || !found->isOpen())) return readyFuture(kPlansLocation);
                                  QFuture<int> verse;
                                  if (ayahId && *ayahId >= 1 && *ayahId <= b.index().count())
                                      verse = readyFuture(*ayahId);
                                  else if (found)
                                      verse = b.ledgerOf(*found) | thenOn(this, [plan = *found](const Ledger& ledger) {
                                                  // When the plan's order has no unread verse left,
                                                  // reading resumes at the plan's starting verse.
                                                  return plan.order().firstUnread(ledger.read()).value_or(plan.startAt);
                                              });
                                  else
                                      return readyFuture(kPlansLocation);
                                  return (verse |
                                          thenOn(this,
                                                 [this, b, entry](int id) {
                                                     return currentPageMap(b) |
                                                            thenOn(this, [id, entry](const EditionPageMap& map) {
                                                                return mushafLocation(map.startPageOf(id), std::nullopt,
                                                                                      std::nullopt, entry);
                                                            });
                                                 }))
                                      .unwrap();
                              }))
            .unwrap();
    });
}

// Translates through verses: the page gives a verse span in one edition, and the span gives pages
// in the other. An empty list means a map or the span is missing. For equal editions the page
// comes back unchecked, so callers check its range themselves.
QFuture<QList<int>> KhatmaService::pagesInEdition(int page, MushafEdition from, MushafEdition to) {
    if (from == to) return readyFuture(QList<int>{page});
    auto maps = std::make_shared<std::pair<std::optional<EditionPageMap>, std::optional<EditionPageMap>>>();
    FutureGather gather(this);
    gather.add(pageMapOf(from), [maps](const std::optional<EditionPageMap>& m) { maps->first = m; });
    gather.add(pageMapOf(to), [maps](const std::optional<EditionPageMap>& m) { maps->second = m; });
    return gather.finish([maps, page] {
        if (!maps->first || !maps->second) return QList<int>();
        const auto span = maps->first->pageVerseSpan(page);
        if (!span) return QList<int>();
        return maps->second->pagesOf(span->from, span->to);
    });
}

}  // namespace norvex
