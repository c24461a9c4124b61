// The recogniser's real chain with the pinned sherpa-onnx library and a generated tiny model:
// tone-burst WAVs through WavFileRecorder, the capture, the segment buffer and the worker.

#include "features/tasmee/audio/tasmee_audio_capture.h"
#include "features/tasmee/audio/wav_file_recorder.h"
#include "features/tasmee/recognizer/sherpa_offline_recognizer.h"
#include "features/tasmee/recognizer/transcript_stabilizer.h"
#include "features/tasmee/tasmee_audio_fixtures.h"
#include "features/tasmee/tasmee_test_verses.h"
#include "features/tasmee/tiny_ctc_model.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/await_future.h"
#include "support/test_files.h"

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;

// Joins the words of several verses into one flat list, in verse order, without marking where a
// verse ends.
QStringList rangeWordsOf(qint64 surah, qint64 fromAyah, qint64 toAyah) {
    QStringList out;
    for (const ExpectedWord& word : testing::tasmeeWords(VerseRange{surah, fromAyah, surah, toAyah})) out << word.text;
    return out;
}

// Each test gets its own folder and its own generated model, so a test may damage the model files
// without affecting the others.
struct RealPath : ::testing::Test {
    QTemporaryDir dir;
    // The words of 1:1 to 1:7: what the model knows.
    QStringList vocabulary = testing::distinctWords(rangeWordsOf(1, 1, 7));
    std::optional<InstalledModel> model;

    void SetUp() override {
        model = testing::makeTinyCtcModel(dir.path(), vocabulary);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can
        // dereference `model` without checking it.
        ASSERT_TRUE(model);
    }

    // The words said must come from `vocabulary`, which the model was also built from. A "|" entry
    // puts a pause between words, and an empty list gives a file of silence.
    QString wav(const QString& name, const QStringList& said) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testing::writeToneWav(path, vocabulary, said));
        return path;
    }
};

struct ChainResult {
    QList<QStringList> words;
    QStringList errors;
};

// The listen tool's chain, in this process: every word list the word stream gave.
ChainResult listen(const InstalledModel& model, const QString& wavPath, qsizetype chunk) {
    // Declared before the objects whose handlers write to it, so it outlives them.
    ChainResult result;
    auto recognizer = SherpaOfflineRecognizer::forModel(model);
    StabilisedWords stream(*recognizer);
    QObject::connect(&stream, &StabilisedWords::words, [&](const QStringList& w) { result.words << w; });
    QObject::connect(&stream, &StabilisedWords::error, [&](const QString& e) { result.errors << e; });
    // Loads the real library and model, hence the long limit. Waiting here is required, because
    // acceptAudio() throws before start() was called.
    awaitFuture(recognizer->start(), 60000);

    auto recorder = WavFileRecorder::fromFile(wavPath, {.chunkBytes = chunk, .intervalMs = 0});
    bool ended = false;
    // Connected before the recorder is moved into the capture, since the local pointer is null
    // afterwards. The file may stop in the middle of speech, so the end of the recording also ends
    // the segment. `ended` is set after that call, so the wait below cannot finish before the last
    // segment was handed over.
    QObject::connect(recorder.get(), &AudioRecorder::ended, [&] {
        recognizer->endOfSpeech();
        ended = true;
    });
    TasmeeAudioCapture capture(std::move(recorder));
    TasmeeCaptureCallbacks callbacks;
    callbacks.onSpeech = [&](const PcmSamples& samples) { recognizer->acceptAudio(samples); };
    callbacks.onSpeechEnd = [&] { recognizer->endOfSpeech(); };
    awaitFuture(capture.start(std::move(callbacks)));
    // Both conditions are needed: the count is also zero before the first segment and between two
    // segments, while the file is still being read.
    EXPECT_TRUE(spinUntil([&] { return ended && recognizer->segmentsInFlight() == 0; }, 60000));
    // The capture goes first, because its callbacks call into the recogniser.
    awaitFuture(capture.dispose());
    awaitFuture(recognizer->dispose());
    return result;
}

TEST_F(RealPath, ATonedRecitationGivesItsWordsInOrder) {
    const QStringList first = rangeWordsOf(1, 2, 2);
    const QStringList second = rangeWordsOf(1, 3, 4);
    const QString path = wav("recited.wav", first + QStringList{"|"} + second);
    // An odd chunk size of 333 bytes makes chunks end at odd offsets too, so samples of more than
    // one byte get split between chunks and must be put together again.
    const ChainResult heard = listen(*model, path, 333);
    EXPECT_TRUE(heard.errors.isEmpty()) << heard.errors.join('\n').toStdString();
    // The pause of three seconds ends a run of speech: one transcript each.
    EXPECT_EQ(heard.words, (QList<QStringList>{first, second}));
}

