// Runs whole recitation sessions for trying the chain and the panel by hand:
//   norvex_tasmee_session --expected S:A-S:A
//     prints the normalised expected words of the range (bundled content), " | " between verses;
//   norvex_tasmee_session --model-dir DIR --wav FILE --range S:A-S:A [--mode continuous|verseByVerse]
//       [--lang ar|en] [--look STYLE:MODE] [--side] [--png-dir DIR] [--content FILE]
//     plays the WAV (16 kHz mono 16-bit, in real time) through the recorder, the capture, the
//     recogniser and the engine with the recording panel in an offscreen window; presses the main
//     action between verses (the WAV goes on where the last stretch stopped), prints
//     "phase: <name>" at every change, saves a panel PNG per phase (the side-panel form with
//     --side), and ends with "finished: accuracy <whole percent>% verses <reported verses>".
// STYLE is an interface look (makhtuta, handasi, layli), MODE a theme mode (light, white, night,
// black). DIR is an installed model's version folder (with its "installed.json").

#include "continuing_wav_recorder.h"
#include "core/assets/asset_bundle.h"
#include "core/async/future_utils.h"
#include "core/errors/exception_text.h"
#include "core/quran/verse_key_text.h"
#include "core/settings/ui_enums.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_context.h"
#include "features/tasmee/audio/tasmee_audio_capture.h"
#include "features/tasmee/data/tasmee_words_repository.h"
#include "features/tasmee/domain/last_tasmee.h"
#include "features/tasmee/presentation/recording_panel.h"
#include "features/tasmee/recognizer/sherpa_offline_recognizer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

using namespace norvex;

