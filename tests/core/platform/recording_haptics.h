#pragma once

// A Haptics that records what was asked of it, in order.

#include "core/platform/haptics.h"

#include <QStringList>

namespace norvex::test {

class RecordingHaptics : public Haptics {
public:
    void selectionClick() const override { calls.append(QStringLiteral("selectionClick")); }
    void lightImpact() const override { calls.append(QStringLiteral("lightImpact")); }
    mutable QStringList calls;
};

}  // namespace norvex::test
