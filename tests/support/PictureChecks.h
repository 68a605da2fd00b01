#pragma once
// Checks of the pictures a window shows, in the pixels of its screen: every picture control
// shows one of the program's bitmaps drawn for the screen's device pixel ratio, 1:1 from its
// top-left corner (a 2x bitmap on a 2x screen, never the 1x one enlarged).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <map>
#include <set>

#include "ui/controls/CBitComboBox.h"
#include "ui/controls/ControlConstants.h"
#include "ui/controls/CxSkinButton.h"

// The program's bitmaps drawn for `ratio` (1 or 2), by file name, as 32-bit colour; with a
// `language`, its own drawings ("de/178.png") in place of the English ones they translate.
inline std::map<QString, QImage> BitmapsAt(int ratio, const QString& language = QString())
{
    std::map<QString, QImage> bitmaps;
    const QDir folder(QStringLiteral(":/bitmaps"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.contains(QLatin1Char('@')) != (ratio != 1) || name == QLatin1String("128.png")) continue;
        const QString translated = language + QLatin1Char('/') + name;
        const bool hasTranslation = !language.isEmpty() && QFile::exists(folder.filePath(translated));
        QImage image =
            QImage(folder.filePath(hasTranslation ? translated : name)).convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        bitmaps.emplace(hasTranslation ? translated : name, image);
    }
    return bitmaps;
}

// A picture's or a grab's pixels as 32-bit colour, ratio set aside so that only pixels compare.
inline QImage Pixels(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// The name of the bitmap whose pixels `face` has, or an empty name.
inline QString BitmapNamed(const std::map<QString, QImage>& bitmaps, const QImage& face)
{
    for (const auto& [name, image] : bitmaps) {
        if (image == face) return name;
    }
    return QString();
}

// The part of a face that a control of `size` shows, in device pixels.
inline QRect ShownPart(QSize size, const QPixmap& face, int ratio)
{
    const QSize shown = size.boundedTo(face.deviceIndependentSize().toSize());
    return QRect(QPoint(0, 0), shown * ratio);
}

// Checks every picture (label with a pixmap) and every caption-less skin button under
// `root`, and the arrow of every chooser, against the bitmaps of `language` (English by
// default); returns how many pictures it checked, and adds the names of those it found to
// `names`, if given.
inline int ExpectPicturesAtRatio(QWidget* root, int ratio, const QString& language = QString(),
                                 std::set<QString>* names = nullptr)
{
    const std::map<QString, QImage> bitmaps = BitmapsAt(ratio, language);
    int checked = 0;
    auto expectShown = [&](QWidget* control, const QPixmap& face, const char* kind) {
        SCOPED_TRACE(testing::Message() << kind << " at " << control->x() << "," << control->y() << " "
                                        << control->width() << "x" << control->height());
        EXPECT_EQ(face.devicePixelRatio(), ratio);
        const QImage pixels = Pixels(face.toImage());
        const QString name = BitmapNamed(bitmaps, pixels);
        EXPECT_FALSE(name.isEmpty()) << "shows a picture that is not a bitmap drawn for " << ratio << "x";
        if (names) names->insert(name);
        const QImage grab = Pixels(control->grab().toImage());
        EXPECT_EQ(grab.size(), control->size() * ratio);
        const QRect part = ShownPart(control->size(), face, ratio);
        EXPECT_TRUE(grab.copy(part) == pixels.copy(part)) << "bitmap " << name.toStdString() << " is not shown 1:1";
        ++checked;
    };
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) expectShown(label, label->pixmap(), "picture");
    }
    for (CxSkinButton* button : root->findChildren<CxSkinButton*>()) {
        if (!button->Caption().isEmpty() || button->NormalImage().isNull()) continue;
        const QPixmap& face = !button->isEnabled() ? button->DisabledImage()
                              : button->GetCheck() ? button->PressedImage()
                                                   : button->NormalImage();
        expectShown(button, face, "skin button");
    }
    // The chooser's arrow, in its normal look: the first frame of bitmap 181.
    const QImage arrow = bitmaps.at(ratio == 1 ? QStringLiteral("181.png") : QStringLiteral("181@2x.png"));
    for (CBitComboBox* chooser : root->findChildren<CBitComboBox*>()) {
        SCOPED_TRACE(testing::Message() << "chooser at " << chooser->x() << "," << chooser->y());
        const QImage grab = Pixels(chooser->grab().toImage());
        // The part of the first frame that the chooser's height leaves visible.
        const QRect place((chooser->width() - ComboFace::kArrowFromRight) * ratio, ComboFace::kArrowTop * ratio,
                          arrow.width() / 3, arrow.height());
        const QRect visible = place.intersected(grab.rect());
        EXPECT_FALSE(visible.isEmpty());
        EXPECT_TRUE(grab.copy(visible) == arrow.copy(visible.translated(-place.topLeft()))) << "arrow is not shown 1:1";
        ++checked;
    }
    return checked;
}
