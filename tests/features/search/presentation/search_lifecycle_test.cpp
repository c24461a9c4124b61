/*
 * Checks that late answers and pending timers do nothing once the query has changed or the screen
 * is closed. Root and page lookups are replaced by promises that the test finishes itself, so the
 * order of typing, closing and answering is fixed and not left to chance. A fake clock holds the
 * pause after typing in the same way. Each test lets an answer arrive too late and then checks
 * that neither text nor location has changed.
 */
#include "features/search/presentation/search_screen.h"

#include "core/ui/kit/kit_label.h"
#include "features/search/presentation/live_line.h"
#include "features/search/presentation/result_list.h"
#include "search_screen_support.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace norvex::search_test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Root lookups that finish only when the test says so.
struct HeldLookups {
    // Holds one promise per key. Asking again for the same key replaces the earlier promise, which
    // can then no longer be finished through here.
    QHash<QString, std::shared_ptr<QPromise<RootLookup>>> byKey;
    ProviderOverride override() {
        // The callback keeps a pointer to this object, so it must outlive the harness. The tests
        // declare it first for that reason.
        return overrideFamily(rootSearchProvider, [this](Ref&, const QString& key) {
            auto promise = std::make_shared<QPromise<RootLookup>>();
            // The promise is started before its future is handed out, so the screen sees a lookup
            // that is running.
            promise->start();
            byKey.insert(key, promise);
            return promise->future();
        });
    }
    // A key that was never asked for fails the test and returns without touching the null promise.
    // The function must return void for the assertion to compile.
    void finish(const QString& key, const RootLookup& lookup) {
        const auto promise = byKey.value(key);
        ASSERT_TRUE(promise) << key.toStdString();
        promise->addResult(lookup);
        promise->finish();
    }
};

// The screen over held lookups, in root mode, with a root typed.
std::unique_ptr<SearchHarness> heldRootSearch(HeldLookups& held) {
    // The override is moved in through a vector, and the harness takes it when it is built. It
    // cannot be added after the screen has made its first lookup.
    std::vector<ProviderOverride> more;
    more.push_back(held.override());
    auto h = std::make_unique<SearchHarness>(SearchHarness::Options{.more = std::move(more)});
    h->screen->chooseMode(SearchMode::root);
    h->type(u"كتب"_s);
    return h;
}

// Empty as long as no root line is built, which here means that no answer has been accepted.
QString rootLineOf(const SearchScreen& screen) {
    for (QWidget* widget : screen.results()->built())
        if (widget->objectName() == u"search-root-line"_s) return static_cast<KitLabel*>(widget)->text();
    return {};
}

TEST(SearchScreenLifecycle, ALookupForAQueryNoLongerCurrentIsDropped) {
    HeldLookups held;
    const auto harness = heldRootSearch(held);
    SearchHarness& h = *harness;
    // Makes sure that the lookup has really begun. Otherwise the empty texts below would prove
    // nothing.
    ASSERT_TRUE(held.byKey.contains(u"كتب"_s));
    // While the lookup runs: neither a root line nor "No results".
    EXPECT_TRUE(rootLineOf(*h.screen).isEmpty());
    EXPECT_TRUE(h.screen->summary()->text().isEmpty());
    h.screen->clearField();
    h.type(u"قلم"_s);
    // A full answer with a root and one hit, given after the query has changed. If it were
    // accepted, both the root line and the summary would fill.
    held.finish(u"كتب"_s, RootLookup{u"ك ت ب"_s, {SearchHit{1, 2, {1}, 1, true}}, {{VerseKey{1, 2}, 1}}});
    h.settle();
    EXPECT_TRUE(rootLineOf(*h.screen).isEmpty()) << "the answer for the earlier query showed";
    EXPECT_TRUE(h.screen->summary()->text().isEmpty());
    // An empty lookup is a valid answer meaning that no root was found. It differs from no answer
    // at all, which leaves both texts empty.
    held.finish(u"قلم"_s, RootLookup{});
    h.settle();
    EXPECT_EQ(rootLineOf(*h.screen), u"No root with these letters"_s);
    EXPECT_EQ(h.screen->summary()->text(), u"No results"_s);
}

TEST(SearchScreenLifecycle, AnswersAfterTheScreenClosedAndThePendingPauseGoWithIt) {
    HeldLookups held;
    const auto harness = heldRootSearch(held);
    SearchHarness& h = *harness;
    // Passing false leaves the pause after typing unfinished, so one timer is still waiting when
    // the window closes.
    h.type(u"ت"_s, false);
    EXPECT_EQ(h.clock.activeTimerCount(), 1);
    // A QPointer turns null when its object is destroyed, so the test can tell that the screen
    // went with its window.
    QPointer<SearchScreen> screen = h.screen;
    h.window.reset();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(h.clock.activeTimerCount(), 0) << "the pause outlived the screen";
    held.finish(u"كتب"_s, RootLookup{u"ك ت ب"_s, {SearchHit{1, 2, {1}, 1, true}}, {{VerseKey{1, 2}, 1}}});
    // Moves the clock past the pause. A timer that had survived would fire now, into a screen that
    // no longer exists.
    h.clock.advance(kDebounceMs);
    h.settle();
    // Opening a verse whose page arrives after the screen closed navigates nowhere.
    h.open();
    const QString before = h.router()->location();
    // Shared between the test and the override, so the page number can be delivered after the
    // window is gone.
    auto page = std::make_shared<QPromise<qint64>>();
    page->start();
    SearchHarness late(
        {.more = {overrideFamily(versePageProvider, [page](Ref&, const VerseKey&) { return page->future(); })}});
    // Starts from a known location, so that any navigation caused by the late page would show as a
    // change.
    late.router()->go(u"/"_s);
    (void)late.screen->openVerse(2, 255);
    late.settle();
    late.window.reset();
    page->addResult(42);
    page->finish();
    late.settle();
    EXPECT_EQ(late.router()->location(), u"/"_s);
    // The first harness is still open and must not have moved either: the late answer may not
    // reach another screen's router.
    EXPECT_EQ(h.router()->location(), before);
}

}  // namespace
}  // namespace norvex::search_test
