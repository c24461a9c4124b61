/*
 * Checks the pure functions behind the updater, without network or files. parseUpdateFeed accepts
 * or rejects the JSON as a whole, isNewerUpdate compares the result with the installed version and
 * build, installerFileName turns the address into a local file name, and splitProductVersion with
 * buildNumberOf takes the installed version text apart. Most tests are tables in which a row
 * states one rule. Broken text mostly leads to an empty result or a default value; only a number
 * beyond 64 bits throws.
 */
#include "core/update/update_feed.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "core/update/package_version.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::StringLiterals;

const UpdateHosts kHosts{u"updates.example.org"_s, u"updates2.example.org"_s};
// 64 hexadecimal digits, the length of a SHA-256 digest in text form.
const std::string kDigest(64, 'a');

// Starts from a feed that passes and changes a single key, so a rejection can have only that one
// cause. A discarded value removes the key instead of storing it.
Json feedWith(const char* key, Json value) {
    Json feed = Json::object();
    feed["version"] = "1.0.4";
    feed["url"] = "https://updates.example.org/win/norvex-1.0.4.exe";
    feed["sha256"] = kDigest;
    feed["build"] = 70;
    feed["size"] = 1234;
    // Has to be asked before the value is moved into the feed in the other branch.
    if (value.is_discarded())
        feed.erase(key);
    else
        feed[key] = std::move(value);
    return feed;
}

// Only the version and build take part in the comparison, so the remaining fields keep their
// defaults.
UpdateFeed offering(const QString& version, qint64 build = 0) {
    UpdateFeed feed;
    feed.version = version;
    feed.build = build;
    return feed;
}

Json without(const char* key) {
    return feedWith(key, Json(Json::value_t::discarded));
}

TEST(UpdateFeedTest, AcceptsAWholeFeedAndLowerCasesItsDigest) {
    // 32 upper-case and 32 lower-case digits: the first half must be converted and the second must
    // survive unchanged.
    Json feed = feedWith("sha256", std::string(32, 'A') + std::string(32, 'f'));
    feed["notes"] = "faster pages";
    // Keys the parser does not know must not make it reject the feed.
    feed["extra"] = Json::array({1, 2});
    const auto parsed = parseUpdateFeed(feed, kHosts);
    // Stops the test here, because the next line dereferences the optional.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (UpdateFeed{u"1.0.4"_s, 70, u"https://updates.example.org/win/norvex-1.0.4.exe"_s,
                                   QString(32, u'a') + QString(32, u'f'), 1234}));
    // The secondary host serves the same installers.
    EXPECT_TRUE(parseUpdateFeed(feedWith("url", "https://updates2.example.org/win/a.exe"), kHosts));
}

TEST(UpdateFeedTest, RejectsEveryBrokenRule) {
    const struct {
        // Each row breaks one rule on top of a valid feed. "/winx/" shows that the folder is
        // compared including its closing slash, the sub-domain that hosts must match in full, and
        // port 99999 is above the highest port, 65535, so the address does not parse.
        const char* what;
        Json feed;
    } cases[] = {
        {"not an object", Json::array({"1.0.4"})},
        {"text", Json("1.0.4")},
        {"no version", without("version")},
        {"version of two numbers", feedWith("version", "1.0")},
        {"version of four numbers", feedWith("version", "1.0.4.1")},
        {"letter before the first number", feedWith("version", "v1.0.4")},
        {"empty component", feedWith("version", "1..4")},
        {"trailing newline", feedWith("version", "1.0.4\n")},
        {"Arabic-Indic digits", feedWith("version", "\xd9\xa1.0.4")},
        {"version as a number", feedWith("version", 104)},
        {"no url", without("url")},
        {"plain http", feedWith("url", "http://updates.example.org/win/a.exe")},
        {"another host", feedWith("url", "https://evil.example.org/win/a.exe")},
        {"a sub-domain of the host", feedWith("url", "https://x.updates.example.org/win/a.exe")},
        {"path outside /win/", feedWith("url", "https://updates.example.org/linux/a.exe")},
        {"path /winx/", feedWith("url", "https://updates.example.org/winx/a.exe")},
        {"dot dot", feedWith("url", "https://updates.example.org/win/../a.exe")},
        {"encoded dot dot", feedWith("url", "https://updates.example.org/win/%2e%2e/a.exe")},
        {"relative", feedWith("url", "/win/a.exe")},
        {"unparsable", feedWith("url", "https://updates.example.org:99999/win/a.exe")},
        {"no sha256", without("sha256")},
        {"short digest", feedWith("sha256", std::string(63, 'a'))},
        {"long digest", feedWith("sha256", std::string(65, 'a'))},
        {"digest with a non-hex letter", feedWith("sha256", std::string(63, 'a') + "g")},
    };
    for (const auto& c : cases) EXPECT_FALSE(parseUpdateFeed(c.feed, kHosts)) << c.what;
    // A build without update hosts accepts no address at all.
    EXPECT_FALSE(parseUpdateFeed(feedWith("url", "https:///win/a.exe"), UpdateHosts{}));
    // With kHosts this address would pass; without configured hosts it is refused like the one
    // before it, which names no host at all.
    EXPECT_FALSE(parseUpdateFeed(feedWith("url", "https://updates.example.org/win/a.exe"), UpdateHosts{}));
}

