#pragma once

// Keeping the display awake while the reader is open (the "keep screen on" setting). Each
// keep() is matched by one release(); the display may sleep again once every keep is released.
// A host without a way to do it leaves the do-nothing stand-in in place.

#include <QString>

#include <memory>

namespace norvex {

class DisplayKeepAwake {
public:
    virtual ~DisplayKeepAwake() = default;
    virtual void keep(const QString& reason) = 0;
    virtual void release() = 0;
};

std::shared_ptr<DisplayKeepAwake> makeNoDisplayKeepAwake();

}  // namespace norvex
