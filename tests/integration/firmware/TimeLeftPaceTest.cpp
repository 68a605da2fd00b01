// The time left against a line at its real pace: an ESC update through the simulator paced
// as a 19200-baud line, the time left that the figures give at 25 %, 50 % and 75 % against
// the time the rest then really took until Finished, and the last figure against the end.
// The waits are the update's own; the bounds are on the estimate, not on the speed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "firmware/TimeLeft.h"
#include "firmware/UpdateSession.h"
#include "firmware/DeviceTable.h"
#include "link/LinkController.h"
#include "sim/DeviceSimulator.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"
#include "unit/link/RecordingLinkView.h"

namespace {

std::uint64_t NowMs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Feeds the time left as the command line and the window do, and notes what it said when
// the transfer first reached each quarter, and when Finished came.
class TimeLeftView : public UpdateView {
public:
    struct Sample {
        std::uint64_t atMs;
        std::uint64_t leftMs;
    };

    void ShowTransfer(UpdateDevice, const TransferProgress& progress) override
    {
        const std::uint64_t now = NowMs();
        left_.Transfer(progress, now);
        const std::uint64_t quarter = progress.totalBytes == 0 ? 0 : progress.sentBytes * 4 / progress.totalBytes;
        while (quarters.size() < quarter && quarters.size() < 3) quarters.push_back({now, *left_.LeftMs(now)});
        if (progress.sentBytes == progress.totalBytes) last = Sample{now, *left_.LeftMs(now)};
    }
    void ShowFinalCheck(UpdateDevice, std::uint32_t ms) override { left_.FinalCheck(ms, NowMs()); }
    void ShowResult(UpdateDevice, UpdateResult result) override
    {
        if (result == UpdateResult::Finished) finishedAtMs = NowMs();
    }
    void ShowProgress(UpdateDevice, const std::string&) override {}
    void ShowProgressArea(UpdateDevice, bool) override {}
    void ShowResultArea(UpdateDevice, bool) override {}
    void RepaintPage() override {}
    void StopPolling() override {}
    void StartPolling(unsigned) override {}
    void ShowMessage(const std::string&, MessageTitle, MessageIcon) override {}

    std::vector<Sample> quarters;  // at 25 %, 50 %, 75 %
    std::optional<Sample> last;    // at the last packet
    std::optional<std::uint64_t> finishedAtMs;

private:
    TimeLeft left_{EscUpdateDevice()};
};

}  // namespace

TEST(TimeLeftAtTheLinesPace, IsWithinFivePercentOfTheRestAtEachQuarterAndASecondAtTheEnd)
{
    ScratchFolder folder;
    SimSettings settings;
    settings.device = SimDevice::Esc;
    settings.pace = true;
    DeviceSimulator sim(settings);
    ASSERT_TRUE(sim.Start());
    RecordingLinkView linkView;
    DeviceTable devices;
    LinkController link(linkView, devices.identity, [&sim](SSerInfoList& ports) {
        ports.clear();
        ports.push_back({"usb#vid_10c4&pid_ea60#SIM0001#1", "Simulated link (" + sim.StablePath() + ")"});
    });
    TimeLeftView view;
    UpdateSession session(link, devices, view);
    link.mode = LinkMode::Esc;
    for (int i = 0; i < 6 && link.state.load() != LinkState::DeviceConnected; ++i) link.Poll();
    ASSERT_EQ(link.state.load(), LinkState::DeviceConnected);

    // 600 lines of 16 bytes: about 7 s on the line, then the check before Finished.
    ASSERT_TRUE(session.Start(UpdateDevice::Esc, folder.Write("Vextor_V1.5.mmc", EscFileOfLines(600))));
    const std::optional<UpdateSession::Ending> ending = session.Wait();
    ASSERT_TRUE(ending);
    ASSERT_EQ(ending->outcome, UpdateOutcome::Finished) << ending->message;
    ASSERT_TRUE(view.finishedAtMs);
    ASSERT_EQ(view.quarters.size(), 3u);
    for (std::size_t i = 0; i < view.quarters.size(); ++i) {
        SCOPED_TRACE(std::to_string(25 * (i + 1)) + " %");
        const TimeLeftView::Sample& sample = view.quarters[i];
        const double rest = static_cast<double>(*view.finishedAtMs - sample.atMs);
        EXPECT_LE(std::abs(static_cast<double>(sample.leftMs) - rest), 0.05 * rest)
            << "said " << sample.leftMs << " ms, took " << rest << " ms";
    }
    ASSERT_TRUE(view.last);
    const double rest = static_cast<double>(*view.finishedAtMs - view.last->atMs);
    EXPECT_LE(std::abs(static_cast<double>(view.last->leftMs) - rest), 1000.0)
        << "said " << view.last->leftMs << " ms, took " << rest << " ms";
}
