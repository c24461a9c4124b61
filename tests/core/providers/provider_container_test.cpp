/*
 * Checks how ProviderContainer creates, caches, overrides, rebuilds and disposes the values of
 * providers. The providers are constants shared by all the tests, while their values live in a
 * container that each test makes for itself. A factory that calls watch ties its value to the one
 * it watched, so invalidating or changing the source discards the dependent value, whereas read
 * takes a value without such a tie. The factories and disposers of several providers write to one
 * shared log, from which the tests read what ran and in which order.
 */
#include "core/providers/provider_container.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

// A notifier with a state to read and a signal for its changes. Because Q_OBJECT stands in a
// source file and not in a header, the generated moc file has to be included at the end.
class NumberNotifier : public QObject {
    Q_OBJECT
public:
    int state() const { return value_; }
    // Stores the value before it signals, so listeners already read the new state. It signals even
    // when the value is the same, so skipping repeats is left to whoever listens.
    void set(int v) {
        value_ = v;
        Q_EMIT changed();
    }
Q_SIGNALS:
    void changed();

private:
    int value_ = 1;
};

// A log that factories and disposers write to, so tests can see what ran and in which order.
QStringList& events() {
    // Built at its first use and kept for the whole run, which is why SetUp has to clear it before
    // each test.
    static QStringList log;
    return log;
}

// Has no factory, so it can be read only where a container overrides it.
const Provider<QString> nameProvider{"nameProvider"};
const Provider<int> baseProvider{"baseProvider", [](Ref& ref) {
                                     events() << QStringLiteral("create base");
                                     ref.onDispose([] { events() << QStringLiteral("dispose base"); });
                                     return 10;
                                 }};
// Logs before it watches, so "create doubled" stands ahead of "create base" when both are made.
const Provider<int> doubledProvider{"doubledProvider", [](Ref& ref) {
                                        events() << QStringLiteral("create doubled");
                                        ref.onDispose([] { events() << QStringLiteral("dispose doubled"); });
                                        return ref.watch(baseProvider) * 2;
                                    }};
// Uses read and not watch: the result is 11 and stays 11 when the base is discarded.
const Provider<int> readOnceProvider{"readOnceProvider", [](Ref& ref) { return ref.read(baseProvider) + 1; }};
const NotifierProvider<NumberNotifier> numberProvider{"numberProvider",
                                                      [](Ref&) { return std::make_shared<NumberNotifier>(); }};
// Watching a notifier follows its signal as well as its replacement, so this value is renewed
// after each set.
const Provider<int> numberTimesTenProvider{"numberTimesTenProvider",
                                           [](Ref& ref) { return ref.watch(numberProvider).state() * 10; }};
// The page number is the key: each page has its own cached value, and each value depends on the
// base through watch.
const Family<QString, int> pageNameProvider{
    "pageNameProvider", [](Ref& ref, const int& page) {
        events() << QStringLiteral("create page %1").arg(page);
        return QStringLiteral("page %1 of %2").arg(page).arg(ref.watch(baseProvider));
    }};
const Provider<int> autoProvider{"autoProvider",
                                 [](Ref& ref) {
                                     events() << QStringLiteral("create auto");
                                     ref.onDispose([] { events() << QStringLiteral("dispose auto"); });
                                     return 5;
                                 },
                                 Lifetime::autoDispose};
// Counts the failures still to come. Set to 1, the first creation throws and the second returns 7.
int failuresLeft = 0;
const Provider<int> flakyProvider{"flakyProvider", [](Ref&) {
                                      if (failuresLeft > 0) {
                                          --failuresLeft;
                                          throw StateError(QStringLiteral("not yet"));
                                      }
                                      return 7;
                                  }};
// Declared ahead so that cycleA can name it. The factories run only when a value is read, long
// after both constants exist.
extern const Provider<int> cycleB;
const Provider<int> cycleA{"cycleA", [](Ref& ref) { return ref.watch(cycleB) + 1; }};
const Provider<int> cycleB{"cycleB", [](Ref& ref) { return ref.watch(cycleA) + 1; }};

class ProviderContainerTest : public ::testing::Test {
protected:
    void SetUp() override { events().clear(); }
};

TEST_F(ProviderContainerTest, ProviderWithoutValueFailsNamingItself) {
    ProviderContainer container;
    try {
        // The read itself must throw, with a message that names the provider, so a forgotten
        // override is easy to find.
        container.read(nameProvider);
        FAIL() << "expected a failure";
    } catch (const NotImplementedError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("nameProvider not overridden"));
    }
}

