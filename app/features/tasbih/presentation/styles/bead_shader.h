#pragma once

// The bead fragment program ("shaders/bead.frag") that shades every bead and imam piece of the
// three-dimensional chain, loaded once per process, and whether it could be loaded. A program
// hands out instances, each holding the 38 values of one piece and filling that piece's
// rectangle; a frame is drawn through the program, which may draw it on the GPU and hand back
// the picture. UI thread only.

#include <QByteArray>
#include <QObject>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class BeadProgramInstance {
public:
    static constexpr int kUniforms = 38;
    virtual ~BeadProgramInstance() = default;
    std::array<float, kUniforms> u{};
    // Fills `rect` (in `painter`'s coordinates) with the program shading this piece.
    virtual void fill(QPainter& painter, const QRectF& rect) = 0;
};

class BeadProgram {
public:
    virtual ~BeadProgram() = default;
    virtual std::unique_ptr<BeadProgramInstance> makeInstance() = 0;
    // Draws a frame of `size` (logical pixels) into `target` at its origin: `scene` paints the
    // frame with a painter whose pieces this program's instances can fill. False when the frame
    // could not be drawn (a lost context, a GPU error); `target` is then left as it was.
    virtual bool drawFrame(QPainter& target, QSizeF size, const std::function<void(QPainter&)>& scene) = 0;
};

class BeadShader : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kAssetKey = "assets/shaders/bead.frag";
    // Turns the program's source into a program; none (or a throw) when it cannot be used
    // here: no GL context, a program that does not compile or link.
    using Compiler = std::function<std::shared_ptr<BeadProgram>(const QByteArray& source)>;

    static BeadShader& instance();

    // Unset until a load has finished; then true or false.
    std::optional<bool> available() const { return available_; }
    const std::shared_ptr<BeadProgram>& program() const { return program_; }

    // Starts loading the program unless a load was started before in this process; nothing is
    // retried. The source is read at once, the program made on the next turn of the event loop.
    void load();
    // A frame the program could not draw makes it unavailable for the rest of the run.
    void fail();

    // Tests and tools: the asset root to read from (empty: the program's assets), the compiler
    // (empty: the GL one), and a fresh start.
    void setAssetRoot(const QString& root) { assetRoot_ = root; }
    void setCompilerForTesting(Compiler compiler) { compiler_ = std::move(compiler); }
    void resetForTesting();
    int loadsStarted() const { return loadsStarted_; }

Q_SIGNALS:
    void availableChanged();

private:
    BeadShader() = default;
    void finish(std::shared_ptr<BeadProgram> program);

    std::optional<bool> available_;
    std::shared_ptr<BeadProgram> program_;
    bool started_ = false;
    int loadsStarted_ = 0;
    int generation_ = 0;
    QString assetRoot_;
    Compiler compiler_;
};

}  // namespace norvex
