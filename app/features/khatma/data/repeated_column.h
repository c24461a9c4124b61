#pragma once

// The values of a text column that repeat across the rows of one read, each made once from its
// stored bytes. 20,000 credits name a few dozen plans, a few hundred days and each session once
// for every plan it counts for: making a string (and parsing a day or a verse set) for every row
// was most of what reading them cost.

#include "core/db/sql/column_read.h"
#include "core/db/sql/sqlite_connection.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace norvex {

// Whether the file keeps its text as UTF-8, the form the caches key on. A UTF-16 file is read
// through the converting reader only, so every value stays what that reader makes of it.
bool storesUtf8Text(sql::SqliteConnection& connection);

template <typename T>
class RepeatedColumn {
public:
    // `make` turns the column's text into the value; when it throws, nothing is kept.
    using Make = T (*)(const QString& text);

    RepeatedColumn(bool utf8, const char* label, Make make) : utf8_(utf8), label_(label), make_(make) {}

    // The value of column `index` of the current row: what `make` gives for the text the row
    // mapper would read there (a column that is not text, or NULL, goes through that reader and
    // fails as it does). Valid until the next read.
    const T& read(const sql::SqliteStatement& statement, int index) {
        sqlite3_stmt* handle = statement.handle();
        const char* text = nullptr;
        if (utf8_ && sqlite3_column_type(handle, index) == SQLITE_TEXT)
            text = reinterpret_cast<const char*>(sqlite3_column_text(handle, index));
        if (!text) {
            uncached_ = make_(sql::readColumn<QString>(statement, index, label_));
            return uncached_;
        }
        const std::string_view bytes(text, std::size_t(sqlite3_column_bytes(handle, index)));
        // Rows of one reading come together and share most of their texts: comparing with the
        // last row's text spares hashing it.
        if (last_ && last_->first == bytes) return last_->second;
        auto found = values_.find(bytes);
        if (found == values_.end()) {
            T value = make_(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
            found = values_.emplace(std::string(bytes), std::move(value)).first;
        }
        last_ = &*found;  // elements stay where they are when the map grows
        return found->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    bool utf8_;
    const char* label_;
    Make make_;
    std::unordered_map<std::string, T, Hash, std::equal_to<>> values_;
    const typename decltype(values_)::value_type* last_ = nullptr;
    T uncached_{};
};

}  // namespace norvex
