/*
 * Builds the credits stored with the content. Licences come from matching a package's licence file
 * title against a small table, and translations from matching language codes against a fixed list
 * of descriptions. inputEditions joins that list with the input and numbers the result; sourceRows
 * then puts the text source first, the divisions second and the editions after them, which keeps
 * the rows in id order. A licence or translation that has no entry here stops the build with a
 * FormatError.
 */
#include "content_builder/content_sources.h"

#include "core/errors/errors.h"

namespace norvex::content_builder {

namespace {

// The descriptions below hold Arabic and accented names, so they have to be decoded as UTF-8, not
// Latin-1.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The first line of a licence file names the licence.
struct KnownLicenseFile {
    const char* title;
    const char* spdx;
};
// Titles are compared whole and case-sensitively with the first line of the licence file. A
// package under another licence needs an entry here before it can be built.
constexpr KnownLicenseFile kLicenseFiles[] = {
    {"Attribution 4.0 International", "CC-BY-4.0"},
    {"Attribution-ShareAlike 4.0 International", "CC-BY-SA-4.0"},
    {"MIT License", "MIT"},
};

// Skips empty parts, so a missing notice leaves no stray space at either end of the result.
QString joinNotices(const QStringList& parts) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.isEmpty()) kept.append(p);
    return kept.join(QLatin1Char(' '));
}

