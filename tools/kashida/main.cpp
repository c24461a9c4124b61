// norvex_kashida: the lines of a verse's commentary as the card stretches them with kashida.
// Prints "<tatweels> <text>" per laid-out line, then "total: <n>"; a left-to-right edition, a
// verse without text or a bad argument is reported on stderr with exit code 2.

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_database.h"
#include "core/db/content/content_queries.h"
#include "core/quran/verse_key_text.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/theme.h"
#include "features/tafsir/data/commentary_providers.h"
#include "features/tafsir/presentation/commentary_card_rules.h"
#include "features/tafsir/presentation/kashida_text.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// Reports the reason and hands back the exit code, so that main can write `return fail(...)` at
// each check.
int fail(const QString& why) {
    QTextStream(stderr) << "norvex_kashida: " << why << '\n';
    return 2;
}

}  // namespace

// Checks every argument before opening the database, then finds the edition, then the verse's
// text, and finally stretches and prints it paragraph by paragraph.
int main(int argc, char** argv) {
    using namespace norvex;
    // QApplication picks its platform plugin when it is constructed, so the default must be set
    // before it. Offscreen lets the tool run without a display, and a platform set by the user
    // stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("content"), QStringLiteral("The content database."), QStringLiteral("FILE"),
                      QStringLiteral(NORVEX_BUILT_CONTENT_DB)});
    parser.addOption({QStringLiteral("edition"), QStringLiteral("The edition's source id."), QStringLiteral("ID")});
    parser.addOption({QStringLiteral("verse"), QStringLiteral("The verse, surah:ayah."), QStringLiteral("S:A")});
    parser.addOption({QStringLiteral("width"), QStringLiteral("The text's width."), QStringLiteral("W")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("The commentary text scale."), QStringLiteral("X"),
                      QStringLiteral("1")});
    parser.addHelpOption();
    parser.process(app);

    bool ok = false;
    // A missing option reads as an empty string, which does not convert, so this check also
    // catches an absent --edition. The same holds for --width; --scale falls back to its default
    // of 1.
    const qint64 edition = parser.value(QStringLiteral("edition")).toLongLong(&ok);
    if (!ok) return fail(QStringLiteral("--edition needs a number"));
    const std::optional<VerseKey> verse = parseVerseKey(parser.value(QStringLiteral("verse")));
    if (!verse) return fail(QStringLiteral("--verse needs surah:ayah"));
    const double width = parser.value(QStringLiteral("width")).toDouble(&ok);
    if (!ok || width <= 0) return fail(QStringLiteral("--width needs a positive number"));
    const double scale = parser.value(QStringLiteral("scale")).toDouble(&ok);
    if (!ok || scale <= 0) return fail(QStringLiteral("--scale needs a positive number"));
    const QString file = parser.value(QStringLiteral("content"));
    if (!QFileInfo::exists(file)) return fail(QStringLiteral("no content database at ") + file);

    try {
        // Fonts can be registered once the application object exists, and must be there before the
        // measure below is built from them.
        registerBundledFonts(AssetBundle(QCoreApplication::applicationDirPath()));
        const auto db = ContentDatabase::forFile(file);
        std::optional<CommentaryEditionRow> row;
        for (const CommentaryEditionRow& e : content::commentaryEditions(*db).result())
            if (e.sourceId == edition) row = e;
        if (!row) return fail(QStringLiteral("no edition %1").arg(edition));
        if (isLeftToRightEdition(*row))
            return fail(QStringLiteral("edition %1 is written left to right: it is never stretched").arg(edition));
        std::optional<QString> text;
        for (const CommentaryRow& c : content::verseCommentaries(*db, verse->surah, verse->ayah).result())
            if (c.sourceId == edition) text = c.body;
        // An edition without a row for the verse and one with an empty body are treated alike.
        if (!text || text->isEmpty())
            return fail(
                QStringLiteral("edition %1 has no text for %2:%3").arg(edition).arg(verse->surah).arg(verse->ayah));

        const CommentaryTextStyle style = commentaryTextStyle(*row, {.scale = scale, .kashida = true});
        // One measure serves both the stretching and the line breaking, so the two agree on how
        // wide the text is.
        const TextLayoutMeasure measure(
            runFont(RunFormat{.families = style.families, .size = style.size}, Theme{}, 1.0));
        QTextStream out(stdout);
        qint64 total = 0;
        for (const QString& paragraph : text->split(QLatin1Char('\n'))) {
            // Lines are looked up in the stretched paragraph, not the original, because the added
            // tatweels shift the character positions. An empty result skips the loop below and
            // prints nothing.
            const QString stretched = kashida::justifyParagraph(paragraph, measure, width);
            const auto lines = measure.linesAt(stretched, width);
            int start = 0;
            while (start < stretched.size()) {
                // The end of the line holding `start`, but at least one character on, so the loop
                // advances even if a line came back empty. With 50 characters and a first line
                // ending at 28, it prints 0 to 27 and then 28 to 49.
                const int end = std::max(start + 1, lines->lineAt(start).second);
                const QString line = stretched.mid(start, end - start);
                // Counts every tatweel in the line, including those already present in the
                // commentary's own text.
                const qsizetype n = line.count(kashida::kTatweel);
                total += n;
                out << n << ' ' << line << '\n';
                start = end;
            }
        }
        out << "total: " << total << '\n';
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
