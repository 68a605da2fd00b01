// The window program of the Windows build (Dravolen_Setup.exe, Qt linked in), run under Wine
// on a virtual X server against the simulated ESC behind COM50 (see WinePrefix.h). Its
// scripted tour drives the real window with real events: Device > Esc, the lamps and the
// ESC's firmware name, the firmware page, the full-size update file, Finished, the name read
// again. The device must then hold the file byte for byte.
//
// The screenshots go to VELDO_WINDOWS_SCREENSHOTS when set (scripts/test sets it to
// build-windows/screenshots), else to a scratch folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "integration/windows/WinePrefix.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

using namespace wine_test;

// The tour's update and the identification before and after it, on a 2-core machine under
// Wine, with room to spare.
constexpr std::uint32_t kTourLimitMs = 300000;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowUnderWine : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string wine, program;
        bool broken = false;
        std::string unavailable = WinePrefix::Unavailable("Dravolen_Setup.exe", wine, program, broken);
        if (unavailable.empty()) {
            xvfbRun_ = FindProgram({"xvfb-run"}, {});
            if (xvfbRun_.empty()) unavailable = "xvfb-run is not installed (Debian package xvfb)";
        }
        if (!unavailable.empty()) {
            if (InCi() || broken) FAIL() << unavailable;
            GTEST_SKIP() << unavailable << " (with CI set this fails)";
        }
        wine_ = std::make_unique<WinePrefix>(wine, program);
        ASSERT_TRUE(wine_->Problem().empty()) << wine_->Problem();
    }

    // Runs the window's tour with `env` on a virtual X server of its own.
    ChildResult RunTour(const std::string& folder, const std::string& extraPorts)
    {
        ChildOptions options = wine_->Options({
            {"VELDO_TOUR", WindowsView(folder)},
            {"VELDO_EXTRA_PORTS", extraPorts},
        });
        ChildProcess child(xvfbRun_, {"-a", "-s", "-screen 0 1400x900x24", wine_->Wine(), wine_->Program()}, options);
        ChildResult result = child.Wait(kTourLimitMs);
        EXPECT_FALSE(result.timedOut) << "the window's tour did not end under Wine";
        result.out = WithoutCarriageReturns(result.out);
        result.err = WithoutCarriageReturns(result.err);
        std::cout << "wine Dravolen_Setup.exe (tour): exit " << result.exitCode << " in " << result.elapsedMs << " ms"
                  << std::endl;
        return result;
    }

    std::unique_ptr<WinePrefix> wine_;
    std::string xvfbRun_;
};

}  // namespace

TEST_F(WindowUnderWine, FindsIdentifiesAndUpdatesTheEscByteForByte)
{
    SimSettings settings;
    settings.device = SimDevice::Esc;
    settings.pace = true;  // a real line's speed: the progress is seen on its way
    settings.identityAfterUpdate = std::array<std::uint8_t, 7>{0x0B, 0x40, 0x81, 0x05, 0x00, 0x03, 0x00};
    auto sim = StartSim(settings);
    ASSERT_TRUE(sim);
    wine_->MapComPort(50, sim->Path());

    std::unique_ptr<ScratchFolder> scratch;
    std::string folder;
    if (const char* shots = std::getenv("VELDO_WINDOWS_SCREENSHOTS"); shots != nullptr && *shots != '\0') {
        folder = shots;
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder);
    } else {
        scratch = std::make_unique<ScratchFolder>();
        folder = scratch->path();
    }

    const ChildResult tour = RunTour(folder, "COM50");

    EXPECT_EQ(tour.exitCode, 0) << tour.out << tour.err;
    EXPECT_NE(tour.out.find("ESC firmware: Vextor_V1.4\n"), std::string::npos) << tour.out;
    EXPECT_NE(tour.out.find("ESC firmware after the update: Vextor_V1.5\n"), std::string::npos) << tour.out;
    for (const char* shot : {"start", "esc-connected", "firmware-page", "file-chosen", "update-progress",
                             "update-finished", "after-update", "support-page"}) {
        // Saved as NN-<step>.png, numbered in order.
        const std::string ending = std::string("-") + shot + ".png";
        bool saved = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            saved = saved || (name.size() > ending.size() && name.ends_with(ending) && entry.file_size() > 0);
        }
        EXPECT_TRUE(saved) << "no screenshot *" << ending << "; the tour said:\n" << tour.out;
    }

    const std::string shipped = ReadFile(fs::path(wine_->Program()).parent_path() / "Firmware" / "Vextor_V1.5.mmc");
    const EscFileCheck check = CheckEscUpdateText(shipped);
    ASSERT_EQ(check.status, EscFileStatus::Ok);
    EXPECT_EQ(sim->Record().AcceptedPackets(), check.packets);
}
