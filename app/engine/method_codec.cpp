/*
 * Turns typed values into bytes and back, and builds method calls and answers out of such values.
 * Writer appends to a growing vector, Reader walks a borrowed buffer with a single position, and
 * both handle nested values by recursion. Encoding has no failure result, while decoding gives
 * nothing as soon as bytes run out or a tag is unknown. The public decoders also require the
 * Reader to stop exactly at the last byte, so encoder and decoder must keep the same order of
 * parts.
 */
#include "engine/method_codec.h"

#include <cstring>

namespace norvex::codec {

namespace {

// These numbers are the wire format: Writer::value and Reader::value share them, and changing one
// breaks the exchange with a peer built with the old number.
enum Tag : std::uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat64 = 6,
    kString = 7,
    kList = 12,
    kMap = 13,
};

// Nesting deeper than this is refused when decoding, so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

class Writer {
public:
    std::vector<std::uint8_t> bytes;

    void byte(std::uint8_t b) { bytes.push_back(b); }
    template <typename T>
    void raw(T v) {
        std::uint8_t buffer[sizeof(T)];
        std::memcpy(buffer, &v, sizeof(T));  // little-endian hosts only (x86-64, ARM64)
        bytes.insert(bytes.end(), buffer, buffer + sizeof(T));
    }
    // Writes a count in the shortest of three forms: 200 is the single byte C8, 300 becomes FE 2C
    // 01. Since 254 and 255 are markers, a count of 254 already needs the two-byte form.
    void size(std::size_t n) {
        if (n < 254) {
            byte(static_cast<std::uint8_t>(n));
        } else if (n <= 0xFFFF) {
            byte(254);
            raw(static_cast<std::uint16_t>(n));
        } else {
            byte(255);
            raw(static_cast<std::uint32_t>(n));
        }
    }
    void text(const std::string& s) {
        size(s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void value(const Value& v) {
        // The tag follows the stored type, not the magnitude, so an int32 of 5 and an int64 of 5
        // differ on the wire and keep their types when decoded.
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    byte(kNull);
                } else if constexpr (std::is_same_v<T, bool>) {
                    byte(x ? kTrue : kFalse);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    byte(kInt32);
                    raw(x);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    byte(kInt64);
                    raw(x);
                } else if constexpr (std::is_same_v<T, double>) {
                    byte(kFloat64);
                    raw(x);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    byte(kString);
                    text(x);
                } else if constexpr (std::is_same_v<T, List>) {
                    byte(kList);
                    size(x.size());
                    for (const Value& item : x) value(item);
                } else {
                    // Map is the one alternative left here. Each key is directly followed by its
                    // item, the order in which Reader::value takes them.
                    byte(kMap);
                    size(x.size());
                    for (const auto& [key, item] : x) {
                        value(key);
                        value(item);
                    }
                }
            },
            v.storage());
    }
};

