#include "core/router/location.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace norvex {
namespace {

TEST(LocationTest, PathsReadWithoutEmptySegments) {
    struct Case {
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {"//a//b", "/b"},  // "//a" is a host: what follows is the path
        {"/a//b", "/a/b"},
        {"///x", "/x"},
        {"/mushaf/", "/mushaf/"},
        {"/a%2F%2Fb", "/a/b"},
        {"", "/"},
        {"mushaf", "/mushaf"},
        {"/prayer//tracker?mark=isha", "/prayer/tracker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Location location = Location::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(location.path, QString::fromUtf8(c.path));
        EXPECT_EQ(Location::parse(location.toString()), location);
    }
}

// Generated texts made of the characters that mean something in a location: whatever a text
// reads as, writing it back and reading it again gives the same location.
TEST(LocationTest, WritingBackAndReadingAgainGivesTheSameLocation) {
    const QString alphabet = QStringLiteral("/?&=#%+:.@ ab2F\u0628\u0661");
    std::uint32_t seed = 2026;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (std::uint32_t i = 0, length = next(14); i < length; ++i)
            text += alphabet[qsizetype(next(std::uint32_t(alphabet.size())))];
        const Location once = Location::parse(text);
        EXPECT_EQ(Location::parse(once.toString()), once)
            << "text \"" << text.toStdString() << "\" written as \"" << once.toString().toStdString() << "\"";
        EXPECT_FALSE(once.path.contains(QStringLiteral("//"))) << text.toStdString();
    }
}

// Any text a screen puts into a location comes back unchanged, whether it stands in the path, as
// a key or as a value, and so does a text that holds it as it is: noncharacters and a lone
// surrogate are still text to the router.
TEST(LocationTest, EveryTextSurvivesWritingBackAndReadingAgain) {
    const QString values[] = {
        QString(QChar(0xFDD0)),
        QString(QChar(0xFFFE)),
        QString(QChar(0xFFFF)),
        QString::fromUcs4(U"\U0001FFFE"),
        QStringLiteral("\u0627\u0644\u0641\u0627\u062A\u062D\u0629"),
        QStringLiteral("a&b=c"),
        QStringLiteral("%"),
        QStringLiteral("+"),
        QStringLiteral(" "),
        QString(QChar(0xD800)),
        QString(QChar(0xDC00)) + u'x',
        QStringLiteral("%EF%B7%90"),
    };
    for (const QString& value : values) {
        QString units;
        for (const QChar c : value) units += QString::number(c.unicode(), 16) + u' ';
        SCOPED_TRACE(units.toStdString());
        Location built{QStringLiteral("/r/") + value};
        built.add(value, value).add(QStringLiteral("k"), value);
        const QString written = built.toString();
        EXPECT_EQ(Location::parse(written), built) << written.toStdString();
        const Location once = Location::parse(QStringLiteral("/r/") + value + u'?' + value + u'=' + value);
        EXPECT_EQ(Location::parse(once.toString()), once) << once.toString().toStdString();
    }
}

}  // namespace
}  // namespace norvex
