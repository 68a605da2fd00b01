#pragma once
// An update as the command line shows it. Every message box's text goes to stderr as it
// stands and nobody is waited for; a stop signal (Signals.h) asks the update to stop.
// The progress goes:
// - Lines: to stderr, one line per new percentage ("0%", "13%", ...), for logs and pipes;
// - Bar:   to stderr on a terminal, one line redrawn in place with the percentage, the
//          bytes, the rate and the time left (firmware/TimeLeft.h);
// - Json:  to stdout as JSON Lines "progress" objects, one per new percentage, each with
//          the time left in milliseconds ("ms_left").
// After the last packet, while the run listens before it can say Finished, a line says so
// (a "checking" object with --json): the percentage reads 99% until the result.
// Output that cannot be written is dropped: the transfer goes on.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "firmware/TimeLeft.h"
#include "firmware/UpdateView.h"

namespace cli {

enum class ProgressStyle { Lines, Bar, Json };

class CliUpdateView : public UpdateView {
public:
    explicit CliUpdateView(ProgressStyle style, UpdateDevice device = UpdateDevice::Esc)
        : style_(style), timeLeft_(DescriptionOf(device))
    {
    }

    void ShowProgress(UpdateDevice device, const std::string& percent) override;
    void ShowTransfer(UpdateDevice device, const TransferProgress& progress) override;
    // The wait before Finished, said on stderr (a "checking" object with --json).
    void ShowFinalCheck(UpdateDevice device, std::uint32_t ms) override;
    void ShowProgressArea(UpdateDevice, bool) override {}
    void ShowResultArea(UpdateDevice, bool) override {}
    void ShowResult(UpdateDevice, UpdateResult) override {}
    void RepaintPage() override {}
    void StopPolling() override {}
    void StartPolling(unsigned) override {}
    void ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon) override;
    bool StopRequested() override;

    // Ends a progress line left open on a terminal.
    void EndLine();
    // The last transfer figures the run reported.
    const TransferProgress& Transfer() const { return transfer_; }

private:
    void DrawBar();

    ProgressStyle style_;
    bool lineOpen_ = false;
    std::size_t barWidth_ = 0;  // characters of the bar line drawn last
    std::string lastProgress_;
    std::string lastJsonPercent_;
    TransferProgress transfer_;
    std::optional<std::chrono::steady_clock::time_point> firstFigures_;  // the handshake's end
    std::optional<std::chrono::steady_clock::time_point> lastDraw_;
    TimeLeft timeLeft_;
};

// Milliseconds of the steady clock, as the time left counts them.
std::uint64_t SteadyNowMs();

// What the command line says while it waits before Finished: "Checking the update: keep
// the device connected until Finished (up to 2.1 s)".
std::string FinalCheckText(std::uint32_t ms);

// The bar's text: "45%  12345/27000 bytes  1742 bytes/s  0:09 left", `elapsedUs` after
// the first figures, with the time left `leftMs` (rounded up to seconds; "--:--" when
// unknown). The rate is "--" until a byte has been sent.
std::string FormatProgressBar(const TransferProgress& progress, std::uint64_t elapsedUs,
                              std::optional<std::uint64_t> leftMs);
// The time left as the bar and the --all lines show it: "0:09", "1:02:03"; "--:--" when unknown.
std::string FormatTimeLeft(std::optional<std::uint64_t> leftMs);

}  // namespace cli
