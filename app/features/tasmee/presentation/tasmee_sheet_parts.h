#pragma once

// Small pieces the recitation sheets and the training card share: a wrapped plain-text label in
// a theme style, a tinted kit icon and a coloured dot.

#include "core/ui/text_style.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace norvex {

class KitLabel;
struct Theme;

KitLabel* tasmeeTextLabel(const QString& text, QWidget* parent, std::function<TextStyle(const Theme&)> style);

// A kit icon `size` across in the colour `colour` gives at paint time; hidden from assistive
// technology (its neighbour says what it means).
class TasmeeIcon final : public QWidget {
public:
    TasmeeIcon(QString name, int size, std::function<QColor(const QWidget*)> colour, QWidget* parent = nullptr);
    const QString& name() const { return name_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString name_;
    std::function<QColor(const QWidget*)> colour_;
};

// A disc `size` across.
class TasmeeDot final : public QWidget {
public:
    TasmeeDot(QColor colour, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
};

QColor tasmeeFaded(QColor colour, double alpha);

}  // namespace norvex
