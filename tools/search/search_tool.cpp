/*
 * Answers one question about a content database from the command line and prints it as plain
 * lines. The arguments become a complete Request before the database is touched; the question is
 * then put to the providers through a container built for this one run. Waits for provider results
 * turn the event loop of the calling thread. Failures travel as exceptions up to runSearchTool,
 * which makes them one line on the error stream and exit code 2.
 */
#include "search/search_tool.h"

#include "core/db/content/content_database.h"
#include "core/errors/errors.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "core/settings/app_settings.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/search/data/root_search.h"
#include "features/search/data/search_providers.h"
#include "features/search/domain/query_forms.h"
#include "features/search/semantic/e5_searcher.h"
#include "features/search/semantic/meaning_providers.h"
#include "features/search/semantic/meaning_worker.h"
#include "features/tafsir/data/commentary_providers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

namespace norvex {

namespace {

// Limits only the lines of printHits; the hits of a meaning search are bounded by --limit instead.
constexpr int kShownHits = 10;

// A command line that cannot be used. It is a std::runtime_error so that the one handler in
// runSearchTool catches it along with every other failure.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int kDefaultMeaningLimit = 50;

enum class Question { words, root, place, editions, meaning };

struct Request {
    QString content;
    // Empty until an option chooses it. requestOf never returns it empty, which is what lets
    // answer() dereference it unchecked.
    std::optional<Question> question;
    QString text;
    SearchScope scope = WholeMushaf{};
    // Whether it is set, not what it says, tells the providers that a pack is installed.
    std::optional<QString> pack;
    int limit = kDefaultMeaningLimit;
};

// Both ends are allowed values. "--juz 31" fails with: --juz takes a number from 1 to 30, not
// "31". The typed text is filled in last, so a "%2" inside it is not taken for a place to fill.
qint64 numberIn(const QString& option, const QString& text, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < low || value > high)
        throw BadArgument(QStringLiteral("%1 takes a number from %2 to %3, not \"%4\"")
                              .arg(option)
                              .arg(low)
                              .arg(high)
                              .arg(text)
                              .toStdString());
    return value;
}

Request requestOf(const QStringList& arguments, const QString& defaultContent) {
    Request request{defaultContent, std::nullopt, {}, WholeMushaf{}, std::nullopt, kDefaultMeaningLimit};
    bool contentGiven = false;
    bool scopeGiven = false;
    bool limitGiven = false;
    // Refuses a second question even when it is the same option again: "--words a --words b" fails
    // like "--words a --root b".
    const auto choose = [&](Question question, const QString& option) {
        if (request.question) throw BadArgument((option + QStringLiteral(": one question at a time")).toStdString());
        request.question = question;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        // Moves i onto the value, so the loop's own step then goes past it. The next argument is
        // taken whatever it looks like: "--words --root" searches for the text "--root".
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size()) throw BadArgument((option + QStringLiteral(" needs a value")).toStdString());
            return arguments[++i];
        };
        if (option == QLatin1String("--content")) {
            if (contentGiven) throw BadArgument("--content given twice");
            contentGiven = true;
            request.content = value();
        } else if (option == QLatin1String("--words")) {
            choose(Question::words, option);
            request.text = value();
        } else if (option == QLatin1String("--root")) {
            choose(Question::root, option);
            request.text = value();
        } else if (option == QLatin1String("--place")) {
            choose(Question::place, option);
            request.text = value();
        } else if (option == QLatin1String("--editions")) {
            choose(Question::editions, option);
        } else if (option == QLatin1String("--meaning")) {
            choose(Question::meaning, option);
            request.text = value();
        } else if (option == QLatin1String("--pack")) {
            if (request.pack) throw BadArgument("--pack given twice");
            request.pack = value();
        } else if (option == QLatin1String("--limit")) {
            if (limitGiven) throw BadArgument("--limit given twice");
            limitGiven = true;
            // The range check comes first, so narrowing to int loses nothing.
            request.limit = int(numberIn(option, value(), 1, 1000));
        } else if (option == QLatin1String("--juz") || option == QLatin1String("--surah")) {
            // One flag serves both options, so "--juz 2 --surah 3" is refused just as a repeated
            // --juz is.
            if (scopeGiven) throw BadArgument("give one of --juz and --surah, once");
            scopeGiven = true;
            const bool juz = option == QLatin1String("--juz");
            const qint64 number = numberIn(option, value(), 1, juz ? 30 : 114);
            request.scope = juz ? SearchScope(InJuz{number}) : SearchScope(InSurah{number});
        } else {
            throw BadArgument(("unknown argument \"" + option + "\"").toStdString());
        }
    }
    // These checks wait until all arguments are read, so that options may come in any order:
    // "--juz 30 --words TEXT" is as good as the reverse.
    if (!request.question) throw BadArgument("ask one of --words, --root, --place, --editions and --meaning");
    if (scopeGiven && request.question != Question::words) throw BadArgument("--juz and --surah go with --words");
    // limitGiven is tested rather than the number, because "--limit 50" equals the default and
    // could not be told from no option.
    if ((request.pack || limitGiven) && request.question != Question::meaning)
        throw BadArgument("--pack and --limit go with --meaning");
    return request;
}

