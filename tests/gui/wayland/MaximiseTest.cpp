// The window under a real Wayland compositor (Weston, headless: tests/support/run-under-weston).
// Qt's title bar there offers a maximise button whatever the window's hints; the compositor
// then demands a size the fixed window cannot show, and used to end the program mid-update.
#include "gui/app/AppFixture.h"

#include <QGuiApplication>
#include <QWindow>

#include "app/AppIds.h"

using namespace FirmwarePageIds;
using namespace MainWindowIds;

namespace {

class MaximiseTest : public AppTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QGuiApplication::platformName().startsWith("wayland"))
            << "run under a Wayland compositor, not " << QGuiApplication::platformName().toStdString();
    }
    // What the title bar's maximise button and a double click on the title bar do.
    void PressMaximise()
    {
        W().windowHandle()->setWindowStates(W().windowHandle()->windowStates() ^ Qt::WindowMaximized);
    }
    bool BackToItsSize(const QSize& size)
    {
        return WaitFor([&] {
            return W().size() == size && W().minimumSize() == size && W().maximumSize() == size &&
                   !(W().windowHandle()->windowStates() & Qt::WindowMaximized);
        });
    }
};

TEST_F(MaximiseTest, MaximiseMidUpdateKeepsTheWindowAndTheUpdateFinishes)
{
    Start(SimDevice::Esc);
    const QSize fixed = W().size();
    ASSERT_EQ(W().minimumSize(), fixed);
    StartSlowEscUpdate(60);

    PressMaximise();
    ASSERT_TRUE(BackToItsSize(fixed)) << W().width() << "x" << W().height();
    // Twice more, the second while the first is still being answered.
    PressMaximise();
    QTest::qWait(50);
    PressMaximise();
    ASSERT_TRUE(BackToItsSize(fixed)) << W().width() << "x" << W().height();

    ASSERT_TRUE(WaitFor([&] { return updatesEnded_ > 0; }, 120000));
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(W().size(), fixed);
}

}  // namespace
