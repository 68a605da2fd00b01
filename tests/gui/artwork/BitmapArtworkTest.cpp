// The program's bitmaps as the program sees them, through the Qt resources: every one
// present with exactly its size, nothing else in the set, and a few looks that the
// windows depend on (lamp colours, black backgrounds, lettering kept inside the part of
// each picture that its control shows), in English and in every translation's drawing.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {

struct Expected {
    int number;
    int width;
    int height;
};

// Sizes of the program's bitmaps.
const Expected kSizes[] = {
    {133, 190, 5},   {134, 170, 50}, {135, 160, 65}, {137, 160, 46},  {138, 26, 24},   {139, 26, 24},
    {140, 191, 12},  {141, 156, 69}, {145, 155, 38}, {146, 155, 38},  {147, 155, 38},  {148, 155, 38},
    {149, 155, 38},  {150, 155, 38}, {155, 160, 46}, {157, 972, 570}, {159, 246, 720}, {162, 650, 500},
    {163, 300, 560}, {165, 178, 34}, {167, 452, 19}, {168, 151, 76},  {169, 155, 79},  {172, 288, 34},
    {178, 151, 78},  {179, 151, 78}, {180, 260, 40}, {181, 63, 20},   {182, 151, 78},  {183, 151, 78},
};

// Every bitmap is drawn at 1x and, for high-density screens, at 2x (NNN@2x.png).
constexpr int kRatios[] = {1, 2};

// The bitmaps that carry words, drawn again in each translation (":/bitmaps/CODE/").
const std::set<int> kWithWords = {137, 140, 141, 145, 146, 147, 148, 149, 150, 155,
                                  157, 165, 168, 169, 172, 178, 180, 182, 183};
const QStringList kTranslations = {"de", "zh_CN", "zh_TW", "ja", "fr", "es", "it"};

QString PathOf(int number, int ratio = 1, const QString& language = QString())
{
    const QString folder =
        language.isEmpty() ? QStringLiteral(":/bitmaps/") : QStringLiteral(":/bitmaps/%1/").arg(language);
    return ratio == 1 ? folder + QStringLiteral("%1.png").arg(number)
                      : folder + QStringLiteral("%1@%2x.png").arg(number).arg(ratio);
}

QImage Load(int number, int ratio = 1, const QString& language = QString())
{
    return QImage(PathOf(number, ratio, language)).convertToFormat(QImage::Format_RGB32);
}

// English (an empty code), then each translation that draws bitmap `number`.
QStringList LanguagesOf(int number)
{
    QStringList languages{QString()};
    for (const QString& language : kTranslations) {
        if (QFile::exists(PathOf(number, 1, language))) languages += language;
    }
    return languages;
}

int MaxChannel(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)});
}

bool IsBlack(QRgb c, int tolerance = 3)
{
    return MaxChannel(c) <= tolerance;
}

// Number of pixels in `rect` of `image` for which `test` holds.
int Count(const QImage& image, const QRect& rect, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (test(image.pixel(x, y))) {
                ++count;
            }
        }
    }
    return count;
}

bool IsSaturatedOrange(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 90 && qGreen(c) < 200 && qBlue(c) < 90;
}

bool IsStrongRed(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}

TEST(BitmapArtwork, EveryBitmapHasItsExactSizeAndNoAlpha)
{
    for (const int ratio : kRatios)
        for (const Expected& e : kSizes) {
            SCOPED_TRACE(PathOf(e.number, ratio).toStdString());
            const QImage image(PathOf(e.number, ratio));
            ASSERT_FALSE(image.isNull()) << "missing from the resources";
            EXPECT_EQ(image.width(), e.width * ratio);
            EXPECT_EQ(image.height(), e.height * ratio);
            EXPECT_FALSE(image.hasAlphaChannel()) << "pictures are 24-bit colour";
            EXPECT_GT(
                Count(image.convertToFormat(QImage::Format_RGB32), image.rect(), [](QRgb c) { return !IsBlack(c); }), 0)
                << "picture is empty";
        }
}

TEST(BitmapArtwork, ResourceSetIsExactlyTheBitmapsAndTheIcon)
{
    std::set<QString> expected{QStringLiteral("128.png")};
    for (const Expected& e : kSizes) {
        expected.insert(QStringLiteral("%1.png").arg(e.number));
        expected.insert(QStringLiteral("%1@2x.png").arg(e.number));
    }
    const QStringList found = QDir(QStringLiteral(":/bitmaps")).entryList(QDir::Files);
    const std::set<QString> actual(found.begin(), found.end());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(found.size(), static_cast<qsizetype>(expected.size()));
}

