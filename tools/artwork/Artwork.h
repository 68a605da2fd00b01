#pragma once
// The program's bitmaps: one entry per resource number with its exact size, and the
// function that draws it.
#include <QImage>
#include <QSize>

#include <vector>

namespace art {

struct BitmapEntry {
    int number;  // resource number, file name NNN.png
    int width;   // exact size of the picture
    int height;
    // Part of the picture that its control shows. Controls show a picture unscaled from
    // their top-left corner and clip it to their own size, which for several pictures is
    // smaller than the picture; everything that matters is drawn inside this part.
    int shownWidth;
    int shownHeight;
    const char* look;  // what it shows
    QImage (*draw)(const BitmapEntry& entry);
    // Whether it carries words: then it is drawn once more in every translation
    // (PictureWords.h), as res/bitmaps/CODE/NNN.png.
    bool words = false;
};

// Every bitmap of the program, ordered by number.
const std::vector<BitmapEntry>& Bitmaps();

// The application icon (resource 128) drawn at `size` x `size` pixels, with transparency.
QImage DrawIcon(int size);

// The Windows installer's pictures, at the sizes its wizard shows them unscaled:
// beside the welcome and finish pages, and in the corner of the other pages' header.
inline constexpr QSize kInstallerSide(164, 314);
inline constexpr QSize kInstallerHeader(150, 57);
QImage DrawInstallerSide();
QImage DrawInstallerHeader();

// The support page's picture (972 x 570): SupportPage.cpp.
QImage DrawSupportPage(const BitmapEntry& entry);

}  // namespace art
