#pragma once

// A curl program whose shader always fails to paint, for the fallbacks of the curl styles.

#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"

#include <memory>
#include <stdexcept>

namespace norvex {

class BrokenProgram : public FragmentProgram {
public:
    QString name() const override { return QStringLiteral("broken"); }
    std::unique_ptr<FragmentShader> makeShader() const override {
        struct Shader : FragmentShader {
            void setFloat(int, float) override {}
            bool setImageSampler(int, const QImage&) override { return true; }
            void fill(QPainter&, const QRectF&) override { throw std::runtime_error("no image"); }
        };
        return std::make_unique<Shader>();
    }
};

}  // namespace norvex
