// veldo-artwork: draws every bitmap of the program and its icon.
//
//   veldo-artwork OUTDIR [--icons DIR] [--sheet FILE]
//
// Writes OUTDIR/NNN.png for every bitmap (24-bit RGB, exactly its size) and OUTDIR/128.png
// (the icon, 256 x 256 with transparency); with --icons also DIR/128-16.png, -32, -48 and
// -256, the icon drawn for each size; and a contact sheet of all bitmaps at 1:1 (by default
// OUTDIR/contact-sheet.png). The output is the same on every run.
#include "Artwork.h"
#include "Paint.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

constexpr int kIconSizes[] = {16, 32, 48, 256};

bool Save(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "veldo-artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// All bitmaps at 1:1 on a dark grey sheet, each with its number and size above it.
QImage ContactSheet(const std::vector<std::pair<const art::BitmapEntry*, QImage>>& pictures, const QImage& icon)
{
    const int sheetWidth = 1320;
    const int gap = 18;
    const int labelHeight = 18;
    const QFont font = art::Font(art::kSans, 12, true);

    struct Placed {
        QPoint at;
        QString label;
        const QImage* image;
    };
    std::vector<Placed> placed;
    int x = gap;
    int y = gap + 40;
    int rowHeight = 0;
    auto place = [&](const QImage& image, const QString& label) {
        const int width = std::max(image.width(), static_cast<int>(QFontMetricsF(font).horizontalAdvance(label)) + 4);
        if (x + width + gap > sheetWidth && x > gap) {
            x = gap;
            y += rowHeight + labelHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({QPoint(x, y + labelHeight), label, &image});
        x += width + gap;
        rowHeight = std::max(rowHeight, image.height());
    };
    for (const auto& [entry, image] : pictures) {
        place(image, QStringLiteral("%1  %2x%3").arg(entry->number).arg(entry->width).arg(entry->height));
    }
    place(icon, QStringLiteral("128  icon %1x%1").arg(icon.width()));
    const int sheetHeight = y + rowHeight + labelHeight + gap;

    QImage sheet(sheetWidth, sheetHeight, QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 52));
    QPainter p(&sheet);
    art::Prepare(p);
    p.setFont(art::Font(art::kSans, 18, true));
    p.setPen(QColor(230, 230, 230));
    p.drawText(QPointF(gap, 32), QStringLiteral("VELDO USB Link: bitmaps at 1:1"));
    p.setFont(font);
    for (const Placed& item : placed) {
        p.setPen(QColor(200, 200, 200));
        p.drawText(QPointF(item.at.x(), item.at.y() - 5), item.label);
        p.setPen(QColor(110, 110, 118));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(item.at.x() - 0.5, item.at.y() - 0.5, item.image->width() + 1, item.image->height() + 1));
        p.drawImage(item.at, *item.image);
    }
    return sheet;
}

int Run(const QStringList& args)
{
    QString outDir;
    QString iconDir;
    QString sheetPath;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--icons") && i + 1 < args.size()) {
            iconDir = args[++i];
        } else if (args[i] == QLatin1String("--sheet") && i + 1 < args.size()) {
            sheetPath = args[++i];
        } else if (outDir.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            outDir = args[i];
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.isEmpty()) {
        std::fprintf(stderr, "usage: veldo-artwork OUTDIR [--icons DIR] [--sheet FILE]\n");
        return 2;
    }
    if (sheetPath.isEmpty()) {
        sheetPath = QDir(outDir).filePath(QStringLiteral("contact-sheet.png"));
    }
    if (!QDir().mkpath(outDir) || (!iconDir.isEmpty() && !QDir().mkpath(iconDir)) ||
        !QDir().mkpath(QFileInfo(sheetPath).absolutePath())) {
        std::fprintf(stderr, "veldo-artwork: cannot create the output folders\n");
        return 1;
    }

    std::vector<std::pair<const art::BitmapEntry*, QImage>> pictures;
    for (const art::BitmapEntry& entry : art::Bitmaps()) {
        QImage image = entry.draw(entry).convertToFormat(QImage::Format_RGB888);
        if (image.width() != entry.width || image.height() != entry.height) {
            std::fprintf(stderr, "veldo-artwork: bitmap %d drawn at the wrong size\n", entry.number);
            return 1;
        }
        if (!Save(image, QDir(outDir).filePath(QStringLiteral("%1.png").arg(entry.number)))) {
            return 1;
        }
        pictures.emplace_back(&entry, std::move(image));
    }
    const QImage icon = art::DrawIcon(256);
    if (!Save(icon, QDir(outDir).filePath(QStringLiteral("128.png")))) {
        return 1;
    }
    if (!iconDir.isEmpty()) {
        for (int size : kIconSizes) {
            if (!Save(art::DrawIcon(size), QDir(iconDir).filePath(QStringLiteral("128-%1.png").arg(size)))) {
                return 1;
            }
        }
    }
    if (!Save(ContactSheet(pictures, icon), sheetPath)) {
        return 1;
    }
    std::printf("veldo-artwork: %zu bitmaps and the icon written to %s\n", pictures.size(), qPrintable(outDir));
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
