#include "ui/pages/PageBitmap.h"

#include <QString>

QPixmap PageBitmap(int resourceId)
{
    return QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(resourceId));
}
