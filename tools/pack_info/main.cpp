// norvex_pack_info (--tafsir FILE [--verse S:A] | --book FILE [--verse S:A --kind K [--word N]])
//
// Prints what the program reads from a pack: for a commentary pack one line
// "tafsir_text title=<t> verses=<n> rtl=<0|1> html=<0|1> source=<key>" and, with --verse, the
// verse's text or "none"; for a book pack "book sources=<n> drafts=<0|1> citations=<0|1>", one
// line per book "<id> <kind> <key>" and, with --verse and --kind, one line per entry
// "<id> <kind> <ayah_from>-<ayah_to>". A file that fails to open prints the reader's message on
// stderr and exits with 2; wrong arguments exit with 1.

#include "core/errors/errors.h"
#include "features/books/data/book_pack.h"
#include "features/tafsir/data/tafsir_text_pack.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFuture>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <optional>

using namespace norvex;

namespace {

// Keeps this thread's event loop turning until the future finishes, so that work whose completion
// is delivered through events here can still arrive. It needs main's QCoreApplication to exist.
template <typename T>
T await(QFuture<T> future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return future.result();  // rethrows a failure
}

// Accepts two integers around exactly one colon: "2:255" gives {2, 255}, while "2", "2:255:1" and
// "2:x" give nothing. Ranges are not checked here, so 999:1 parses and goes on to the pack's
// lookup.
std::optional<VerseKey> parseVerse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    bool surahOk = false, ayahOk = false;
    // An empty field passes this size test but fails in toLongLong, so ":5" is refused by the
    // flags below.
    if (parts.size() != 2) return std::nullopt;
    const qint64 surah = parts[0].toLongLong(&surahOk);
    const qint64 ayah = parts[1].toLongLong(&ayahOk);
    if (!surahOk || !ayahOk) return std::nullopt;
    return VerseKey{surah, ayah};
}

// The project's own errors carry their message as a QString, which is returned unchanged; for
// others what() is read as UTF-8.
QString failureText(const std::exception& e) {
    if (const auto* ours = dynamic_cast<const NorvexError*>(&e)) return ours->message();
    return QString::fromUtf8(e.what());
}

// The pack is declared outside the try block because the queries after it still use it; a failed
// open has returned 2 before then.
int tafsirInfo(const QString& file, const std::optional<VerseKey>& verse, QTextStream& out) {
    std::shared_ptr<TafsirTextPack> pack;
    try {
        pack = await(TafsirTextPack::open(file));
    } catch (const std::exception& e) {
        QTextStream(stderr) << failureText(e) << Qt::endl;
        return 2;
    }
    // int() makes the flags print as 0 or 1. The title is written without quotes, so one with
    // spaces spreads over several space-separated fields.
    out << "tafsir_text title=" << pack->title() << " verses=" << await(pack->verseCount())
        << " rtl=" << int(pack->isRightToLeft()) << " html=" << int(pack->isHtml()) << " source=" << pack->source()
        << Qt::endl;
    // A verse the pack has no entry for is an answer, not a failure: it prints "none" and still
    // exits with 0.
    if (verse) {
        const std::optional<TafsirTextEntry> entry = await(pack->entry(verse->surah, verse->ayah));
        out << (entry ? entry->text : QStringLiteral("none")) << Qt::endl;
    }
    return 0;
}

int bookInfo(const QString& file, const std::optional<BookEntriesQuery>& query, QTextStream& out) {
    std::shared_ptr<BookPack> pack;
    try {
        pack = await(BookPack::open(file));
    } catch (const std::exception& e) {
        QTextStream(stderr) << failureText(e) << Qt::endl;
        return 2;
    }
    // The count tells a reader where the sources end: with sources=3 the next three lines are
    // books and the lines after them are entries.
    out << "book sources=" << pack->sources().size() << " drafts=" << int(pack->isTestDrafts())
        << " citations=" << int(pack->hasCitations()) << Qt::endl;
    for (const BookSource& source : pack->sources())
        out << source.id << ' ' << source.kind << ' ' << source.key << Qt::endl;
    // await returns the list by value and the loop keeps it alive. The verse range is read through
    // each entry's link, so the query must yield entries with a link set.
    if (query) {
        for (const BookEntry& entry : await(pack->entriesFor(*query)))
            out << entry.id << ' ' << entry.kind << ' ' << entry.link->ayahFrom << '-' << entry.link->ayahTo
                << Qt::endl;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("tafsir"), QStringLiteral("A commentary text pack."), QStringLiteral("file")},
                       {QStringLiteral("book"), QStringLiteral("A book pack."), QStringLiteral("file")},
                       {QStringLiteral("verse"), QStringLiteral("A verse, surah:ayah."), QStringLiteral("verse")},
                       {QStringLiteral("kind"), QStringLiteral("The books' kind."), QStringLiteral("kind")},
                       {QStringLiteral("word"), QStringLiteral("A word number."), QStringLiteral("n")}});
    parser.addHelpOption();
    // process() ends the program itself on --help, an unknown option or a missing value, so the
    // code below sees well-formed options.
    parser.process(app);

    // Parsed before a pack is opened, so a malformed verse exits with 1 without touching a file.
    std::optional<VerseKey> verse;
    if (parser.isSet(QStringLiteral("verse"))) {
        verse = parseVerse(parser.value(QStringLiteral("verse")));
        if (!verse) {
            QTextStream(stderr) << "--verse takes surah:ayah" << Qt::endl;
            return 1;
        }
    }
    QTextStream out(stdout);
    // Tested first, so --tafsir wins when both packs are given, and --kind and --word then have no
    // effect.
    if (parser.isSet(QStringLiteral("tafsir"))) return tafsirInfo(parser.value(QStringLiteral("tafsir")), verse, out);
    // showHelp() does not return, so everything below can rely on --book being set.
    if (!parser.isSet(QStringLiteral("book"))) parser.showHelp(1);
    // Stays empty without --verse; --kind or --word alone then changes nothing in the output.
    std::optional<BookEntriesQuery> query;
    if (verse) {
        if (!parser.isSet(QStringLiteral("kind"))) {
            QTextStream(stderr) << "--verse of a book pack needs --kind" << Qt::endl;
            return 1;
        }
        query =
            BookEntriesQuery{.surah = verse->surah, .ayah = verse->ayah, .kind = parser.value(QStringLiteral("kind"))};
        if (parser.isSet(QStringLiteral("word"))) {
            bool ok = false;
            // toLongLong gives 0 for text that is not a number, so only the flag tells a bad word
            // from a typed 0.
            query->word = parser.value(QStringLiteral("word")).toLongLong(&ok);
            if (!ok) {
                QTextStream(stderr) << "--word takes a number" << Qt::endl;
                return 1;
            }
        }
    }
    return bookInfo(parser.value(QStringLiteral("book")), query, out);
}
