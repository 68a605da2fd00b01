#include "ui/controls/Bitmaps.h"

QString BitmapResourcePath(int number)
{
    return QStringLiteral(":/bitmaps/%1.png").arg(number, 3, 10, QLatin1Char('0'));
}

QPixmap LoadBitmapResource(int number)
{
    QPixmap pixmap;
    if (number >= 0)
        pixmap.load(BitmapResourcePath(number));
    return pixmap;
}
