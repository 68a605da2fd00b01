/*
 * Maps a bitmap number to its resource paths, which the loader tries in order of sharpness.
 */
#include "ui/controls/Bitmaps.h"

QString BitmapResourcePath(int number)
{
    // Pads to three digits: 7 gives 007.png.
    return QStringLiteral(":/bitmaps/%1.png").arg(number, 3, 10, QLatin1Char('0'));
}

QString BitmapResourcePath2x(int number)
{
    return QStringLiteral(":/bitmaps/%1@2x.png").arg(number, 3, 10, QLatin1Char('0'));
}

QPixmap LoadBitmapResource(int number, qreal devicePixelRatio)
{
    QPixmap pixmap;
    if (number < 0)
        return pixmap;
    // A failed 2x load falls through to the 1x path below.
    if (devicePixelRatio > 1.0 && pixmap.load(BitmapResourcePath2x(number))) {
        pixmap.setDevicePixelRatio(2.0);
        return pixmap;
    }
    pixmap.load(BitmapResourcePath(number));
    return pixmap;
}