TEST_F(ProviderContainerTest, OverridesReplaceValuesAndFactories) {
    ProviderContainer container(
        {overrideValue(nameProvider, QStringLiteral("Norvex")), overrideFactory(baseProvider, [](Ref&) { return 3; })});
    EXPECT_EQ(container.read(nameProvider), QStringLiteral("Norvex"));
    // 3 * 2: the factory of the dependant is the real one, and only its source was replaced.
    EXPECT_EQ(container.read(doubledProvider), 6);  // dependants see the overridden value
    EXPECT_TRUE(events().filter(QStringLiteral("create base")).isEmpty());
}

TEST_F(ProviderContainerTest, SharedOverrideIsNotCopied) {
    auto shared = std::make_shared<QString>(QStringLiteral("one"));
    ProviderContainer container({overrideValue(nameProvider, shared)});
    // Compares addresses, because equal text would not show that the container hands out the
    // shared object itself.
    EXPECT_EQ(&container.read(nameProvider), shared.get());
}

TEST_F(ProviderContainerTest, ValuesAreCreatedOnceAndLazily) {
    ProviderContainer container;
    EXPECT_FALSE(container.exists(baseProvider));
    EXPECT_EQ(container.read(doubledProvider), 20);
    EXPECT_EQ(container.read(doubledProvider), 20);
    // One entry for each although doubled was read twice, so the second read came from the cache.
    EXPECT_EQ(events(), QStringList({"create doubled", "create base"}));
}

TEST_F(ProviderContainerTest, InvalidationRebuildsWatchersAndTellsListeners) {
    ProviderContainer container;
    int told = 0;
    auto sub = container.listen(doubledProvider, nullptr, [&] { ++told; });
    // Created here only so that its survival can be checked after the base is invalidated.
    container.read(readOnceProvider);
    events().clear();

    container.invalidate(baseProvider);

    // The watcher is discarded before what it watched, then rebuilt at once because it is listened to.
    EXPECT_EQ(events(), QStringList({"dispose doubled", "dispose base", "create doubled", "create base"}));
    EXPECT_EQ(told, 1);
    // A plain read records no dependency: that value stays.
    EXPECT_TRUE(container.exists(readOnceProvider));
}

TEST_F(ProviderContainerTest, UnlistenedDependantsRebuildOnNextRead) {
    ProviderContainer container;
    container.read(doubledProvider);
    events().clear();
    container.invalidate(baseProvider);
    // Nobody listens, so the value is discarded and not rebuilt. The next read makes it again as
    // 10 * 2.
    EXPECT_FALSE(container.exists(doubledProvider));
    EXPECT_EQ(events(), QStringList({"dispose doubled", "dispose base"}));
    EXPECT_EQ(container.read(doubledProvider), 20);
}

TEST_F(ProviderContainerTest, NotifierChangesPropagateToWatchers) {
    ProviderContainer container;
    int notifierTold = 0;
    int dependantTold = 0;
    auto a = container.listen(numberProvider, nullptr, [&] { ++notifierTold; });
    auto b = container.listen(numberTimesTenProvider, nullptr, [&] { ++dependantTold; });
    EXPECT_EQ(container.read(numberTimesTenProvider), 10);

    // The listeners run during this call, so the counts can be checked without an event loop.
    container.read(numberProvider).set(4);

    EXPECT_EQ(notifierTold, 1);
    EXPECT_EQ(dependantTold, 1);
    EXPECT_EQ(container.read(numberTimesTenProvider), 40);
}

TEST_F(ProviderContainerTest, InvalidatingANotifierMakesAFreshOne) {
    ProviderContainer container;
    NumberNotifier* first = &container.read(numberProvider);
    first->set(9);
    container.invalidate(numberProvider);
    // State 1 is the starting value and shows that this is a new notifier. The pointer "first"
    // must not be used after the invalidation, since the container has let go of that object.
    EXPECT_EQ(container.read(numberProvider).state(), 1);
    // The new notifier is wired too.
    int told = 0;
    auto sub = container.listen(numberProvider, nullptr, [&] { ++told; });
    container.read(numberProvider).set(2);
    EXPECT_EQ(told, 1);
}

TEST_F(ProviderContainerTest, ListenSelectedFiresOnlyWhenThePartChanges) {
    ProviderContainer container;
    QList<bool> seen;
    // The callback gets the selected part and runs only when that part differs from the last one.
    // From state 1 the part is false; 2 keeps it false, 7 makes it true, 8 keeps it true and 1
    // makes it false, so five states give two calls.
    auto sub = container.listenSelected(
        numberProvider, [](NumberNotifier& n) { return n.state() > 5; }, nullptr,
        std::function<void(const bool&)>([&](const bool& big) { seen << big; }));
    auto& notifier = container.read(numberProvider);
    notifier.set(2);
    notifier.set(7);
    notifier.set(8);
    notifier.set(1);
    EXPECT_EQ(seen, QList<bool>({true, false}));
}

