/*
 * Registers named openers for the tasmee page, its sheets and a page with marks, so that a shot
 * can ask for them by name. Each opener checks its text first and returns null if it cannot open,
 * which fails the shot; otherwise it returns the widget it opened. Those that need the words of a
 * range get them from wordsOf, which waits in a local event loop, so the data is there before the
 * widget is made. Registration must come before a name is looked up.
 */
#include "screens/tasmee_openers.h"

#include "core/db/content/content_database.h"
#include "core/quran/verse_key_text.h"
#include "core/router/router_providers.h"
#include "core/router/screen_openers.h"
#include "core/ui/kit/look_theme_scope.h"
#include "features/tasmee/data/tasmee_words_repository.h"
#include "features/tasmee/domain/tasmee_session_request.h"
#include "features/tasmee/presentation/first_use_sheet.h"
#include "features/tasmee/presentation/model_sheet.h"
#include "features/tasmee/presentation/summary_sheet.h"
#include "features/tasmee/presentation/tasmee_page.h"
#include "features/tasmee/presentation/tasmee_sheet_frame.h"
#include "features/tasmee/services/tasmee_backend.h"

#include <QEventLoop>
#include <QFutureWatcher>

#include <optional>

namespace norvex::screens {

namespace {

// The opener must answer at once: it waits for the words in a local loop (a tool only).
std::optional<QList<ExpectedWord>> wordsOf(ProviderContainer& container, const RecitationRange& range) {
    // The container keeps the database for the program's life; the repository only reads it.
    std::shared_ptr<ContentDatabase> db(const_cast<ContentDatabase*>(&container.read(contentDatabaseProvider)),
                                        [](ContentDatabase*) {});
    // The pointer has a deleter that does nothing, so the end of the repository does not delete
    // the database, which belongs to the container.
    const TasmeeWordsRepository repository(db);
    QFuture<QList<ExpectedWord>> words = repository.wordsFor(range);
    QFutureWatcher<QList<ExpectedWord>> watcher;
    QEventLoop loop;
    // Connected before the future is set, so the finished signal cannot be missed.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(words);
    // The loop is skipped when the words are already there. If they arrive just after this test,
    // the loop still ends, because the watcher gets its notice as an event, which the loop
    // delivers.
    if (!words.isFinished()) loop.exec();
    try {
        // result() throws again what the load threw, and the catch turns that into no words.
        return words.result();
    } catch (...) {
        return std::nullopt;
    }
}

// "S:A-S:A" and its options.
std::optional<TasmeeSessionRequest> requestOf(ProviderContainer& container, const QString& args) {
    // "2:1-2:5;mode=verseByVerse" gives the range "2:1-2:5" first and then one option. The range
    // needs exactly one dash, so a lone "2:1" is refused.
    const QStringList parts = args.split(u';');
    const QStringList ends = parts.value(0).split(u'-');
    if (ends.size() != 2) return std::nullopt;
    const std::optional<VerseKey> from = parseVerseKey(ends[0]);
    const std::optional<VerseKey> to = parseVerseKey(ends[1]);
    if (!from || !to) return std::nullopt;
    TasmeeSessionRequest request;
    const VerseRange range{from->surah, from->ayah, to->surah, to->ayah};
    request.range = range;
    // An option that is not known refuses the whole text, so a misspelt one cannot give a picture
    // of the default mode. Without options the request keeps its own defaults.
    for (const QString& option : parts.mid(1)) {
        if (option == u"mode=verseByVerse")
            request.mode = TasmeeMode::verseByVerse;
        else if (option == u"onError=stopToCorrect")
            request.onError = ErrorBehavior::stopToCorrect;
        else
            return std::nullopt;
    }
    // Fetched last, so a malformed text is refused without waiting for the database.
    const std::optional<QList<ExpectedWord>> words = wordsOf(container, range);
    if (!words || words->isEmpty()) return std::nullopt;
    request.words = *words;
    return request;
}

}  // namespace

void registerTasmeeOpeners() {
    // The static's initialiser runs once, so further calls of this function add nothing.
    static const bool once = [] {
        ScreenOpeners::add(QStringLiteral("tasmeeSession"),
                           [](QWidget*, ProviderContainer& container, const QString& args) -> QWidget* {
                               const std::optional<TasmeeSessionRequest> request = requestOf(container, args);
                               if (!request) return nullptr;
                               const std::shared_ptr<AppRouter> router = container.read(appRouterProvider);
                               (void)router->push(QStringLiteral("/tasmee/session"), QVariant::fromValue(*request));
                               if (router->stack().isEmpty()) return nullptr;
                               // The pushed page is found as the top entry of the stack. The look
                               // around it is taken off below, so that the caller reports the
                               // page's class and not the wrapper's.
                               QWidget* page = router->stack().last().widget;
                               if (auto* look = qobject_cast<LookTheme*>(page)) page = look->child();
                               return page;
                           });
        // A fixture result over 1:1-7: verse 3 with a mistake, verse 5 hinted, verse 7 not reached.
        ScreenOpeners::add(
            QStringLiteral("tasmeeSummary"),
            [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                if (!args.isEmpty()) return nullptr;
                const std::optional<QList<ExpectedWord>> words = wordsOf(container, VerseRange{1, 1, 1, 7});
                if (!words) return nullptr;
                TasmeeReport report;
                for (qint64 ayah = 1; ayah <= 6; ++ayah) {
                    VerseReport verse{.verseId = ayah, .surah = 1, .ayah = ayah};
                    // The word counts come from the fetched words, so the report fits the text
                    // that the sheet is given.
                    for (const ExpectedWord& w : *words)
                        if (w.ayah == ayah) ++verse.words;
                    verse.reached = verse.words;
                    verse.correct = verse.words;
                    // Each verse starts with all its words correct, and here one word moves to
                    // another count, so the counts still add up: a verse of 4 words becomes 3
                    // correct and 1 wrong.
                    if (ayah == 3) --verse.correct, ++verse.wrong;
                    if (ayah == 5) --verse.correct, ++verse.hinted;
                    if (ayah == 6) --verse.correct, ++verse.doubtful;
                    report.verses.append(verse);
                }
                SummaryInputs inputs;
                inputs.subtitle = QStringLiteral("1:1–7");
                inputs.elapsed = std::chrono::seconds(125);
                inputs.report = report;
                inputs.words = *words;
                // Both callbacks are set to do nothing, so the sheet has something to call when
                // its buttons are used.
                inputs.onClose = [] {};
                inputs.onAgain = [] {};
                auto* sheet = new SummarySheet(std::move(inputs), context);
                (void)openTasmeeSheet(context, sheet, QStringLiteral("tasmee-summary-sheet"));
                return sheet;
            });
        // "tasmeePageMarks:P": the check on page P laid over the top page, the first half of its
        // words recited with a wrong word awaiting its correction, a skipped, an unsure and a
        // hinted word, and the caret on the next word.
        ScreenOpeners::add(QStringLiteral("tasmeePageMarks"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               bool ok = false;
                               const qint64 page = args.toLongLong(&ok);
                               // An empty text does not convert to a number, so the opener's name
                               // without a page is refused too.
                               if (!ok || page < 1 || page > 604) return nullptr;
                               const std::optional<QList<ExpectedWord>> words =
                                   wordsOf(container, RecitationRange(PageRange{page, page}));
                               if (!words || words->isEmpty()) return nullptr;
                               // With 100 words, half is 50: words 0 to 49 are recited, word 49 is
                               // the wrong one awaiting correction, and the caret is on word 50.
                               const qint64 half = words->size() / 2;
                               // Shared, because the page calls statusOf after this opener has
                               // returned; the copy held by the lambda keeps the table alive.
                               auto statuses = std::make_shared<QHash<qint64, WordStatus>>();
                               for (qint64 i = 0; i < half; ++i) statuses->insert(i, WordStatus::correct);
                               // insert replaces the value already stored, so these marks must
                               // come after the loop that sets every recited word to correct.
                               statuses->insert(half - 1, WordStatus::wrong);
                               statuses->insert(3, WordStatus::skipped);
                               statuses->insert(6, WordStatus::doubtful);
                               statuses->insert(9, WordStatus::wrong);
                               TasmeePageState state;
                               // Words without an entry, from the caret on, read as hidden.
                               state.statusOf = [statuses](qint64 i) { return statuses->value(i, WordStatus::hidden); };
                               // One hinted word is among the recited ones and is also marked
                               // wrong; the other lies two past the caret and is still hidden.
                               state.hinted = {9, half + 2};
                               state.nextWord = half;
                               state.awaitedWord = half - 1;
                               auto* view = new TasmeePage(container, int(page), *words, state, context);
                               // No layout places the view, so it is given the context's whole
                               // area by hand. It is raised above its siblings and shown
                               // explicitly, since a child made after its parent is visible starts
                               // out hidden.
                               view->setGeometry(context->rect());
                               view->raise();
                               view->show();
                               return view;
                           });
        ScreenOpeners::add(QStringLiteral("tasmeeFirstUse"),
                           [](QWidget* context, ProviderContainer&, const QString& args) -> QWidget* {
                               if (!args.isEmpty() && args != u"help") return nullptr;
                               // The second argument is true for an empty text and false for
                               // "help", so the text chooses between two forms of the sheet.
                               auto* sheet = new FirstUseSheet({}, args.isEmpty(), context);
                               (void)openTasmeeSheet(context, sheet, QStringLiteral("tasmee-first-use-sheet"));
                               return sheet;
                           });
        ScreenOpeners::add(QStringLiteral("tasmeeModelSheet"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               if (!args.isEmpty()) return nullptr;
                               ModelSheetInputs inputs;
                               // The backend is the one the program's own container provides, so
                               // the sheet shows the state of this run and not a fixture.
                               inputs.backend = ModelSheetBackend::of(container.read(tasmeeBackendProvider));
                               auto* sheet = new ModelSheet(std::move(inputs), context);
                               (void)openTasmeeSheet(context, sheet, QStringLiteral("tasmee-model-sheet"));
                               return sheet;
                           });
        return true;
    }();
    (void)once;
}

}  // namespace norvex::screens