// Each translation draws the bitmaps whose words it changes, at 1x and 2x, each the size of
// the English one; a word that stays the same ("FIRMWARE") leaves the English picture. The
// results are never English words.
TEST(BitmapArtwork, EveryTranslationDrawsItsBitmapsWithWords)
{
    const QStringList folders = QDir(QStringLiteral(":/bitmaps")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(std::set<QString>(folders.begin(), folders.end()),
              std::set<QString>(kTranslations.begin(), kTranslations.end()));
    for (const QString& language : kTranslations) {
        const QStringList found = QDir(QStringLiteral(":/bitmaps/") + language).entryList(QDir::Files);
        std::set<int> numbers;
        for (const QString& name : found) {
            const int number = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).toInt();
            numbers.insert(number);
            SCOPED_TRACE((language + QLatin1Char('/') + name).toStdString());
            EXPECT_TRUE(kWithWords.count(number)) << "a bitmap without words";
            const int ratio = name.contains(QLatin1Char('@')) ? 2 : 1;
            const QImage translated(PathOf(number, ratio, language));
            ASSERT_FALSE(translated.isNull());
            EXPECT_EQ(translated.size(), QImage(PathOf(number, ratio)).size());
            EXPECT_FALSE(translated.hasAlphaChannel());
            EXPECT_FALSE(Load(number, ratio, language) == Load(number, ratio)) << "the same as the English one";
            EXPECT_TRUE(QFile::exists(PathOf(number, 3 - ratio, language))) << "drawn at one ratio only";
        }
        for (const int result : {178, 182, 183, 169, 168, 141})
            EXPECT_TRUE(numbers.count(result)) << language.toStdString() << " has no bitmap " << result;
    }
}

TEST(BitmapArtwork, IconIsSquareWithTransparentCornersAtEverySize)
{
    struct Icon {
        QString path;
        int size;
    };
    const Icon icons[] = {
        {QStringLiteral(":/bitmaps/128.png"), 256},
        {QStringLiteral(":/icon/128-16.png"), 16},
        {QStringLiteral(":/icon/128-20.png"), 20},
        {QStringLiteral(":/icon/128-24.png"), 24},
        {QStringLiteral(":/icon/128-32.png"), 32},
        {QStringLiteral(":/icon/128-40.png"), 40},
        {QStringLiteral(":/icon/128-48.png"), 48},
        {QStringLiteral(":/icon/128-64.png"), 64},
        {QStringLiteral(":/icon/128-256.png"), 256},
        // The same drawings at twice their size.
        {QStringLiteral(":/icon/128-16@2x.png"), 32},
        {QStringLiteral(":/icon/128-24@2x.png"), 48},
        {QStringLiteral(":/icon/128-48@2x.png"), 96},
        {QStringLiteral(":/icon/128-256@2x.png"), 512},
    };
    for (const Icon& icon : icons) {
        SCOPED_TRACE(icon.path.toStdString());
        const QImage image(icon.path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(icon.size, icon.size));
        ASSERT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(icon.size - 1, icon.size - 1)), 0);
        EXPECT_EQ(qAlpha(image.pixel(icon.size / 2, icon.size / 2)), 255);
    }
}

