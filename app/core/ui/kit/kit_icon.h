#pragma once

// The one icon helper of the interface: Material icons drawn from their SVG files and tinted.
// Names follow the icon set: "home_outlined" is the outlined variant of "home", "tune" the
// filled one. Files are read from "<root>/<variant>/<name>.svg"; the root is the assets'
// "assets/icons" beside the program unless set. A missing icon draws nothing.

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace norvex {

void setIconRoot(const QString& directory);
QString iconRoot();

// Whether the icon's file could be read.
bool iconAvailable(const QString& name);

void paintIcon(QPainter& painter, const QRectF& box, const QString& name, const QColor& colour);

}  // namespace norvex