namespace {

// Flushes each line, because stdout into a pipe or file is buffered in blocks and the phases would
// otherwise show up late.
void print(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Ends the process through std::exit, so the locals of main(), the session among them, are not
// destroyed. Being [[noreturn]], it lets callers use an optional straight after the check. Code 2
// is passed for bad arguments or missing inputs; the default 1 marks a failure during the run.
[[noreturn]] void fail(const QString& message, int code = 1) {
    std::fputs(("norvex_tasmee_session: " + message + '\n').toUtf8().constData(), stderr);
    std::exit(code);
}

// Turns a future into a plain value by running a nested event loop, so work that needs this
// thread's events can still go on. It needs the application object to exist. An exception stored
// in the future ends the program with its text.
template <typename T>
T wait(QFuture<T> future) {
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    // The watcher reports through this thread's event queue, so a future that completes between
    // this test and exec() still ends the loop.
    if (!future.isFinished()) loop.exec();
    try {
        // A void future has no result to fetch; waitForFinished() is called for its other effect,
        // rethrowing a stored exception into the catch below.
        if constexpr (std::is_void_v<T>) {
            future.waitForFinished();
        } else {
            return future.result();
        }
    } catch (...) {
        fail(exceptionText(std::current_exception()));
    }
}

// Needs exactly two verse keys around one '-'. "2:1-2:5" gives surah 2 ayah 1 to surah 2 ayah 5; a
// single verse must be written twice, as "2:5-2:5", since "2:5" alone splits into one part and
// exits with code 2.
VerseRange rangeOf(const QString& text) {
    const QStringList ends = text.split(QLatin1Char('-'));
    const std::optional<VerseKey> from = ends.size() == 2 ? parseVerseKey(ends[0]) : std::nullopt;
    const std::optional<VerseKey> to = ends.size() == 2 ? parseVerseKey(ends[1]) : std::nullopt;
    if (!from || !to) fail(QStringLiteral("a range is written S:A-S:A, not ") + text, 2);
    return VerseRange{from->surah, from->ayah, to->surah, to->ayah};
}

// Tests for the file first, so a wrong path gets a message that names it. The blocking wait keeps
// the local repository alive until its future is done.
QList<ExpectedWord> expectedWords(const QString& content, const VerseRange& range) {
    if (!QFile::exists(content)) fail(QStringLiteral("no content database at ") + content, 2);
    const TasmeeWordsRepository repository(ContentDatabase::forFile(content));
    return wait(repository.wordsFor(range));
}

// Joins the words of a verse with spaces and starts a new group whenever verseId changes, so the
// words must come in verse order. Words a and b of one verse and c of the next give "a b | c"; an
// empty list gives an empty line.
QString expectedLine(const QList<ExpectedWord>& words) {
    QStringList verses;
    QStringList current;
    qint64 verse = -1;
    for (const ExpectedWord& word : words) {
        // The test on current keeps the first word, whose id differs from the initial -1, from
        // adding an empty verse.
        if (word.verseId != verse && !current.isEmpty()) {
            verses << current.join(QLatin1Char(' '));
            current.clear();
        }
        verse = word.verseId;
        current << word.normalized;
    }
    // No change of id follows the last verse, so it is added here.
    if (!current.isEmpty()) verses << current.join(QLatin1Char(' '));
    return verses.join(QStringLiteral(" | "));
}

// The defaults are what a run without --look gets.
struct Look {
    InterfaceStyle style = InterfaceStyle::handasi;
    ThemeModeId mode = ThemeModeId::light;
};

// Empty text keeps the defaults. Otherwise both names are required: "handasi:night" splits into
// two parts and is looked up, while "night" alone has one part, is never indexed at parts[1], and
// exits with code 2.
Look lookOf(const QString& text) {
    Look look;
    if (text.isEmpty()) return look;
    const QStringList parts = text.split(QLatin1Char(':'));
    const std::optional<InterfaceStyle> style =
        parts.size() == 2 ? tryFromName<InterfaceStyle>(parts[0]) : std::nullopt;
    const std::optional<ThemeModeId> mode = parts.size() == 2 ? tryFromName<ThemeModeId>(parts[1]) : std::nullopt;
    if (!style || !mode) fail(QStringLiteral("--look wants STYLE:MODE, such as handasi:night, not ") + text, 2);
    return {*style, *mode};
}

// One session, its panel in a window, and what drives it.
class SessionRun final : public QObject {
public:
    // Builds everything in order of dependence: recorder, services, controller, then the themed
    // window and the panel that refers to the controller. Nothing is loaded yet; run() does that.
    SessionRun(const InstalledModel& model, const QString& wav, TasmeeSessionRequest request, bool arabic, Look look,
               bool side, QString pngDir)
        : pngDir_(std::move(pngDir)) {
        auto recorder = std::make_unique<ContinuingWavRecorder>(readPcm16MonoWav(wav));
        // Kept as a plain pointer before ownership moves on to the capture, because onWavEnded()
        // still has to ask the recorder for its position.
        recorder_ = recorder.get();
        connect(recorder_, &AudioRecorder::ended, this, [this] { onWavEnded(); });
        TasmeeSessionServices services;
        // Answers with the model already read from the command line, as a future that is complete
        // from the start.
        services.installedModel = [model] { return readyFuture(std::optional<InstalledModel>(model)); };
        // A lambda that captured the unique_ptr itself could not be copied. The shared holder
        // allows copies, and all of them see the same recorder.
        auto held = std::make_shared<std::unique_ptr<ContinuingWavRecorder>>(std::move(recorder));
        services.createCapture = [held]() -> std::unique_ptr<TasmeeCapture> {
            // The first call moves the recorder out and leaves the holder null. There is only one
            // recorder for the WAV, so a second request ends the run.
            if (!*held) fail(QStringLiteral("the session asked for a second capture"));
            return std::make_unique<BackendCapture>(std::make_unique<TasmeeAudioCapture>(std::move(*held)));
        };
        services.createRecognizer = [](const InstalledModel& m) -> std::unique_ptr<RecitationRecognizer> {
            return SherpaOfflineRecognizer::forModel(m);
        };
        session_ = std::make_unique<TasmeeSessionController>(services, std::move(request), TasmeeSessionOptions{});

        // Locale and direction are set on the window before the panel exists, and the panel
        // inherits both as its child.
        window_.setLocale(arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
        window_.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        const ThemeRegistry registry = loadThemeRegistrySync(AssetBundle::forApplication());
        const NorvexStyle& style = registry.byId(registry.defaultId());
        const Theme theme = appTheme(false, look.style, look.mode, style, UiFont::plex);
        ThemeScope::install(&window_, theme);
        window_.setAutoFillBackground(true);
        QPalette palette = window_.palette();
        palette.setColor(QPalette::Window, theme.scaffoldBackground);
        window_.setPalette(palette);
        PanelActions actions;
        actions.onMain = [this] { pressMain(); };
        actions.onEnd = [this] { (void)session_->finish(); };
        actions.onHint = [this] { session_->hint(); };
        actions.onSkip = [this] { session_->skipWaiting(); };
        panel_ = new RecordingPanel(*session_, std::move(actions), side, &window_);
        // As wide as a phone's bottom bar or a side panel, as tall as the panel asks.
        const int width = side ? 340 : 420;
        // The height never starts below 120, even if the panel asks for less; savePicture() later
        // follows the hint alone.
        window_.resize(width, std::max(120, panel_->sizeHint().height()));
        panel_->setGeometry(window_.rect());
        window_.show();
        connect(session_.get(), &TasmeeSessionController::changed, this, [this] { onChanged(); });
        // The phase the controller starts in brings no signal to this object, so it is handled by
        // hand. As shown_ is still empty, this call always prints a phase.
        onChanged();
    }

    // The signals are connected by now, so phase changes during loading are seen. The event loop
    // runs until the finished phase quits it, which gives 0, or until fail() exits.
    int run() {
        (void)session_->loadModel();
        return QApplication::exec();
    }

private:
    // What the panel's main action means in each phase. It starts a stretch when the session is
    // ready, paused or was denied the microphone; phases not named here ignore the press.
    void pressMain() {
        switch (session_->phase()) {
            case TasmeePhase::ready:
            case TasmeePhase::paused:
            case TasmeePhase::micDenied:
                (void)session_->start();
                break;
            case TasmeePhase::listening:
                // While listening, a press closes the verse in verseByVerse mode but only pauses
                // in continuous mode. Ending the whole session is left to onEnd and to the end of
                // the WAV.
                if (session_->request().mode == TasmeeMode::verseByVerse) {
                    (void)session_->verseDone();
                } else {
                    (void)session_->pause();
                }
                break;
            default:
                break;
        }
    }

    // Runs on every change of the controller, which may come many times within one phase. The
    // automatic press is considered each time; printing and the picture happen once per phase.
    void onChanged() {
        const TasmeePhase phase = session_->phase();
        // The user's presses: start when ready, the next verse once the last one is closed.
        if ((phase == TasmeePhase::ready || phase == TasmeePhase::paused) && !session_->busy() && !pressed_) {
            // Set before the click is queued, so further changes in the same pause do not queue
            // another. Entering listening clears it, which lets the next pause be pressed again:
            // paused, press, listening, paused, press.
            pressed_ = true;
            // Deferred to the event loop, so the session is not started from inside its own change
            // signal.
            QTimer::singleShot(0, this, [this] { panelMain(); });
        }
        // Must stay below the press test: busy() can turn false without a new phase, and returning
        // earlier would miss the moment to press.
        if (shown_ == phase) return;
        if (phase == TasmeePhase::listening) pressed_ = false;
        shown_ = phase;
        print(QStringLiteral("phase: ") + toName(phase));
        savePicture(toName(phase));
        // Checked after the phase line and the picture, so the output still shows where the run
        // stopped.
        if (phase == TasmeePhase::needsModel || phase == TasmeePhase::micDenied) fail(QStringLiteral("cannot listen"));
        if (phase == TasmeePhase::finished) {
            const TasmeeReport report = session_->report();
            // Can be empty, in which case a dash is printed in place of the number.
            const std::optional<double> accuracy = report.accuracy();
            print(QStringLiteral("finished: accuracy %1% verses %2")
                      .arg(accuracy ? QString::number(wholePercent(*accuracy)) : QStringLiteral("–"))
                      .arg(report.verses.size()));
            // Ends once the capture and the recogniser are disposed.
            auto* released = new QFutureWatcher<void>(this);
            // Connected before setFuture(), so that a future which is already finished still leads
            // to quit().
            connect(released, &QFutureWatcherBase::finished, qApp, &QApplication::quit);
            released->setFuture(session_->released());
        }
    }

    // Presses the panel's main button as a user would.
    void panelMain() {
        // The button is found by its object name. Without a match there is no click, and nothing
        // else here starts the session, so the name must stay in step with the panel.
        if (auto* main = panel_->findChild<QAbstractButton*>(QStringLiteral("tasmee-main")); main && main->isEnabled())
            main->click();
    }

    // The WAV is over: what is left of the recitation is silence, so the step in progress ends.
    void onWavEnded() {
        // Outside listening there is no step to end. In verseByVerse mode an end signal with audio
        // still left is ignored as well, because the rest of the WAV belongs to later verses.
        if (session_->phase() != TasmeePhase::listening) return;
        if (session_->request().mode == TasmeeMode::verseByVerse && !recorder_->atEnd()) return;
        // Waits until the recorder's signal has returned before the session is told to stop
        // listening.
        QTimer::singleShot(0, this, [this] {
            if (session_->request().mode == TasmeeMode::verseByVerse) {
                (void)session_->verseDone();
            } else {
                (void)session_->finish();
            }
        });
    }

    // Does nothing without --png-dir. The layout passes are repeated because handling one request
    // can post another for an enclosing widget.
    void savePicture(const QString& phase) {
        if (pngDir_.isEmpty()) return;
        // Layouts settle on posted requests; the picture is taken now, inside the change.
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The screen gives the bottom bar the height it asks for.
        window_.resize(window_.width(), panel_->sizeHint().height());
        // The panel sits in no layout of the window, so its geometry has to follow each resize by
        // hand.
        panel_->setGeometry(window_.rect());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The counter rises before use and is padded to two digits, as in "01-ready.png". File
        // names therefore sort in the order of the run, and a phase that comes back does not
        // overwrite its earlier picture.
        const QString file =
            QDir(pngDir_).filePath(QStringLiteral("%1-%2.png").arg(++pictures_, 2, 10, QLatin1Char('0')).arg(phase));
        if (!window_.grab().save(file)) fail(QStringLiteral("cannot write ") + file);
    }

    QString pngDir_;
    QWidget window_;
    // Not owned: the unique_ptr went to the capture through the service above.
    ContinuingWavRecorder* recorder_ = nullptr;
    std::unique_ptr<TasmeeSessionController> session_;
    // Owned by window_ as its child widget.
    RecordingPanel* panel_ = nullptr;
    // The phase last printed; empty until the first call of onChanged().
    std::optional<TasmeePhase> shown_;
    bool pressed_ = false;  // the main button was pressed for the present pause
    int pictures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform plugin when constructed. A value
    // already in the environment wins, so the window can be shown on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs a recitation session over a WAV file"));
    parser.addHelpOption();
    const QCommandLineOption expected(QStringLiteral("expected"), QStringLiteral("print the expected words"),
                                      QStringLiteral("S:A-S:A"));
    // The default path is fixed at build time by the macro; both --expected and a full run read
    // from this database.
    const QCommandLineOption content(QStringLiteral("content"), QStringLiteral("content database"),
                                     QStringLiteral("FILE"), QStringLiteral(NORVEX_BUILT_CONTENT_DB));
    const QCommandLineOption modelDir(QStringLiteral("model-dir"), QStringLiteral("installed model version folder"),
                                      QStringLiteral("DIR"));
    const QCommandLineOption wav(QStringLiteral("wav"), QStringLiteral("16 kHz mono 16-bit WAV"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption range(QStringLiteral("range"), QStringLiteral("the verses recited"),
                                   QStringLiteral("S:A-S:A"));
    const QCommandLineOption mode(QStringLiteral("mode"), QStringLiteral("continuous or verseByVerse"),
                                  QStringLiteral("MODE"), QStringLiteral("continuous"));
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("ar or en"), QStringLiteral("LANG"),
                                  QStringLiteral("ar"));
    const QCommandLineOption look(QStringLiteral("look"), QStringLiteral("STYLE:MODE"), QStringLiteral("LOOK"));
    const QCommandLineOption side(QStringLiteral("side"), QStringLiteral("the side-panel form"));
    const QCommandLineOption pngDir(QStringLiteral("png-dir"), QStringLiteral("where the pictures go"),
                                    QStringLiteral("DIR"));
    parser.addOptions({expected, content, modelDir, wav, range, mode, lang, look, side, pngDir});
    parser.process(app);

    // Printing the words needs no model or WAV, so this branch returns before those options are
    // checked.
    if (parser.isSet(expected)) {
        print(expectedLine(expectedWords(parser.value(content), rangeOf(parser.value(expected)))));
        return 0;
    }
    if (!parser.isSet(modelDir) || !parser.isSet(wav) || !parser.isSet(range))
        fail(QStringLiteral("--model-dir, --wav and --range are needed (or --expected)"), 2);
    // The inputs are checked before any session exists, so a wrong argument ends with code 2 and
    // no phase output.
    const std::optional<InstalledModel> model = ModelStore::readInstalledNow(parser.value(modelDir));
    if (!model) fail(QStringLiteral("no installed model in ") + parser.value(modelDir), 2);
    const std::optional<TasmeeMode> sessionMode = tryFromName<TasmeeMode>(parser.value(mode));
    if (!sessionMode) fail(QStringLiteral("--mode is continuous or verseByVerse"), 2);
    if (parser.value(lang) != u"ar" && parser.value(lang) != u"en") fail(QStringLiteral("--lang is ar or en"), 2);
    if (parser.isSet(pngDir) && !QDir().mkpath(parser.value(pngDir)))
        fail(QStringLiteral("cannot make ") + parser.value(pngDir), 2);
    // Fonts are registered after the application exists and before the first widget is made, so
    // the panel is measured with them.
    registerBundledFonts(AssetBundle::forApplication());

    // The range and the words in the request both come from this one value, so they cannot
    // disagree.
    const VerseRange verses = rangeOf(parser.value(range));
    TasmeeSessionRequest request;
    request.range = verses;
    request.words = expectedWords(parser.value(content), verses);
    request.mode = *sessionMode;
    SessionRun session(*model, parser.value(wav), std::move(request), parser.value(lang) == u"ar",
                       lookOf(parser.value(look)), parser.isSet(side), parser.value(pngDir));
    return session.run();
}