// The Windows icon (res/icon/128.ico, assembled by tools/artwork/regenerate.sh) holds one
// square picture for each size Windows picks from at 100 to 200 % scaling, read from its
// directory (ICONDIR and one 16-byte entry per picture; a width byte of 0 is 256).
TEST(BitmapArtwork, WindowsIconHoldsEverySize)
{
    const char* source = std::getenv("VELDO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    QFile file(QDir(QString::fromLocal8Bit(source)).filePath(QStringLiteral("res/icon/128.ico")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    ASSERT_GE(ico.size(), 6);
    const auto byte = [&ico](int at) { return static_cast<unsigned char>(ico.at(at)); };
    EXPECT_EQ(byte(0) | byte(1) << 8, 0);
    EXPECT_EQ(byte(2) | byte(3) << 8, 1);  // an icon, not a cursor
    const int count = byte(4) | byte(5) << 8;
    ASSERT_GE(ico.size(), 6 + 16 * count);
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        const int width = byte(6 + 16 * i) == 0 ? 256 : byte(6 + 16 * i);
        const int height = byte(7 + 16 * i) == 0 ? 256 : byte(7 + 16 * i);
        EXPECT_EQ(width, height);
        sizes.push_back(width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

// The Windows installer's pictures: 24-bit BMPs at the sizes its wizard shows unscaled (a
// picture of another size is stretched, one with alpha is not shown as drawn); the
// header's corners are white like the header they sit on, the side panel dark like the window.
TEST(BitmapArtwork, InstallerPicturesAreTheWizardsSizesIn24Bits)
{
    const char* source = std::getenv("VELDO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const QDir folder(QDir(QString::fromLocal8Bit(source)).filePath(QStringLiteral("res/installer")));
    const struct {
        const char* name;
        int width;
        int height;
        QColor corner;
    } pictures[] = {
        {"wizard.bmp", 164, 314, QColor(0, 0, 0)},
        {"header.bmp", 150, 57, QColor(255, 255, 255)},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        QFile file(folder.filePath(QString::fromLatin1(picture.name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 54);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(static_cast<unsigned char>(bytes.at(28)), 24);  // bits per pixel
        const QImage image = QImage::fromData(bytes, "BMP");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), picture.width);
        EXPECT_EQ(image.height(), picture.height);
        EXPECT_FALSE(image.hasAlphaChannel());
        EXPECT_EQ(QColor(image.pixel(0, image.height() - 1)), picture.corner);
        EXPECT_EQ(QColor(image.pixel(0, 0)).lightness() > 128, picture.corner.lightness() > 128);
    }
}

TEST(BitmapArtwork, LampOffIsRedAndLampOnIsYellowAtTheCentre)
{
    const QImage off = Load(138);
    const QImage on = Load(139);
    // The centre and its four neighbours, away from the highlight at the upper left.
    for (const QPoint at : {QPoint(13, 12), QPoint(14, 13), QPoint(15, 14), QPoint(12, 15), QPoint(16, 11)}) {
        const QRgb r = off.pixel(at);
        EXPECT_TRUE(IsStrongRed(r)) << "off at " << at.x() << "," << at.y() << ": " << qRed(r) << " " << qGreen(r)
                                    << " " << qBlue(r);
        const QRgb y = on.pixel(at);
        EXPECT_TRUE(qRed(y) > 200 && qGreen(y) > 170 && qBlue(y) < 140)
            << "on at " << at.x() << "," << at.y() << ": " << qRed(y) << " " << qGreen(y) << " " << qBlue(y);
    }
}

TEST(BitmapArtwork, BackgroundsAreBlackAtTheCorners)
{
    for (const Expected& e : kSizes) {
        if (e.number == 181) {
            continue;  // the combo arrow's frames are light buttons
        }
        for (const int ratio : kRatios) {
            SCOPED_TRACE(PathOf(e.number, ratio).toStdString());
            const QImage image = Load(e.number, ratio);
            const int right = e.width * ratio - 1;
            const int bottom = e.height * ratio - 1;
            EXPECT_TRUE(IsBlack(image.pixel(0, 0)));
            EXPECT_TRUE(IsBlack(image.pixel(right, 0)));
            EXPECT_TRUE(IsBlack(image.pixel(0, bottom)));
            EXPECT_TRUE(IsBlack(image.pixel(right, bottom)));
        }
    }
}

// Several controls are smaller than their picture and show only its top-left part.
// Nothing may be drawn outside that part, or it would be cut off on screen.
TEST(BitmapArtwork, NothingLiesOutsideThePartItsControlShows)
{
    struct Shown {
        int number;
        int width;
        int height;
    };
    const Shown shown[] = {
        {141, 150, 69}, {145, 155, 25},  {146, 155, 25}, {147, 155, 25}, {148, 155, 25}, {149, 155, 25},
        {150, 155, 25}, {162, 600, 500}, {165, 178, 32}, {167, 420, 10}, {168, 150, 75}, {169, 150, 75},
        {172, 270, 32}, {178, 150, 75},  {179, 150, 75}, {180, 250, 37}, {182, 150, 75}, {183, 150, 75},
    };
    for (const int ratio : kRatios)
        for (const Shown& s : shown)
            for (const QString& language : LanguagesOf(s.number)) {
                SCOPED_TRACE(PathOf(s.number, ratio, language).toStdString());
                const QImage image = Load(s.number, ratio, language);
                const int width = s.width * ratio;
                const int height = s.height * ratio;
                const auto visible = [](QRgb c) { return !IsBlack(c, 8); };
                EXPECT_EQ(Count(image, QRect(width, 0, image.width() - width, image.height()), visible), 0);
                EXPECT_EQ(Count(image, QRect(0, height, image.width(), image.height() - height), visible), 0);
                EXPECT_GT(Count(image, QRect(0, 0, width, height), visible), 0);
            }
}

// Lettering is whole: the outermost row and column of the shown part stay (nearly) black.
TEST(BitmapArtwork, LetteringIsNotCutAtTheEdges)
{
    struct Lettered {
        int number;
        int width;
        int height;
    };
    const Lettered lettered[] = {
        {134, 170, 50},  {135, 160, 65}, {137, 160, 46}, {140, 191, 12}, {141, 150, 69}, {145, 155, 25},
        {146, 155, 25},  {147, 155, 25}, {148, 155, 25}, {149, 155, 25}, {150, 155, 25}, {155, 160, 46},
        {159, 246, 720}, {165, 178, 32}, {172, 270, 32}, {180, 250, 37},
    };
    for (const int ratio : kRatios)
        for (const Lettered& l : lettered)
            for (const QString& language : LanguagesOf(l.number)) {
                SCOPED_TRACE(PathOf(l.number, ratio, language).toStdString());
                const QImage image = Load(l.number, ratio, language);
                const int width = l.width * ratio;
                const int height = l.height * ratio;
                const auto bright = [](QRgb c) { return MaxChannel(c) > 40; };
                EXPECT_EQ(Count(image, QRect(0, 0, width, 1), bright), 0) << "top";
                EXPECT_EQ(Count(image, QRect(0, height - 1, width, 1), bright), 0) << "bottom";
                EXPECT_EQ(Count(image, QRect(0, 0, 1, height), bright), 0) << "left";
                EXPECT_EQ(Count(image, QRect(width - 1, 0, 1, height), bright), 0) << "right";
            }
}

// The 2x pictures are the same drawings at twice the size: brought down to 1x they look
// like the 1x pictures, and they are not the 1x pictures enlarged (whose letters would be
// blocks of four equal pixels).
TEST(BitmapArtwork, TwoTimesPicturesAreTheSameDrawingsNotEnlargements)
{
    for (const Expected& e : kSizes) {
        SCOPED_TRACE(e.number);
        const QImage one = Load(e.number);
        const QImage two = Load(e.number, 2);
        const QImage reduced = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        long long difference = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                const QRgb a = one.pixel(x, y);
                const QRgb b = reduced.pixel(x, y);
                difference +=
                    std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        }
        EXPECT_LT(difference / (3.0 * one.width() * one.height()), 12.0) << "mean difference per channel";

        // Pixels of the 2x picture that differ from the 2x enlargement of the 1x one. Straight
        // lines and frames along the pixel grid (separators, the information pane's dim frame,
        // the arrow's buttons) come out nearly the same either way; everything else has curves
        // or lettering.
        if (e.number == 133 || e.number == 163 || e.number == 167 || e.number == 181) continue;
        const QImage enlarged = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const int inked = Count(two, two.rect(), [](QRgb c) { return !IsBlack(c, 8); });
        int changed = 0;
        for (int y = 0; y < two.height(); ++y) {
            for (int x = 0; x < two.width(); ++x) {
                const QRgb a = two.pixel(x, y);
                const QRgb b = enlarged.pixel(x, y);
                if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))}) > 24)
                    ++changed;
            }
        }
        EXPECT_GT(changed, inked / 20) << "the 2x picture is the 1x one enlarged";
    }
}

