#pragma once

// Bead programs for the chain's tests: one that records every piece it fills and draws frames
// straight onto the target, or reports a failed frame as a lost GPU would; and a fresh
// `BeadShader` whose program comes from such a stand-in.

#include "features/tasbih/presentation/styles/bead_shader.h"

#include "norvex_test_paths.h"

#include <QCoreApplication>

#include <vector>

namespace norvex::testing {

struct RecordingBeadProgram : BeadProgram {
    struct Fill {
        std::array<float, BeadProgramInstance::kUniforms> u;
        QRectF rect;
    };
    struct Instance : BeadProgramInstance {
        explicit Instance(RecordingBeadProgram& owner) : owner(owner) {}
        void fill(QPainter&, const QRectF& rect) override { owner.fills.push_back({u, rect}); }
        RecordingBeadProgram& owner;
    };

    std::unique_ptr<BeadProgramInstance> makeInstance() override {
        ++made;
        return std::make_unique<Instance>(*this);
    }
    bool drawFrame(QPainter& target, QSizeF, const std::function<void(QPainter&)>& scene) override {
        ++frames;
        if (!framesSucceed) return false;
        scene(target);
        return true;
    }

    int made = 0;
    int frames = 0;
    bool framesSucceed = true;
    std::vector<Fill> fills;
};

// Restarts the process's bead program with `program` as what its source compiles to (none: it
// does not compile) and reads the source from this checkout.
inline void restartBeadShader(std::shared_ptr<BeadProgram> program, int* compiles = nullptr) {
    BeadShader& shader = BeadShader::instance();
    shader.resetForTesting();
    shader.setAssetRoot(QStringLiteral(NORVEX_SOURCE_DIR));
    shader.setCompilerForTesting([program, compiles](const QByteArray&) {
        if (compiles) ++*compiles;
        return program;
    });
}

// Lets a started load finish.
inline void finishBeadShaderLoad() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace norvex::testing
