#include "features/onboarding/presentation/onboarding_paragraph.h"

#include <QEvent>
#include <QFontInfo>

namespace norvex {

OnboardingParagraph::OnboardingParagraph(const QString& text, double lineHeight,
                                         std::function<TextStyle(const Theme&)> style, QWidget* parent)
    : KitLabel(QString(), std::move(style), parent), text_(text), lineHeight_(lineHeight) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAccessibleName(text_);
    relay();
}

void OnboardingParagraph::setPlainText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text_);
    relay();
}

void OnboardingParagraph::changeEvent(QEvent* e) {
    KitLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) relay();
}

void OnboardingParagraph::relay() {
    // In pixels of the font in force: a proportional height would multiply the tall line
    // spacing of the digits face that leads every interface font list.
    const double pixels = QFontInfo(font()).pixelSize() * lineHeight_;
    setText(QStringLiteral("<div style=\"line-height:%1px\">%2</div>")
                .arg(qRound(pixels))
                .arg(text_.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
}

}  // namespace norvex
