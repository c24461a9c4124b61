/*
 * Builds the text of copied verses by cutting the rows into runs of one surah and writing, for
 * each run, a line of verses and a line with its reference.
 */
#include "features/mushaf/domain/verse_text_format.h"

#include "core/ui/number_formatter.h"

#include <QStringList>

namespace norvex {

namespace {

QString surahLabel(qint64 surah, bool arabic, const std::optional<QList<SurahRow>>& surahs) {
    QString name;
    // With no list, or a number outside it, the name stays empty and the label is just the word
    // for surah.
    if (surahs && surah >= 1 && surah <= surahs->size()) {
        const SurahRow& row = (*surahs)[surah - 1];
        name = arabic ? row.nameAr : row.nameEn;
    }
    return (arabic ? QStringLiteral("سورة ") : QStringLiteral("Surah ")) + name;
}

}  // namespace

QString formatVersesText(const QList<AyahRow>& rows, bool arabic, const std::optional<QList<SurahRow>>& surahs) {
    const NumberFormatter numbers(arabic);
    QString out;
    qsizetype i = 0;
    while (i < rows.size()) {
        // The run is the half-open range from i to end. A surah that comes back later in the rows
        // starts a new run with its own reference.
        qsizetype end = i;
        while (end < rows.size() && rows[end].surah == rows[i].surah) ++end;
        if (i > 0) out += QStringLiteral("\n\n");
        QStringList verses;
        for (qsizetype k = i; k < end; ++k) {
            const AyahRow& row = rows[k];
            // textWithoutBasmala drops the prefix only when it lies strictly inside the text.
            verses.append(row.textWithoutBasmala().trimmed() + QStringLiteral(" ﴿") + numbers(row.number) +
                          QStringLiteral("﴾"));
        }
        const QString line = verses.join(QLatin1Char(' ')).trimmed();
        if (!line.isEmpty()) out += line;
        // The span is taken from the ends of the run alone: verses 2, 3 and 5 are written as 2–5.
        const qint64 first = rows[i].number;
        const qint64 last = rows[end - 1].number;
        const QString span = first == last ? numbers(first) : numbers(first) + QStringLiteral("–") + numbers(last);
        out += QLatin1Char('\n') + (QStringLiteral("[") + surahLabel(rows[i].surah, arabic, surahs) + QLatin1Char(' ') +
                                    span + QStringLiteral("]"))
                                       .trimmed();
        i = end;
    }
    return out;
}

}  // namespace norvex
