/*
 * Checks how the screens tool reads its command line and which preference writes follow from it.
 * parseScreensArguments returns either a ScreensOptions or an error text, so the tests establish
 * which one they hold before reading it. Accepted options are compared field by field or handed to
 * preferenceWrites, whose list is compared whole, order included. No screen is rendered here.
 */
#include "screens/screens_options.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace norvex::screens {
namespace {

// Turns UTF-8 literals into the list type the parser takes, so that the argument lists below read
// like command lines.
QStringList words(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* w : list) out << QString::fromUtf8(w);
    return out;
}

// The tap, key and wheel stand after the first --out and before the next --open, so they belong to
// a.png and keep their order. The options after the last --out apply to the run as a whole, not to
// c.png.
TEST(ScreensOptions, ACommandLineIsReadIntoShotsInTheOrderGiven) {
    const auto parsed = parseScreensArguments(words({"--route",     "/mushaf?page=50",
                                                     "--out",       "a.png",
                                                     "--tap",       "next",
                                                     "--key",       "Ctrl+F",
                                                     "--wheel",     "-3",
                                                     "--open",      "tajweedHueSheet:madd_6",
                                                     "--out",       "b.png",
                                                     "--route",     "/settings",
                                                     "--out",       "c.png",
                                                     "--lang",      "en",
                                                     "--look",      "zakhrafa:night",
                                                     "--size",      "600x480",
                                                     "--home",      "/tmp/h",
                                                     "--wait-ms",   "90000",
                                                     "--first-run", "--network"}));
    // The streamed part is evaluated only when the assertion fails. The variant then holds the
    // error text, so std::get does not throw.
    ASSERT_TRUE(std::holds_alternative<ScreensOptions>(parsed)) << std::get<QString>(parsed).toStdString();
    const ScreensOptions& o = std::get<ScreensOptions>(parsed);
    // An opener is split at its colon into a name and an argument. A wheel step has no text and
    // carries its amount in the third field, sign included.
    const QList<Shot> shots{
        {Shot::Kind::route,
         "/mushaf?page=50",
         {},
         "a.png",
         {{Interaction::Kind::tap, "next"}, {Interaction::Kind::key, "Ctrl+F"}, {Interaction::Kind::wheel, {}, -3}}},
        {Shot::Kind::open, "tajweedHueSheet", "madd_6", "b.png"},
        {Shot::Kind::route, "/settings", {}, "c.png"}};
    EXPECT_EQ(o.shots, shots);
    EXPECT_EQ(o.language, "en");
    EXPECT_EQ(o.lookStyle, "zakhrafa");
    EXPECT_EQ(o.lookMode, "night");
    EXPECT_EQ(o.size, QSize(600, 480));
    EXPECT_EQ(o.home, "/tmp/h");
    EXPECT_EQ(o.waitMs, kSettleCapMs);  // never longer than the cap
    EXPECT_TRUE(o.firstRun);
    EXPECT_TRUE(o.network);
}

