/*
 * Runs a caller's fragment program on the GPU as part of a QPainter scene. A frame starts in
 * drawFrame, which makes the offscreen context current, binds a multisampled framebuffer and hands
 * the scene a painter on it. While the scene runs, an instance's fill passes its uniforms to the
 * shared program and draws one quad between the painter's own strokes. The result is then
 * resolved, read back as a picture and drawn on the target. Instances share the program, the
 * context and the viewport, so fill belongs inside the scene callback of drawFrame.
 */
#include "features/tasbih/presentation/styles/gl_bead_program.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGenericMatrix>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QPaintDevice>
#include <QVector2D>

#include <array>
#include <cmath>

namespace norvex {

namespace {

// Places each piece's quad: its corners come in the painter's logical coordinates, `xform`
// takes them to device pixels, and the fragment program sees the logical point.
constexpr const char* kVertexSource = R"(#version 120
attribute vec2 a_pos;
uniform mat3 u_xform;
uniform vec2 u_viewport;
varying vec2 v_pos;
void main() {
    vec3 device = u_xform * vec3(a_pos, 1.0);
    v_pos = a_pos;
    gl_Position = vec4(device.x * 2.0 / u_viewport.x - 1.0, 1.0 - device.y * 2.0 / u_viewport.y, 0.0, 1.0);
}
)";

// Declared ahead because an instance refers to its program while the program creates the
// instances.
class GlBeadProgram;

// Holds its own uniform values but only a reference to the program, which must therefore outlive
// it.
class GlBeadInstance final : public BeadProgramInstance {
public:
    explicit GlBeadInstance(GlBeadProgram& program) : program_(program) {}
    void fill(QPainter& painter, const QRectF& rect) override;

private:
    GlBeadProgram& program_;
};

class GlBeadProgram final : public BeadProgram {
public:
    // Must succeed before any other call. It leaves the context not current, so each later user
    // makes it current again.
    bool init(const QByteArray& fragmentSource) {
        context_ = std::make_unique<QOpenGLContext>();
        if (!context_->create()) return false;
        surface_ = std::make_unique<QOffscreenSurface>();
        // The surface takes the format the created context really got, so that the two match when
        // made current.
        surface_->setFormat(context_->format());
        surface_->create();
        if (!surface_->isValid() || !context_->makeCurrent(surface_.get())) return false;
        program_ = std::make_unique<QOpenGLShaderProgram>();
        // Stops at the first stage that fails, and the log then describes that stage.
        const bool ok = program_->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexSource) &&
                        program_->addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentSource) && program_->link();
        if (!ok) {
            qDebug() << "bead program:" << program_->log();
            context_->doneCurrent();
            return false;
        }
        positionAttr_ = program_->attributeLocation("a_pos");
        uniformsAt_ = program_->uniformLocation("u");
        xformAt_ = program_->uniformLocation("u_xform");
        viewportAt_ = program_->uniformLocation("u_viewport");
        context_->doneCurrent();
        // A name the linked program does not use has location -1, so a fragment source that makes
        // no use of `u` is refused here.
        return positionAttr_ >= 0 && uniformsAt_ >= 0;
    }

    ~GlBeadProgram() override {
        // After the application object has gone the platform's GL is gone too: nothing to free it
        // with, and the process is ending.
        if (!QCoreApplication::instance()) {
            (void)program_.release();
            (void)framebuffer_.release();
            (void)resolved_.release();
            (void)surface_.release();
            (void)context_.release();
            return;
        }
        // GL objects can only be freed with their context current, so they go before doneCurrent;
        // the surface and context follow as members.
        if (context_ && surface_ && context_->makeCurrent(surface_.get())) {
            program_.reset();
            framebuffer_.reset();
            resolved_.reset();
            context_->doneCurrent();
        }
    }

    std::unique_ptr<BeadProgramInstance> makeInstance() override { return std::make_unique<GlBeadInstance>(*this); }

    bool drawFrame(QPainter& target, QSizeF size, const std::function<void(QPainter&)>& scene) override {
        const qreal ratio = target.device() ? target.device()->devicePixelRatioF() : 1.0;
        // Rounded up so that a fractional edge keeps its last pixel: 100.3 at a ratio of 1.5 is
        // 150.45 and becomes 151.
        const QSize pixels(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
        // An empty frame counts as drawn, not as a failure.
        if (pixels.isEmpty()) return true;
        if (!context_->isValid() || !context_->makeCurrent(surface_.get())) return false;
        QOpenGLFunctions* gl = context_->functions();
        // Clears errors left from earlier work, so the check after the scene speaks only for this
        // frame.
        while (gl->glGetError() != GL_NO_ERROR) {
        }
        // Both buffers are reused from frame to frame and rebuilt together, since the resolve
        // below needs them to be the same size.
        if (!framebuffer_ || framebuffer_->size() != pixels) {
            QOpenGLFramebufferObjectFormat format;
            // QPainter's GL engine uses the stencil buffer for complex paths and clips.
            format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
            format.setSamples(4);
            framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(pixels, format);
            // The multisampled frame is resolved into a plain one kept with it, rather than into
            // a framebuffer made for each read-back.
            resolved_ = std::make_unique<QOpenGLFramebufferObject>(pixels);
        }
        if (!framebuffer_->isValid() || !resolved_->isValid() || !framebuffer_->bind()) {
            context_->doneCurrent();
            return false;
        }
        gl->glViewport(0, 0, pixels.width(), pixels.height());
        // Fully transparent, so the target shows through wherever the scene draws nothing.
        gl->glClearColor(0, 0, 0, 0);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Set before the scene runs, because fill reads it for each quad.
        viewport_ = pixels;
        {
            QOpenGLPaintDevice device(pixels);
            device.setDevicePixelRatio(ratio);
            // Ends with this block, which finishes the painting before the frame is resolved.
            QPainter painter(&device);
            scene(painter);
        }
        QOpenGLFramebufferObject::blitFramebuffer(resolved_.get(), framebuffer_.get());
        const bool clean = gl->glGetError() == GL_NO_ERROR && context_->isValid();
        QImage frame = clean ? resolved_->toImage() : QImage();
        framebuffer_->release();
        context_->doneCurrent();
        if (!clean || frame.isNull()) return false;
        // Brings the picture back to logical size: 200 pixels at a ratio of 2 cover 100 units of
        // the target.
        frame.setDevicePixelRatio(ratio);
        target.drawImage(QPointF(0, 0), frame);
        return true;
    }

    void fill(const BeadProgramInstance& instance, QPainter& painter, const QRectF& rect) {
        const QTransform t = painter.combinedTransform();
        // Flushes what the painter has drawn so far, so the quad lands above earlier strokes and
        // below later ones.
        painter.beginNativePainting();
        QOpenGLFunctions* gl = context_->functions();
        // With a buffer bound, the address of `corners` below would be read as an offset into that
        // buffer.
        gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
        gl->glDisable(GL_DEPTH_TEST);
        gl->glEnable(GL_BLEND);
        // Blends premultiplied colours: the fragment program's output must already be multiplied
        // by its alpha.
        gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        program_->bind();
        program_->setUniformValueArray(uniformsAt_, instance.u.data(), BeadProgramInstance::kUniforms, 1);
        // The matrix is read row by row and QTransform keeps its translation in dx and dy, hence
        // m11, m21, dx in the first row. The last row is fixed, so a perspective transform is not
        // carried over.
        const QMatrix3x3 xform(std::array<float, 9>{float(t.m11()), float(t.m21()), float(t.dx()), float(t.m12()),
                                                    float(t.m22()), float(t.dy()), 0.0F, 0.0F, 1.0F}
                                   .data());
        program_->setUniformValue(xformAt_, xform);
        program_->setUniformValue(viewportAt_, QVector2D(float(viewport_.width()), float(viewport_.height())));
        // Top left, top right, bottom left, bottom right: the order in which a strip of two
        // triangles covers the rectangle.
        const GLfloat corners[] = {float(rect.left()), float(rect.top()),    float(rect.right()), float(rect.top()),
                                   float(rect.left()), float(rect.bottom()), float(rect.right()), float(rect.bottom())};
        program_->enableAttributeArray(positionAttr_);
        program_->setAttributeArray(positionAttr_, corners, 2);
        gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        program_->disableAttributeArray(positionAttr_);
        program_->release();
        painter.endNativePainting();
    }

private:
    // Declared first so that it is destroyed last, after the objects that belong to it.
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    std::unique_ptr<QOpenGLFramebufferObject> resolved_;
    QSize viewport_;
    int positionAttr_ = -1;
    int uniformsAt_ = -1;
    int xformAt_ = -1;
    int viewportAt_ = -1;
};

void GlBeadInstance::fill(QPainter& painter, const QRectF& rect) {
    program_.fill(*this, painter, rect);
}

}  // namespace

std::shared_ptr<BeadProgram> makeGlBeadProgram(const QByteArray& fragmentSource) {
    auto program = std::make_shared<GlBeadProgram>();
    if (!program->init(fragmentSource)) return nullptr;
    return program;
}

}  // namespace norvex
