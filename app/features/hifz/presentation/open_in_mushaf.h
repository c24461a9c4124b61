#pragma once

// Opening a memorisation unit on the reader: a recitation test of the range, or memorising it
// with hidden words. The reader's location is built only from the verse rows' numbers and the
// kind's own name, through Location (which percent-encodes), so no stored text reaches a route.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/hifz/domain/hifz_unit.h"

#include <QFuture>
#include <QString>
#include <QWidget>

namespace norvex {

// "/mushaf?page=P&hifz=K&from=S:A&to=S:A&entry=memorization", P the first verse's page in
// `edition`.
QString recitationTestLocation(const AyahRow& first, const AyahRow& last, HifzUnitKind kind, MushafEdition edition);
// "/mushaf?page=P&memorize=1&from=S:A&to=S:A&entry=memorization".
QString memorizeLocation(const AyahRow& first, const AyahRow& last, MushafEdition edition);

// Reads the verses from one key to the other and pushes the recitation test of them, in the
// current edition. Nothing happens when no verse matches (or a key is none), or when `context`
// is no longer shown once they arrive; the future tells whether the reader was pushed.
QFuture<bool> openMemorizeInMushaf(QWidget* context, ProviderContainer& container, const QString& fromRef,
                                   HifzUnitKind kind, const QString& toRef);
// The same for memorising the range with hidden words.
QFuture<bool> openMemorizingInMushaf(QWidget* context, ProviderContainer& container, const QString& fromRef,
                                     const QString& toRef);

}  // namespace norvex
