// Speed of a running recitation session: one ten-word transcript reaching the engine through
// the word stream, the joiner and the session (the controller's word handler) over a juz-sized
// request, and one paint of the 36 spectrum bars. Uses the real database installed beside the
// executable ("assets/content_db/").
//
//   norvex_bench --benchmark_filter=TasmeeSession

#include "core/assets/asset_bundle.h"
#include "core/async/future_utils.h"
#include "core/db/content/content_install.h"
#include "core/db/content/content_queries.h"
#include "features/tasmee/domain/tasmee_normalizer.h"
#include "features/tasmee/presentation/spectrum_bars.h"
#include "features/tasmee/services/tasmee_session_controller.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// The words of juz 1 as a request would hold them, straight from the verses' display texts.
const QList<ExpectedWord>* juzOneWords() {
    // The lambda runs on the first call only and its result is kept, including a null when the
    // database is not installed, so later calls neither install nor read again.
    static const QList<ExpectedWord>* words = []() -> const QList<ExpectedWord>* {
        const AssetBundle app = AssetBundle::forApplication();
        if (!app.exists(kContentManifestKey)) return nullptr;
        // Static, so the installed file outlives this lambda and is removed at exit.
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("content.db"));
        installContentDatabaseNow(app, path);
        auto* out = new QList<ExpectedWord>;
        // result() waits for the read and returns the rows by value, so the temporary database is
        // needed only until the loop begins.
        for (const AyahRow& row : content::allVerses(*ContentDatabase::forFile(path)).result()) {
            if (row.juz != 1) continue;
            const QStringList texts = splitExpectedWords(row.displayText);
            for (qsizetype i = 0; i < texts.size(); ++i) {
                ExpectedWord word;
                // The size before appending is the word's position in the whole list: 0, 1, 2 and
                // on across verses. wordNumber instead starts again at 1 in each verse.
                word.index = out->size();
                word.verseId = row.id;
                word.surah = row.surah;
                word.ayah = row.number;
                word.wordNumber = i + 1;
                word.page = row.page;
                word.text = texts[i];
                word.normalized = normalizeForTasmee(texts[i]);
                // In a verse of four words, only i = 3 gives 4 == 4.
                word.lastInVerse = i + 1 == texts.size();
                out->append(word);
            }
        }
        return out;
    }();
    return words;
}

// A recogniser whose transcripts the benchmark hands in.
class HandedRecognizer final : public RecitationRecognizer {
public:
    QFuture<void> start() override { return readyFuture(); }
    // Audio is ignored, so transcripts come only from say().
    void acceptAudio(std::span<const qint16>) override {}
    void endOfSpeech() override {}
    QFuture<void> dispose() override { return readyFuture(); }
    void say(const QString& text) { Q_EMIT transcript(FinalTranscript{text}); }
};

// Finishes every call at once and drops the callbacks, so no audio enters the session and only
// transcripts drive it.
class IdleCapture final : public TasmeeCapture {
public:
    QFuture<void> start(TasmeeCaptureCallbacks) override { return readyFuture(); }
    QFuture<void> stop() override { return readyFuture(); }
    QFuture<void> dispose() override { return readyFuture(); }
};

// A session already brought to the listening phase when the constructor returns. The recognizer
// factory captures this, so the object must stay at one address; the benchmark holds it through a
// unique_ptr.
struct ListeningSession {
    // Not owned: it points at the recognizer handed to the session and is valid only while that
    // lives.
    HandedRecognizer* recognizer = nullptr;
    std::unique_ptr<TasmeeSessionController> session;

    explicit ListeningSession(const QList<ExpectedWord>& words) {
        TasmeeSessionServices services;
        // Reports a default model as installed, so loading needs no model files.
        services.installedModel = [] { return readyFuture(std::optional<InstalledModel>(InstalledModel{})); };
        services.createCapture = [] { return std::make_unique<IdleCapture>(); };
        services.createRecognizer = [this](const InstalledModel&) -> std::unique_ptr<RecitationRecognizer> {
            auto made = std::make_unique<HandedRecognizer>();
            // The raw pointer is taken before ownership passes to the caller, since the benchmark
            // needs it later to speak.
            recognizer = made.get();
            return made;
        };
        TasmeeSessionRequest request;
        request.words = words;
        // The order below is fixed: load, wait for ready, start, wait for listening. Running the
        // event loop between checks lets queued work move the phase on.
        session = std::make_unique<TasmeeSessionController>(services, request, TasmeeSessionOptions{});
        (void)session->loadModel();
        while (session->phase() != TasmeePhase::ready) QCoreApplication::processEvents();
        (void)session->start();
        while (session->phase() != TasmeePhase::listening) QCoreApplication::processEvents();
    }
};

// Feeds the juz through one session, ten words at a time, as an exact recitation. Progress carries
// over between iterations, so the figure averages over positions in the juz.
void BM_TasmeeSessionTenWordTranscript(benchmark::State& state) {
    const QList<ExpectedWord>* words = juzOneWords();
    if (!words) return state.SkipWithError("no content database beside the executable");
    std::unique_ptr<ListeningSession> run;
    qsizetype next = 0;
    for (auto _ : state) {
        // Starts a new session before the words run out. With 25 words, 0 to 9 and 10 to 19 are
        // said, then 20 + 10 >= 25 restarts. At least one word is always left unsaid, so no
        // session gets to the end of its request. The list must hold more than ten words.
        if (!run || next + 10 >= words->size()) {
            state.PauseTiming();
            // Replacing the session also replaces the recognizer, which is why say() is reached
            // through run each time.
            run = std::make_unique<ListeningSession>(*words);
            next = 0;
            state.ResumeTiming();
        }
        QStringList said;
        // Building and joining the string is inside the timing. The words are already normalised,
        // as the request holds them.
        for (qsizetype i = next; i < next + 10; ++i) said << words->at(i).normalized;
        next += 10;
        run->recognizer->say(said.join(QLatin1Char(' ')));
        benchmark::DoNotOptimize(run->session->progress());
    }
    state.counters["words"] = double(words->size());
}
BENCHMARK(BM_TasmeeSessionTenWordTranscript)->Unit(benchmark::kMicrosecond);

void BM_TasmeeSessionSpectrumBarsPaint(benchmark::State& state) {
    TasmeeSpectrum spectrum;
    TasmeeSpectrum::Bands levels{};
    // Levels repeat every seven bars, from 0.05 up to 6/7 + 0.05, about 0.91, so the bars differ
    // in height and stay below 1.
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = double(i % 7) / 7.0 + 0.05;
    spectrum.set(levels);
    // The painter is given the spectrum's address, so the spectrum is declared first and outlives
    // it.
    const BarsPainter painter(&spectrum, QColor(0x2E, 0x5E, 0x4E), QColor(0xD6, 0xCF, 0xC2), true);
    // Premultiplied ARGB is a format Qt's raster painter handles fast. One canvas serves all
    // iterations, so its allocation is not timed.
    QImage canvas(400, 56, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Created in each iteration, so beginning and ending the painter count towards the figure.
        QPainter p(&canvas);
        painter.paint(p, canvas.size());
    }
}
BENCHMARK(BM_TasmeeSessionSpectrumBarsPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
