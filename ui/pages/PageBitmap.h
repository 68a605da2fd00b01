#pragma once
// A bitmap resource by its number, from the program's compiled-in resources, for a screen
// of the given device pixel ratio (see LoadBitmapResource).
#include <QPixmap>

QPixmap PageBitmap(int resourceId, qreal devicePixelRatio = 1.0);
