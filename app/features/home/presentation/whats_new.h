#pragma once

// The one-time notice of what the latest builds brought, shown from the home screen after an
// update and on demand from the settings. Its tag is stored before the sheet shows, so a notice
// closed in any way is not shown again.

#include "core/providers/provider_container.h"
#include "l10n/bilingual_text.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace norvex {

class PreferenceStore;

inline const QString kWhatsNewSeenKey = QStringLiteral("app.whatsNewSeen");
inline const QString kWhatsNewTag = QStringLiteral("build-42b");

struct WhatsNewItem {
    BilingualText title;
    BilingualText body;
    const char* icon;
};

struct WhatsNewBuild {
    int build;
    QList<WhatsNewItem> items;
};

// The notice's content, newest build first.
const QList<WhatsNewBuild>& whatsNewBuilds();

// True when the first-run steps are done and the stored tag is not this build's.
bool whatsNewDue(const PreferenceStore& prefs);
void markWhatsNewSeen(PreferenceStore& prefs);

// When the notice is due: stores the tag at once and opens the sheet after the current frame if
// `context` is still shown; `closed` runs (with `context` alive) when the sheet closes. Nothing
// otherwise.
void maybeShowWhatsNew(QWidget* context, ProviderContainer& container, std::function<void()> closed = {});

// Opens the sheet over `context`'s window; completes when it closes.
QFuture<void> showWhatsNew(QWidget* context);

// Whether the sheet is scheduled or open in this process (the home screen asks nothing else of
// the user meanwhile).
bool whatsNewShowing();

}  // namespace norvex
