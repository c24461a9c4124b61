#pragma once

// Today's portion of the primary plan in the pages of the edition being read, for the reader's
// banner and indicator: none while the setting hides the indicator, while the plan status is
// loading or failed, or when the primary plan has no portion to show.

#include "core/providers/provider_container.h"
#include "features/khatma/domain/reader_prompts.h"

#include <QFuture>

#include <optional>

namespace norvex {

QFuture<std::optional<ReaderWird>> readerWirdValueOf(Ref& ref);
inline const FutureProvider<std::optional<ReaderWird>> readerWirdProvider{"readerWirdProvider", &readerWirdValueOf};

}  // namespace norvex
