#pragma once
// Bitmaps are compiled into the program, one PNG per resource number.
#include <QPixmap>
#include <QString>

// The resource path of bitmap `number`, for instance ":/bitmaps/179.png".
QString BitmapResourcePath(int number);

// Loads bitmap `number`; an empty pixmap when there is no such bitmap.
QPixmap LoadBitmapResource(int number);
