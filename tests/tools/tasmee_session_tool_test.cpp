// norvex_tasmee_session: the expected words of a range from the bundled content, and whole
// sessions over generated tone-burst WAVs through the real recogniser with the panel drawn.

#include "features/tasmee/tiny_ctc_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Gives each test its own temporary folder and a way to run the session tool as a separate
// process. The tool is looked for beside the test program, so both have to be built into the same
// folder.
struct TasmeeSessionTool : ::testing::Test {
    QTemporaryDir dir;
    struct Run {
        // Stays -1 when the tool times out, does not start or crashes, so no such run can pass for
        // one with a real exit code.
        int exitCode = -1;
        QStringList lines;
        QString err;
    };
    Run run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Added to a copy of the system environment. The offscreen platform lets the panel be
        // drawn on a machine without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + "/norvex_tasmee_session", arguments);
        Run result;
        // Waits up to two minutes. False also comes back when the process could not be started.
        if (!process.waitForFinished(120000)) {
            process.kill();
            ADD_FAILURE() << "norvex_tasmee_session did not finish";
            return result;
        }
        // A process that crashed has no meaningful exit code, hence the check of the exit status
        // first.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
};

TEST_F(TasmeeSessionTool, RecitesARangePerfectlyInBothModes) {
    const Run expected = run({"--expected", "1:2-1:4"});
    ASSERT_EQ(expected.exitCode, 0) << expected.err.toStdString();
    ASSERT_EQ(expected.lines.size(), 1);
    const QString line = expected.lines.front();
    // Three verses have two separators between them.
    EXPECT_EQ(line.count(" | "), 2);
    QStringList said = line.split(' ', Qt::SkipEmptyParts);
    // The model and the WAV are made from this one list, so the tones written for the words are
    // the ones the model is built for. It is taken before the closing "|" is added.
    const QStringList vocabulary = testing::distinctWords(said);
    const std::optional<InstalledModel> model = testing::makeTinyCtcModel(dir.path(), vocabulary);
    ASSERT_TRUE(model);
    // The pauses between the verses stay; the last one is the silence after the recitation.
    said << "|";
    const QString wav = dir.filePath("recited.wav");
    ASSERT_TRUE(testing::writeToneWav(wav, vocabulary, said));

    struct Case {
        const char* mode;
        QStringList phases;
        QStringList extra;
    };
    // Continuous mode listens once for the whole range. Verse by verse pauses after each of the
    // three verses, which gives three listening and paused pairs and ten phases instead of five.
    const QList<Case> cases{
        {"continuous", {"loading", "ready", "listening", "finishing", "finished"}, {"--lang", "en"}},
        {"verseByVerse",
         {"loading", "ready", "listening", "paused", "listening", "paused", "listening", "paused", "finishing",
          "finished"},
         {"--lang", "ar", "--side", "--look", "makhtuta:night"}},
    };
    for (const Case& c : cases) {
        // One folder per mode keeps the pictures of the first session out of the second count.
        const QString pngs = dir.filePath(QString("png-") + c.mode);
        const Run session = run(QStringList{"--model-dir", model->directory, "--wav", wav, "--range", "1:2-1:4",
                                            "--mode", c.mode, "--png-dir", pngs} +
                                c.extra);
        ASSERT_EQ(session.exitCode, 0) << c.mode << session.err.toStdString();
        QStringList phases;
        // "phase: " is 7 characters long, so mid(7) leaves the bare phase name.
        for (const QString& l : session.lines)
            if (l.startsWith("phase: ")) phases << l.mid(7);
        EXPECT_EQ(phases, c.phases) << c.mode;
        EXPECT_EQ(session.lines.last(), "finished: accuracy 100% verses 3") << c.mode;
        // One picture is expected for each phase, repeated phases included: 5 and 10.
        EXPECT_EQ(QDir(pngs).entryList({"*.png"}).size(), c.phases.size()) << c.mode;
    }
}

TEST_F(TasmeeSessionTool, AMistypedRangeIsAClearFailure) {
    const Run result = run({"--expected", "1:2..1:4"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("a range is written S:A-S:A")) << result.err.toStdString();
}

}  // namespace
}  // namespace norvex
