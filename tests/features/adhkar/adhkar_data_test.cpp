/*
 * Feeds small inline JSON documents to readAdhkarItems and checks what comes back: the sorting,
 * the default and conversion of each key, and the values that make the whole read throw. Filtering
 * by time is a second step, done by adhkarForTime on a list already read. The last test takes the
 * longer path through a provider container whose asset bundle points at a temporary directory, so
 * finding, reading and filtering a document run as one asynchronous request.
 */
#include "features/adhkar/data/adhkar_data.h"

#include "core/errors/errors.h"
#include "support/await_future.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex::adhkar {
namespace {

// Reduces a list to its order numbers, so one comparison checks both which items are present and
// their sequence.
QList<int> ordersOf(const QList<AdhkarItem>& items) {
    QList<int> orders;
    for (const AdhkarItem& item : items) orders.append(item.order);
    return orders;
}

TEST(AdhkarDocument, ListsEachItemForItsTimesInOrder) {
    // Out of order on purpose; 29 is excluded whatever its type, 3 names neither time.
    const QByteArray document = R"([
        {"order": 7, "content": "text seven", "type": 2},
        {"order": 29, "content": "text twenty-nine", "type": 0},
        {"order": 3, "content": "text three", "type": 3},
        {"order": 1, "content": "text one"},
        {"order": 5, "content": "text five", "type": 1}
    ])";
    const QList<AdhkarItem> items = readAdhkarItems(document, QStringLiteral("fixture"));
    EXPECT_EQ(ordersOf(items), (QList<int>{1, 3, 5, 7, 29}));
    // Order 1 has no type and lands in both lists, while type 1 puts 5 in the morning only and
    // type 2 puts 7 in the evening only.
    EXPECT_EQ(ordersOf(adhkarForTime(items, AdhkarTime::morning)), (QList<int>{1, 5}));
    EXPECT_EQ(ordersOf(adhkarForTime(items, AdhkarTime::evening)), (QList<int>{1, 7}));
}

TEST(AdhkarDocument, ReadsEachKeyByItsRule) {
    struct Case {
        const char* name;
        QByteArray item;
        // Each lambda has a type of its own; std::function lets them share one list.
        std::function<bool(const AdhkarItem&)> holds;
    };
    // Fractions are dropped, not rounded: 2.9 gives 2, where rounding would give 3. A wrong type
    // is tolerated only for the three texts checked here; the next test shows it throwing for
    // other keys.
    const QList<Case> cases{
        {"no count is one tap", R"({"order": 1})", [](const AdhkarItem& i) { return i.count == 1; }},
        {"a count of 2.9 reads 2", R"({"order": 1, "count": 2.9})", [](const AdhkarItem& i) { return i.count == 2; }},
        {"an order of 4.5 reads 4", R"({"order": 4.5})", [](const AdhkarItem& i) { return i.order == 4; }},
        {"null count is one", R"({"order": 1, "count": null})", [](const AdhkarItem& i) { return i.count == 1; }},
        {"texts of another type read empty", R"({"order": 1, "content": 5, "fadl": [], "source": {}})",
         [](const AdhkarItem& i) { return i.content.isEmpty() && i.fadl.isEmpty() && i.source.isEmpty(); }},
        {"no translation is none", R"({"order": 1})", [](const AdhkarItem& i) { return !i.translation; }},
        {"all keys", R"({"order": 2, "content": "text two", "count": 3, "count_description": "thrice",
                        "fadl": "virtue two", "source": "source two", "type": 1, "translation": "meaning two",
                        "transliteration": "sound two"})",
         [](const AdhkarItem& i) {
             // The values are positional and must follow the order in which AdhkarItem takes them.
             // Two neighbouring texts swapped would still compile and show up only as a failed
             // comparison.
             return i ==
                    AdhkarItem{2, "text two", 3, "thrice", "virtue two", "source two", 1, "meaning two", "sound two"};
         }},
    };
    for (const Case& c : cases) {
        // The reader accepts only an array at the top level, so the single object is wrapped in
        // brackets.
        const QList<AdhkarItem> items = readAdhkarItems("[" + c.item + "]", QStringLiteral("fixture"));
        // Stops the test on a wrong size, because first() must not be called on an empty list.
        ASSERT_EQ(items.size(), 1) << c.name;
        EXPECT_TRUE(c.holds(items.first())) << c.name;
    }
}

TEST(AdhkarDocument, FailsTheWholeListOnABrokenItem) {
    // The first case puts a valid item before the broken one, which shows that no partial list is
    // returned. 4294967297 is 2^32 + 1 and would become a plausible order of 1 if cut to 32 bits,
    // so the range has to be checked before narrowing.
    const QList<std::pair<const char*, QByteArray>> cases{
        {"a count text", R"([{"order": 1}, {"order": 2, "count": "3"}])"},
        {"a numeric translation", R"([{"order": 1, "translation": 4}])"},
        {"a numeric transliteration", R"([{"order": 1, "transliteration": 4}])"},
        {"a type text", R"([{"order": 1, "type": "1"}])"},
        {"no order", R"([{"content": "text one"}])"},
        {"an order text", R"([{"order": "1"}])"},
        {"an order beyond 32 bits", R"([{"order": 4294967297}])"},
        {"a count beyond 32 bits", R"([{"order": 1, "count": 1e20}])"},
        {"a negative count beyond 32 bits", R"([{"order": 1, "count": -3000000000}])"},
        {"not an array", R"({"order": 1})"},
        {"an element that is not an object", R"([1])"},
        {"not JSON", "[{"},
    };
    for (const auto& [name, document] : cases)
        EXPECT_THROW(readAdhkarItems(document, QStringLiteral("fixture")), NorvexError) << name;
}

TEST(AdhkarDocument, AMissingDocumentFailsOnlyItsOwnLists) {
    // Deleted with its contents at the end of the test, so it must outlive every read through the
    // container.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("assets/adhkar")));
    QFile arabic(dir.filePath(QStringLiteral("assets/adhkar/ar.json")));
    ASSERT_TRUE(arabic.open(QIODevice::WriteOnly));
    arabic.write(R"([{"order": 1, "content": "text one", "type": 1}, {"order": 2, "type": 2}])");
    // Flushes the buffered text to disk before the provider opens the file by its path.
    arabic.close();
    ProviderContainer container({overrideValue(adhkarAssetsProvider, std::make_shared<const AssetBundle>(dir.path()))});
    // No en.json was written. The failing read comes first, so the Arabic read after it also shows
    // that the container stays usable.
    EXPECT_THROW(testing::awaitFuture(container.read(adhkarProvider({QStringLiteral("en"), AdhkarTime::morning}))),
                 NorvexError);
    const QList<AdhkarItem> morning =
        testing::awaitFuture(container.read(adhkarProvider({QStringLiteral("ar"), AdhkarTime::morning})));
    // Order 2 has type 2, so the morning filter drops it.
    EXPECT_EQ(ordersOf(morning), QList<int>{1});
    // Any language but Arabic reads the English document.
    EXPECT_EQ(adhkarAssetKey(QStringLiteral("fr")), QStringLiteral("assets/adhkar/en.json"));
}

}  // namespace
}  // namespace norvex::adhkar
