#include "platform/gdi/pictureloader.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include "platform/gdi/gdiobj.h"

int LoadPictureViaOle(const char* path, CBitmap& bitmap, double& dpiX, double& dpiY) {
    dpiX = dpiY = 0;
    if (!path) return 0;
    QImageReader reader(QString::fromUtf8(path));
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull() || image.width() < 1 || image.height() < 1) return 0;
    // A file without a resolution leaves Qt's own default in the image.
    const QImage plain(1, 1, QImage::Format_RGB32);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterX() != plain.dotsPerMeterX())
        dpiX = image.dotsPerMeterX() * 0.0254;
    if (image.dotsPerMeterY() > 0 && image.dotsPerMeterY() != plain.dotsPerMeterY())
        dpiY = image.dotsPerMeterY() * 0.0254;
    return bitmap.CreateFromImage(image) ? 1 : 0;
}
