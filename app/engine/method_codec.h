#pragma once

// The engine's standard method codec, without any toolkit: typed values (null, booleans, 32- and
// 64-bit integers, reals, UTF-8 texts, lists and maps), method calls (method name and arguments)
// and answers (success with a value, or an error with code, message and details). An empty answer
// means "not implemented". Used by the engine and by hosts that have no toolkit.
//
// Wire form of a value: one type byte, then the payload, little-endian. Sizes of texts, lists
// and maps are written as one byte below 254, 254 and two bytes, or 255 and four bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace norvex::codec {

class Value;
using List = std::vector<Value>;
using Map = std::vector<std::pair<Value, Value>>;  // keeps the order of its entries

class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, List, Map>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : storage_(v) {}
    Value(std::int32_t v) : storage_(v) {}
    Value(std::int64_t v) : storage_(v) {}
    Value(double v) : storage_(v) {}
    Value(std::string v) : storage_(std::move(v)) {}
    Value(const char* v) : storage_(std::string(v)) {}
    Value(List v) : storage_(std::move(v)) {}
    Value(Map v) : storage_(std::move(v)) {}

    const Storage& storage() const { return storage_; }
    bool isNull() const { return std::holds_alternative<std::monostate>(storage_); }
    template <typename T>
    const T* get() const {
        return std::get_if<T>(&storage_);
    }
    // The value under a text key of a map; null when this is no map or the key is missing.
    const Value* find(const std::string& key) const;

    bool operator==(const Value&) const = default;

private:
    Storage storage_;
};

struct MethodCall {
    std::string method;
    Value arguments;
    bool operator==(const MethodCall&) const = default;
};

struct ErrorAnswer {
    std::string code;
    std::optional<std::string> message;
    Value details;
    bool operator==(const ErrorAnswer&) const = default;
};

// A decoded answer: a value on success, or an error.
using Answer = std::variant<Value, ErrorAnswer>;

std::vector<std::uint8_t> encodeValue(const Value& value);
// Nothing when the bytes are not exactly one well-formed value.
std::optional<Value> decodeValue(const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> encodeMethodCall(const MethodCall& call);
std::optional<MethodCall> decodeMethodCall(const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> encodeSuccess(const Value& result);
std::vector<std::uint8_t> encodeError(const ErrorAnswer& error);
// Nothing for an empty ("not implemented") or malformed answer.
std::optional<Answer> decodeAnswer(const std::uint8_t* data, std::size_t size);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(const std::string& text);

}  // namespace norvex::codec