TEST_F(RealPath, SilenceGivesNoEvent) {
    const ChainResult heard = listen(*model, wav("silence.wav", {}), 640);
    EXPECT_TRUE(heard.words.isEmpty());
    EXPECT_TRUE(heard.errors.isEmpty());
}

// Feeds the recogniser directly, without the capture in front that would hold silence back. One
// second is above the 0.3 s minimum, so the segment does reach the library.
TEST_F(RealPath, ASilentSegmentIsDecodedToNothing) {
    auto recognizer = SherpaOfflineRecognizer::forModel(*model);
    int events = 0;
    QObject::connect(recognizer.get(), &RecitationRecognizer::transcript, [&] { ++events; });
    // Failures are counted as well, so an error in decoding silence cannot pass for a quiet
    // result.
    QObject::connect(recognizer.get(), &RecitationRecognizer::failed, [&] { ++events; });
    awaitFuture(recognizer->start(), 60000);
    recognizer->acceptAudio(testing::constantSamples(0, 16000));
    recognizer->endOfSpeech();
    ASSERT_TRUE(spinUntil([&] { return recognizer->segmentsInFlight() == 0; }, 60000));
    EXPECT_EQ(events, 0);
}

TEST_F(RealPath, ADamagedModelFileFailsTheLoadInsteadOfAbortingTheProgram) {
    const QString file = QDir(model->directory).filePath("model.int8.onnx");
    QByteArray bytes = testing::readFileBytes(file);
    // Changes one byte in the middle and keeps the file size, so only the checksum differs.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    testing::writeFileBytes(file, bytes);
    // forModel() passes the manifest along, so start() compares the checksums first and the
    // library is not given the damaged file.
    auto recognizer = SherpaOfflineRecognizer::forModel(*model);
    try {
        awaitFuture(recognizer->start(), 60000);
        FAIL() << "started";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), "Could not load the model: a model file is damaged (model.int8.onnx)");
    }
    EXPECT_FALSE(QFile::exists(file));
}

// A recogniser the library will not create (here a model path that does not exist) is a load
// failure, never used.
TEST_F(RealPath, ModelFilesTheLibraryRefusesAreALoadFailure) {
    // The tokens file is real and only the model path is wrong, which leaves the model as the one
    // cause of the refusal.
    const SherpaModelFiles files{NemoCtcFiles{.tokens = QDir(model->directory).filePath("tokens.txt"),
                                              .model = QDir(model->directory).filePath("absent.onnx")}};
    try {
        // Calls the loader directly, past the checksum comparison. The error is therefore the
        // plain NorvexError, without the "Could not load the model: " that start() puts in front.
        loadSherpaTranscriber(files, 2);
        FAIL() << "loaded";
    } catch (const NorvexError& error) {
        EXPECT_EQ(error.message(), "the speech library refused the model files");
    }
}