TEST(UpdateFeedTest, BuildAndSizeDefaultToZeroUnlessIntegers) {
    const struct {
        const char* key;
        // A value that is present but not a usable integer counts as absent. 68.0 is a
        // floating-point number in JSON even though it is whole, and 18446744073709551615 is 2^64
        // - 1, which does not fit a signed 64-bit build.
        Json value;
    } cases[] = {
        {"build", Json(Json::value_t::discarded)},
        {"build", Json("68")},
        {"build", Json(68.0)},
        {"build", Json(18446744073709551615ull)},
        {"size", Json(Json::value_t::discarded)},
        {"size", Json("1234")},
        {"size", Json(12.5)},
    };
    for (const auto& c : cases) {
        const auto parsed = parseUpdateFeed(feedWith(c.key, c.value), kHosts);
        // A bad build or size must not reject the feed, unlike a bad version, address or digest.
        ASSERT_TRUE(parsed) << c.key << " " << c.value.dump();
        // The key is turned into a std::string because comparing two const char pointers would
        // compare addresses, not text.
        EXPECT_EQ(std::string(c.key) == "build" ? parsed->build : parsed->size, 0) << c.value.dump();
    }
}

TEST(UpdateFeedTest, NewerComparesNumbersThenBuilds) {
    const struct {
        QString offered;
        qint64 offeredBuild;
        QString installed;
        qint64 installedBuild;
        // Components are compared as numbers: 1.10.0 beats 1.9.9 because 10 is greater than 9,
        // although "1" sorts before "9" as text. The build counts only between equal versions, so
        // 1.0.2 with build 99 does not beat 1.0.3. An installed version that is not three plain
        // numbers is never offered an update.
        bool newer;
    } cases[] = {
        {u"1.0.4"_s, 0, u"1.0.3"_s, 67, true},      {u"1.0.4"_s, 99, u"1.0.3"_s, 0, true},
        {u"1.0.3"_s, 68, u"1.0.3"_s, 67, true},     {u"1.0.3"_s, 67, u"1.0.3"_s, 67, false},
        {u"1.0.3"_s, 0, u"1.0.3"_s, 67, false},     {u"1.10.0"_s, 0, u"1.9.9"_s, 0, true},
        {u"2.0.0"_s, 0, u"10.0.0"_s, 0, false},     {u"1.0.2"_s, 99, u"1.0.3"_s, 0, false},
        {u"1.0.3"_s, 1, u"1.0.3"_s, 0, true},       {u"1.0.4"_s, 0, u"1.0"_s, 0, false},
        {u"1.0.4"_s, 0, u"1.0.3-beta"_s, 0, false},
    };
    for (const auto& c : cases) {
        const UpdateFeed feed = offering(c.offered, c.offeredBuild);
        EXPECT_EQ(isNewerUpdate(feed, c.installed, c.installedBuild), c.newer)
            << c.offered.toStdString() << "+" << c.offeredBuild << " vs " << c.installed.toStdString() << "+"
            << c.installedBuild;
    }
}

