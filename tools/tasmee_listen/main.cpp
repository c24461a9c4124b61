// Runs the recitation recogniser's real chain over a WAV file, for trying a model by hand and
// for the tests that need the library in a process of its own:
//   norvex_tasmee_listen --model-dir DIR --wav FILE [--chunk BYTES]
//   norvex_tasmee_listen --model-dir DIR --print-config
// DIR is an installed model's version folder (with its "installed.json"). The WAV (16 kHz mono
// 16-bit) goes through WavFileRecorder, the capture, the recogniser and the word stream; each
// word list prints as "words: …", and "transcript: …" (every word, one space apart) comes last.
// --print-config creates the recogniser with the library's debug output on, so the parsed
// configuration appears on standard error, and exits.

#include "core/errors/exception_text.h"
#include "features/tasmee/audio/tasmee_audio_capture.h"
#include "features/tasmee/audio/wav_file_recorder.h"
#include "features/tasmee/recognizer/model_file_check.h"
#include "features/tasmee/recognizer/sherpa_offline_recognizer.h"
#include "features/tasmee/recognizer/transcript_stabilizer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

using namespace norvex;

namespace {

void print(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void fail(const QString& message, int code = 1) {
    std::fputs(("norvex_tasmee_listen: " + message + '\n').toUtf8().constData(), stderr);
    std::exit(code);
}

int printConfig(const InstalledModel& model) {
    try {
        checkModelFilesOnce(model);
        loadSherpaTranscriber(SherpaModelFiles::of(model), SherpaOfflineRecognizer::kThreads, true);
    } catch (...) {
        fail(QStringLiteral("Could not load the model: ") + exceptionText(std::current_exception()));
    }
    print(QStringLiteral("loaded"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Transcribes a WAV file through the recitation recogniser"));
    parser.addHelpOption();
    const QCommandLineOption modelDir(QStringLiteral("model-dir"), QStringLiteral("installed model version folder"),
                                      QStringLiteral("DIR"));
    const QCommandLineOption wav(QStringLiteral("wav"), QStringLiteral("16 kHz mono 16-bit WAV"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption chunk(QStringLiteral("chunk"), QStringLiteral("bytes per delivery (640)"),
                                   QStringLiteral("BYTES"), QStringLiteral("640"));
    const QCommandLineOption printConfigOption(QStringLiteral("print-config"),
                                               QStringLiteral("print the parsed recogniser configuration"));
    parser.addOptions({modelDir, wav, chunk, printConfigOption});
    parser.process(app);

    if (!parser.isSet(modelDir)) fail(QStringLiteral("--model-dir is needed"), 2);
    const std::optional<InstalledModel> model = ModelStore::readInstalledNow(parser.value(modelDir));
    if (!model) fail(QStringLiteral("no installed model in ") + parser.value(modelDir), 2);
    if (parser.isSet(printConfigOption)) return printConfig(*model);
    if (!parser.isSet(wav)) fail(QStringLiteral("--wav is needed"), 2);
    bool chunkOk = false;
    const qsizetype chunkBytes = parser.value(chunk).toLongLong(&chunkOk);
    if (!chunkOk || chunkBytes < 1) fail(QStringLiteral("--chunk wants a positive number of bytes"), 2);

    std::unique_ptr<SherpaOfflineRecognizer> recognizer;
    std::unique_ptr<WavFileRecorder> recorder;
    try {
        recognizer = SherpaOfflineRecognizer::forModel(*model);
        recorder = WavFileRecorder::fromFile(parser.value(wav), {.chunkBytes = chunkBytes, .intervalMs = 0});
    } catch (...) {
        fail(exceptionText(std::current_exception()));
    }

    QStringList transcript;
    StabilisedWords words(*recognizer);
    QObject::connect(&words, &StabilisedWords::words, [&transcript](const QStringList& list) {
        print(QStringLiteral("words: ") + list.join(QLatin1Char(' ')));
        transcript << list;
    });
    QObject::connect(&words, &StabilisedWords::error, [](const QString& message) {
        std::fputs(("norvex_tasmee_listen: " + message + '\n').toUtf8().constData(), stderr);
    });

    WavFileRecorder* source = recorder.get();
    TasmeeAudioCapture capture(std::move(recorder));
    const auto finish = [&] {
        print(QStringLiteral("transcript: ") + transcript.join(QLatin1Char(' ')));
        recognizer->dispose();
        app.quit();
    };
    QObject::connect(source, &AudioRecorder::ended, &app, [&] {
        // The file is over: what is buffered is the end of speech, then wait for every answer.
        recognizer->endOfSpeech();
        if (recognizer->segmentsInFlight() == 0) return finish();
        QObject::connect(recognizer.get(), &SherpaOfflineRecognizer::idle, &app, finish);
    });
    QObject::connect(source, &AudioRecorder::failed, &app, [](const QString& message) { fail(message); });

    recognizer->start()
        .then(&app,
              [&] {
                  TasmeeCaptureCallbacks callbacks;
                  callbacks.onSpeech = [&](const PcmSamples& chunkSamples) { recognizer->acceptAudio(chunkSamples); };
                  callbacks.onSpeechEnd = [&] { recognizer->endOfSpeech(); };
                  capture.start(std::move(callbacks)).onFailed(&app, [](const std::exception& error) {
                      fail(QString::fromUtf8(error.what()));
                  });
              })
        .onFailed(&app, [](const NorvexError& error) { fail(error.message()); });
    return app.exec();
}
