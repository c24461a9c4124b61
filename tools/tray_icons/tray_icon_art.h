#pragma once

// The tray icon of the program: a crescent above a small dome, one colour on a clear ground.
// The light-theme icon is dark (it sits on a light taskbar), the dark-theme icon is light.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace norvex::tray_icon_art {

inline const QList<int> kSizes{16, 24, 32, 48, 256};

// The picture at `size` pixels square, premultiplied ARGB.
QImage draw(int size, bool forLightTheme);

// An ".ico" file of the images (each a 32-bit bitmap entry with its mask), in the given order.
QByteArray icoFile(const QList<QImage>& images);

}  // namespace norvex::tray_icon_art
