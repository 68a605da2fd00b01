// The window under Weston on its X11 backend (tests/support/run-under-weston --x11): the
// test presses Weston's own key bindings from outside the process, through the X server, as
// a user does; the compositor then starts the new state itself. Super+Shift+M maximises the
// active window and Super+Shift+F makes it full-screen; the window must live through both
// in the middle of an update, keep its size, show all of its content and finish the update.
#include "gui/app/AppFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRect>
#include <QWindow>
#include <cstdio>
#include <optional>

#include "app/AppIds.h"
#include "firmware/FirmwareFormats.h"

using namespace FirmwarePageIds;
using namespace MainWindowIds;

namespace {

// An ESC firmware of `records` data records of 16 bytes: long enough an update to act in.
std::vector<std::string> LongEscFirmware(int records)
{
    std::vector<std::string> lines = {kEscSampleLines.front()};
    for (int r = 0; r < records; ++r) {
        const int address = r * 16;
        int sum = 16 + (address >> 8) + (address & 0xFF);
        char text[64];
        std::snprintf(text, sizeof text, ":10%04X00", address);
        std::string line = text;
        for (int i = 0; i < 16; ++i) {
            const int byte = (r * 7 + i * 13) & 0xFF;
            sum += byte;
            std::snprintf(text, sizeof text, "%02X", byte);
            line += text;
        }
        std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
        lines.push_back(line + text);
    }
    lines.push_back(kEscSampleLines.back());
    return lines;
}

class CompositorKeysTest : public AppTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QGuiApplication::platformName().startsWith("wayland"))
            << "run under a Wayland compositor, not " << QGuiApplication::platformName().toStdString();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"))
            << "run under Weston's X11 backend (run-under-weston --x11)";
    }

    // Starts the window and an update of a long ESC file whose packets are answered late.
    void StartLongUpdate()
    {
        Start(SimDevice::Esc);
        std::string file;
        for (const auto& line : firmware_) file += line + "\r\n";
        folder_->Write("Firmware/Vextor_V1.5.mmc", file);
        StartSlowEscUpdate(40);
    }

    // Presses `keys` (xdotool's names) on Weston's X11 window, the pointer parked on the
    // compositor's panel, away from the window.
    static void PressCompositorKeys(const QString& keys)
    {
        QProcess xdotool;
        xdotool.start("xdotool",
                      {"search", "--class", "weston", "windowfocus", "--sync", "mousemove", "1499", "1", "key", keys});
        ASSERT_TRUE(xdotool.waitForFinished(20000)) << xdotool.errorString().toStdString();
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }

    // What the compositor shows: weston-screenshooter writes its picture into the folder it runs in.
    QImage Screenshot()
    {
        ScratchFolder folder;
        QProcess shooter;
        shooter.setWorkingDirectory(QString::fromStdString(folder.path()));
        shooter.start("weston-screenshooter", {});
        if (!shooter.waitForFinished(20000) || shooter.exitCode() != 0) {
            ADD_FAILURE() << "weston-screenshooter: " << shooter.readAllStandardError().toStdString();
            return {};
        }
        const QDir dir(QString::fromStdString(folder.path()));
        const QStringList shots = dir.entryList({"*.png"}, QDir::Files);
        if (shots.size() != 1) {
            ADD_FAILURE() << shots.size() << " screenshots";
            return {};
        }
        return QImage(dir.filePath(shots.front())).convertToFormat(QImage::Format_RGB32);
    }

    // Whether `part` of `drawn` lies in `shot` with its top-left corner at `at`.
    static bool Shows(const QImage& shot, const QImage& drawn, const QRect& part, const QPoint& at)
    {
        if (!QRect(QPoint(), shot.size()).contains(QRect(at, part.size()))) return false;
        for (int y = 0; y < part.height(); ++y) {
            const auto* want = reinterpret_cast<const QRgb*>(drawn.constScanLine(part.y() + y)) + part.x();
            const auto* got = reinterpret_cast<const QRgb*>(shot.constScanLine(at.y() + y)) + at.x();
            for (int x = 0; x < part.width(); ++x)
                if ((want[x] & 0xFFFFFF) != (got[x] & 0xFFFFFF)) return false;
        }
        return true;
    }

    // Where the window is on screen, found by its left panel (its logos, device selector and
    // lamps), if it is shown. A pixel unlike the panel's first is tried before the whole panel.
    std::optional<QPoint> FindWindow(const QImage& shot, const QImage& drawn)
    {
        const QRect panel = LeftPanel();
        QPoint anchor;
        for (int i = 0; i < panel.width() * panel.height() && anchor.isNull(); ++i) {
            const QPoint p(panel.x() + i % panel.width(), panel.y() + i / panel.width());
            if (drawn.pixel(p) != drawn.pixel(panel.topLeft())) anchor = p - panel.topLeft();
        }
        for (int y = 0; y + panel.height() <= shot.height(); ++y)
            for (int x = 0; x + panel.width() <= shot.width(); ++x)
                if (shot.pixel(x + anchor.x(), y + anchor.y()) == drawn.pixel(panel.topLeft() + anchor) &&
                    Shows(shot, drawn, panel, {x, y}))
                    return QPoint(x, y) - panel.topLeft();
        return std::nullopt;
    }
    // The client area left of the page area, in the window's coordinates.
    QRect LeftPanel()
    {
        return {W().clientArea()->pos(), QSize(W().control(AppIds::kPageArea)->x(), W().clientArea()->height())};
    }

    // Whether the compositor shows the left panel, the "Now Firmware" fields and the
    // information text as the window draws them.
    bool ContentShown()
    {
        const QImage shot = Screenshot();
        const QImage drawn = W().grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shot.isNull()) return false;
        const std::optional<QPoint> window = FindWindow(shot, drawn);
        if (!window) return false;
        for (QWidget* field : {static_cast<QWidget*>(Page().escNowFirmware),
                               static_cast<QWidget*>(Page().cardNowFirmware), static_cast<QWidget*>(Page().infoEdit)}) {
            const QRect part(field->mapTo(&W(), QPoint()), field->size());
            if (!Shows(shot, drawn, part, *window + part.topLeft())) return false;
        }
        return true;
    }

    // Back in the normal state at its own size.
    bool BackToItsSize(const QSize& size)
    {
        return WaitFor([&] {
            return W().size() == size &&
                   !(W().windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        });
    }

    const std::vector<std::string> firmware_ = LongEscFirmware(600);
};

