#pragma once

// The spread curl, "page-curl-spread" version 1, computed on the CPU: the whole turn of two
// spreads in one pass, the left page (the leaf) curling over the spine onto the right side.
//
// Floats: 0 w, 1 h (the spread's logical size), 2 normal.x, 3 normal.y, 4 axis, 5 radius.
// Samplers, each a half picture of a logical w/2 x h: 0 the upper spread's left half (the
// leaf's front), 1 the beneath spread's right half (the leaf's back), 2 the beneath spread's
// left half, 3 the upper spread's right half.
//
// A logical point p with d = p.normal - axis lies on the flat leaf while d < 0 and on a cylinder
// of `radius` from the axis on: the leaf point at arc length s beyond the axis shows at
// d = r sin(s / r) and, past half a turn, lies flat again over the spread, its back up, at
// d = pi r - s. The leaf's back at leaf point q shows the beneath right half at (w/2 - q.x, q.y),
// which is where that page lies once the leaf has landed. Where no part of the leaf lies, the
// beneath left half shows on the left side and the upper right half on the right side.

#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"

namespace norvex {

class PageCurlSpreadProgram final : public FragmentProgram {
public:
    static constexpr const char* kName = "page-curl-spread";
    static constexpr int kVersion = 1;
    static constexpr int kFloats = 6;
    static constexpr int kSamplers = 4;

    QString name() const override { return QString::fromLatin1(kName); }
    std::unique_ptr<FragmentShader> makeShader() const override;
};

}  // namespace norvex
