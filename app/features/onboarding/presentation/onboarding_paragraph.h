#pragma once

// A wrapped paragraph of the first-run steps whose lines stand a given multiple of the type size
// apart. The text is the user's plain text (escaped, never markup); rich text only carries the
// line height.

#include "core/ui/kit/kit_label.h"

namespace norvex {

class OnboardingParagraph : public KitLabel {
    Q_OBJECT
public:
    OnboardingParagraph(const QString& text, double lineHeight, std::function<TextStyle(const Theme&)> style,
                        QWidget* parent = nullptr);

    const QString& plainText() const { return text_; }
    void setPlainText(const QString& text);

protected:
    void changeEvent(QEvent* e) override;

private:
    void relay();

    QString text_;
    double lineHeight_;
};

}  // namespace norvex
