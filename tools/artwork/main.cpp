// veldo-artwork: draws every bitmap of the program and its icon.
//
//   veldo-artwork OUTDIR [--icons DIR] [--sheet FILE] [--installer DIR]
//
// Writes OUTDIR/NNN.png for every bitmap (24-bit RGB, exactly its size) and OUTDIR/128.png
// (the icon, 256 x 256 with transparency); with --icons also DIR/128-16.png, -20, -24, -32,
// -40, -48, -64 and -256, the icon drawn for each size (Windows picks among them for 100 to
// 200 % scaling; tools/artwork/regenerate.sh puts them in res/icon/128.ico); and a contact
// sheet of all bitmaps at 1:1 (by default OUTDIR/contact-sheet.png). Every bitmap and icon size is also drawn at twice its size for
// high-density screens, as NNN@2x.png and 128-SIZE@2x.png beside it: the same drawing, not
// an enlargement. The bitmaps that carry words are drawn again in every translation
// (PictureWords.h) as OUTDIR/CODE/NNN.png and NNN@2x.png (unless they come out the same as
// the English ones, which the window then shows), each language with its own
// contact sheet of them at 1x (contact-sheet-CODE.png beside the first). With --installer,
// also the Windows installer's pictures as DIR/wizard.bmp and DIR/header.bmp (24-bit BMP,
// the form its wizard loads). The output is the same on every run.
#include "Artwork.h"
#include "Paint.h"
#include "PictureWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>

namespace {

constexpr int kIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

// The pictures at 1x, then at 2x. Qt finds a "@2x" file beside its 1x one by that name.
constexpr int kRatios[] = {1, 2};

QString FileName(const QString& base, int ratio)
{
    return ratio == 1 ? base + QStringLiteral(".png") : QStringLiteral("%1@%2x.png").arg(base).arg(ratio);
}

struct Drawn {
    const art::BitmapEntry* entry;
    int ratio;
    QImage image;
};

bool Save(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "veldo-artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// All bitmaps at 1:1 on a dark grey sheet, each with its number and size above it: first
// the 1x pictures and the icon, then the 2x ones, pixel for pixel.
QImage ContactSheet(const std::vector<Drawn>& pictures, const QImage* icon, const QString& language)
{
    const int gap = 18;
    const int labelHeight = 18;
    const int headingHeight = 40;
    int sheetWidth = 1320;
    for (const Drawn& d : pictures) {
        sheetWidth = std::max(sheetWidth, d.image.width() + 2 * gap);
    }
    const QFont font = art::Font(art::kSans, 12, true);

    struct Placed {
        QPoint at;
        QString label;
        const QImage* image;
    };
    struct Heading {
        int y;
        QString text;
    };
    std::vector<Placed> placed;
    std::vector<Heading> headings;
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    auto newRow = [&] {
        if (x > gap) {
            y += rowHeight + labelHeight + gap;
        }
        x = gap;
        rowHeight = 0;
    };
    auto heading = [&](const QString& text) {
        newRow();
        headings.push_back({y + 14, text});
        y += headingHeight;
    };
    auto place = [&](const QImage& image, const QString& label) {
        const int width = std::max(image.width(), static_cast<int>(QFontMetricsF(font).horizontalAdvance(label)) + 4);
        if (x + width + gap > sheetWidth && x > gap) {
            newRow();
        }
        placed.push_back({QPoint(x, y + labelHeight), label, &image});
        x += width + gap;
        rowHeight = std::max(rowHeight, image.height());
    };
    for (int ratio : kRatios) {
        if (std::none_of(pictures.begin(), pictures.end(), [&](const Drawn& d) { return d.ratio == ratio; })) {
            continue;
        }
        const QString which =
            language.isEmpty() ? QStringLiteral("bitmaps") : QStringLiteral("bitmaps with words, in %1,").arg(language);
        heading(ratio == 1
                    ? QStringLiteral("VELDO USB Link: %1 at 1:1").arg(which)
                    : QStringLiteral("The same %1 drawn at %2x, for high-density screens").arg(which).arg(ratio));
        for (const Drawn& d : pictures) {
            if (d.ratio == ratio) {
                place(d.image,
                      QStringLiteral("%1  %2x%3").arg(d.entry->number).arg(d.image.width()).arg(d.image.height()));
            }
        }
        if (ratio == 1 && icon) {
            place(*icon, QStringLiteral("128  icon %1x%1").arg(icon->width()));
        }
    }
    const int sheetHeight = y + rowHeight + labelHeight + gap;

    QImage sheet(sheetWidth, sheetHeight, QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 52));
    QPainter p(&sheet);
    art::Prepare(p);
    p.setFont(art::Font(art::kSans, 18, true));
    p.setPen(QColor(230, 230, 230));
    for (const Heading& h : headings) {
        p.drawText(QPointF(gap, h.y), h.text);
    }
    p.setFont(font);
    for (const Placed& item : placed) {
        p.setPen(QColor(200, 200, 200));
        p.drawText(QPointF(item.at.x(), item.at.y() - 5), item.label);
        p.setPen(QColor(110, 110, 118));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(item.at.x() - 0.5, item.at.y() - 0.5, item.image->width() + 1, item.image->height() + 1));
        // Placed pixel for pixel, whatever the picture's own device pixel ratio.
        QImage pixels = *item.image;
        pixels.setDevicePixelRatio(1);
        p.drawImage(item.at, pixels);
    }
    return sheet;
}

