#pragma once

// A counter that every provider depending on which packs are installed watches. Code that
// installs or removes a pack bumps it so that those providers compute again.

#include <QObject>

namespace norvex {

class PackInstalls : public QObject {
    Q_OBJECT
public:
    PackInstalls() = default;

    const qint64& state() const { return count_; }

    // Adds 1 and gives back the value before.
    qint64 bump() {
        const qint64 before = count_++;
        Q_EMIT changed();
        return before;
    }

Q_SIGNALS:
    void changed();

private:
    qint64 count_ = 0;
};

}  // namespace norvex