TEST(BitmapArtwork, PromptIsOrangeWhenBrightAndGreyWhenDim)
{
    const QImage bright = Load(137);
    const QImage dim = Load(155);
    EXPECT_GT(Count(bright, bright.rect(), IsSaturatedOrange), 100);
    EXPECT_EQ(Count(dim, dim.rect(),
                    [](QRgb c) {
                        return MaxChannel(c) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 40;
                    }),
              0);
    EXPECT_GT(Count(dim, dim.rect(), [](QRgb c) { return MaxChannel(c) > 100; }), 100);
}

TEST(BitmapArtwork, SelectorsAreGreyRedAndGlowingRed)
{
    const auto grey = [](QRgb c) { return MaxChannel(c) - std::min({qRed(c), qGreen(c), qBlue(c)}) <= 30; };
    const auto lit = [](QRgb c) { return qRed(c) > 60 && qRed(c) > 2 * qGreen(c); };
    // normal, pressed, hover of the support and of the firmware selector
    for (const auto& [normal, pressed, hover] : {std::tuple{149, 148, 150}, std::tuple{146, 145, 147}}) {
        SCOPED_TRACE(normal);
        const QImage n = Load(normal);
        const QImage p = Load(pressed);
        const QImage h = Load(hover);
        EXPECT_EQ(Count(n, n.rect(), [&](QRgb c) { return !grey(c); }), 0) << "normal look is grey";
        EXPECT_GT(Count(p, p.rect(), IsStrongRed), 150) << "pressed look is red";
        // The glow lights a wider area around the same lettering.
        EXPECT_GT(Count(h, h.rect(), lit), Count(p, p.rect(), lit) * 3 / 2) << "hover look glows";
    }
}