// Turns the event loop while waiting, so that work which delivers its result through this thread
// can finish. Gives up with an exception after 120 seconds.
template <typename T>
T awaited(QFuture<T> future) {
    QDeadlineTimer deadline(120000);
    while (!future.isFinished()) {
        if (deadline.hasExpired()) throw StateError(QStringLiteral("no answer from the content database"));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    future.waitForFinished();  // rethrows a stored failure
    // A cancelled future also counts as finished but may hold no result, and result() must not be
    // called on it then.
    if (future.resultCount() == 0) throw StateError(QStringLiteral("the computation was cancelled"));
    return future.result();
}

// The totals cover all hits, the list only the first ones: twelve hits print "verses: 12" and ten
// lines below it. Counts of 2 and 1 give "matches: 3".
void printHits(const QList<SearchHit>& hits, QTextStream& out) {
    qint64 matches = 0;
    for (const SearchHit& hit : hits) matches += hit.count;
    out << "verses: " << hits.size() << " matches: " << matches << '\n';
    for (qsizetype i = 0; i < hits.size() && i < kShownHits; ++i) {
        QStringList words;
        for (const qint64 w : hits[i].words) words.append(QString::number(w));
        out << hits[i].surah << ':' << hits[i].ayah << " words=" << words.join(u',') << '\n';
    }
}

// Expects a request from requestOf, with its question set. Each case writes its whole answer and
// returns; failures of the providers pass through to the caller.
void answer(const Request& request, ProviderContainer& container, QTextStream& out) {
    switch (*request.question) {
        case Question::words: {
            const QList<SearchVerse> index = awaited(container.read(searchVersesProvider));
            printHits(searchText(index, request.text, request.scope), out);
            return;
        }
        case Question::root: {
            const RootLookup lookup =
                awaited(container.read(rootSearchProvider(trimmedQuery(request.text).toString())));
            // The hits are printed even when no root was found, so the "verses:" line follows in
            // either case.
            out << "root: " << lookup.root.value_or(QStringLiteral("-")) << '\n';
            printHits(lookup.hits, out);
            return;
        }
        case Question::place: {
            SurahNames names;
            for (const SurahRow& row : awaited(container.read(surahsProvider)))
                names.insert(row.id, {row.nameAr, row.nameEn});
            // The parser gets both names of each surah, keyed by its id, to match the text
            // against.
            const std::optional<VersePlace> place = parseVerseReference(request.text, names);
            if (!place) {
                // Text that names no place is an answer, not a failure: the exit code stays 0.
                out << "place: none\n";
                return;
            }
            out << "place: " << place->surah << ':'
                << (place->verse ? QString::number(*place->verse) : QStringLiteral("-")) << '\n';
            return;
        }
        case Question::editions: {
            // Default settings, not a user's stored ones, so the shown flags depend on the
            // database alone.
            const AppSettings defaults;
            for (const CommentaryEditionRow& edition : awaited(container.read(commentaryEditionsProvider)))
                out << edition.sourceId << ' ' << edition.kind << ' ' << edition.language << ' ' << edition.direction
                    << " shown=" << (isBuiltInShown(defaults, edition) ? 1 : 0) << '\n';
            return;
        }
        case Question::meaning: {
            const std::shared_ptr<MeaningSearcher> searcher = awaited(container.read(meaningSearcherProvider));
            const QList<MeaningHit> hits = awaited(searcher->search(request.text, request.limit));
            // Asks the object itself which searcher was supplied. A given --pack does not prove
            // it, since a pack that cannot be opened leads to the keyword index.
            const bool encoder = dynamic_cast<const E5Searcher*>(searcher.get()) != nullptr;
            out << "searcher: " << (encoder ? "e5" : "keyword") << " verses: " << hits.size() << '\n';
            for (const MeaningHit& hit : hits)
                out << hit.surah << ':' << hit.ayah << " source=" << hit.sourceId
                    << " score=" << QString::number(hit.score, 'g', 9) << '\n';
            return;
        }
    }
}

}  // namespace

int runSearchTool(const QStringList& arguments, const QString& defaultContent, QTextStream& out, QTextStream& err) {
    try {
        const Request request = requestOf(arguments, defaultContent);
        // Checked before opening, so that a missing path or a folder gets this message.
        if (!QFileInfo(request.content).isFile())
            throw NorvexError(QStringLiteral("cannot read the content database ") + request.content);
        // Declared outside the inner block so that it outlives the container: the providers are
        // torn down first, and the database is closed after them.
        const std::shared_ptr<ContentDatabase> db = ContentDatabase::forFile(request.content);
        {
            // The tool has no packs folder: the meaning pack is the one given with --pack, if any.
            ProviderContainer container({overrideValue(contentDatabaseProvider, db),
                                         overrideValue(semanticInstalledProvider, request.pack.has_value()),
                                         overrideValue(semanticPackDirProvider, request.pack.value_or(QString()))});
            answer(request, container, out);
        }
        // A stopped meaning worker ends after its current step; the program ends after it.
        QDeadlineTimer workers(10000);
        // Gives the workers up to ten seconds and then goes on to close the database even if one
        // is still alive.
        while (MeaningWorker::alive() > 0 && !workers.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        db->close().waitForFinished();
        return 0;
    } catch (const std::exception& e) {
        // The messages of BadArgument were made with toStdString, which writes UTF-8, so they are
        // read back as UTF-8 here.
        err << "norvex_search: " << QString::fromUtf8(e.what()) << '\n';
        err.flush();
        return 2;
    }
}

}  // namespace norvex
