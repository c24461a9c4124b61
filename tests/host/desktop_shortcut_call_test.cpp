/*
 * Covers the way from an encoded "create" message to the answer bytes, with a callback in place of
 * the code that makes the shortcut. Three outcomes are kept apart: an error for arguments without
 * a usable name, an empty answer for a message that is not this call, and a success answer
 * carrying true or false. The rule for acceptable names is tested by itself first, as it decides
 * whether the callback runs at all.
 */
#include "common/desktop_shortcut_call.h"
#include "common/shortcut_name.h"
#include "engine/method_codec.h"

#include <gtest/gtest.h>

namespace norvex::host {
namespace {

using codec::Value;
using Bytes = std::vector<std::uint8_t>;

// Builds the argument map of the call. It takes a Value, not a string, so that tests can put a
// number or broken text under the key.
Value nameArgs(Value name) {
    return Value(codec::Map{{Value("name"), std::move(name)}});
}

Bytes call(const std::string& method, const Value& arguments) {
    return codec::encodeMethodCall({method, arguments});
}

// Device names are refused in either case, with an extension or with a trailing space, but only as
// the whole base name: "con-tools" and "COM10" pass while "CON", "Con.txt" and "COM1" do not. Two
// dots are refused even inside a name, as in "a..b".
TEST(ShortcutNameTest, OnlyPlainFileNamesAreSafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    const Case cases[] = {
        {"Norvex", true},       {"\xD9\x86\xD9\x88\xD8\xB1\xD9\x81\xD9\x83\xD8\xB3", true},
        {"Norvex 2", true},     {"con-tools", true},
        {"COM10", true},        {"", false},
        {"..", false},          {"a..b", false},
        {"../Norvex", false},   {"..\\Norvex", false},
        {"sub/Norvex", false},  {"sub\\Norvex", false},
        {"C:Norvex", false},    {"a|b?", false},
        {"a<b>", false},        {"\"quoted\"", false},
        {"star*", false},       {"tab\there", false},
        {"line\nbreak", false}, {"del\x7F", false},
        {"c1\xC2\x85", false},  // U+0085
        {"CON", false},         {"con", false},
        {"Con.txt", false},     {"NUL ", false},
        {"aux", false},         {"PRN", false},
        {"COM1", false},        {"lpt9", false},
        {"COM\xC2\xB9", false}, {"CONOUT$", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSafeShortcutName(c.name), c.safe) << c.name;
}

TEST(DesktopShortcutCallTest, ArgumentsWithoutANameAreBadArgs) {
    // One expected answer for all the cases: the sender is not told which way the name was
    // missing.
    const Bytes badArgs = codec::encodeError({"bad-args", std::string("a name is needed"), Value()});
    const Value cases[] = {
        nameArgs(Value("")),
        Value("Norvex"),                   // a bare text
        nameArgs(Value(std::int32_t{5})),  // a number
        Value(),
        Value(codec::Map{}),
        Value(codec::Map{{Value("title"), Value("Norvex")}}),
        nameArgs(Value("\xC3\x28")),  // not UTF-8
    };
    int created = 0;
    // The comma expression counts the call and then reports success, so a wrong call would show in
    // both the count and the answer.
    const CreateShortcut create = [&](const std::string&) { return ++created, true; };
    for (const Value& arguments : cases) {
        const Bytes message = call("create", arguments);
        EXPECT_EQ(answerDesktopShortcutCall(message.data(), message.size(), create), badArgs);
    }
    EXPECT_EQ(created, 0);
}

TEST(DesktopShortcutCallTest, OtherMethodsAndUndecodableMessagesAreNotImplemented) {
    const CreateShortcut create = [](const std::string&) { return true; };
    const Bytes remove = call("remove", nameArgs(Value("Norvex")));
    EXPECT_TRUE(answerDesktopShortcutCall(remove.data(), remove.size(), create).empty());
    // Method names are compared with case, so "Create" is another method.
    const Bytes upper = call("Create", nameArgs(Value("Norvex")));
    EXPECT_TRUE(answerDesktopShortcutCall(upper.data(), upper.size(), create).empty());
    // Announces a text of nine bytes and holds one, so no call can be decoded from it.
    const Bytes garbage = {7, 9, 'x'};
    EXPECT_TRUE(answerDesktopShortcutCall(garbage.data(), garbage.size(), create).empty());
}

TEST(DesktopShortcutCallTest, AnswersWhatTheCreatorReports) {
    std::vector<std::string> names;
    bool result = true;
    // Reads result by reference, so the same callback reports success first and failure later.
    const CreateShortcut create = [&](const std::string& name) {
        names.push_back(name);
        return result;
    };
    const Bytes message = call("create", nameArgs(Value("Norvex")));
    EXPECT_EQ(answerDesktopShortcutCall(message.data(), message.size(), create), codec::encodeSuccess(Value(true)));
    result = false;
    // A creator that fails still gives a success answer, with false in it; the error answer is
    // kept for bad arguments.
    EXPECT_EQ(answerDesktopShortcutCall(message.data(), message.size(), create), codec::encodeSuccess(Value(false)));
    EXPECT_EQ(names, (std::vector<std::string>{"Norvex", "Norvex"}));
}

// These names are valid text, so unlike an absent name they answer false and not bad-args. The
// count proves that the check comes before the callback.
TEST(DesktopShortcutCallTest, UnsafeNamesAnswerFalseWithoutCreating) {
    int created = 0;
    const CreateShortcut create = [&](const std::string&) { return ++created, true; };
    for (const char* name : {"../../.config/autostart/x", "a|b?", "CON", "x\ny"}) {
        const Bytes message = call("create", nameArgs(Value(name)));
        EXPECT_EQ(answerDesktopShortcutCall(message.data(), message.size(), create), codec::encodeSuccess(Value(false)))
            << name;
    }
    EXPECT_EQ(created, 0);
}

}  // namespace
}  // namespace norvex::host
