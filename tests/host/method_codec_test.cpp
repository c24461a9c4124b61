/*
 * Checks the binary format of method calls and answers from both sides: values must come back
 * equal after encoding, and damaged bytes must give no value instead of a partial one. Calls and
 * answers are built from the same values, so their tests add only the outer frame. The UTF-8 check
 * for texts is tested on its own.
 */
#include "engine/method_codec.h"

#include <gtest/gtest.h>

namespace norvex::codec {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MethodCodecTest, ValuesSurviveARoundTrip) {
    // The two lengths stand on either side of what two bytes can count, 65535, so each takes a
    // different form of the size.
    const std::string longText(300, 'x');    // size written in three bytes
    const std::string hugeText(70000, 'y');  // size written in five bytes
    const Value values[] = {
        Value(),
        Value(true),
        Value(false),
        Value(std::int32_t{-7}),
        Value(std::int64_t{1} << 40),
        Value(0.5),
        Value(""),
        Value("\xD9\x86\xD9\x88\xD8\xB1"),
        Value(longText),
        Value(hugeText),
        Value(List{Value(1), Value("a"), Value(List{})}),
        Value(Map{{Value("name"), Value("Norvex")}, {Value(std::int32_t{2}), Value()}, {Value("b"), Value(true)}}),
    };
    for (const Value& value : values) {
        const Bytes bytes = encodeValue(value);
        const auto back = decodeValue(bytes.data(), bytes.size());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, value);
    }
}

TEST(MethodCodecTest, MalformedBytesAreRefused) {
    Bytes deep;
    // Each pair opens a list with one element, and the final 0 is the innermost null. The bytes
    // are well formed; only the depth of 1000 is the reason to refuse them.
    for (int i = 0; i < 1000; ++i) deep.insert(deep.end(), {12, 1});
    deep.push_back(0);
    const Bytes cases[] = {
        {},                  // nothing
        {3, 1, 2},           // truncated integer
        {7, 5, 'a', 'b'},    // text shorter than its size
        {7, 255, 1, 0, 0},   // truncated size
        {12, 200},           // list longer than the bytes left
        {13, 2, 7, 1, 'a'},  // map entry without a value
        {99},                // unknown type
        {0, 0},              // trailing bytes
        deep,                // nested too deeply
    };
    for (const Bytes& bytes : cases) EXPECT_FALSE(decodeValue(bytes.data(), bytes.size()).has_value());
}

TEST(MethodCodecTest, CallsAndAnswers) {
    const MethodCall call{"create", Value(Map{{Value("name"), Value("Norvex")}})};
    const Bytes bytes = encodeMethodCall(call);
    EXPECT_EQ(decodeMethodCall(bytes.data(), bytes.size()), call);
    // A call begins with its method name as text; here a number stands in that place.
    const Bytes noMethod = encodeValue(Value(std::int32_t{1}));
    EXPECT_FALSE(decodeMethodCall(noMethod.data(), noMethod.size()).has_value());

    const Bytes success = encodeSuccess(Value(true));
    // The first byte marks success and the second is the encoded true.
    EXPECT_EQ(success, (Bytes{0, 1}));
    EXPECT_EQ(decodeAnswer(success.data(), success.size()), std::optional<Answer>(Value(true)));

    const ErrorAnswer error{"bad-args", std::string("a name is needed"), Value()};
    const Bytes failure = encodeError(error);
    EXPECT_EQ(decodeAnswer(failure.data(), failure.size()), std::optional<Answer>(error));
    // An error may lack its message yet carry details, and the absent message must come back
    // absent.
    const ErrorAnswer bare{"failed", std::nullopt, Value(std::int32_t{3})};
    const Bytes bareBytes = encodeError(bare);
    EXPECT_EQ(decodeAnswer(bareBytes.data(), bareBytes.size()), std::optional<Answer>(bare));

    // In order: nothing, an unknown first byte, success without a value, an error whose code is
    // null and not text, and a byte left over after the value.
    const Bytes notAnswers[] = {{}, {2, 0}, {0}, {1, 0, 0, 0}, {0, 1, 1}};
    for (const Bytes& b : notAnswers) EXPECT_FALSE(decodeAnswer(b.data(), b.size()).has_value());
}

TEST(MethodCodecTest, Utf8Validity) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The refused rows lie at the edges of the encoding: ED A0 80 would be U+D800, the first
    // surrogate, and F4 90 80 80 would be U+110000, one past the last code point.
    const Case cases[] = {
        {"", true},
        {"Norvex", true},
        {"\xD9\x86\xD9\x88\xD8\xB1\xD9\x81\xD9\x83\xD8\xB3", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xFF", false},
        {"\xC3\x28", false},          // bad continuation
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong "/"
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xE2\x82", false},          // truncated
    };
    for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace norvex::codec
