#pragma once
// Bitmaps are compiled into the program, one PNG per resource number, each also drawn at
// twice its size for high-density screens (NNN@2x.png beside NNN.png). The bitmaps that
// carry words are drawn again in each translation, in a folder named by its language code
// (":/bitmaps/de/NNN.png"); the English ones are the others' fallback.
#include <QPixmap>
#include <QString>

// The resource path of bitmap `number`, for instance ":/bitmaps/179.png".
QString BitmapResourcePath(int number);
// The resource path of its 2x picture, for instance ":/bitmaps/179@2x.png".
QString BitmapResourcePath2x(int number);

// The language whose pictures LoadBitmapResource prefers: a window language code ("de",
// "zh_CN", ...). Any code may be given: a language with no pictures of its own, or a code
// that is not a plain language code, leaves the English ones. WindowLanguage::Install sets it.
void SetBitmapLanguage(const QString& language);
// The language set last ("en" before any).
QString BitmapLanguage();

// Loads bitmap `number` for a screen of the given device pixel ratio (a widget's
// devicePixelRatioF()), in the bitmap language's own drawing where it has one: above 1, the
// 2x picture with its device pixel ratio set to 2, so Qt shows it at the bitmap's own size
// in pixels, sharp at 2x and scaled down at 1.5x; at 1, or when there is no 2x picture, the
// 1x one. An empty pixmap when there is no such bitmap. Sizes in pixels are the pixmap's
// deviceIndependentSize().
QPixmap LoadBitmapResource(int number, qreal devicePixelRatio = 1.0);
