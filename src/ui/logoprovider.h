#pragma once

#include <QQuickImageProvider>

// The login window's logos, handed to Qt Quick as "image://logos/NAME": the pixels drawn from
// NAME's SVG at build time (see src/imagegen/logopixels.h), read without an image reader.
class LogoProvider : public QQuickImageProvider
{
public:
    LogoProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
