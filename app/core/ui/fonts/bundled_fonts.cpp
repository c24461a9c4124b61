#include "core/ui/fonts/bundled_fonts.h"

#include "core/ui/fonts/font_families.h"

#include <QFont>
#include <QFontDatabase>
#include <QMutex>

namespace norvex {

namespace {

QStringList files(const char* folder, const char* stem, std::initializer_list<const char*> weights) {
    QStringList keys;
    for (const char* weight : weights)
        keys << QStringLiteral("assets/fonts/%1/%2-%3.ttf")
                    .arg(QLatin1String(folder), QLatin1String(stem), QLatin1String(weight));
    return keys;
}

}  // namespace

const QList<BundledFontFamily>& bundledFontFamilies() {
    static const QList<BundledFontFamily> table = [] {
        const QStringList numerals = files("norvex", "NorvexNumerals", {"Regular", "Bold"});
        const QStringList plexArabic =
            files("ibm-plex-sans-arabic", "IBMPlexSansArabic", {"Regular", "Medium", "SemiBold", "Bold"});
        const QStringList plex = files("ibm-plex-sans", "IBMPlexSans", {"Regular", "Medium", "SemiBold", "Bold"});
        const QStringList changa = files("changa", "Changa", {"Regular", "Medium", "SemiBold", "Bold"});
        const QStringList ruqaa = files("aref-ruqaa", "ArefRuqaa", {"Regular", "Bold"});
        const QStringList amiri = files("amiri", "Amiri", {"Regular", "Bold"});
        const QStringList amiriQuran{QStringLiteral("assets/fonts/amiri/AmiriQuran.ttf")};
        const QStringList notoNaskh = files("noto-naskh-arabic", "NotoNaskhArabic", {"Regular", "Bold"});
        const QStringList surahNames{QStringLiteral("assets/fonts/norvex/NorvexSurahNames.otf")};
        const QString numeralsFace = fontfamily::norvexNumerals;
        return QList<BundledFontFamily>{
            {fontfamily::norvexNumerals, numerals, numeralsFace, false},
            {fontfamily::norvexDigits, numerals, numeralsFace, true},
            {fontfamily::ibmPlexSansArabic, plexArabic, QStringLiteral("IBM Plex Sans Arabic"), false},
            {fontfamily::ibmPlexSans, plex, QStringLiteral("IBM Plex Sans"), false},
            {fontfamily::changa, changa, QStringLiteral("Changa"), false},
            {fontfamily::kfgqpcAn, amiri, QStringLiteral("Amiri"), true},
            {fontfamily::vorelRuqaa, ruqaa, QStringLiteral("Aref Ruqaa"), true},
            {fontfamily::sorvaniRuqaa, ruqaa, QStringLiteral("Aref Ruqaa"), true},
            {fontfamily::uthmanicHafs, amiriQuran, QStringLiteral("Amiri Quran"), true},
            {fontfamily::kfgqpcHafsUthmanicScript, amiriQuran, QStringLiteral("Amiri Quran"), true},
            {fontfamily::qcf4Qbsml, surahNames, QStringLiteral("NorvexSurahNames"), true},
            {fontfamily::mushafNaskh, amiri, QStringLiteral("Amiri"), true},
            {fontfamily::velunarNaskh, notoNaskh, QStringLiteral("Noto Naskh Arabic"), true},
            {fontfamily::mushafText, notoNaskh, QStringLiteral("Noto Naskh Arabic"), true},
        };
    }();
    return table;
}

namespace {

// The k-th spelling of a family name: its letters upper- or lower-cased by the bits of k.
QString spelling(const QString& family, quint64 k) {
    QString s = family;
    for (qsizetype i = 0; i < s.size() && k != 0; ++i) {
        if (!s[i].isLetter()) continue;
        if (k & 1) s[i] = s[i].isUpper() ? s[i].toLower() : s[i].toUpper();
        k >>= 1;
    }
    return s;
}

// Qt keeps one fallback chain per primary family: its engine cache ignores the rest of a font's
// family list, so every list that starts with the same face would get the fallbacks of the
// first one drawn (the digits face would show the letters of whichever interface font came
// first). Family names match without regard to case while the cache tells spellings apart, so
// each distinct list gets a spelling of its primary family of its own.
QString primaryFor(const QString& primary, const QStringList& rest) {
    static QMutex mutex;
    static QHash<QString, QHash<QStringList, QString>> spellings;  // lower-cased face -> rest -> spelling
    QMutexLocker lock(&mutex);
    QHash<QStringList, QString>& known = spellings[primary.toLower()];
    const auto it = known.constFind(rest);
    if (it != known.constEnd()) return *it;
    qsizetype letters = 0;
    for (const QChar c : primary) letters += c.isLetter() ? 1 : 0;
    const quint64 k = quint64(known.size());
    if (letters < 63 && k >= (quint64(1) << letters)) return primary;  // out of spellings: share
    return *known.insert(rest, spelling(primary, k));
}

}  // namespace

QStringList resolveFontFamilies(const QStringList& families) {
    QStringList resolved;
    for (const QString& family : families) {
        const QStringList faces = QFont::substitutes(family);
        for (const QString& face : faces.isEmpty() ? QStringList{family} : faces)
            if (!resolved.contains(face, Qt::CaseInsensitive)) resolved << face;
    }
    if (resolved.size() > 1) resolved[0] = primaryFor(resolved[0], resolved.mid(1));
    return resolved;
}

FontRegistration registerBundledFonts(const AssetBundle& bundle) {
    // The font database is process-wide: a file added once stays, so a second registration (tests,
    // a restarted root view) reuses what the first one loaded.
    static QMutex mutex;
    static QHash<QString, QStringList> loaded;  // absolute file -> families inside it
    QMutexLocker lock(&mutex);

    FontRegistration result;
    for (const BundledFontFamily& entry : bundledFontFamilies()) {
        QString face;
        for (const QString& key : entry.assets) {
            const QString file = bundle.filePath(key);
            auto it = loaded.constFind(file);
            if (it == loaded.constEnd()) {
                if (!bundle.exists(key)) {
                    if (!result.missingAssets.contains(key)) result.missingAssets << key;
                    continue;
                }
                QByteArray bytes;
                try {
                    bytes = bundle.load(key);
                } catch (const std::exception&) {
                    if (!result.missingAssets.contains(key)) result.missingAssets << key;
                    continue;
                }
                const int id = QFontDatabase::addApplicationFontFromData(bytes);
                if (id < 0) {
                    if (!result.rejectedAssets.contains(key)) result.rejectedAssets << key;
                    continue;
                }
                it = loaded.insert(file, QFontDatabase::applicationFontFamilies(id));
            }
            if (face.isEmpty() && !it->isEmpty()) face = it->first();
        }
        if (face.isEmpty()) continue;
        result.faces.insert(entry.family, face);
        if (face.compare(entry.family, Qt::CaseInsensitive) != 0 &&
            !QFont::substitutes(entry.family).contains(face, Qt::CaseInsensitive))
            QFont::insertSubstitution(entry.family, face);
    }
    return result;
}

}  // namespace norvex
