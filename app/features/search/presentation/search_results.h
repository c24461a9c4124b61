#pragma once

// The entries of the words and root results, top to bottom: the place card (words mode), the
// root line (root mode), the summary, the first 300 verse cards and the note on the rest.

#include "core/db/content/content_tables.h"
#include "core/quran/verse_key.h"
#include "features/search/domain/query_forms.h"
#include "features/search/presentation/result_list.h"
#include "features/search/presentation/search_rules.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class AppLocalizations;
class LiveLine;

struct PlaceEntry {
    VersePlace place;
    QString name;  // the surah's name in the interface language
    qint64 ayahCount = 0;
};

struct ResultInputs {
    std::optional<PlaceEntry> place;
    std::optional<std::optional<QString>> root;  // set once the root lookup has a value
    QList<SearchHit> hits;
    // Null while they load.
    std::shared_ptr<const QHash<VerseKey, AyahRow>> verses;
    std::shared_ptr<const QList<SurahRow>> surahs;
};

using OpenVerse = std::function<void(qint64 surah, qint64 ayah)>;

// The summary line's text for the inputs.
QString summaryText(const AppLocalizations& l10n, const ResultInputs& inputs, SearchMode mode);

// The entries. `summary` and `more` are the screen's own live lines: they are given their texts
// here and handed out as kept entries.
QList<ResultList::Entry> resultEntries(const AppLocalizations& l10n, const ResultInputs& inputs, SearchMode mode,
                                       LiveLine* summary, LiveLine* more, const OpenVerse& open);

}  // namespace norvex