TEST(BitmapArtwork, LampLabelsStandBesideTheThreeLamps)
{
    // The labels start 10 pixels below the first lamp's top; lamps are 24 high, 30 apart.
    for (const QString& language : LanguagesOf(141)) {
        SCOPED_TRACE(language.toStdString());
        const QImage labels = Load(141, 1, language);
        const auto ink = [](QRgb c) { return MaxChannel(c) > 100; };
        EXPECT_GT(Count(labels, QRect(0, 0, 150, 14), ink), 50);
        EXPECT_GT(Count(labels, QRect(0, 24, 150, 16), ink), 50);
        EXPECT_GT(Count(labels, QRect(0, 53, 150, 16), ink), 50);
        EXPECT_EQ(Count(labels, QRect(0, 15, 150, 8), ink), 0);
        EXPECT_EQ(Count(labels, QRect(0, 42, 150, 10), ink), 0);
    }
}

TEST(BitmapArtwork, SettingNamesAreWhiteAndRightAligned)
{
    const QImage names = Load(159);
    const int rows = 11;
    const int pitch = names.height() / rows;
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(i);
        const QRect band(0, i * pitch, names.width(), pitch);
        int rightmost = -1;
        int white = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = 0; x < names.width(); ++x) {
                const QRgb c = names.pixel(x, y);
                if (qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240) {
                    ++white;
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        EXPECT_GT(white, 40);
        EXPECT_GE(rightmost, names.width() - 16);
        EXPECT_LE(rightmost, names.width() - 6);
    }
}

TEST(BitmapArtwork, ComboArrowHasThreeFramesAndThePressedArrowSitsLower)
{
    const QImage arrow = Load(181);
    const int frame = arrow.width() / 3;
    ASSERT_EQ(frame, 21);
    const QRgb normal = arrow.pixel(3, 3);
    const QRgb hot = arrow.pixel(frame + 3, 3);
    const QRgb pressed = arrow.pixel(2 * frame + 3, 3);
    EXPECT_TRUE(qRed(normal) > 230 && qGreen(normal) > 230 && qBlue(normal) > 230);
    EXPECT_GT(qBlue(hot), qRed(hot));
    EXPECT_GT(qBlue(pressed), qRed(pressed) + 60);
    EXPECT_LT(qRed(pressed), qRed(hot));
    // Lowest row of the dark triangle in each frame.
    const auto lowestDark = [&](int index) {
        int lowest = -1;
        for (int y = 1; y < arrow.height() - 1; ++y) {
            for (int x = index * frame + 1; x < (index + 1) * frame - 1; ++x) {
                if (MaxChannel(arrow.pixel(x, y)) < 90) {
                    lowest = y;
                }
            }
        }
        return lowest;
    };
    ASSERT_GT(lowestDark(0), 0);
    EXPECT_EQ(lowestDark(1), lowestDark(0));
    EXPECT_EQ(lowestDark(2), lowestDark(0) + 1);
}

// The support page's clickable areas (page pixels) must lie on the picture's product
// pictures and home-page button. The picture's top-left corner lies about 10, 11 pixels
// into the page (its template place in dialog units); a few pixels either way must not matter.
TEST(BitmapArtwork, SupportPageAreasLieOnItsPictures)
{
    const QImage page = Load(157);
    const QRect areas[] = {
        QRect(QPoint(701, 61), QPoint(949, 159)),  QRect(QPoint(701, 181), QPoint(949, 279)),
        QRect(QPoint(701, 301), QPoint(949, 399)), QRect(QPoint(701, 421), QPoint(949, 519)),
        QRect(QPoint(501, 501), QPoint(649, 559)),
    };
    for (const QPoint offset : {QPoint(7, 8), QPoint(10, 11), QPoint(13, 14)}) {
        for (const QRect& area : areas) {
            SCOPED_TRACE(testing::Message() << "area at " << area.x() << "," << area.y() << " offset " << offset.x());
            const QRect inPicture = area.translated(-offset);
            const int total = inPicture.width() * inPicture.height();
            const int drawn = Count(page, inPicture, [](QRgb c) { return !IsBlack(c, 2); });
            EXPECT_GE(drawn, total * 98 / 100);
        }
    }
    // Between the product pictures the page is black again: the pictures are separate.
    for (int gapY : {170, 290, 410}) {
        EXPECT_TRUE(IsBlack(page.pixel(815, gapY - 11))) << gapY;
    }
}

}  // namespace
