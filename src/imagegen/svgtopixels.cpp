// Draws an SVG picture at the given size into a logo pixels file, at build time.
//
//   svgtopixels IN.svg OUT WIDTH HEIGHT

#include "imagegen/logopixels.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Returns 2 for a wrong number of arguments, 1 when drawing or writing fails and 0 on success, so
// a build step can stop on failure.
int main(int argc, char **argv)
{
    // Created before the count is checked, as Qt removes its own options from argc and argv; text
    // in an SVG also needs it.
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: svgtopixels IN.svg OUT WIDTH HEIGHT\n");
        return 2;
    }
    // Text that is not a number gives 0, which the check below refuses.
    const int width = QByteArray(argv[3]).toInt();
    const int height = QByteArray(argv[4]).toInt();
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || width <= 0 || height <= 0) {
        std::fprintf(stderr, "svgtopixels: cannot draw %s at %dx%d\n", argv[1], width, height);
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show wherever the SVG draws nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    painter.end();
    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray data = LogoPixelsFromImage(image);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size()) {
        std::fprintf(stderr, "svgtopixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