TEST(ScreensOptions, AMistakeIsNamedInOneLine) {
    struct Case {
        QStringList arguments;
        const char* named;
    };
    // A --pref value is read as JSON, so warsh without quotes is malformed. An object and a list
    // of numbers are valid JSON but still refused, as are a missing key and 18446744073709551615,
    // which exceeds the qint64 maximum of 9223372036854775807. Among the others, --tap has no shot
    // before it to act on, 0x10 has no width, 1280 has no height, and --lang alone gives no shot
    // at all.
    const QList<Case> cases{
        {words({"--route", "/", "--out", "a.png", "--pref", "settings.edition=warsh"}), "malformed --pref"},
        {words({"--route", "/", "--out", "a.png", "--pref", "settings.x={\"a\":1}"}), "malformed --pref"},
        {words({"--route", "/", "--out", "a.png", "--pref", "settings.x=[1,2]"}), "malformed --pref"},
        {words({"--route", "/", "--out", "a.png", "--pref", "=true"}), "malformed --pref"},
        {words({"--route", "/", "--out", "a.png", "--pref", "settings.x=18446744073709551615"}), "malformed --pref"},
        {words({"--tap", "next", "--route", "/", "--out", "a.png"}), "must follow"},
        {words({"--route", "/"}), "has no --out"},
        {words({"--route", "/", "--out", "a.png", "--out", "b.png"}), "a second --out"},
        {words({"--route", "/", "--out"}), "needs a value"},
        {words({"--route", "/", "--out", "a.png", "--size", "0x10"}), "--size"},
        {words({"--route", "/", "--out", "a.png", "--size", "1280"}), "--size"},
        {words({"--route", "/", "--out", "a.png", "--lang", "fr"}), "--lang"},
        {words({"--route", "/", "--out", "a.png", "--look", "zakhrafa:dusk"}), "--look"},
        {words({"--route", "/", "--out", "a.png", "--wheel", "0"}), "--wheel"},
        {words({"--route", "/", "--out", "a.png", "--wait-ms", "-5"}), "--wait-ms"},
        {words({"--route", "/", "--out", "a.png", "--colour", "red"}), "unknown option --colour"},
        {words({"--lang", "en"}), "nothing to render"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseScreensArguments(c.arguments);
        // If a faulty command line is accepted, its arguments are printed, since the table rows
        // have no names of their own.
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << c.arguments.join(' ').toStdString();
        const QString& error = std::get<QString>(parsed);
        // Only a fragment is compared, so the wording around it may change as long as the mistake
        // is still named.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << error.toStdString();
        EXPECT_FALSE(error.contains(u'\n'));
    }
}

// The JSON type decides the stored type: 3 becomes a qint64 and 1.5 a double, a list of strings
// becomes a QStringList, and null becomes a write without a value.
TEST(ScreensOptions, PreferencesKeepTheirJsonTypesAfterTheShorthands) {
    const auto parsed = parseScreensArguments(words({"--route", "/",
                                                     "--out",   "a.png",
                                                     "--lang",  "ar",
                                                     "--look",  "zakhrafa:white",
                                                     "--pref",  "settings.edition=\"warsh\"",
                                                     "--pref",  "settings.fontScale=1.5",
                                                     "--pref",  "settings.count=3",
                                                     "--pref",  "settings.list=[\"a\",\"b\"]",
                                                     "--pref",  "settings.gone=null",
                                                     "--pref",  "settings.on=false"}));
    ASSERT_TRUE(std::holds_alternative<ScreensOptions>(parsed));
    // The order is part of the check: first the shorthands, with --look split into style and mode,
    // then the two marks added without being asked for, then each --pref as given.
    const QList<PrefWrite> expected{
        {"settings.language", PrefValue(QStringLiteral("ar"))},
        {"settings.style", PrefValue(QStringLiteral("zakhrafa"))},
        {"settings.mode", PrefValue(QStringLiteral("white"))},
        {"settings.onboardingDone", PrefValue(true)},
        {"app.whatsNewSeen", PrefValue(QStringLiteral("build-42b"))},
        {"settings.edition", PrefValue(QStringLiteral("warsh"))},
        {"settings.fontScale", PrefValue(1.5)},
        {"settings.count", PrefValue(qint64(3))},
        {"settings.list", PrefValue(QStringList{"a", "b"})},
        {"settings.gone", std::nullopt},
        {"settings.on", PrefValue(false)},
    };
    EXPECT_EQ(preferenceWrites(std::get<ScreensOptions>(parsed)), expected);
}

// Two writes are added by default: onboarding done, and the news of the current build seen. The
// cases show what changes or removes each of them.
TEST(ScreensOptions, TheFirstRunIsMarkedDoneAndWhatsNewSeenUnlessAskedOrNamed) {
    struct Case {
        QStringList extra;
        QList<PrefWrite> writes;
    };
    const PrefWrite done{"settings.onboardingDone", PrefValue(true)};
    const PrefWrite seen{"app.whatsNewSeen", PrefValue(QStringLiteral("build-42b"))};
    // --first-run does not drop the onboarding write but turns it to false, while --whats-new
    // drops the other write altogether. A --pref that names one of the two keys replaces the
    // default, so the key is written once and in the later --pref position. That is why seen comes
    // before onboarding in the third case. Even a null counts as naming the key.
    const QList<Case> cases{
        {{}, {done, seen}},
        {words({"--first-run"}), {{"settings.onboardingDone", PrefValue(false)}, seen}},
        {words({"--pref", "settings.onboardingDone=false"}), {seen, {"settings.onboardingDone", PrefValue(false)}}},
        {words({"--whats-new"}), {done}},
        {words({"--pref", "app.whatsNewSeen=null"}), {done, {"app.whatsNewSeen", std::nullopt}}},
    };
    for (const Case& c : cases) {
        // The extra options are added to a minimal valid shot, because without one the parser
        // stops with "nothing to render".
        const auto parsed = parseScreensArguments(words({"--route", "/", "--out", "a.png"}) + c.extra);
        ASSERT_TRUE(std::holds_alternative<ScreensOptions>(parsed));
        EXPECT_EQ(preferenceWrites(std::get<ScreensOptions>(parsed)), c.writes) << c.extra.join(' ').toStdString();
    }
}

TEST(ScreensOptions, HelpNeedsNothingElseAndNamesEveryOptionTheReaderTakes) {
    // The second list has a route without --out and an unknown option, each an error on its own;
    // --help must win over both.
    for (const QStringList& arguments : {words({"--help"}), words({"--route", "/", "--help", "--bogus"})}) {
        const auto parsed = parseScreensArguments(arguments);
        ASSERT_TRUE(std::holds_alternative<ScreensOptions>(parsed)) << arguments.join(' ').toStdString();
        EXPECT_TRUE(std::get<ScreensOptions>(parsed).help);
    }
    // Every option the usage lists is one the reader knows, and none it knows is left out.
    static const QRegularExpression option(QStringLiteral("^  (--[a-z-]+)"), QRegularExpression::MultilineOption);
    QStringList listed;
    // The pattern wants exactly two spaces at the start of a line, so an option mentioned inside a
    // description is not collected. The capture leaves the indent out.
    for (auto it = option.globalMatch(screensUsage()); it.hasNext();) listed << it.next().captured(1);
    // Compared as a whole list, so an option added to the usage text must be added here too, at
    // the same position.
    const QStringList known{"--route",     "--open",      "--out",     "--tap",  "--key",  "--wheel",
                            "--lang",      "--look",      "--size",    "--pref", "--home", "--wait-ms",
                            "--first-run", "--whats-new", "--network", "--play", "--help"};
    EXPECT_EQ(listed, known);
    for (const QString& name : listed) {
        // The x is a dummy that some options will refuse as a value. Such an error is fine here,
        // since it still shows that the name is known.
        const auto parsed = parseScreensArguments(words({"--route", "/", "--out", "a.png"}) << name << "x");
        // get_if gives null when the arguments were accepted, and then there is no error to look
        // at.
        if (const QString* error = std::get_if<QString>(&parsed)) {
            EXPECT_FALSE(error->startsWith(QStringLiteral("unknown option"))) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace norvex::screens
