#pragma once

// The bead program on the GPU: an offscreen GL context, a framebuffer the frame is drawn into
// with QPainter and the program's quads, read back into a picture.

#include "features/tasbih/presentation/styles/bead_shader.h"

namespace norvex {

// None when there is no GL context here or the program does not compile or link.
std::shared_ptr<BeadProgram> makeGlBeadProgram(const QByteArray& fragmentSource);

}  // namespace norvex
