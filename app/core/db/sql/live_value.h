#pragma once

// The notifier behind memorisation's live providers: it holds the latest value of a watched
// query (none until the first result arrives) and emits changed() with every new one.

#include "core/async/change_notifier.h"
#include "core/db/sql/table_updates.h"

#include <memory>
#include <optional>

namespace norvex {

using LiveNotifier = ChangeNotifier;

template <typename T>
class LiveValue : public LiveNotifier {
public:
    const std::optional<T>& value() const { return value_; }
    // The value, or an empty one while none has arrived.
    const T& valueOr(const T& empty) const { return value_ ? *value_ : empty; }

    void set(T value) {
        value_ = std::move(value);
        Q_EMIT changed();
    }
    void hold(std::unique_ptr<sql::QueryWatch> watch) { watch_ = std::move(watch); }

private:
    std::optional<T> value_;
    std::unique_ptr<sql::QueryWatch> watch_;
};

}  // namespace norvex
