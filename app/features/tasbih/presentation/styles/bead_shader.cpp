/*
 * Reads the bead program's source, builds the program from it a turn later and publishes the
 * outcome through one shared object. Success and failure both end in finish(), so listeners wait
 * for a single signal and then read the result.
 */
#include "features/tasbih/presentation/styles/bead_shader.h"

#include "core/assets/asset_bundle.h"
#include "features/tasbih/presentation/styles/gl_bead_program.h"

#include <QDebug>
#include <QTimer>

namespace norvex {

BeadShader& BeadShader::instance() {
    static BeadShader shader;
    return shader;
}

void BeadShader::load() {
    if (started_) return;
    // Set before the read, so a load that failed also counts as started.
    started_ = true;
    ++loadsStarted_;
    QByteArray source;
    try {
        const AssetBundle bundle = assetRoot_.isEmpty() ? AssetBundle::forApplication() : AssetBundle(assetRoot_);
        source = bundle.load(QString::fromLatin1(kAssetKey));
    } catch (const std::exception& e) {
        qDebug() << "bead program:" << e.what();
        // A failed read signals from inside load(), before it returns.
        finish(nullptr);
        return;
    }
    const int generation = generation_;
    QTimer::singleShot(0, this, [this, source, generation] {
        // A reset in between raised generation_, say from 0 to 1, so this older result is dropped.
        if (generation != generation_) return;
        std::shared_ptr<BeadProgram> program;
        try {
            program = compiler_ ? compiler_(source) : makeGlBeadProgram(source);
        } catch (const std::exception& e) {
            qDebug() << "bead program:" << e.what();
        }
        finish(std::move(program));
    });
}

void BeadShader::finish(std::shared_ptr<BeadProgram> program) {
    program_ = std::move(program);
    available_ = program_ != nullptr;
    Q_EMIT availableChanged();
}

void BeadShader::fail() {
    // An unset state also stops here, so only a working program can be withdrawn.
    if (available_ != true) return;
    program_.reset();
    available_ = false;
    Q_EMIT availableChanged();
}

void BeadShader::resetForTesting() {
    ++generation_;
    available_.reset();
    program_.reset();
    started_ = false;
    loadsStarted_ = 0;
    compiler_ = {};
    assetRoot_.clear();
}

}  // namespace norvex
