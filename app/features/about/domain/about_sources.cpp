/*
 * Supplies the fixed lists and credit tables behind the about page, and works out the credit of
 * the installed speech model from its manifest. The lists are function-local statics, built on the
 * first call and handed out by const reference, so a caller that wants to extend one has to copy
 * it first. The two photo tables share no reciter id; the about screen joins them to look for
 * shipped pictures.
 */
#include "features/about/domain/about_sources.h"

namespace norvex {

const QStringList& aboutExtraSourceKeys() {
    static const QStringList keys{QStringLiteral("kfgqpc-qcf4-surah-names"), QStringLiteral("quran-assets"),
                                  QStringLiteral("multilingual-e5-small"),   QStringLiteral("adhkar-database"),
                                  QStringLiteral("hisn-almuslim"),           kRecitationModelSourceKey};
    return keys;
}

const QStringList& aboutCommentarySourceKeys() {
    static const QStringList keys{QStringLiteral("jami_wajiz"), QStringLiteral("quranpedia")};
    return keys;
}

QString shortVersion(const QString& version) {
    return version.left(7);
}

const QList<ReciterPhotoCredit>& reciterPhotoCredits() {
    static const QList<ReciterPhotoCredit> credits{
        {.reciterId = 1, .license = QStringLiteral("Public domain"), .anonymous = true},
        {.reciterId = 2, .license = QStringLiteral("Public domain")},
        {.reciterId = 3, .license = QStringLiteral("GODL-India")},
        {.reciterId = 5, .license = QStringLiteral("Public domain"), .anonymous = true},
        {.reciterId = 10, .license = QStringLiteral("CC BY-SA 4.0")},
        {.reciterId = 11, .license = QStringLiteral("GODL-India")},
        {.reciterId = 12, .license = QStringLiteral("Copyrighted free use")},
        {.reciterId = 13, .license = QStringLiteral("CC BY-SA 4.0")},
        {.reciterId = 15, .license = QStringLiteral("CC BY-SA 3.0")},
    };
    return credits;
}

const QList<qint64>& creativeCommonsPhotoReciters() {
    static const QList<qint64> ids{16, 102, 103, 104, 105, 112, 113, 122, 123, 131, 132};
    return ids;
}

ModelSourceCredit modelSourceCredit(const ModelManifest& manifest, const std::optional<SourceCredit>& entry,
                                    QStringView language) {
    // Only the exact code "ar" selects Arabic; "ar-EG" or an empty code gets the English names.
    const bool arabic = language == u"ar";
    ModelSourceCredit credit;
    credit.version = manifest.version;
    // With an entry present, "CC-BY-4.0" becomes the entry's licence text, while "MIT" stays
    // "MIT". Without an entry the manifest's own text is kept.
    credit.license = manifest.license == u"CC-BY-4.0" && entry ? entry->license : manifest.license;
    for (const ModelCredit& c : manifest.credits) credit.credits.append(arabic ? c.ar : c.en);
    // Named credits win over this fallback. The match is case-sensitive, and the optional is
    // tested before its text is read.
    if (manifest.credits.isEmpty() && manifest.attribution && manifest.attribution->contains(u"Norvex volunteers"))
        credit.credits.append(arabic ? QStringLiteral("متطوعو نورفكس") : QStringLiteral("Norvex volunteers"));
    credit.attribution = manifest.attribution;
    return credit;
}

}  // namespace norvex
