#include "cli/CliUpdateView.h"

#include <algorithm>

#include "cli/JsonLines.h"
#include "cli/Signals.h"
#include "firmware/FirmwareFormats.h"

namespace cli {

namespace {

using Clock = std::chrono::steady_clock;

// A redrawn bar at most this often: a terminal over a slow link is not flooded, and the
// last packet's figures are always drawn.
constexpr auto kBarInterval = std::chrono::milliseconds(100);

std::string Duration(std::uint64_t seconds)
{
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                      static_cast<unsigned long long>(seconds / 60 % 60),
                      static_cast<unsigned long long>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                      static_cast<unsigned long long>(seconds % 60));
    }
    return text;
}

}  // namespace

std::uint64_t SteadyNowMs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

std::string FormatTimeLeft(std::optional<std::uint64_t> leftMs)
{
    return leftMs ? Duration((*leftMs + 999) / 1000) : std::string("--:--");
}

std::string FormatProgressBar(const TransferProgress& progress, std::uint64_t elapsedUs,
                              std::optional<std::uint64_t> leftMs)
{
    std::string text = FormatPercent(progress.sentBytes, progress.totalBytes);
    text.insert(0, 4 - std::min<std::size_t>(4, text.size()), ' ');
    text += "  " + std::to_string(progress.sentBytes) + "/" + std::to_string(progress.totalBytes) + " bytes";
    const std::string left = "  " + FormatTimeLeft(leftMs) + " left";
    if (progress.sentBytes == 0) return text + "  -- bytes/s" + left;
    // Integer arithmetic throughout, so the text does not follow the locale; a clock that
    // has not moved yet counts as one microsecond.
    const std::uint64_t us = std::max<std::uint64_t>(elapsedUs, 1);
    const std::uint64_t rate = progress.sentBytes * 1000000 / us;
    return text + "  " + std::to_string(rate) + " bytes/s" + left;
}

void CliUpdateView::ShowProgress(UpdateDevice, const std::string& text)
{
    if (text == lastProgress_) return;
    lastProgress_ = text;
    switch (style_) {
    case ProgressStyle::Lines:
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        break;
    case ProgressStyle::Bar:
        // Before the first packet (the run's "0%"), the bar shows what is to come.
        if (!firstFigures_) {
            std::fprintf(stderr, "\r%s", text.c_str());
            lineOpen_ = true;
            barWidth_ = std::max(barWidth_, text.size());
            std::fflush(stderr);
        }
        break;
    case ProgressStyle::Json: break;  // the transfer's own figures are written instead
    }
}

void CliUpdateView::ShowTransfer(UpdateDevice, const TransferProgress& progress)
{
    transfer_ = progress;
    const Clock::time_point now = Clock::now();
    timeLeft_.Transfer(progress, SteadyNowMs());
    // The rate is counted from the handshake's end: the first figures come then.
    if (!firstFigures_) firstFigures_ = now;
    if (style_ == ProgressStyle::Json) {
        const std::string percent = FormatPercent(progress.sentBytes, progress.totalBytes);
        if (percent == lastJsonPercent_) return;
        lastJsonPercent_ = percent;
        Json line;
        line["type"] = "progress";
        line["sent"] = progress.sentBytes;
        line["total"] = progress.totalBytes;
        line["percent"] = std::stoi(percent);
        line["ms_left"] = *timeLeft_.LeftMs(SteadyNowMs());
        WriteJsonLine(line);
        return;
    }
    if (style_ == ProgressStyle::Bar) {
        const bool last = progress.sentBytes == progress.totalBytes;
        if (!last && lastDraw_ && now - *lastDraw_ < kBarInterval) return;
        lastDraw_ = now;
        DrawBar();
    }
}

std::string FinalCheckText(std::uint32_t ms)
{
    // Tenths of a second, rounded up, without the locale's decimal mark.
    const std::uint32_t tenths = (ms + 99) / 100;
    return "Checking the update: keep the device connected until Finished (up to " + std::to_string(tenths / 10) + "." +
           std::to_string(tenths % 10) + " s)";
}

void CliUpdateView::ShowFinalCheck(UpdateDevice, std::uint32_t ms)
{
    timeLeft_.FinalCheck(ms, SteadyNowMs());
    const std::string text = FinalCheckText(ms);
    if (style_ == ProgressStyle::Json) {
        Json line;
        line["type"] = "checking";
        line["up_to_ms"] = ms;
        line["message"] = text;
        WriteJsonLine(line);
        return;
    }
    // A bar's last figures stay; the wait is said on a line of its own.
    EndLine();
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void CliUpdateView::DrawBar()
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - *firstFigures_);
    const std::string text =
        FormatProgressBar(transfer_, static_cast<std::uint64_t>(elapsed.count()), timeLeft_.LeftMs(SteadyNowMs()));
    // Spaces cover what a longer line drawn before left behind.
    const std::size_t pad = barWidth_ > text.size() ? barWidth_ - text.size() : 0;
    std::fprintf(stderr, "\r%s%*s", text.c_str(), static_cast<int>(pad), "");
    barWidth_ = std::max(barWidth_, text.size());
    lineOpen_ = true;
    std::fflush(stderr);
}

void CliUpdateView::ShowMessage(const std::string& text, MessageTitle, MessageIcon)
{
    EndLine();
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

bool CliUpdateView::StopRequested()
{
    return ReceivedStopSignal() != 0;
}

void CliUpdateView::EndLine()
{
    if (lineOpen_) {
        std::fputc('\n', stderr);
        lineOpen_ = false;
        std::fflush(stderr);
    }
}

}  // namespace cli