TEST(UpdateFeedTest, AComponentTooLargeForSixtyFourBitsCannotBeCompared) {
    const QString huge = u"9223372036854775808"_s;  // 2^63
    // One more than the largest signed 64-bit value. The digits are well-formed, so the failure
    // has to be an exception and not a quiet "not newer"; the next line checks the same for the
    // installed side.
    EXPECT_THROW(isNewerUpdate(offering(u"1."_s + huge + u".0"_s), u"1.0.3"_s, 0), FormatError);
    EXPECT_THROW(isNewerUpdate(offering(u"1.0.4"_s), huge + u".0.3"_s, 0), FormatError);
    // 2^63 - 1 is the largest component that still fits, so it compares normally.
    EXPECT_TRUE(isNewerUpdate(offering(u"9223372036854775807.0.0"_s), u"1.0.3"_s, 0));
}

TEST(UpdateFeedTest, InstallerFileNamesStayInsideTheUpdateFolder) {
    const struct {
        const char* url;
        // The last path segment is judged after percent-decoding, so "a%2F..%2Fb.exe" counts as a
        // name with slashes. Names that are empty, made of dots, or contain separators, spaces or
        // non-ASCII letters give way to the default name, and the query is not part of the name.
        QString name;
    } cases[] = {
        {"https://h/win/norvex-1.0.4.exe", u"norvex-1.0.4.exe"_s},
        {"https://h/win/Setup_v2.EXE", u"Setup_v2.EXE"_s},
        {"https://h/win/", u"norvex-setup.exe"_s},
        {"https://h/win/a%2F..%2Fb.exe", u"norvex-setup.exe"_s},
        {"https://h/win/..%5Cevil.exe", u"norvex-setup.exe"_s},
        {"https://h/win/%2e%2e", u"norvex-setup.exe"_s},
        {"https://h/win/.", u"norvex-setup.exe"_s},
        {"https://h/win/a%20b.exe", u"norvex-setup.exe"_s},
        {"https://h/win/%D9%86.exe", u"norvex-setup.exe"_s},
        {"https://h/win/a.exe?x=1", u"a.exe"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(installerFileName(QString::fromLatin1(c.url)), c.name) << c.url;
    // 100 characters are the longest name that is kept; one more falls back to the default.
    EXPECT_EQ(installerFileName(u"https://h/win/"_s + QString(100, u'a')), QString(100, u'a'));
    EXPECT_EQ(installerFileName(u"https://h/win/"_s + QString(101, u'a')), u"norvex-setup.exe"_s);
}

TEST(UpdateFeedTest, TheFeedAddressIsOnThePrimaryHost) {
    EXPECT_EQ(updateFeedAddress(kHosts), QUrl(u"https://updates.example.org/win/latest.json"_s));
    // Without hosts there is no feed address, and an empty URL says so.
    EXPECT_TRUE(updateFeedAddress(UpdateHosts{}).isEmpty());
    // This build is configured without update hosts.
    EXPECT_EQ(defaultUpdateHosts(), UpdateHosts{});
}

TEST(UpdateFeedTest, TheProductVersionSplitsAtThePlus) {
    const struct {
        QString text;
        // The part after the plus is kept as text even when it is no usable number. The build is
        // then 0, as for "-4" or for twenty nines, which exceed the signed 64-bit range.
        ProductVersion parts;
        qint64 build;
    } cases[] = {
        {u"1.0.3+67"_s, {u"1.0.3"_s, u"67"_s}, 67},
        {u"1.0.3"_s, {u"1.0.3"_s, {}}, 0},
        {u"1.0.3+"_s, {u"1.0.3"_s, {}}, 0},
        {u"1.0.3+beta"_s, {u"1.0.3"_s, u"beta"_s}, 0},
        {u"1.0.3+-4"_s, {u"1.0.3"_s, u"-4"_s}, 0},
        {u"1.0.3+99999999999999999999"_s, {u"1.0.3"_s, u"99999999999999999999"_s}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitProductVersion(c.text), c.parts) << c.text.toStdString();
        EXPECT_EQ(buildNumberOf(c.parts), c.build) << c.text.toStdString();
    }
    // Pins the version this build is configured with, so raising the product version means
    // changing this line as well.
    EXPECT_EQ(installedProductVersionText(), u"1.0.3+67"_s);
}

}  // namespace
}  // namespace norvex
