#pragma once

// The rows the catalogue gives its items: a reciter without a running download, an adhan
// recording, and the speech model; pack rows are in pack_row.h.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "features/prayer/services/adhan_downloads.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

namespace norvex {

class AppLocalizations;

// The status text of an adhan recording in one language.
QString adhanStatusText(const AdhanState& state, bool arabic);

// A reciter with no task record: its surahs on the device and the download of the rest.
QWidget* reciterIdleRow(ProviderContainer& container, const ReciterRow& reciter, int surahsOnDevice,
                        qint64 bytesOnDevice, const AppLocalizations& l10n);

// A muezzin's recording or the extras recording (`withPreview` false).
QWidget* adhanRow(ProviderContainer& container, const Muezzin& muezzin, const QString& title, bool withPreview,
                  const AdhanState& state, const AppLocalizations& l10n);

// The speech model while no download of it runs.
QWidget* speechModelIdleRow(ProviderContainer& container, bool installed, qint64 sizeBytes,
                            const AppLocalizations& l10n);

// Fetches the model manifest and starts its download unless one is under way. A failed fetch
// leaves everything as it was; it is only logged.
void startSpeechModelDownload(ProviderContainer& container);

}  // namespace norvex
