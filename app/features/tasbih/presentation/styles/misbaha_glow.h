#pragma once

// The round-end glow's clock value (0..1), which both drawings of the chain read and repaint
// on; the chain view runs it.

#include <QObject>

namespace norvex {

class MisbahaGlow : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    double value() const { return value_; }
    void setValue(double value) {
        if (value == value_) return;
        value_ = value;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    double value_ = 0;
};

}  // namespace norvex
