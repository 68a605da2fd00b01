// The bitmaps LoadBitmapResource picks for the bitmap language: the language's own drawing
// where it has one, at the screen's ratio, and the English bitmap for everything else.
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "ui/controls/Bitmaps.h"

namespace {

QImage Pixels(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

TEST(BitmapLanguage, PicksTheLanguagesOwnDrawingElseTheEnglishOne)
{
    struct Case {
        const char* language;
        int number;
        qreal screenRatio;
        const char* expected;  // the resource shown
        qreal pixmapRatio;
    };
    const Case cases[] = {
        {"de", 178, 1.0, ":/bitmaps/de/178.png", 1.0},
        {"de", 178, 2.0, ":/bitmaps/de/178@2x.png", 2.0},
        {"de", 178, 1.5, ":/bitmaps/de/178@2x.png", 2.0},
        {"zh_CN", 183, 1.0, ":/bitmaps/zh_CN/183.png", 1.0},
        {"ja", 169, 2.0, ":/bitmaps/ja/169@2x.png", 2.0},
        // A picture without words, and one whose word German keeps ("FIRMWARE").
        {"de", 138, 1.0, ":/bitmaps/138.png", 1.0},
        {"de", 145, 2.0, ":/bitmaps/145@2x.png", 2.0},
        // English, a language with no pictures and codes that name no language folder.
        {"en", 178, 1.0, ":/bitmaps/178.png", 1.0},
        {"xx", 178, 2.0, ":/bitmaps/178@2x.png", 2.0},
        {"../de", 178, 1.0, ":/bitmaps/178.png", 1.0},
        {"de/../zh_CN", 178, 1.0, ":/bitmaps/178.png", 1.0},
        {"", 178, 1.0, ":/bitmaps/178.png", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.number << " at " << c.screenRatio);
        SetBitmapLanguage(QString::fromUtf8(c.language));
        const QPixmap shown = LoadBitmapResource(c.number, c.screenRatio);
        const QImage expected(QString::fromLatin1(c.expected));
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(shown.devicePixelRatio(), c.pixmapRatio);
        EXPECT_TRUE(Pixels(shown.toImage()) == Pixels(expected));
    }
    SetBitmapLanguage(QStringLiteral("en"));
    EXPECT_EQ(BitmapLanguage(), QStringLiteral("en"));
}

TEST(BitmapLanguage, ALanguagesDrawingDiffersFromTheEnglishOne)
{
    SetBitmapLanguage(QStringLiteral("zh_TW"));
    const QImage translated = Pixels(LoadBitmapResource(182).toImage());
    SetBitmapLanguage(QStringLiteral("en"));
    const QImage english = Pixels(LoadBitmapResource(182).toImage());
    ASSERT_FALSE(translated.isNull());
    EXPECT_EQ(translated.size(), english.size());
    EXPECT_FALSE(translated == english);
}

}  // namespace
