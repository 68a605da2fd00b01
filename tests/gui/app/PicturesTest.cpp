// The window's pictures on a screen of device pixel ratio 1: the 1x bitmaps, with the very
// pixels they have always had, each shown 1:1 by its control (the 2x pictures beside them
// are for high-density screens only; tests/gui/hidpi checks those).
#include "gui/app/AppFixture.h"

#include <QCryptographicHash>

#include "app/MainWindowIds.h"
#include "app/WindowLanguage.h"
#include "support/PictureChecks.h"

namespace {

// A digest of a picture's pixels (32-bit colour, row by row).
std::string PixelDigest(const QImage& image)
{
    const QImage pixels = Pixels(image);
    const QByteArray bytes(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

// The digests of the 1x bitmaps' pixels as the program has always shown them.
const std::map<QString, std::string> kOneTimesDigests = {
    {QStringLiteral("133.png"), "c42ac852891bbf23"}, {QStringLiteral("134.png"), "d63b0a91385cc4af"},
    {QStringLiteral("135.png"), "38698c845a9fa4e9"}, {QStringLiteral("137.png"), "ac3106acbf6b8bae"},
    {QStringLiteral("138.png"), "de9068c2c830f2e1"}, {QStringLiteral("139.png"), "63bc7feecaeaf71f"},
    {QStringLiteral("140.png"), "3c57f1facf4c784e"}, {QStringLiteral("141.png"), "c3f1905dee9453c9"},
    {QStringLiteral("145.png"), "489fd2b7e8d827be"}, {QStringLiteral("146.png"), "87588c233e60556b"},
    {QStringLiteral("147.png"), "2bdd6133542b0461"}, {QStringLiteral("148.png"), "b92180c852129db1"},
    {QStringLiteral("149.png"), "61e53590a7030261"}, {QStringLiteral("150.png"), "a27255af0fb709d7"},
    {QStringLiteral("155.png"), "7cfb9ccc31553b49"}, {QStringLiteral("157.png"), "08dc4e47fb426513"},
    {QStringLiteral("159.png"), "3b1d6788f1fa0e5b"}, {QStringLiteral("162.png"), "c00629921f812046"},
    {QStringLiteral("163.png"), "f58aa03cf25f4421"}, {QStringLiteral("165.png"), "fb1a44fd5da29099"},
    {QStringLiteral("167.png"), "2ddd91219b0cebfd"}, {QStringLiteral("168.png"), "63732efa59b355d2"},
    {QStringLiteral("169.png"), "d85afcfb2e622533"}, {QStringLiteral("172.png"), "5c7d9ace59b1829c"},
    {QStringLiteral("178.png"), "4e40049d22d6964b"}, {QStringLiteral("179.png"), "facfecf8ab29e3d5"},
    {QStringLiteral("180.png"), "317dd81e67e1840e"}, {QStringLiteral("181.png"), "c458f349cec65ad1"},
    {QStringLiteral("182.png"), "bb241c392372a550"}, {QStringLiteral("183.png"), "389307e37c551a9a"},
};

TEST(OneTimesBitmaps, KeepTheirPixels)
{
    const std::map<QString, QImage> bitmaps = BitmapsAt(1);
    EXPECT_EQ(bitmaps.size(), kOneTimesDigests.size());
    for (const auto& [name, image] : bitmaps) {
        const auto expected = kOneTimesDigests.find(name);
        const std::string digest = PixelDigest(image);
        EXPECT_TRUE(expected != kOneTimesDigests.end() && expected->second == digest)
            << name.toStdString() << " has other pixels: " << digest;
    }
}

TEST_F(AppTest, PicturesAtOneTimesAreTheOneTimesBitmapsShownOneToOne)
{
    Start();
    ASSERT_EQ(W().devicePixelRatioF(), 1.0);
    // The left panel and the support page, then the lamps lit and the firmware page.
    int checked = ExpectPicturesAtRatio(&W(), 1);
    ConnectAndOpenFirmwarePage(MainWindowIds::kCmdEsc);
    checked += ExpectPicturesAtRatio(&W(), 1);
    EXPECT_GE(checked, 40);
}

// In another language the window shows that language's drawings of the pictures with words,
// and the English pictures for the rest (the logos, the lamps, a word the same in both).
TEST_F(AppTest, PicturesWithWordsAreTheWindowLanguagesOwn)
{
    // English again for the tests after this one, however this one ends.
    const std::unique_ptr<void, void (*)(void*)> backToEnglish(
        this, [](void*) { WindowLanguage::Install(QStringLiteral("en")); });
    for (const char* language : {"zh_CN", "de"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(WindowLanguage::Install(QString::fromLatin1(language)));
        Start();
        std::set<QString> names;
        int checked = ExpectPicturesAtRatio(&W(), 1, QString::fromLatin1(language), &names);
        ConnectAndOpenFirmwarePage(MainWindowIds::kCmdEsc);
        checked += ExpectPicturesAtRatio(&W(), 1, QString::fromLatin1(language), &names);
        EXPECT_GE(checked, 40);
        // The support page, the lamps' labels, the start areas and the result.
        for (const char* name : {"157.png", "141.png", "169.png", "168.png", "178.png"}) {
            EXPECT_TRUE(
                names.count(QStringLiteral("%1/%2").arg(QString::fromLatin1(language), QString::fromLatin1(name))))
                << name << " is not the translation's";
        }
        TearDown();
    }
}

}  // namespace
