#pragma once

// Where bookmarks stand, as the bookmark screens write it: the place line ("Last at: " + surah
// + " " + verse + " · page " + page, digits in the interface's), with the surah names and the
// verses' pages in the current edition read once and followed by the views that show them.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"

#include <QHash>
#include <QObject>

#include <optional>

namespace norvex {

class AppLocalizations;

QString fasilPlaceLine(const AppLocalizations& l10n, const QString& surahName, qint64 ayah, qint64 page);

// The surah list and the pages of verses in the current edition: each page is asked for once and
// changed() follows every arrival. Until a page is known the stored one stands in.
class FasilPlaces : public QObject {
    Q_OBJECT
public:
    FasilPlaces(ProviderContainer& container, QObject* parent);

    const std::optional<QList<SurahRow>>& surahs() const { return surahs_; }
    // The surah's name in the interface language; empty while the list is not known.
    QString surahName(const AppLocalizations& l10n, qint64 surah) const;
    qint64 pageOf(const VerseKey& verse, qint64 stored);
    QString line(const AppLocalizations& l10n, const VerseKey& verse, qint64 storedPage);

Q_SIGNALS:
    void changed();

private:
    ProviderContainer& container_;
    std::optional<QList<SurahRow>> surahs_;
    QHash<VerseKey, std::optional<qint64>> pages_;  // none: asked, not yet known
};

}  // namespace norvex