// The installer's pictures, at 1x only: its wizard stretches them to the page at higher
// scaling, and has no way to pick a larger drawing.
bool SaveInstallerPictures(const QDir& folder)
{
    const struct {
        const char* name;
        QImage image;
        QSize size;
    } pictures[] = {
        {"wizard.bmp", art::DrawInstallerSide(), art::kInstallerSide},
        {"header.bmp", art::DrawInstallerHeader(), art::kInstallerHeader},
    };
    for (const auto& picture : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.name));
        if (picture.image.size() != picture.size) {
            std::fprintf(stderr, "veldo-artwork: %s drawn at the wrong size\n", picture.name);
            return false;
        }
        if (!picture.image.convertToFormat(QImage::Format_RGB32).save(path, "BMP")) {
            std::fprintf(stderr, "veldo-artwork: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    std::printf("veldo-artwork: the installer's pictures written to %s\n", qPrintable(folder.path()));
    return true;
}

int Run(const QStringList& args)
{
    QString outDir;
    QString iconDir;
    QString sheetPath;
    QString installerDir;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--icons") && i + 1 < args.size()) {
            iconDir = args[++i];
        } else if (args[i] == QLatin1String("--sheet") && i + 1 < args.size()) {
            sheetPath = args[++i];
        } else if (args[i] == QLatin1String("--installer") && i + 1 < args.size()) {
            installerDir = args[++i];
        } else if (outDir.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            outDir = args[i];
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.isEmpty()) {
        std::fprintf(stderr, "usage: veldo-artwork OUTDIR [--icons DIR] [--sheet FILE] [--installer DIR]\n");
        return 2;
    }
    if (sheetPath.isEmpty()) {
        sheetPath = QDir(outDir).filePath(QStringLiteral("contact-sheet.png"));
    }
    if (!QDir().mkpath(outDir) || (!iconDir.isEmpty() && !QDir().mkpath(iconDir)) ||
        (!installerDir.isEmpty() && !QDir().mkpath(installerDir)) ||
        !QDir().mkpath(QFileInfo(sheetPath).absolutePath())) {
        std::fprintf(stderr, "veldo-artwork: cannot create the output folders\n");
        return 1;
    }

    std::vector<Drawn> pictures;
    for (int ratio : kRatios) {
        const art::DrawingRatio drawingRatio(ratio);
        for (const art::BitmapEntry& entry : art::Bitmaps()) {
            QImage image = entry.draw(entry).convertToFormat(QImage::Format_RGB888);
            if (image.width() != entry.width * ratio || image.height() != entry.height * ratio) {
                std::fprintf(stderr, "veldo-artwork: bitmap %d drawn at the wrong size\n", entry.number);
                return 1;
            }
            if (!Save(image, QDir(outDir).filePath(FileName(QString::number(entry.number), ratio)))) {
                return 1;
            }
            pictures.push_back({&entry, ratio, std::move(image)});
        }
        if (!iconDir.isEmpty()) {
            for (int size : kIconSizes) {
                const QString name = QDir(iconDir).filePath(FileName(QStringLiteral("128-%1").arg(size), ratio));
                if (!Save(art::DrawIcon(size), name)) {
                    return 1;
                }
            }
        }
    }
    // The icon among the bitmaps (256 x 256) is larger than anywhere the program shows it,
    // so it needs no 2x picture.
    const QImage icon = art::DrawIcon(256);
    if (!Save(icon, QDir(outDir).filePath(QStringLiteral("128.png")))) {
        return 1;
    }
    if (!Save(ContactSheet(pictures, &icon, QString()), sheetPath)) {
        return 1;
    }
    std::printf("veldo-artwork: %zu bitmaps (1x and 2x) and the icon written to %s\n",
                pictures.size() / std::size(kRatios), qPrintable(outDir));
    if (!installerDir.isEmpty() && !SaveInstallerPictures(QDir(installerDir))) {
        return 1;
    }

    // The bitmaps that carry words, in every translation.
    for (const art::PictureWords& words : art::AllPictureWords()) {
        const QString code = QString::fromLatin1(words.code);
        if (code == QLatin1String("en")) {
            continue;
        }
        const art::DrawingLanguage drawingLanguage(words);
        const QDir folder(QDir(outDir).filePath(code));
        if (!QDir().mkpath(folder.path())) {
            std::fprintf(stderr, "veldo-artwork: cannot create %s\n", qPrintable(folder.path()));
            return 1;
        }
        std::vector<Drawn> translated;
        for (const art::BitmapEntry& entry : art::Bitmaps()) {
            if (!entry.words) {
                continue;
            }
            // Words the same as the English ones ("FIRMWARE") leave the English picture, which
            // the window falls back to: a picture is written at every ratio or at none.
            std::vector<Drawn> drawn;
            bool sameAsEnglish = true;
            for (int ratio : kRatios) {
                const art::DrawingRatio drawingRatio(ratio);
                QImage image = entry.draw(entry).convertToFormat(QImage::Format_RGB888);
                const auto english = std::find_if(pictures.begin(), pictures.end(), [&](const Drawn& d) {
                    return d.entry == &entry && d.ratio == ratio;
                });
                sameAsEnglish = sameAsEnglish && english != pictures.end() && english->image == image;
                drawn.push_back({&entry, ratio, std::move(image)});
            }
            for (Drawn& d : drawn) {
                const QString name = folder.filePath(FileName(QString::number(entry.number), d.ratio));
                if (sameAsEnglish) {
                    QFile::remove(name);
                } else if (!Save(d.image, name)) {
                    return 1;
                } else {
                    translated.push_back(std::move(d));
                }
            }
        }
        // The language's sheet shows its 1x pictures only: the 2x ones are the same drawings,
        // and would make each sheet four times the size.
        translated.erase(
            std::remove_if(translated.begin(), translated.end(), [](const Drawn& d) { return d.ratio != 1; }),
            translated.end());
        const QFileInfo sheet(sheetPath);
        const QString languageSheet =
            sheet.dir().filePath(QStringLiteral("%1-%2.%3").arg(sheet.completeBaseName(), code, sheet.suffix()));
        if (!Save(ContactSheet(translated, nullptr, code), languageSheet)) {
            return 1;
        }
        std::printf("veldo-artwork: %zu bitmaps with words (1x and 2x) in %s written to %s\n", translated.size(),
                    words.code, qPrintable(folder.path()));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    try {
        return Run(app.arguments());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "veldo-artwork: %s\n", error.what());
        return 1;
    }
}
