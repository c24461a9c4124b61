/*
 * Turns a calendar day into a verse by hashing the day's number, and packs 30 such days into a map
 * of texts for the widgets. pushVerseOfDay settles the language, waits for the surah list and
 * hands both to verseOfDayData, which runs chooseVerse once per day in a chain of futures. The
 * links of that chain share one map held by a shared pointer, since they run after the call that
 * built them has returned. The push to the widgets comes after the whole map is filled, and the
 * marker is stored last.
 */
#include "features/home_widgets/services/verse_of_day.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "features/home_widgets/services/home_widget_sync.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/bilingual_text.h"

#include <QUrlQuery>

#include <memory>

namespace norvex {

namespace {

constexpr qint64 kVerseCount = 6236;
// Day 0 of the hash input. Moving it would shift the input of every date and so change the verse
// shown on each of them.
const Day kEpoch{1970, 1, 1};

inline constexpr BilingualText title{.ar = u"آية اليوم", .en = u"Verse of the Day"};
// The parts are joined with nothing added between them, so the spaces belong to the strings.
// English has no word before the surah's name, hence the empty text.
inline constexpr BilingualText referenceStart{.ar = u"سورة ", .en = u""};
inline constexpr BilingualText referenceVerse{.ar = u" | آية ", .en = u" | verse "};

// One step of the published SplitMix64 generator for the state `seed`.
quint64 splitMix64(quint64 seed) {
    // The sum and the products overflow on purpose: unsigned arithmetic wraps modulo 2^64, so each
    // device gets the same bits. Any change to a constant or a shift would pick other verses.
    quint64 z = seed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

struct Chosen {
    Day day;
    AyahRow verse;
};

// Tries the attempts of one day in turn until a short enough verse (or the last attempt).
QFuture<AyahRow> chooseVerse(const VerseReader& reader, const Day& day, int attempt, QObject* context) {
    return (reader(verseOfDayCandidate(day, attempt)) |
            thenOn(context,
                   [reader, day, attempt, context](const AyahRow& verse) {
                       // The last attempt is taken whatever its length, which ends the recursion.
                       // Before that, a text of 260 QString units passes and one of 261 moves on
                       // to the next candidate; the basmala does not count towards the length.
                       if (attempt >= kVerseOfDayLastAttempt ||
                           verseTextWithoutBasmala(verse).size() <= kVerseOfDayMaxLength)
                           return readyFuture(verse);
                       return chooseVerse(reader, day, attempt + 1, context);
                   }))
        .unwrap();
}

}  // namespace

// The same day and attempt give the same id, with no state kept between calls. For 2 January 1970
// and attempt 2, the day number is 1 and the seed is 1 * 31 + 2 = 33.
int verseOfDayCandidate(const Day& day, int attempt) {
    const quint64 n = quint64(day.difference(kEpoch));
    const quint64 z = splitMix64(n * 31 + quint64(attempt)) >> 1;
    // The remainder lies in 0 to 6235, and adding 1 moves it to the ids 1 to 6236. The narrowing
    // to int comes after the modulo, so it loses nothing.
    return int(z % kVerseCount) + 1;
}

QString verseReference(const AppLocalizations& l10n, const QString& surahName, qint64 number) {
    return l10n.pick(referenceStart) + surahName + l10n.pick(referenceVerse) + l10n.numbers()(number);
}

QString verseTextWithoutBasmala(const AyahRow& verse) {
    // basmalaPrefix is the number of leading QString units to drop: with 5, the text starts at
    // index 5. Zero or less leaves the text whole.
    return verse.basmalaPrefix >= 1 ? verse.verseText.mid(verse.basmalaPrefix) : verse.verseText;
}

QUrl verseOfDayLink(qint64 surah, qint64 number, bool listen) {
    QUrl link;
    link.setScheme(QStringLiteral("norvex"));
    link.setHost(QStringLiteral("verse"));
    QString query = QStringLiteral("s=%1&a=%2").arg(surah).arg(number);
    if (listen) query += QStringLiteral("&listen=1");
    // The query is put together as one string because the last key has no value and no equals
    // sign. The optional listen part goes in before it, so the marker key stays at the end.
    link.setQuery(query + QStringLiteral("&homeWidget"));
    return link;
}

QFuture<VerseOfDaySeries> verseOfDayData(VerseReader reader, const Day& today, const AppLocalizations& l10n,
                                         const QList<SurahRow>& surahs, QObject* context) {
    // The continuations hold this pointer, so the map lives until the last of them is done, long
    // after this function has returned.
    auto series = std::make_shared<VerseOfDaySeries>();
    const bool arabic = l10n.isArabicLocale();
    const NumberFormatter numbers(arabic);
    // A copying capture of the reference l10n would copy the table itself; capturing a pointer
    // copies only the address. This relies on the table outliving the chain.
    const AppLocalizations* texts = &l10n;  // one of the program's static tables
    series->insert(QStringLiteral("lang"), arabic ? QStringLiteral("ar") : QStringLiteral("en"));
    series->insert(QStringLiteral("vod_title"), l10n.pick(title));
    QStringList keys;

    // One day after the other, so the reads never pile up on the database's worker.
    QFuture<void> chain = readyFuture();
    // The loop only builds the chain and collects the keys. i = 0 is today and i = 29 the last
    // day.
    for (int i = 0; i < kVerseOfDayDays; ++i) {
        const Day day = today.add(i);
        const QString k = day.key();
        keys << k;
        // The inner future ends once the day's verse is chosen and its entries are inserted.
        // Unwrapping it makes the next day wait for that, not merely for the start of the read, so
        // one link at a time writes to the map.
        chain = (chain | thenOn(context, [=] {
                     return chooseVerse(reader, day, 0, context) | thenOn(context, [=](const AyahRow& verse) {
                                // Surah numbers start at 1 and list positions at 0, so surah 2 is
                                // surahs[1]; the list has to be in surah order. A number outside
                                // the list gives an empty name, while the text, number and links
                                // are still written.
                                const SurahRow* surah = verse.surah >= 1 && verse.surah <= surahs.size()
                                                            ? &surahs[verse.surah - 1]
                                                            : nullptr;
                                const QString name = surah ? (arabic ? surah->nameAr : surah->nameEn) : QString();
                                const QString englishName = surah ? surah->nameEn : QString();
                                series->insert("vod_text_" + k, verseTextWithoutBasmala(verse));
                                series->insert("vod_ref_" + k, verseReference(*texts, name, verse.number));
                                series->insert("vod_uri_" + k,
                                               verseOfDayLink(verse.surah, verse.number).toString(QUrl::FullyEncoded));
                                series->insert(
                                    "vod_listen_" + k,
                                    verseOfDayLink(verse.surah, verse.number, true).toString(QUrl::FullyEncoded));
                                series->insert("vod_surah_" + k, name);
                                series->insert("vod_num_" + k, numbers(verse.number));
                            });
                 })).unwrap();
    }
    return chain | thenOn(context, [series, keys] {
               // The day keys are joined in calendar order, today first. Each is also the ending
               // of that day's entries, so a reader of the map can go from this list to the texts.
               series->insert(QStringLiteral("vod_days"), keys.join(u','));
               return *series;
           });
}

// The steps run after this function returns, so the container and the repository read from it must
// outlive the returned future.
QFuture<void> pushVerseOfDay(ProviderContainer& container, const Day& today, QObject* context) {
    const AppLocalizations& l10n = lookupAppLocalizations(
        resolveLanguageSetting(container.read(settingsProvider).state().language, systemPreferredLocales()));
    const MushafRepository& repository = container.read(mushafRepositoryProvider);
    const VerseReader reader = [&repository](qint64 id) { return repository.ayahById(id); };
    // Built before the waiting starts, from the same language and day as the series. A language
    // change during the reads therefore cannot make the marker claim a series that was not built.
    const QString marker = (l10n.isArabicLocale() ? QStringLiteral("ar") : QStringLiteral("en")) + u'|' + today.key();
    ProviderContainer* c = &container;
    return (((whenReady(container.read(surahsProvider), context) |
              thenOn(context,
                     [reader, today, &l10n, context](const QList<SurahRow>& surahs) {
                         return verseOfDayData(reader, today, l10n, surahs, context);
                     }))
                 .unwrap() |
             thenOn(context,
                    [c](const VerseOfDaySeries& series) {
                        return c->read(homeWidgetSyncProvider)->updateVerseOfDay(series);
                    }))
                .unwrap() |
            thenOn(context,
                   [c, marker] {
                       // The store is the one shared service written through; its override is never const.
                       return const_cast<PreferenceStore&>(c->read(sharedPreferencesProvider))
                           .setString(kVerseOfDayWrittenKey, marker);
                   }))
        .unwrap();
}

}  // namespace norvex
