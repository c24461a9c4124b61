/*
 * Makes the tiny model and the matching recordings by running one Python script, then reads the
 * model back as an installed one. A failure is reported to the running test and also returned, so
 * callers can stop early.
 */
#include "features/tasmee/tiny_ctc_model.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include "norvex_test_paths.h"

namespace norvex::testing {

namespace {

bool runGenerator(const QStringList& arguments) {
    QProcess process;
    process.start("/usr/bin/python3", QStringList{NORVEX_FIXTURES_DIR "/tasmee/make_tiny_ctc.py"} + arguments);
    // waitForFinished is also false when the program could not start; errorString then tells why,
    // while standard error has the script's own message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "make_tiny_ctc.py failed (needs Debian's python3-onnx): "
                      << process.readAllStandardError().toStdString() << process.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace

std::optional<InstalledModel> makeTinyCtcModel(const QString& root, const QStringList& words, const QString& version) {
    const QString dir = QDir(root).filePath(recitationModelId + "/" + version);
    // The words travel as one argument joined by spaces, so none may contain a space.
    if (!runGenerator({"--out", dir, "--words", words.join(' ')})) return std::nullopt;
    std::optional<InstalledModel> model = ModelStore::readInstalledNow(dir);
    if (!model) ADD_FAILURE() << "the generated model does not read as installed: " << dir.toStdString();
    return model;
}

bool writeToneWav(const QString& path, const QStringList& vocabulary, const QStringList& said) {
    // Pass the vocabulary the model was made with.
    return runGenerator({"--wav", path, "--words", vocabulary.join(' '), "--say", said.join(' ')});
}

QStringList distinctWords(const QStringList& words) {
    QStringList out;
    for (const QString& word : words)
        if (!out.contains(word)) out << word;
    return out;
}

}  // namespace norvex::testing
