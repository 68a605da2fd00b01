/*
 * Forwards both arguments unchanged to LoadBitmapResource, so callers need not include Bitmaps.h.
 */
#include "ui/pages/PageBitmap.h"

#include "ui/controls/Bitmaps.h"

QPixmap PageBitmap(int resourceId, qreal devicePixelRatio)
{
    return LoadBitmapResource(resourceId, devicePixelRatio);
}
