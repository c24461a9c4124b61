#pragma once

// The reflection note sheet of one verse, opened by the reader's verse services for the first
// selected verse and by the journal's "Add a note": a title, the verse's label, a field for the
// note, Save, and the notes already written on that verse. The sheet keeps its text only while
// it is open. The future completes when the sheet has closed.

#include "core/providers/provider_container.h"

#include <QFuture>
#include <QWidget>

namespace norvex {

QFuture<void> showReflectionSheet(QWidget* context, ProviderContainer& container, qint64 surah, qint64 ayah);

}  // namespace norvex