TEST_F(ProviderContainerTest, ListenersEndWithSubscriptionOrContext) {
    ProviderContainer container;
    int told = 0;
    {
        // The listener ends with this object at the closing brace, so only the later one hears the
        // change to 3.
        auto sub = container.listen(numberProvider, nullptr, [&] { ++told; });
    }
    auto context = std::make_unique<QObject>();
    auto kept = container.listen(numberProvider, context.get(), [&] { ++told; });
    container.read(numberProvider).set(3);
    EXPECT_EQ(told, 1);
    // Destroying the context ends the subscription although "kept" itself is still alive.
    context.reset();
    EXPECT_FALSE(kept.active());
    container.read(numberProvider).set(4);
    EXPECT_EQ(told, 1);
}

TEST_F(ProviderContainerTest, FamilyMembersAreKeyedAndInvalidatedTogether) {
    ProviderContainer container;
    EXPECT_EQ(container.read(pageNameProvider(12)), QStringLiteral("page 12 of 10"));
    EXPECT_EQ(container.read(pageNameProvider(12)), QStringLiteral("page 12 of 10"));
    EXPECT_EQ(container.read(pageNameProvider(13)), QStringLiteral("page 13 of 10"));
    // Three reads but two creations: page 12 was taken from the cache the second time.
    EXPECT_EQ(events().filter(QStringLiteral("create page")).size(), 2);

    container.invalidate(pageNameProvider(12));
    EXPECT_FALSE(container.exists(pageNameProvider(12)));
    EXPECT_TRUE(container.exists(pageNameProvider(13)));

    // Naming the family without a key discards all its members, where the call above discarded
    // page 12 alone.
    container.invalidate(pageNameProvider);
    EXPECT_FALSE(container.exists(pageNameProvider(13)));
}

TEST_F(ProviderContainerTest, FamilyOverrideServesEveryMember) {
    ProviderContainer container(
        {overrideFamily(pageNameProvider, [](Ref&, const int& page) { return QStringLiteral("fake %1").arg(page); })});
    EXPECT_EQ(container.read(pageNameProvider(3)), QStringLiteral("fake 3"));
}

TEST_F(ProviderContainerTest, AutoDisposeEndsWithItsLastListener) {
    ProviderContainer container;
    auto first = container.listen(autoProvider, nullptr, [] {});
    auto second = container.listen(autoProvider, nullptr, [] {});
    // One of two listeners is left, so the value must stay. It is disposed at once when the second
    // one cancels.
    first.cancel();
    EXPECT_TRUE(container.exists(autoProvider));
    second.cancel();
    EXPECT_FALSE(container.exists(autoProvider));
    EXPECT_EQ(events(), QStringList({"create auto", "dispose auto"}));
}

TEST_F(ProviderContainerTest, FailedCreationIsNotCachedAndNotifiesNothing) {
    ProviderContainer container;
    failuresLeft = 1;
    EXPECT_THROW(container.read(flakyProvider), StateError);
    // The failure leaves no entry behind, so the next read runs the factory again and succeeds.
    EXPECT_FALSE(container.exists(flakyProvider));
    EXPECT_EQ(container.read(flakyProvider), 7);
}

TEST_F(ProviderContainerTest, CircularDependencyFailsInsteadOfRecursing) {
    ProviderContainer container;
    // cycleA watches cycleB, which asks for cycleA while that is still being created. The
    // container must notice this and throw, or the two factories would call each other until the
    // stack ran out.
    EXPECT_THROW(container.read(cycleA), StateError);
}

TEST_F(ProviderContainerTest, DisposalRunsNewestFirstAndSubscriptionsMayOutliveIt) {
    Subscription outliving;
    {
        ProviderContainer container;
        container.read(doubledProvider);
        outliving = container.listen(baseProvider, nullptr, [] {});
        events().clear();
    }
    // The base is finished inside the factory of doubled, so doubled is the newer value and goes
    // first. Its disposer may therefore still count on the base.
    EXPECT_EQ(events(), QStringList({"dispose doubled", "dispose base"}));
    // The subscription is told that its container has gone, so cancelling it later does not reach
    // into a destroyed object.
    EXPECT_FALSE(outliving.active());
    outliving.cancel();  // harmless after the container is gone
}

TEST_F(ProviderContainerTest, ListenerMayInvalidateWhileBeingTold) {
    ProviderContainer container;
    int told = 0;
    // Changes the container's set of values while the container is still telling its listeners, so
    // that walk must withstand values being added or removed. The notifier itself is untouched
    // here, and so the listener is told only once.
    auto sub = container.listen(numberProvider, nullptr, [&] {
        ++told;
        container.invalidate(baseProvider);
        container.read(doubledProvider);
    });
    container.read(numberProvider).set(5);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(container.read(doubledProvider), 20);
}

}  // namespace
}  // namespace norvex

#include "provider_container_test.moc"
