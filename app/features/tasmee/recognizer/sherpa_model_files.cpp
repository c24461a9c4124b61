/*
 * Turns an installed model's manifest into the typed set of paths its engine needs. `of` picks the
 * variant alternative by the engine name and resolves each file through `pathOf`, so a missing
 * entry or an unknown engine ends in an exception and never in a partly filled set.
 */
#include "features/tasmee/recognizer/sherpa_model_files.h"

#include "features/tasmee/audio/tasmee_errors.h"

namespace norvex {

namespace {

QString pathOf(const InstalledModel& model, const QString& name) {
    for (const ModelFileSpec& file : model.manifest.files)
        if (file.name == name) return model.filePath(file);
    throw UnsupportedOperationError(QStringLiteral("The model ") + model.manifest.id + QStringLiteral(" has no file ") +
                                    name);
}

}  // namespace

SherpaModelFiles SherpaModelFiles::of(const InstalledModel& model) {
    const QString& engine = model.manifest.engine;
    // The files are looked up in this order, so a manifest lacking several always names the same.
    if (engine == kNemoCtcEngine) {
        // Looked up before the braces because the initialisers run in member order and `tokens` is
        // declared first. With both files missing, the error names model.int8.onnx.
        QString modelPath = pathOf(model, QStringLiteral("model.int8.onnx"));
        return {NemoCtcFiles{.tokens = pathOf(model, QStringLiteral("tokens.txt")), .model = std::move(modelPath)}};
    }
    if (engine == kWhisperEngine) {
        QString encoder = pathOf(model, QStringLiteral("encoder.int8.onnx"));
        QString decoder = pathOf(model, QStringLiteral("decoder.int8.onnx"));
        // `language` is not set here, so it keeps its default of "ar".
        return {WhisperFiles{.tokens = pathOf(model, QStringLiteral("tokens.txt")),
                             .encoder = std::move(encoder),
                             .decoder = std::move(decoder)}};
    }
    throw UnsupportedOperationError(QStringLiteral("No recogniser for ") + engine);
}

const QString& SherpaModelFiles::tokens() const {
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // `tokens` a dangling reference.
    return std::visit([](const auto& f) -> const QString& { return f.tokens; }, files);
}

}  // namespace norvex
