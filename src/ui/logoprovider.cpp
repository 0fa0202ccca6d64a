/*
 * Turns a logo's name into an image from its embedded pixel file, scaled when the caller gives a
 * size. An unknown name gives a null image.
 */
#include "ui/logoprovider.h"

#include "imagegen/logopixels.h"

#include <QFile>

#include <algorithm>

LogoProvider::LogoProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{}

QImage LogoProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Names are ours alone; anything else (a path, a parent folder) finds nothing.
    const bool plainName = !id.isEmpty() && std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return c.isLetterOrNumber() || c == u'-' || c == u'@';
    });
    QImage image;
    QFile file(QStringLiteral(":/Orvane/logos/") + id + QStringLiteral(".pixels"));
    if (plainName && file.open(QIODevice::ReadOnly))
        image = LogoPixelsToImage(file.readAll());
    // The logo keeps its proportions: one of 100x50 asked for at 40x40 comes out as 40x20.
    if (!image.isNull() && requestedSize.isValid() && requestedSize != image.size())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