// Borrows the buffer, which must outlive it. Each read checks the rest before advancing, so pos_
// stays at or below size_ and the subtraction in remaining() cannot wrap.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return pos_ == size_; }
    std::size_t remaining() const { return size_ - pos_; }

    std::optional<std::uint8_t> byte() {
        if (pos_ >= size_) return std::nullopt;
        return data_[pos_++];
    }
    template <typename T>
    std::optional<T> raw() {
        if (remaining() < sizeof(T)) return std::nullopt;
        T v;
        // A payload can start at any offset, so it is copied out rather than read through a
        // possibly misaligned pointer.
        std::memcpy(&v, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    std::optional<std::size_t> size() {
        const auto first = byte();
        if (!first) return std::nullopt;
        if (*first < 254) return *first;
        if (*first == 254) {
            const auto n = raw<std::uint16_t>();
            return n ? std::optional<std::size_t>(*n) : std::nullopt;
        }
        const auto n = raw<std::uint32_t>();
        return n ? std::optional<std::size_t>(*n) : std::nullopt;
    }
    std::optional<std::string> text() {
        const auto n = size();
        if (!n || *n > remaining()) return std::nullopt;
        std::string s(reinterpret_cast<const char*>(data_ + pos_), *n);
        pos_ += *n;
        return s;
    }
    std::optional<Value> value(int depth = 0) {
        // The outermost value has depth 0: a value at depth 64 is still read, one at depth 65
        // makes the whole input fail.
        if (depth > kMaxDepth) return std::nullopt;
        const auto tag = byte();
        if (!tag) return std::nullopt;
        switch (*tag) {
            case kNull:
                return Value();
            case kTrue:
                return Value(true);
            case kFalse:
                return Value(false);
            case kInt32: {
                const auto v = raw<std::int32_t>();
                return v ? std::optional<Value>(Value(*v)) : std::nullopt;
            }
            case kInt64: {
                const auto v = raw<std::int64_t>();
                return v ? std::optional<Value>(Value(*v)) : std::nullopt;
            }
            case kFloat64: {
                const auto v = raw<double>();
                return v ? std::optional<Value>(Value(*v)) : std::nullopt;
            }
            case kString: {
                auto s = text();
                return s ? std::optional<Value>(Value(std::move(*s))) : std::nullopt;
            }
            case kList: {
                const auto n = size();
                // Every item takes at least one byte: a count beyond the rest is malformed.
                if (!n || *n > remaining()) return std::nullopt;
                List list;
                // The check above bounds this reservation by the bytes at hand instead of the
                // count the input claims.
                list.reserve(*n);
                for (std::size_t i = 0; i < *n; ++i) {
                    auto item = value(depth + 1);
                    if (!item) return std::nullopt;
                    list.push_back(std::move(*item));
                }
                return Value(std::move(list));
            }
            case kMap: {
                const auto n = size();
                // An entry takes at least two bytes, one for the key and one for the item: with 5
                // bytes left, a count of 3 exceeds 5 / 2 = 2 and is refused.
                if (!n || *n > remaining() / 2) return std::nullopt;
                Map map;
                map.reserve(*n);
                for (std::size_t i = 0; i < *n; ++i) {
                    auto key = value(depth + 1);
                    if (!key) return std::nullopt;
                    auto item = value(depth + 1);
                    if (!item) return std::nullopt;
                    map.emplace_back(std::move(*key), std::move(*item));
                }
                return Value(std::move(map));
            }
            default:
                return std::nullopt;
        }
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace

// Searches from the front, so the first of several equal keys wins, and keys that are not texts
// are passed over. The result points into this value and lasts only as long as its map is
// unchanged.
const Value* Value::find(const std::string& key) const {
    const Map* map = get<Map>();
    if (!map) return nullptr;
    for (const auto& [k, v] : *map) {
        const std::string* text = k.get<std::string>();
        if (text && *text == key) return &v;
    }
    return nullptr;
}

std::vector<std::uint8_t> encodeValue(const Value& value) {
    Writer w;
    w.value(value);
    // A member of a local is not moved implicitly on return; without std::move the bytes would be
    // copied.
    return std::move(w.bytes);
}

std::optional<Value> decodeValue(const std::uint8_t* data, std::size_t size) {
    Reader r(data, size);
    auto v = r.value();
    if (!v || !r.atEnd()) return std::nullopt;
    return v;
}

std::vector<std::uint8_t> encodeMethodCall(const MethodCall& call) {
    Writer w;
    w.value(Value(call.method));
    w.value(call.arguments);
    return std::move(w.bytes);
}

std::optional<MethodCall> decodeMethodCall(const std::uint8_t* data, std::size_t size) {
    Reader r(data, size);
    auto method = r.value();
    if (!method || !method->get<std::string>()) return std::nullopt;
    auto arguments = r.value();
    // The call is two values back to back with no count around them, so the end can be checked
    // only after the second.
    if (!arguments || !r.atEnd()) return std::nullopt;
    return MethodCall{*method->get<std::string>(), std::move(*arguments)};
}

std::vector<std::uint8_t> encodeSuccess(const Value& result) {
    Writer w;
    w.byte(0);
    w.value(result);
    return std::move(w.bytes);
}

std::vector<std::uint8_t> encodeError(const ErrorAnswer& error) {
    Writer w;
    w.byte(1);
    w.value(Value(error.code));
    w.value(error.message ? Value(*error.message) : Value());
    w.value(error.details);
    return std::move(w.bytes);
}

std::optional<Answer> decodeAnswer(const std::uint8_t* data, std::size_t size) {
    Reader r(data, size);
    const auto kind = r.byte();
    if (!kind) return std::nullopt;
    if (*kind == 0) {
        auto v = r.value();
        if (!v || !r.atEnd()) return std::nullopt;
        return Answer(std::move(*v));
    }
    if (*kind != 1) return std::nullopt;
    auto code = r.value();
    auto message = code ? r.value() : std::nullopt;
    // Each part is read only if the one before it succeeded, so testing details below covers all
    // three.
    auto details = message ? r.value() : std::nullopt;
    if (!details || !r.atEnd() || !code->get<std::string>()) return std::nullopt;
    // encodeError writes an absent message as null. Null is therefore accepted and leaves
    // error.message empty, while a number or list here is malformed.
    if (!message->isNull() && !message->get<std::string>()) return std::nullopt;
    ErrorAnswer error{*code->get<std::string>(), std::nullopt, std::move(*details)};
    if (const auto* text = message->get<std::string>()) error.message = *text;
    return Answer(std::move(error));
}

bool isValidUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte is at i + extra and must lie inside the text: a three-byte
        // lead with only two bytes left fails here, before they are read.
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Indexed by the number of continuation bytes, the smallest code point that needs that
        // length. C0 80 yields 0, below 0x80, and is refused as overlong; a lead byte of F5 passes
        // the mask above but ends beyond 0x10FFFF.
        static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace norvex::codec