TEST_F(CompositorKeysTest, MaximiseAndFullScreenMidUpdateKeepTheWindowItsSizeAndContent)
{
    StartLongUpdate();
    const QSize fixed = W().size();
    ASSERT_EQ(W().minimumSize(), fixed);

    struct Case {
        const char* keys;
        Qt::WindowState state;
    };
    for (const Case& c : {Case{"super+shift+m", Qt::WindowMaximized}, Case{"super+shift+f", Qt::WindowFullScreen}}) {
        SCOPED_TRACE(c.keys);
        // With the whole suite beside it, Weston now and then has not given the window its
        // keyboard focus yet when the keys arrive, and the binding then acts on nothing: the
        // keys are pressed again, up to three times, until the window's state changes.
        bool changed = false;
        for (int press = 0; press < 3 && !changed; ++press) {
            ASSERT_NO_FATAL_FAILURE(PressCompositorKeys(c.keys));
            changed = WaitFor([&] { return (W().windowHandle()->windowStates() & c.state) != 0; }, 8000);
        }
        EXPECT_TRUE(changed) << "the compositor did not change the window's state";
        ASSERT_TRUE(BackToItsSize(fixed)) << W().width() << "x" << W().height();
        ASSERT_TRUE(W().IsUpdateRunning()) << "the update ended before the window was back";
        // All of the window shown again, while the update still runs.
        EXPECT_TRUE(WaitFor([&] { return ContentShown() || !W().IsUpdateRunning(); }, 20000) && W().IsUpdateRunning())
            << "the window's content is not shown as it is drawn";
    }

    ASSERT_TRUE(WaitFor([&] { return updatesEnded_ > 0; }, 300000));
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(W().size(), fixed);
    std::vector<std::uint8_t> written;
    for (const auto& line : firmware_) {
        std::vector<std::uint8_t> packet;
        ASSERT_TRUE(BuildEscPacket(line, packet));
        written.insert(written.end(), packet.begin(), packet.end());
    }
    EXPECT_EQ(sim_->Record().FlashedBytes(), written);
}

}  // namespace
