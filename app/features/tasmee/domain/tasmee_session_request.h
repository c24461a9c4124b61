#pragma once

// What one recitation check is asked to do: the range, its expected words in order, how the
// user recites it and what a wrong word does. The setup sheet and the memorising voice make
// them; the session route carries one as its navigation value (a Qt metatype, so the router can
// tell it from any other value).

#include "core/util/enum_names.h"
#include "features/tasmee/domain/expected_words.h"
#include "features/tasmee/domain/recitation_range.h"
#include "features/tasmee/domain/tasmee_engine.h"

#include <QList>
#include <QMetaType>

namespace norvex {

enum class TasmeeMode { continuous, verseByVerse };
constexpr auto enumNames(TasmeeMode) {
    return std::to_array<EnumName<TasmeeMode>>(
        {{TasmeeMode::continuous, "continuous"}, {TasmeeMode::verseByVerse, "verseByVerse"}});
}

struct TasmeeSessionRequest {
    RecitationRange range = VerseRange{};
    QList<ExpectedWord> words;
    TasmeeMode mode = TasmeeMode::continuous;
    ErrorBehavior onError = ErrorBehavior::continueReading;
    bool operator==(const TasmeeSessionRequest&) const = default;
};

}  // namespace norvex

Q_DECLARE_METATYPE(norvex::TasmeeSessionRequest)
