// The Windows build of veldo-link (veldo-link.exe from the MinGW-w64 cross build), run
// under Wine against the simulated link (see WinePrefix.h). What it prints and its exit
// status are compared with the Linux veldo-link's for the same simulated device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "integration/windows/WinePrefix.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

namespace {

using namespace wine_test;

// veldo-link of the Linux build, beside this test, for the same simulated device.
ChildResult RunLinux(const std::vector<std::string>& args)
{
    ChildOptions options;
    options.env["VELDO_EXTRA_PORTS"] = std::nullopt;
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, options);
    ChildResult result = child.Wait(kRunLimitMs);
    EXPECT_FALSE(result.timedOut) << "veldo-link did not end";
    return result;
}

class VeldoLinkUnderWine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string wine, program;
        unavailable_ = WinePrefix::Unavailable("veldo-link.exe", wine, program, broken_);
        if (unavailable_.empty()) wine_ = std::make_unique<WinePrefix>(wine, program);
    }
    static void TearDownTestSuite() { wine_.reset(); }

    void SetUp() override
    {
        if (!unavailable_.empty()) {
            if (InCi() || broken_) FAIL() << unavailable_;
            GTEST_SKIP() << unavailable_ << " (with CI set this fails)";
        }
        ASSERT_TRUE(wine_->Problem().empty()) << wine_->Problem();
        ASSERT_TRUE(fs::exists(ChildProcess::BesideTest("veldo-link"))) << "build the Linux veldo-link first";
    }

    const WinePrefix& Wine() const { return *wine_; }

    static inline std::string unavailable_;
    static inline bool broken_ = false;
    static inline std::unique_ptr<WinePrefix> wine_;
};

}  // namespace

// Wine's SetupAPI lists no COM port, so the machine's own list is empty; a port named in
// VELDO_EXTRA_PORTS is listed as the link, and a flash without --port finds it there.
TEST_F(VeldoLinkUnderWine, PortsListsTheLinkAndTheSearchFindsIt)
{
    const ChildResult bare = Wine().Run({"ports"});
    EXPECT_EQ(bare.exitCode, 0) << bare.out << bare.err;

    auto sim = StartSim(SimDevice::Esc);
    ASSERT_TRUE(sim);
    Wine().MapComPort(50, sim->Path());
    const ChildResult listed = Wine().Run({"ports"}, "COM50");
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("COM50"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("vid_10c4&pid_ea60"), std::string::npos) << listed.out;

    ScratchFolder folder;
    const std::string file = folder.Write("Vextor_V1.5.mmc", CrLf(kEscLines));
    const ChildResult flashed = Wine().Run({"flash", "--device", "esc", WindowsView(file)}, "COM50");
    EXPECT_EQ(flashed.exitCode, 0) << flashed.err;
    EXPECT_EQ(flashed.out, "Finished\nVextor_V1.4 -> Vextor_V1.4\n");
    EXPECT_EQ(sim->Record().AcceptedPackets().size(), kEscLines.size());
}

TEST_F(VeldoLinkUnderWine, IdentifiesTheEscOnACOMPortAsLinuxDoes)
{
    auto sim = StartSim(SimDevice::Esc);
    ASSERT_TRUE(sim);
    Wine().MapComPort(50, sim->Path());

    const ChildResult onLinux = RunLinux({"identify", "--device", "esc", "--port", sim->Path()});
    const ChildResult onWindows = Wine().Run({"identify", "--device", "esc", "--port", "COM50"});

    ASSERT_EQ(onLinux.exitCode, 0) << onLinux.err;
    EXPECT_EQ(onLinux.out, "Vextor_V1.4\n");
    EXPECT_EQ(onWindows.exitCode, 0) << onWindows.err;
    EXPECT_EQ(onWindows.out, onLinux.out);
    EXPECT_EQ(onWindows.err, "");
}

TEST_F(VeldoLinkUnderWine, FlashesEscAndCardFilesByteForByte)
{
    ScratchFolder folder;
    const struct {
        const char* device;
        SimDevice simDevice;
        std::string fileName;
        std::string content;
        std::string progress;  // standard error, as the Linux program writes it
        std::string change;    // the names before and after
    } cases[] = {
        {"esc", SimDevice::Esc, "Vextor_V1.5.mmc", CrLf(kEscLines), "0%\n13%\n51%\n89%\n100%\n",
         "Vextor_V1.4 -> Vextor_V1.4\n"},
        {"card", SimDevice::ProgramCard, "Card.xup", "0003AABBCC0001DD\r\n", "0%\n62%\n100%\n",
         "VELDO KVR V1.30 -> VELDO KVR V1.30\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        auto sim = StartSim(c.simDevice);
        ASSERT_TRUE(sim);
        Wine().MapComPort(50, sim->Path());
        const std::string file = folder.Write(c.fileName, c.content);

        const ChildResult r = Wine().Run({"flash", "--device", c.device, WindowsView(file), "--port", "COM50"});

        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "Finished\n" + c.change);
        EXPECT_EQ(r.err, c.progress);
        const SimRecord record = sim->Record();
        if (c.simDevice == SimDevice::Esc) {
            std::vector<Bytes> packets;
            for (const std::string& line : kEscLines) {
                Bytes packet;
                ASSERT_TRUE(BuildEscPacket(line, packet));
                packets.push_back(packet);
            }
            EXPECT_EQ(record.AcceptedPackets(), packets);
        } else {
            EXPECT_EQ(record.FlashedBytes(), (Bytes{0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x01, 0xDD}));
        }
    }
}

TEST_F(VeldoLinkUnderWine, FailuresEndWithLinuxsExitStatus)
{
    // COM99 is nothing at all (no link: 2); COM51 is a link that echoes but no device answers (3).
    auto silent = StartSim(SimDevice::None);
    ASSERT_TRUE(silent);
    ScratchFolder folder;
    Wine().MapComPort(99, "");
    Wine().MapComPort(51, silent->Path());
    const struct {
        const char* windowsPort;
        std::string linuxPort;
        int exitCode;
    } cases[] = {
        {"COM99", folder.path() + "/no-such-port", 2},
        {"COM51", silent->Path(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowsPort);
        const ChildResult onLinux = RunLinux({"identify", "--device", "esc", "--port", c.linuxPort});
        const ChildResult onWindows = Wine().Run({"identify", "--device", "esc", "--port", c.windowsPort});
        EXPECT_EQ(onLinux.exitCode, c.exitCode) << onLinux.err;
        EXPECT_EQ(onWindows.exitCode, onLinux.exitCode) << onWindows.err;
        EXPECT_EQ(onWindows.out, "");
        EXPECT_NE(onWindows.err, "") << "a failure says why";
    }
}
