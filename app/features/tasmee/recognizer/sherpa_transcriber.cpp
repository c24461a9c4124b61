/*
 * Transcribes segments through the sherpa-onnx C functions. `loadSherpaTranscriber` gets the
 * function table, fills a configuration with `configOf` and hands the created recogniser to a
 * `SherpaTranscriber`, which owns it. Each `transcribe` call then makes a stream, feeds it,
 * decodes it and reads the text out of a JSON result. Handles from the library go back through its
 * own destroy functions, and its exceptions pass through `guarded` to gain a prefix.
 */
#include "features/tasmee/recognizer/speech_transcriber.h"

#include "core/errors/errors.h"
#include "core/json/json.h"
#include "features/tasmee/audio/pcm_frame.h"
#include "features/tasmee/recognizer/sherpa_library.h"

#include <QFile>

#include <cstring>
#include <exception>

namespace norvex {

namespace {

// The texts the configuration points to, alive as long as the call that reads them.
struct ConfigTexts {
    QByteArray tokens;
    QByteArray model;
    QByteArray encoder;
    QByteArray decoder;
    QByteArray language;
};

// The returned structure holds bare pointers into `texts`, so the caller must keep `texts` alive
// and unchanged for as long as the configuration is read.
sherpa::OfflineRecognizerConfig configOf(const SherpaModelFiles& files, int threads, bool debug, ConfigTexts& texts) {
    sherpa::OfflineRecognizerConfig config;
    std::memset(&config, 0, sizeof config);  // every other model family stays empty
    config.feat_config.sample_rate = kTasmeeSampleRate;
    config.feat_config.feature_dim = 80;
    // File paths are converted with `encodeName`, the encoding Qt uses for file names on this
    // system, while the language below is plain UTF-8.
    texts.tokens = QFile::encodeName(files.tokens());
    if (const auto* nemo = std::get_if<NemoCtcFiles>(&files.files)) {
        texts.model = QFile::encodeName(nemo->model);
        config.model_config.nemo_ctc.model = texts.model.constData();
    } else {
        // `std::get` relies on the variant having just two alternatives. A third one would reach
        // this line and throw `bad_variant_access`.
        const auto& whisper = std::get<WhisperFiles>(files.files);
        texts.encoder = QFile::encodeName(whisper.encoder);
        texts.decoder = QFile::encodeName(whisper.decoder);
        texts.language = whisper.language.toUtf8();
        config.model_config.whisper.encoder = texts.encoder.constData();
        config.model_config.whisper.decoder = texts.decoder.constData();
        config.model_config.whisper.language = texts.language.constData();
        config.model_config.whisper.task = "transcribe";
        config.model_config.whisper.tail_paddings = -1;
    }
    config.model_config.tokens = texts.tokens.constData();
    config.model_config.num_threads = threads;
    config.model_config.debug = debug ? 1 : 0;
    config.model_config.provider = "cpu";
    config.model_config.model_type = "";
    config.model_config.modeling_unit = "";
    config.model_config.bpe_vocab = "";
    config.lm_config.model = "";
    config.lm_config.scale = 1.0f;
    config.decoding_method = "greedy_search";
    config.max_active_paths = 4;
    config.hotwords_file = "";
    config.hotwords_score = 1.5f;
    config.rule_fsts = "";
    config.rule_fars = "";
    config.blank_penalty = 0.0f;
    return config;
}

// The library is C++ underneath: onnxruntime's failures arrive as exceptions through the C calls.
template <typename F>
auto guarded(const char* what, F call) {
    try {
        return call();
    } catch (const NorvexError&) {
        // Our own errors pass unchanged, so "the recogniser gave no result" gets no prefix.
        throw;
    } catch (const std::exception& error) {
        // A library exception saying "bad shape" during decoding becomes "decoding failed: bad
        // shape".
        throw NorvexError(QLatin1String(what) + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
}

// Owns the recogniser and destroys it once. The function table is only referenced, which holds
// because `SherpaLibrary::load` returns a static that lives as long as the process.
class SherpaTranscriber final : public SpeechTranscriber {
public:
    SherpaTranscriber(const SherpaLibrary& library, const sherpa::OfflineRecognizer* recognizer)
        : library_(library), recognizer_(recognizer) {}
    ~SherpaTranscriber() override { library_.destroyOfflineRecognizer(recognizer_); }

    QString transcribe(std::span<const float> samples) override {
        // Each segment gets a new stream, so no audio of an earlier one is mixed in.
        const sherpa::OfflineStream* stream = library_.createOfflineStream(recognizer_);
        if (stream == nullptr) throw NorvexError(QStringLiteral("the recogniser gave no stream"));
        // Gives the stream back on every way out, including exceptions. It is created after the
        // null check, so it never holds a null stream.
        struct StreamGuard {
            const SherpaLibrary& library;
            const sherpa::OfflineStream* stream;
            ~StreamGuard() { library.destroyOfflineStream(stream); }
        } guard{library_, stream};
        return guarded("decoding failed", [&] {
            // The order is fixed: the samples go in, then the stream is decoded, then the result
            // is read. The count is narrowed to 32 bits, which is ample for the segment buffer's
            // default maximum of 176,000 samples.
            library_.acceptWaveformOffline(stream, kTasmeeSampleRate, samples.data(),
                                           static_cast<int32_t>(samples.size()));
            library_.decodeOfflineStream(recognizer_, stream);
            const char* json = library_.getOfflineStreamResultAsJson(stream);
            if (json == nullptr) throw NorvexError(QStringLiteral("the recogniser gave no result"));
            QString text;
            // The JSON text belongs to the library and has no guard, so it is freed both here on a
            // parse error and below on success.
            try {
                const Json result = parseJson(QByteArray(json), QStringLiteral("recogniser result"));
                const auto member = result.find("text");
                // A result without a string "text" gives an empty transcript, not an error.
                if (member != result.end() && member->is_string()) text = jsonString(*member);
            } catch (...) {
                library_.destroyOfflineStreamResultJson(json);
                throw;
            }
            library_.destroyOfflineStreamResultJson(json);
            return text;
        });
    }

private:
    const SherpaLibrary& library_;
    const sherpa::OfflineRecognizer* recognizer_;
};

}  // namespace

std::unique_ptr<SpeechTranscriber> loadSherpaTranscriber(const SherpaModelFiles& files, int threads, bool debug) {
    const SherpaLibrary& library = SherpaLibrary::load();
    // Declared in this scope so that the strings outlive the create call, which reads them through
    // `config`.
    ConfigTexts texts;
    const sherpa::OfflineRecognizerConfig config = configOf(files, threads, debug, texts);
    const sherpa::OfflineRecognizer* recognizer =
        guarded("the model could not be read", [&] { return library.createOfflineRecognizer(&config); });
    // The library gives no reason here (it writes it to standard error only).
    if (recognizer == nullptr) throw NorvexError(QStringLiteral("the speech library refused the model files"));
    return std::make_unique<SherpaTranscriber>(library, recognizer);
}

}  // namespace norvex
