#pragma once

// The login window's logos are drawn from their SVG at build time into plain pixels, which the
// window shows without an image reader: Qt's reader loads every image plugin of the system (the
// SVG plugin and its library among them) before it reads the first picture, which cost the
// login window's first frame more than everything else in it.
//
// The file: the 8 bytes "ORVPIX1\n", the width and the height (each 32 bits, little-endian),
// then the rows, top first, each pixel 32 bits of premultiplied ARGB as QImage holds them.

#include <QByteArray>
#include <QImage>

inline constexpr char LogoPixelsMagic[] = "ORVPIX1\n";
inline constexpr qsizetype LogoPixelsHeader = 16;

QByteArray LogoPixelsFromImage(const QImage &image);
// A null image when the data is not such a file.
QImage LogoPixelsToImage(const QByteArray &data);