// Turns an empty notice into no value, so a row without a notice differs from one with an empty
// text.
std::optional<QString> optionalText(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

const QList<TranslationInfo>& knownTranslations() {
    // Built once and returned by reference. The order of the entries decides both sort order and
    // source ids in inputEditions, so inserting or moving an entry renumbers the editions after
    // it.
    static const QList<TranslationInfo> list{
        {"en", "English", "الإنجليزية", "Saheeh International (Umm Muhammad)", "صحيح إنترناشيونال", "tanzil.net",
         "ltr"},
        {"bn", "Bengali", "البنغالية", "Muhiuddin Khan", "محيي الدين خان", "tanzil.net", "ltr"},
        {"es", "Spanish", "الإسبانية", "Muhammad Isa García", "محمد عيسى غارسيا", "tanzil.net", "ltr"},
        {"fr", "French", "الفرنسية", "Muhammad Hamidullah", "محمد حميد الله", "tanzil.net", "ltr"},
        {"id", "Indonesian", "الإندونيسية", "Indonesian Ministry of Religious Affairs",
         "وزارة الشؤون الدينية الإندونيسية", "The Noble Qur'an Encyclopedia (quranenc.com)", "ltr"},
        {"ru", "Russian", "الروسية", "Elmir Kuliev", "إلمير كولييف", "tanzil.net", "ltr"},
        {"sv", "Swedish", "السويدية", "Knut Bernström", "كنوت برنستروم", "tanzil.net", "ltr"},
        {"tr", "Turkish", "التركية", "Turkish Directorate of Religious Affairs", "رئاسة الشؤون الدينية التركية",
         "tanzil.net", "ltr"},
        {"ur", "Urdu", "الأردية", "Abul A'la Maududi", "أبو الأعلى المودودي", "tanzil.net", "rtl"},
        {"zh", "Chinese", "الصينية", "Muhammad Makin", "محمد مكين", "The Noble Qur'an Encyclopedia (quranenc.com)",
         "ltr"},
    };
    return list;
}

// The licence file decides and the manifest is only compared with it. For example, a manifest
// declaring MIT beside a file titled "Attribution-ShareAlike 4.0 International" returns
// CC-BY-SA-4.0 and fills the notice. A manifest that declares nothing gives no notice.
QString licenseOf(const InputPackage& package, QString* notice) {
    if (!package.licenseFileTitle)
        throw FormatError(QStringLiteral("package %1 carries no licence file").arg(package.name));
    QString granted;
    for (const KnownLicenseFile& known : kLicenseFiles)
        if (*package.licenseFileTitle == u8(known.title)) granted = u8(known.spdx);
    if (granted.isEmpty())
        throw FormatError(QStringLiteral("package %1: licence file %2 (\"%3\") is not a licence the builder knows")
                              .arg(package.name, package.licenseFile.value_or(QString()), *package.licenseFileTitle));
    // The caller may pass null when it needs no notice. Otherwise the string is cleared first, so
    // text from an earlier call can't remain when the two licences agree.
    if (notice) {
        notice->clear();
        if (package.license && *package.license != granted)
            *notice = QStringLiteral(
                          "The package manifest of %1 %2 declares %3, but its %4 grants %5; the terms of "
                          "%5 are followed.")
                          .arg(package.name, package.version, *package.license,
                               package.licenseFile.value_or(QStringLiteral("licence file")), granted);
    }
    return granted;
}

QList<InputEdition> inputEditions(const ContentInput& input) {
    // Checks the whole input first, because the joining loop below goes by the known list and
    // would silently drop a translation that is not in it.
    for (const InputTranslation& t : input.translations) {
        bool known = false;
        for (const TranslationInfo& info : knownTranslations()) known = known || t.code == u8(info.code);
        if (!known)
            throw FormatError(QStringLiteral("translation \"%1\" (%2) has no description in the builder; add its "
                                             "translator, origin and names before building it")
                                  .arg(t.code, t.file));
    }
    QList<InputEdition> editions;
    for (const TranslationInfo& info : knownTranslations()) {
        for (const InputTranslation& t : input.translations) {
            if (t.code != u8(info.code)) continue;
            // Numbers count the editions present, not the positions in the known list. With only
            // en and fr in the input, fr gets order 2 and source id 3 + 2 - 1 = 4.
            const qint64 order = editions.size() + 1;
            // The edition keeps a pointer into input.translations, so the input must outlive the
            // returned list and stay unchanged while it is used.
            editions.append({&t, info, kFirstTranslationSourceId + order - 1, order});
        }
    }
    return editions;
}

QList<SourceRow> sourceRows(const ContentInput& input, const QList<SpacingChange>& textChanges) {
    const InputPackage& quranJson = input.package(QStringLiteral("quran-json"));
    const InputPackage& quranMeta = input.package(QStringLiteral("quran-meta"));
    const QString retrieved = u8(kRetrievedAt);
    QString quranJsonLicenseNotice;
    const QString quranJsonLicense = licenseOf(quranJson, &quranJsonLicenseNotice);
    const QString author = quranJson.author.value_or(QStringLiteral("the quran-json authors"));

    QList<SourceRow> rows;

    QStringList changes;
    for (const SpacingChange& c : textChanges) changes.append(c.describe());
    // The first sentence is always present; the spacing sentence follows only when there are
    // changes, joined by semicolons. The text source therefore has a notice even when its licences
    // agree.
    const QString changeNotice =
        QStringLiteral(
            "Changes made in building: display_text adds each verse's number in Arabic-Indic digits as its "
            "end-of-verse marker; text_search is the normalised form used for searching.") +
        (changes.isEmpty() ? QString()
                           : QStringLiteral(" Spacing inside words removed so that every word-splitting rule sees the "
                                            "same words: ") +
                                 changes.join(QLatin1String("; ")) + QLatin1Char('.'));
    rows.append(SourceRow{
        kQuranTextSourceId, QStringLiteral("quran-json"),
        QStringLiteral("The Quran in Uthmani script (Hafs), with surah names"),
        QStringLiteral("quran-json by %1; Uthmani text from The Noble Qur'an Encyclopedia (quranenc.com)").arg(author),
        quranJson.version, quranJsonLicense, quranJson.resolved,
        QStringLiteral("Quran text and surah names from quran-json %1 by %2, licensed %3; the Uthmani text is from The "
                       "Noble Qur'an Encyclopedia (quranenc.com).")
            .arg(quranJson.version, author, quranJsonLicense),
        optionalText(joinNotices({quranJsonLicenseNotice, changeNotice})),
        quranJson.sha256Of(QStringLiteral("dist/quran.json")), retrieved});

    QString metaLicenseNotice;
    const QString metaLicense = licenseOf(quranMeta, &metaLicenseNotice);
    // The row below has room for one digest and takes that of the first file, so exactly one file
    // is required; this also keeps first() from being called on an empty list.
    if (quranMeta.files.size() != 1)
        throw FormatError(QStringLiteral("package quran-meta: expected the one module file the export read"));
    const QString metaAuthor = quranMeta.author.value_or(QStringLiteral("the quran-meta authors"));
    rows.append(SourceRow{
        kQuranMetaSourceId, QStringLiteral("quran-meta"),
        QStringLiteral("Divisions of the Hafs mushaf: juz, hizb quarter, manzil, sajda and the 604 pages of the Madina "
                       "print"),
        QStringLiteral("quran-meta by Quran-Center (%1)").arg(metaAuthor), quranMeta.version, metaLicense,
        quranMeta.resolved,
        QStringLiteral("Juz, hizb-quarter, manzil, sajda and page data from quran-meta %1 by Quran-Center (%2), "
                       "licensed %3.")
            .arg(quranMeta.version, metaAuthor, metaLicense),
        optionalText(metaLicenseNotice), quranMeta.files.first().sha256, retrieved});

    for (const InputEdition& e : inputEditions(input)) {
        const QString language = u8(e.info.languageEn);
        const QString translator = u8(e.info.translatorEn);
        const QString origin = u8(e.info.origin);
        // The row id is the edition's own sourceId, which is how translation rows find their
        // credit. The licence, its notice and the version are those of quran-json, but the digest
        // is that of the translation's own file, and sha256Of fails if the export did not list it.
        rows.append(
            SourceRow{e.sourceId, QStringLiteral("quran-json-") + e.translation->code,
                      QStringLiteral("The Quran: %1 translation by %2").arg(language, translator),
                      QStringLiteral("quran-json by %1; translation from %2").arg(author, origin), quranJson.version,
                      quranJsonLicense, quranJson.resolved,
                      QStringLiteral("%1 translation by %2, from %3, as published in quran-json %4 by %5, licensed %6.")
                          .arg(language, translator, origin, quranJson.version, author, quranJsonLicense),
                      optionalText(quranJsonLicenseNotice), quranJson.sha256Of(e.translation->file), retrieved});
    }
    return rows;
}

}  // namespace norvex::content_builder
