#pragma once

// A text style as screens ask for it: a size in logical pixels, a weight, and optionally a
// family, fallbacks, a colour and a line height. Unset parts come from the theme.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

struct TextStyle {
    double size = 14;
    int weight = 400;                     // CSS weight, 100..900
    std::optional<QString> family;        // the theme's family when unset
    std::optional<QStringList> fallback;  // the theme's fallback list when unset
    std::optional<QColor> colour;         // the ambient text colour when unset
    std::optional<double> height;         // line height as a multiple of the size
    double letterSpacing = 0;

    bool operator==(const TextStyle&) const = default;

    TextStyle withColour(const QColor& c) const {
        TextStyle s = *this;
        s.colour = c;
        return s;
    }
    TextStyle withSize(double px) const {
        TextStyle s = *this;
        s.size = px;
        return s;
    }
    TextStyle withWeight(int w) const {
        TextStyle s = *this;
        s.weight = w;
        return s;
    }
    TextStyle withFamily(std::optional<QString> f) const {
        TextStyle s = *this;
        s.family = std::move(f);
        return s;
    }

    // The QFont of this style: the family (or `themeFamily`) first, then the fallbacks (or
    // `themeFallback`), sized in logical pixels.
    QFont toFont(const QString& themeFamily = {}, const QStringList& themeFallback = {}) const;
};

}  // namespace norvex