// The listen tool: the whole chain in its own process, and the parsed configuration.
struct ListenTool : RealPath {
    struct Run {
        // Stays -1 when the tool crashed or did not finish, so tests expecting 0 or 1 fail in both
        // cases.
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run run(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + "/norvex_tasmee_listen", arguments);
        Run result;
        // Also false when the program could not be started, for example because it was not built
        // beside the test binary.
        if (!process.waitForFinished(120000)) {
            process.kill();
            ADD_FAILURE() << "norvex_tasmee_listen did not finish";
            return result;
        }
        // After a crash exitCode() has no valid value, so the exit status is looked at first.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
};

TEST_F(ListenTool, TranscribesAGeneratedWav) {
    const QStringList first = rangeWordsOf(1, 5, 5);
    const QStringList second = rangeWordsOf(1, 6, 6);
    const QString path = wav("listen.wav", first + QStringList{"|"} + second);
    const Run result = run({"--model-dir", model->directory, "--wav", path, "--chunk", "1001"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    // One "words:" line for each run of speech as it was heard, then a single "transcript:" line
    // with all words: 1:5, the pause and 1:6 make three lines.
    EXPECT_EQ(lines, (QStringList{"words: " + first.join(' '), "words: " + second.join(' '),
                                  "transcript: " + (first + second).join(' ')}));
}

TEST_F(ListenTool, PrintsTheCtcConfiguration) {
    const Run result = run({"--model-dir", model->directory, "--print-config"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString modelPath = QDir(model->directory).filePath("model.int8.onnx");
    const QString tokens = QDir(model->directory).filePath("tokens.txt");
    // The configuration is looked for on standard error, apart from the words on standard output.
    // Single pieces are compared, not the whole text, so other fields of the library's output do
    // not matter.
    for (const QString& expected :
         {"nemo_ctc=OfflineNemoEncDecCtcModelConfig(model=\"" + modelPath + "\")", "tokens=\"" + tokens + "\"",
          QString("num_threads=2"), QString("provider=\"cpu\""), QString("decoding_method=\"greedy_search\""),
          QString("max_active_paths=4"), QString("sampling_rate=16000"), QString("feature_dim=80"),
          QString("whisper=OfflineWhisperModelConfig(encoder=\"\", decoder=\"\"")})
        EXPECT_TRUE(result.err.contains(expected)) << expected.toStdString() << "\n" << result.err.toStdString();
}

// The application module looks for the library beside itself: a module seen from a folder
// without it, or with a library of another version (a stand-in with only the version function,
// so nothing else may be called), runs with recognition disabled and says why.
TEST_F(ListenTool, WithoutTheRightLibraryTheModelDoesNotLoadAndSaysWhy) {
    struct Case {
        const char* name;
        const char* version;  // of a stand-in library; none: no library at all
        QString reason;
    };
    const Case cases[] = {
        {"no library", nullptr, "the speech library could not be opened ("},
        {"another version", "1.12.0", "the speech library is version 1.12.0, not 1.13.4"},
    };
    for (const Case& c : cases) {
        QTemporaryDir bare;
        // The tool loads this link instead of the real module, which makes the bare folder the
        // place where the library is looked for.
        ASSERT_TRUE(QFile::link(QCoreApplication::applicationDirPath() + "/libnorvex_app.so",
                                QDir(bare.path()).filePath("libnorvex_app.so")));
        if (c.version) {
            const QString source = bare.filePath("stand_in.c");
            testing::writeFileBytes(
                source, QByteArray("const char* SherpaOnnxGetVersionStr(void) { return \"") + c.version + "\"; }\n");
            QProcess compiler;
            // Needs a C compiler called cc on the machine that runs the tests.
            compiler.start("cc", {"-shared", "-fPIC", "-o", bare.filePath("libsherpa-onnx-c-api.so"), source});
            ASSERT_TRUE(compiler.waitForFinished(60000) && compiler.exitCode() == 0)
                << compiler.readAllStandardError().toStdString();
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set for the child process only. The test process keeps its own library path.
        environment.insert("LD_LIBRARY_PATH", bare.path());
        const Run result = run({"--model-dir", model->directory, "--print-config"}, environment);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_TRUE(result.err.contains("norvex_tasmee_listen: Could not load the model: " + c.reason))
            << c.name << ": " << result.err.toStdString();
    }
}

// No Whisper model can be made this small: its configuration is read from the library's output
// while it refuses the stand-in files.
TEST_F(ListenTool, PrintsTheWhisperConfiguration) {
    // The folder is laid out by hand the way an installed model is: model id, then version, with
    // the manifest beside the files.
    const QString version = QDir(dir.path()).filePath(recitationModelId + "/2.0.0-whisper");
    ModelManifest manifest;
    manifest.id = recitationModelId;
    manifest.version = "2.0.0-whisper";
    manifest.license = "test";
    manifest.engine = kWhisperEngine;
    for (const char* name : {"encoder.int8.onnx", "decoder.int8.onnx", "tokens.txt"}) {
        const QByteArray bytes = testing::patternBytes(32, name[0]);
        testing::writeFileBytes(QDir(version).filePath(name), bytes);
        // Sizes and hashes are the true ones, so the checksum comparison passes and the files get
        // as far as the library, which then refuses their content.
        manifest.files.append(ModelFileSpec{
            name, QUrl("https://models.invalid/" + QString(name)),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()), 32});
    }
    // Written once the file list is complete, since the tool learns the engine and the files from
    // it.
    testing::writeFileBytes(QDir(version).filePath("installed.json"), dumpJson(manifest.toJson()));
    const Run result = run({"--model-dir", version, "--print-config"});
    // Exit code 1 is the expected end here: the configuration is printed although the load fails.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("norvex_tasmee_listen: Could not load the model: ")) << result.err.toStdString();
    const QString encoder = QDir(version).filePath("encoder.int8.onnx");
    const QString decoder = QDir(version).filePath("decoder.int8.onnx");
    for (const QString& expected :
         {"whisper=OfflineWhisperModelConfig(encoder=\"" + encoder + "\", decoder=\"" + decoder +
              "\", language=\"ar\", task=\"transcribe\", tail_paddings=-1",
          QString("nemo_ctc=OfflineNemoEncDecCtcModelConfig(model=\"\")"), QString("num_threads=2"),
          QString("provider=\"cpu\""), QString("decoding_method=\"greedy_search\""), QString("max_active_paths=4")})
        EXPECT_TRUE(result.err.contains(expected)) << expected.toStdString() << "\n" << result.err.toStdString();
}

}  // namespace
}  // namespace norvex
