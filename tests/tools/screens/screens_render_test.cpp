// Runs norvex_screens as a separate program: it starts the whole application, which a test
// process must not do beside its own fixtures.

#include "core/router/location.h"
#include "core/router/route_table.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "norvex_test_paths.h"
#include "support/tool_run.h"

namespace norvex {
namespace {

using testing::ToolRun;

// Keeps the inherited environment and overrides only the Qt platform: offscreen draws without a
// display, so the run needs no window system.
ToolRun runScreens(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return testing::runTool(QStringLiteral(NORVEX_SCREENS_EXECUTABLE), arguments, 180'000, environment);
}

// The route's own screen when it is registered, else the placeholder.
bool isScreenOf(const QString& route, const QString& className) {
    // matchRoute may find nothing, so the result is tested before last() is read. When a route
    // matches several pages, the last one names the screen.
    const auto pages = matchRoute(Location::parse(route));
    return pages && (className == pages->last().screen || className == u"PlaceholderScreen");
}

// Returns class, route and file, or an empty list when the line has another form. "screen: A
// route: / out: a.png" gives A, / and a.png. The split is at every space, so a file path
// containing one yields more than six parts and is not recognised.
QStringList fieldsOf(const QString& line) {
    // "screen: <Class> route: <route> out: <file>"
    const QStringList parts = line.split(u' ');
    // The count is tested first, which keeps the indexed reads after it within the list.
    if (parts.size() != 6 || parts[0] != u"screen:" || parts[2] != u"route:" || parts[4] != u"out:") return {};
    return {parts[1], parts[3], parts[5]};
}

QSize pngSize(const QString& file) {
    // Asks the reader for the size without decoding the picture. A missing file or one that is not
    // a PNG gives an invalid size, which matches none of the expected ones.
    QImageReader reader(file, "png");
    return reader.size();
}

TEST(ScreensRender, RoutesAndOpenersArePicturedAtTheAskedSizeAndAnUnknownRouteIsNamed) {
    QTemporaryDir dir;
    const auto file = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    // Below the window's minimum, to show narrow layouts are honoured.
    const ToolRun run = runScreens({"--route", "/",
                                    "--out",   file("home.png"),
                                    "--route", "/settings",
                                    "--out",   file("settings.png"),
                                    "--open",  "tajweedLegend",
                                    "--out",   file("key.png"),
                                    "--route", "/no-such-screen",
                                    "--out",   file("missing.png"),
                                    "--size",  "700x500",
                                    "--lang",  "en"});
    // The unknown route makes the whole run end with 2, although the three shots before it were
    // taken and reported.
    EXPECT_EQ(run.status, 2);
    // Four shots were asked for, but the failed one prints no line. The loop below reads three
    // entries by index, so a different count has to stop the test here.
    ASSERT_EQ(run.lines.size(), 3) << run.lines.join('\n').toStdString() << run.errors.join('\n').toStdString();
    struct Expected {
        const char* route;
        const char* file;
    };
    // The opener has no route of its own: it is shown over the screen of the shot before it, so
    // key.png reports /settings.
    const Expected expected[] = {{"/", "home.png"}, {"/settings", "settings.png"}, {"/settings", "key.png"}};
    for (int i = 0; i < 3; ++i) {
        const QStringList fields = fieldsOf(run.lines[i]);
        ASSERT_EQ(fields.size(), 3) << run.lines[i].toStdString();
        EXPECT_EQ(fields[1], QString::fromLatin1(expected[i].route));
        EXPECT_EQ(fields[2], file(expected[i].file));
        EXPECT_EQ(pngSize(file(expected[i].file)), QSize(700, 500)) << expected[i].file;
    }
    EXPECT_TRUE(isScreenOf("/", fieldsOf(run.lines[0])[0])) << run.lines[0].toStdString();
    EXPECT_TRUE(isScreenOf("/settings", fieldsOf(run.lines[1])[0])) << run.lines[1].toStdString();
    EXPECT_EQ(fieldsOf(run.lines[2])[0], u"TajweedLegend");
    // Only lines bearing the program's name are counted, so other messages in the error output do
    // not disturb the check.
    ASSERT_EQ(run.errors.filter(QStringLiteral("norvex_screens:")).size(), 1) << run.errors.join('\n').toStdString();
    EXPECT_TRUE(run.errors.filter(QStringLiteral("norvex_screens:"))[0].contains(u"unknown route /no-such-screen"));
    EXPECT_FALSE(QFileInfo::exists(file("missing.png")));
}

TEST(ScreensRender, TheFirstRunRedirectIsKeptWhenAsked) {
    QTemporaryDir dir;
    // With --first-run the asked route gives way to the onboarding page. The run still succeeds,
    // and its line reports the route reached, not the one requested.
    const ToolRun run = runScreens({"--route", "/mushaf?page=3", "--out", dir.filePath("first.png"), "--first-run"});
    EXPECT_EQ(run.status, 0) << run.errors.join('\n').toStdString();
    ASSERT_EQ(run.lines.size(), 1);
    const QStringList fields = fieldsOf(run.lines[0]);
    ASSERT_EQ(fields.size(), 3) << run.lines[0].toStdString();
    EXPECT_EQ(fields[1], u"/onboarding/language");
    EXPECT_TRUE(isScreenOf("/onboarding/language", fields[0])) << fields[0].toStdString();
    // No --size was given, so this is the default size.
    EXPECT_EQ(pngSize(dir.filePath("first.png")), QSize(1280, 820));
}

TEST(ScreensRender, AMalformedPreferenceEndsTheRunBeforeAnythingIsWritten) {
    QTemporaryDir dir;
    const ToolRun run =
        runScreens({"--route", "/", "--out", dir.filePath("a.png"), "--pref", "settings.edition=warsh"});
    // Unlike an unknown route, a malformed option is found while the arguments are read, so even
    // the valid shot is not taken. The error output is counted unfiltered here: one line is all
    // the run may write.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.isEmpty());
    ASSERT_EQ(run.errors.size(), 1) << run.errors.join('\n').toStdString();
    EXPECT_TRUE(run.errors[0].contains(u"malformed --pref")) << run.errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a.png")));
}

}  // namespace
}  // namespace norvex
