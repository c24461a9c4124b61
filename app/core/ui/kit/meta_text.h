#pragma once

// Meta texts: short lines of facts joined by a middle dot ("Meccan · 7 verses"). The kit draws
// a small gold star in place of each separator and speaks it as a comma.

#include <QWidget>

namespace norvex {

// Any of · • ∙ ⋅ ・ with the blanks around it.
const QRegularExpression& metaSeparatorPattern();

// Each separator replaced by " – ", where no star can be drawn.
QString withDashSeparators(const QString& text);
// The spoken form: each separator replaced by "، " when the text holds an Arabic letter, else ", ".
QString joinMetaSeparator(const QString& text);
// The pieces between the separators (one piece when there is none).
QStringList metaPieces(const QString& text);

class MetaText : public QWidget {
    Q_OBJECT
public:
    // `fontSize` 0: the theme's body-medium size; an invalid colour: the look's muted.
    MetaText(const QString& text, const QColor& colour, double fontSize = 0, QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont font() const;
    QString text_;
    QColor colour_;
    double size_;
};

}  // namespace norvex
