#pragma once
// A bitmap resource by its number, from the program's compiled-in resources.
#include <QPixmap>

QPixmap PageBitmap(int resourceId);
