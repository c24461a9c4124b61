#pragma once

// Fragment programs of the page turns. A program is named by its asset file, whose first line
// gives the program's name and version ("// program: page-curl 1"); the loader maps the name to
// our own CPU implementation, so the curls run offscreen, in tests and on any machine. A
// shader made from a program takes floats and image samplers by index and fills a rectangle.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

namespace norvex {

class AssetBundle;

class FragmentShader {
public:
    virtual ~FragmentShader() = default;
    // An index the program does not have is ignored.
    virtual void setFloat(int index, float value) = 0;
    // False when the program has no sampler at `index` (nothing is bound then).
    virtual bool setImageSampler(int index, const QImage& image) = 0;
    // Fills `rect` with the program's output; throws when it cannot.
    virtual void fill(QPainter& painter, const QRectF& rect) = 0;
};

class FragmentProgram {
public:
    virtual ~FragmentProgram() = default;
    virtual QString name() const = 0;
    virtual std::unique_ptr<FragmentShader> makeShader() const = 0;
};

// The name and version on the first line of a program's text; none when the line does not
// name one.
struct ProgramHeader {
    QString name;
    int version = 0;
    bool operator==(const ProgramHeader&) const = default;
};
std::optional<ProgramHeader> programHeaderOf(const QString& text);

// The program of an asset: none when the asset is missing or unreadable, names no program or a
// program we do not implement.
std::shared_ptr<const FragmentProgram> loadFragmentProgram(const AssetBundle& assets, const QString& key);

// One warm-up draw of a freshly loaded program: a 1 x 1 white image bound to samplers 0 to 3,
// stopping at the first refused, and one 1 x 1 fill. Errors are swallowed.
void warmShader(const FragmentProgram& program);

}  // namespace norvex
