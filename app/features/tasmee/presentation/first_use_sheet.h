#pragma once

// What the recitation check does and does not do, in four points, before the first session and
// from the session screen's help action.

#include <QWidget>

#include <functional>

namespace norvex {

class KitButton;

class FirstUseSheet final : public QWidget {
    Q_OBJECT
public:
    // `firstTime`: the automatic first showing ("Got it, start"), else "Got it".
    FirstUseSheet(std::function<void()> onContinue, bool firstTime, QWidget* parent = nullptr);
    KitButton* button() const { return button_; }

private:
    KitButton* button_ = nullptr;
};

}  // namespace norvex
