#pragma once

// The screens the desktop has now, each by its available area in logical pixels.

#include <QList>
#include <QRectF>

namespace norvex {

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    // The primary screen first; empty when the platform reports none.
    virtual QList<QRectF> availableGeometries() const = 0;
};

}  // namespace norvex
