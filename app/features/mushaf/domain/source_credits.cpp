/*
 * Answers lookups of a source key from one of two in-memory tables, Arabic or English, and builds
 * the printable credit line. sourceCredits() fills both tables on its first call and hands out the
 * same object from then on. sourceEntry picks a table by language and copies the entry out;
 * sourceCreditLine calls it, falls back to the bare key, and appends the version. Nothing changes
 * the tables after they are built, so the calls need no particular order.
 */
#include "features/mushaf/domain/source_credits.h"

#include <QHash>

namespace norvex {

namespace {

// Both tables hold the same keys. A source added to only one of them would print its credit in
// that language and its bare key in the other.
struct CreditTables {
    QHash<QString, SourceCredit> arabic;
    QHash<QString, SourceCredit> english;
};

// The facts here are those the content builder writes into the `source` rows and the editions'
// names (the work's publisher or translator, licence, title); the wording is ours. A publisher
// names who made the work, never the package that carried it.
const CreditTables& sourceCredits() {
    // A function-local static is initialised once, even when several threads make the first call
    // together. It is const afterwards, so later reads need no lock.
    static const CreditTables tables = [] {
        CreditTables t;
        // Designated initialisers must follow the declaration order in SourceCredit: credit,
        // license, publisher, title. The string before them is the lookup key and is matched
        // exactly, case included.
        t.english.insert(QStringLiteral("quran-json"),
                         {.credit = QStringLiteral("Quran text and surah names: quran-json (Uthmani text from The "
                                                   "Noble Qur'an Encyclopedia, quranenc.com)"),
                          .license = QStringLiteral("CC BY-SA 4.0"),
                          .publisher = QStringLiteral("The Noble Qur'an Encyclopedia (quranenc.com)"),
                          .title = QStringLiteral("The Quran in Uthmani script (Hafs), with surah names")});
        t.arabic.insert(QStringLiteral("quran-json"),
                        {.credit = QStringLiteral("نص القرآن وأسماء السور: quran-json (النص العثماني من موسوعة "
                                                  "القرآن الكريم quranenc.com)"),
                         .license = QStringLiteral("CC BY-SA 4.0"),
                         .publisher = QStringLiteral("موسوعة القرآن الكريم (quranenc.com)"),
                         .title = QStringLiteral("القرآن الكريم بالرسم العثماني (رواية حفص) مع أسماء السور")});
        t.english.insert(QStringLiteral("quran-meta"),
                         {.credit = QStringLiteral("Juz, hizb, sajda and page divisions: quran-meta by Quran-Center"),
                          .license = QStringLiteral("MIT"),
                          .publisher = QStringLiteral("Quran-Center"),
                          .title = QStringLiteral("Divisions of the Hafs mushaf")});
        t.arabic.insert(
            QStringLiteral("quran-meta"),
            {.credit = QStringLiteral("تقسيم الأجزاء والأحزاب والسجدات والصفحات: quran-meta من Quran-Center"),
             .license = QStringLiteral("MIT"),
             .publisher = QStringLiteral("Quran-Center"),
             .title = QStringLiteral("تقسيمات مصحف حفص")});
        // This is a key of its own, not a variant of "quran-json": lookups compare whole keys, so
        // neither entry stands in for the other.
        t.english.insert(QStringLiteral("quran-json-en"),
                         {.credit = QStringLiteral("English translation: Saheeh International, from tanzil.net, as "
                                                   "published in quran-json"),
                          .license = QStringLiteral("CC BY-SA 4.0"),
                          .publisher = QStringLiteral("Saheeh International (Umm Muhammad)"),
                          .title = QStringLiteral("The Quran: English translation by Saheeh International")});
        t.arabic.insert(QStringLiteral("quran-json-en"),
                        {.credit = QStringLiteral("الترجمة الإنجليزية: صحيح إنترناشيونال، من tanzil.net كما نشرتها "
                                                  "quran-json"),
                         .license = QStringLiteral("CC BY-SA 4.0"),
                         .publisher = QStringLiteral("صحيح إنترناشيونال"),
                         .title = QStringLiteral("ترجمة معاني القرآن إلى الإنجليزية: صحيح إنترناشيونال")});
        t.english.insert(QStringLiteral("norvex-pages-hafs-1441"),
                         {.credit = QStringLiteral("Vector pages typeset by Norvex in the Amiri Quran typeface by "
                                                   "Khaled Hosny"),
                          .license = QStringLiteral("OFL-1.1"),
                          .publisher = QStringLiteral("Norvex"),
                          .title = QStringLiteral("The vector pages of the Hafs 1441 edition")});
        t.arabic.insert(QStringLiteral("norvex-pages-hafs-1441"),
                        {.credit = QStringLiteral("صفحات منضّدة في نورفكس بخط Amiri Quran لخالد حسني"),
                         .license = QStringLiteral("OFL-1.1"),
                         .publisher = QStringLiteral("نورفكس"),
                         .title = QStringLiteral("الصفحات المتجهية لطبعة حفص ١٤٤١")});
        return t;
    }();
    // The reference stays valid after the return because the tables are static; sourceEntry relies
    // on this when it binds a reference to one of them.
    return tables;
}

}  // namespace

std::optional<SourceCredit> sourceEntry(QStringView key, QStringView language) {
    const CreditTables& tables = sourceCredits();
    // Only the exact text "ar" selects Arabic. "AR", "ar-EG" and an empty language all get the
    // English table.
    const QHash<QString, SourceCredit>& table = language == u"ar" ? tables.arabic : tables.english;
    // The tables are keyed by QString, so the view is turned into one for the search. constFind
    // adds no entry for an unknown key.
    const auto it = table.constFind(key.toString());
    if (it == table.cend()) return std::nullopt;
    return *it;
}

QString sourceCreditLine(QStringView key, QStringView language, const std::optional<QString>& version) {
    const std::optional<SourceCredit> entry = sourceEntry(key, language);
    // An unknown key still gives a usable line: "my-source" with version "2" becomes "my-source ·
    // version 2".
    QString line = entry ? entry->credit : key.toString();
    // The test is a plain substring match on the line so far, so an unknown key "pages-1441" with
    // version "1441" is left as it is.
    if (version && !version->isEmpty() && !line.contains(*version))
        line += (language == u"ar" ? QStringLiteral(" · الإصدار ") : QStringLiteral(" · version ")) + *version;
    return line;
}

}  // namespace norvex
