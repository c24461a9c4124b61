/*
 * Checks the mapping between enum values and their names, then the JSON helpers: parsing, dumping,
 * and typed access to members with its error messages. The local enum Shade brings its own name
 * table, so the mapping is tested apart from the program's enums. The document name given to the
 * parser and to the require functions is what the expected messages begin with.
 */
#include "core/json/json.h"

#include "core/util/enum_names.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

enum class Shade { pale, deep, dark };
// The lookup templates find this through the namespace of its argument, so it must stay in the
// namespace of Shade. The argument's value is not used.
constexpr auto enumNames(Shade) {
    return std::to_array<EnumName<Shade>>({{Shade::pale, "pale"}, {Shade::deep, "deep"}, {Shade::dark, "dark"}});
}

TEST(EnumNamesTest, NamesRoundTripAndUnknownNamesReadAsTheFallback) {
    // With pale as the fallback, a failed lookup would still look right for pale itself; deep and
    // dark are the values that prove the lookup works.
    for (Shade s : allValues<Shade>()) EXPECT_EQ(fromName(toName(s), Shade::pale), s);
    EXPECT_EQ(fromName(u"Deep", Shade::dark), Shade::dark);  // exact, case-sensitive
    EXPECT_EQ(fromName(u"", Shade::deep), Shade::deep);
    EXPECT_EQ(tryFromName<Shade>(u"dark"), Shade::dark);
    EXPECT_EQ(tryFromName<Shade>(u"darker"), std::nullopt);
}

TEST(JsonTest, KeepsOrderAndTellsIntegersFromReals) {
    // "z" stands before "a" so that sorted keys would change the dump, and 1 and 1.0 must remain
    // distinct in the text as well as in isInteger.
    const Json doc = parseJson(R"({"z": 1, "a": 1.0, "m": [true]})", QStringLiteral("doc.json"));
    EXPECT_EQ(dumpJson(doc), QByteArray("{\n \"z\": 1,\n \"a\": 1.0,\n \"m\": [\n  true\n ]\n}"));
    EXPECT_TRUE(isInteger(doc["z"]));
    EXPECT_FALSE(isInteger(doc["a"]));
}

TEST(JsonTest, ErrorsNameTheDocumentAndMember) {
    try {
        parseJson("{\"a\": ", QStringLiteral("assets/x.json"));
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("assets/x.json: not valid JSON")));
    }
    // 2.0 is a real although its value is whole, and a null member is reported as missing, just
    // like "x", which is not there at all.
    const Json doc = parseJson(R"({"v": 2.0, "s": 3, "n": null})", QStringLiteral("d"));
    struct Case {
        std::function<void()> read;
        QString message;
    };
    const std::vector<Case> cases = {
        {[&] { requireInteger(doc, "v", QStringLiteral("d")); },
         QStringLiteral("d: member \"v\" must be an integer, not real")},
        {[&] { requireString(doc, "s", QStringLiteral("d")); },
         QStringLiteral("d: member \"s\" must be a string, not integer")},
        {[&] { requireMember(doc, "n", QStringLiteral("d")); }, QStringLiteral("d: required member \"n\" is missing")},
        {[&] { requireObject(doc, "x", QStringLiteral("d")); }, QStringLiteral("d: required member \"x\" is missing")},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no failure for " << c.message.toStdString();
        } catch (const TypeError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    EXPECT_EQ(requireNumber(doc, "v", QStringLiteral("d")), 2.0);
    EXPECT_THROW(parseJson("\"\xff\"", QStringLiteral("d")), FormatError);  // invalid UTF-8
}

}  // namespace
}  // namespace norvex
