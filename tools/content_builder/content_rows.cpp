/*
 * Derives the surah, verse and translation rows from the parsed input, leaving the input itself
 * unchanged. Surah and verse rows both depend on the order of the input's verse list, and they end
 * in a FormatError when a needed division or name is missing instead of returning a partial list.
 * Translation rows take their source ids and order from inputEditions, the same function the
 * source rows use, so both sets agree for the same input.
 */
#include "content_builder/content_rows.h"

#include "content_builder/content_sources.h"
#include "content_builder/verse_text.h"
#include "core/errors/errors.h"

namespace norvex::content_builder {

QList<SurahRow> surahRows(const ContentInput& input) {
    const InputTranslation* english = nullptr;
    for (const InputTranslation& t : input.translations)
        if (t.code == QLatin1String("en")) english = &t;

    QList<SurahRow> rows;
    // Index of the current surah's first verse, advanced by totalVerses. It relies on verses lying
    // in surah order with matching counts: if surah 1 has 7 verses, surah 2 starts at index 7. A
    // wrong count would shift the page of each later surah.
    qsizetype firstVerse = 0;
    for (qsizetype i = 0; i < input.surahs.size(); ++i) {
        const InputSurah& s = input.surahs[i];
        if (s.type != QLatin1String("meccan") && s.type != QLatin1String("medinan"))
            throw FormatError(
                QStringLiteral("surah %1: revelation \"%2\" is neither meccan nor medinan").arg(s.id).arg(s.type));
        // The meaning of the name: the surah's own English field, else the English translation's.
        QString meaning = s.meaningEn.value_or(QString());
        // value() gives an empty string when the list is shorter than the surah index, so a
        // missing name reaches the error below.
        if (meaning.isEmpty() && english) meaning = english->surahNames.value(i);
        if (meaning.isEmpty())
            throw FormatError(QStringLiteral("surah %1 has no English meaning of its name").arg(s.id));
        if (firstVerse >= input.verses.size() || !input.verses[firstVerse].meta)
            throw FormatError(QStringLiteral("surah %1 has no first verse with a page").arg(s.id));
        rows.append(SurahRow{s.id, s.nameAr, s.transliteration, meaning, s.type, s.revelationOrder, s.totalVerses,
                             input.verses[firstVerse].meta->page, kNoPage, kQuranTextSourceId, kNoPage});
        firstVerse += s.totalVerses;
    }
    return rows;
}

QList<AyahRow> ayahRows(const ContentInput& input) {
    // The text of verse 1:1 is the pattern basmalaPrefixOf gets for each verse, so it has to be
    // found before the rows are built.
    QString basmala;
    for (const InputVerse& v : input.verses)
        if (v.surah == 1 && v.number == 1) basmala = v.text;

    QList<AyahRow> rows;
    rows.reserve(input.verses.size());
    for (const InputVerse& v : input.verses) {
        if (!v.meta) throw FormatError(QStringLiteral("verse %1:%2 has no divisions").arg(v.surah).arg(v.number));
        const qint64 prefix = basmalaPrefixOf(v.surah, v.number, v.text, basmala);
        AyahRow row;
        row.id = v.id;
        row.surah = v.surah;
        row.number = v.number;
        row.verseText = v.text;
        row.displayText = composeDisplayText(v.text, v.number);
        row.basmalaPrefix = prefix;
        row.textSearch = composeSearchText(v.text);
        // Derived from the prefix in the verse text, because the search text is a different string
        // and needs its own value.
        row.searchBasmalaPrefix = searchBasmalaPrefixOf(v.text, prefix);
        row.juz = v.meta->juz;
        row.hizbQuarter = v.meta->hizbQuarter;
        row.manzil = v.meta->manzil;
        row.page = v.meta->page;
        row.page1405 = kNoPage;
        if (v.meta->sajda) row.sajda = QString::fromLatin1(kSajdaValue);
        row.textSourceId = kQuranTextSourceId;
        row.displaySourceId = kQuranTextSourceId;
        row.pageSourceId = kQuranMetaSourceId;
        row.pageShamarly = kNoPage;
        row.pageShamarlyEnd = kNoPage;
        rows.append(row);
    }
    return rows;
}

TranslationRows translationRows(const ContentInput& input) {
    TranslationRows rows;
    for (const InputEdition& e : inputEditions(input)) {
        const QString language = QString::fromUtf8(e.info.languageEn);
        rows.editions.append(CommentaryEditionRow{
            e.sourceId, QStringLiteral("translation"), e.translation->code, QString::fromLatin1(e.info.direction),
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.info.translatorAr), QString::fromUtf8(e.info.languageAr)),
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.info.translatorEn), language), e.sortOrder});
        for (const InputTranslatedVerse& v : e.translation->verses) {
            // A text of nothing but white space counts as empty, while a kept text is stored
            // untrimmed. The edition row is already appended, so an edition stays listed even if
            // verses are skipped.
            if (v.text.trimmed().isEmpty()) {
                ++rows.emptyTexts;
                continue;
            }
            rows.texts.append(CommentaryRow{e.sourceId, v.surah, v.ayah, v.text, std::nullopt});
        }
    }
    return rows;
}

}  // namespace norvex::content_builder
