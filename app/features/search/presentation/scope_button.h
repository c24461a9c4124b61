#pragma once

// The scope button of the top bar: a filter, outlined while the search covers the whole mushaf,
// filled in the gold of the text with a dot beside it while it covers less.

#include "core/ui/kit/kit_button.h"

namespace norvex {

class ScopeButton : public KitIconButton {
    Q_OBJECT
public:
    explicit ScopeButton(QWidget* parent = nullptr);

    // `label` is the scope's label; `narrowed` when it is not the whole mushaf.
    void setScope(const QString& label, bool narrowed);
    bool narrowed() const { return narrowed_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool narrowed_ = false;
};

}  // namespace norvex
