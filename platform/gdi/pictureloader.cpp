#include "platform/gdi/pictureloader.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include "platform/gdi/gdiobj.h"

namespace {

// Whether the file states a resolution (a PNG's pHYs chunk in metres, a
// JFIF density in inches or centimetres): Qt's readers leave their own
// default in an image whose file states none, and a file may state just
// that value.
bool FileStatesResolution(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(64 * 1024);
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(head[i]); };
    const auto be32 = [&](qsizetype i) {
        return (quint32(byteAt(i)) << 24) | (quint32(byteAt(i + 1)) << 16) | (quint32(byteAt(i + 2)) << 8) | byteAt(i + 3);
    };
    if (head.startsWith("\x89PNG\r\n\x1a\n")) {
        // Chunks: length, type, data, check; the resolution comes before the data.
        for (qsizetype at = 8; at + 8 <= head.size();) {
            const quint32 length = be32(at);
            const QByteArray type = head.mid(at + 4, 4);
            if (type == "IDAT" || type == "IEND") return false;
            if (type == "pHYs") return length == 9 && at + 17 <= head.size() && byteAt(at + 16) == 1;
            if (length > static_cast<quint32>(head.size())) return false;
            at += 12 + static_cast<qsizetype>(length);
        }
        return false;
    }
    if (head.startsWith("\xff\xd8")) {
        const qsizetype at = head.indexOf(QByteArray("JFIF\0", 5));
        if (at < 0 || at + 12 > head.size()) return false;
        const int unit = byteAt(at + 7);
        return (unit == 1 || unit == 2) && (byteAt(at + 8) | byteAt(at + 9)) && (byteAt(at + 10) | byteAt(at + 11));
    }
    return false;
}

}  // namespace

int LoadPictureViaOle(const char* path, CBitmap& bitmap, double& dpiX, double& dpiY) {
    dpiX = dpiY = 0;
    if (!path) return 0;
    const QString name = QString::fromUtf8(path);
    QImageReader reader(name);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() < 1 || image.height() < 1) return 0;
    // A file without a resolution leaves Qt's own default in the image.
    const QImage plain(1, 1, QImage::Format_RGB32);
    const bool stated = image.dotsPerMeterX() != plain.dotsPerMeterX() || image.dotsPerMeterY() != plain.dotsPerMeterY() ||
                        FileStatesResolution(name);
    if (stated && image.dotsPerMeterX() > 0) dpiX = image.dotsPerMeterX() * 0.0254;
    if (stated && image.dotsPerMeterY() > 0) dpiY = image.dotsPerMeterY() * 0.0254;
    // The bitmap carries the same: the stated resolution, or none.
    image.setText(QStringLiteral("DibXPelsPerMeter"), QString::number(dpiX > 0 ? image.dotsPerMeterX() : 0));
    image.setText(QStringLiteral("DibYPelsPerMeter"), QString::number(dpiY > 0 ? image.dotsPerMeterY() : 0));
    return bitmap.CreateFromImage(image) ? 1 : 0;
}
