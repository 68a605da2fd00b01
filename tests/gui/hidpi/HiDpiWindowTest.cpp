// The window on a high-density screen (device pixel ratio 2): every picture, lamp, page and
// skinned control shows the bitmap drawn at twice its size, 1:1 in device pixels, not the
// 1x bitmap enlarged.
#include "gui/app/AppFixture.h"

#include <QLabel>

#include "app/MainWindowIds.h"
#include "support/PictureChecks.h"

namespace {

// Every window of this test program lies on a screen of device pixel ratio 2. Qt reads the
// factor when the application starts, so it is set before main() runs.
const bool kTwoTimesScreen = qputenv("QT_SCALE_FACTOR", "2");

TEST_F(AppTest, PicturesAtTwoTimesAreTheTwoTimesBitmapsShownOneToOne)
{
    ASSERT_TRUE(kTwoTimesScreen);
    Start();
    ASSERT_EQ(W().devicePixelRatioF(), 2.0);
    // The left panel and the support page, then the lamps lit and the firmware page.
    int checked = ExpectPicturesAtRatio(&W(), 2);
    ConnectAndOpenFirmwarePage(MainWindowIds::kCmdEsc);
    checked += ExpectPicturesAtRatio(&W(), 2);
    EXPECT_GE(checked, 40);
}

// A lit lamp grabbed at 2x is the 2x lamp bitmap itself, which no enlargement of the 1x
// lamp gives.
TEST_F(AppTest, LampAtTwoTimesIsTheTwoTimesBitmapNotAnEnlargement)
{
    Start();
    ConnectAndOpenFirmwarePage(MainWindowIds::kCmdEsc);
    ASSERT_EQ(Shown(MainWindowIds::kLampUsb), MainWindowIds::kBmpLampOn);
    const QImage grab = Pixels(W().control(MainWindowIds::kLampUsb)->grab().toImage());
    const QImage twoTimes = Pixels(QImage(QStringLiteral(":/bitmaps/139@2x.png")));
    const QImage oneTimes = Pixels(QImage(QStringLiteral(":/bitmaps/139.png")));
    ASSERT_EQ(grab.size(), QSize(52, 48));
    EXPECT_TRUE(grab == twoTimes);
    for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        const QImage enlarged = Pixels(oneTimes.scaled(grab.size(), Qt::IgnoreAspectRatio, mode));
        EXPECT_FALSE(grab == enlarged) << "mode " << mode;
    }
}

}  // namespace
