#pragma once

// How often each tajweed rule occurs and where, read from the content database's letters table
// (`tajweed_letter`) for the rule page: the counts of every rule, the verses of one rule with
// the letters it colours, and the colour the pages give a rule now.

#include "core/db/content/content_queries.h"
#include "core/quran/tajweed_rule.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QColor>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QWidget;

namespace norvex {

// One letter a rule colours: the word of the verse and the letter (cluster) within it.
struct TajweedLetterMark {
    qint64 word = 0;
    qint64 letter = 0;
    bool marksOnly = false;  // the rule falls on a mark alone, such as a small meem
    bool operator==(const TajweedLetterMark&) const = default;
};

// One verse in which a rule occurs (Hafs numbering), with its pages in the three Hafs editions.
struct TajweedPlace {
    qint64 surah = 0;
    qint64 ayah = 0;
    QString text;  // display text
    QList<TajweedLetterMark> letters;
    qint64 p1441 = 0;
    qint64 p1405 = 0;
    qint64 psh = 0;
    bool operator==(const TajweedPlace&) const = default;
};

// Rule data key -> letters coloured by it and distinct verses.
using TajweedRuleCounts = QMap<QString, content::TajweedRuleCount>;

// The letters text of a place: items "word:letter:part" between single spaces; an item without
// exactly three parts is skipped, the part "marks" means mark-only. A word or letter that is not
// a decimal integer of 64 bits fails with a FormatError.
QList<TajweedLetterMark> parseTajweedLetters(const QString& text);

// The place of a row of the places query (its letters parsed).
TajweedPlace tajweedPlaceOf(const content::TajweedPlace& row);

inline const FutureProvider<TajweedRuleCounts> tajweedRuleCountsProvider{
    "tajweedRuleCountsProvider",
    [](Ref& ref) { return content::tajweedRuleCounts(ref.watch(contentDatabaseProvider)); }};

// The places of a rule by its data key ("madd_6"), in mushaf order; a malformed letters text
// fails the whole list.
QFuture<QList<TajweedPlace>> tajweedPlacesOf(const ContentDatabase& db, const QString& ruleKey);

inline const Family<QFuture<QList<TajweedPlace>>, QString> tajweedPlacesProvider{
    "tajweedPlacesProvider",
    [](Ref& ref, const QString& ruleKey) { return tajweedPlacesOf(ref.watch(contentDatabaseProvider), ruleKey); }};

// The colour the pages draw the rule in now, at `widget`: its hue (the user's choice in
// `AppSettings::tajweedHues`, else its default) in the light family in the light and white
// modes and the dark family in night and black; none when the rule is not coloured.
std::optional<QColor> tajweedRuleColor(const QWidget* widget, ProviderContainer& container, TajweedRule rule);

}  // namespace norvex
