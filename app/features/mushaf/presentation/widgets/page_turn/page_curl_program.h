#pragma once

// The single-page paper curl, "page-curl" version 1, computed on the CPU.
//
// Floats: 0 w, 1 h (the item's logical size), 2 normal.x, 3 normal.y, 4 axis, 5 radius, 6 1.0
// when sampler 1 holds the page beneath. Samplers: 0 the upper page's picture, 1 the page
// beneath (or the upper page's picture again). A logical point p with d = p.normal - axis lies
// flat while d < 0 and is rolled over a cylinder of `radius` from the axis on: seen from above,
// the page point at arc length s beyond the axis shows at d = r sin(s / r) and, past half a
// turn, comes back flat over the page with its back up. Where the back of the page shows it is
// paper with the print shining through faintly; where no part of the upper page lies (and
// beyond axis + radius) the page beneath shows, or nothing without it.
//
// Output pixels are worked out one by one, rows shared out among worker threads.

#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"

#include <QColor>

namespace norvex {

class PageCurlProgram final : public FragmentProgram {
public:
    static constexpr const char* kName = "page-curl";
    static constexpr int kVersion = 1;
    static constexpr int kFloats = 7;
    static constexpr int kSamplers = 2;
    // The back of the page, and how much of the print shows through it.
    static constexpr QRgb kPaper = 0xFFF7F3EA;
    static constexpr double kPrintThrough = 0.14;

    QString name() const override { return QString::fromLatin1(kName); }
    std::unique_ptr<FragmentShader> makeShader() const override;
};

// The curl's shading of the page at depth d (0..radius) on the cylinder: front and back.
double curlFrontShade(double d, double radius);
double curlBackShade(double d, double radius);

}  // namespace norvex
