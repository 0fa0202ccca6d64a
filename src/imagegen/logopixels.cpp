/*
 * Converts between an image and a 16-byte header followed by four bytes a pixel. Numbers and
 * pixels pass through little-endian conversions both ways, so the bytes do not depend on the
 * machine. Reading checks the header against the data's size before it copies a pixel.
 */
#include "imagegen/logopixels.h"

#include <QtEndian>

#include <cstring>

QByteArray LogoPixelsFromImage(const QImage &source)
{
    // Gives every source 32-bit pixels, which the quint32 reads below rely on.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray data(LogoPixelsHeader, '\0');
    std::memcpy(data.data(), LogoPixelsMagic, 8);
    qToLittleEndian<quint32>(quint32(image.width()), data.data() + 8);
    qToLittleEndian<quint32>(quint32(image.height()), data.data() + 12);
    const qsizetype row = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            char pixel[4];
            qToLittleEndian<quint32>(line[x], pixel);
            data.append(pixel, 4);
        }
    }
    Q_ASSERT(data.size() == LogoPixelsHeader + row * image.height());
    return data;
}

QImage LogoPixelsToImage(const QByteArray &data)
{
    // The size comes first: the comparison and the two header reads need all 16 bytes.
    if (data.size() < LogoPixelsHeader || std::memcmp(data.constData(), LogoPixelsMagic, 8) != 0)
        return QImage();
    const quint32 width = qFromLittleEndian<quint32>(data.constData() + 8);
    const quint32 height = qFromLittleEndian<quint32>(data.constData() + 12);
    // A logo is a few hundred pixels each way; anything far larger is not one of ours.
    constexpr quint32 Largest = 4096;
    // The limits keep the product small, at most 67,108,864 bytes. The size must then fit exactly:
    // 2 by 3 pixels take 16 + 24 = 40 bytes.
    if (width == 0 || height == 0 || width > Largest || height > Largest ||
        data.size() != LogoPixelsHeader + qsizetype(width) * height * 4)
        return QImage();
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    // Null here means that the memory could not be had.
    if (image.isNull())
        return QImage();
    const char *in = data.constData() + LogoPixelsHeader;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, in += 4)
            line[x] = qFromLittleEndian<quint32>(in);
    }
    return image;
}
