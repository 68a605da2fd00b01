/*
 * Keeps one row of figures per link and turns each report from a link's thread into terminal rows,
 * plain lines or JSON objects, as the style asks. The link number is the row's index, so it must
 * be below the number of ports given at construction. Public methods take the one mutex and then
 * use the Locked helpers, which expect it held; it is not recursive, so a helper must not call a
 * public method. Percentages come by two paths: Progress feeds the rows, Transfer the time left
 * and the JSON progress objects.
 */
#include "cli/FlashAllBoard.h"

#include <algorithm>
#include <cstdio>

#include "cli/JsonLines.h"
#include "cli/Signals.h"
#include "firmware/FirmwareFormats.h"
#include "platform/PrintableText.h"

namespace cli {

namespace {

constexpr auto kDrawInterval = std::chrono::milliseconds(100);

std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

FlashAllBoard::FlashAllBoard(ProgressStyle style, UpdateDevice device, std::vector<std::string> ports) : style_(style)
{
    for (std::string& port : ports) {
        Row row{.port = std::move(port),
                .name = {},
                .transfer = {},
                .timeLeft = TimeLeft(DescriptionOf(device)),
                .percent = {},
                .jsonPercent = {}};
        rows_.push_back(std::move(row));
    }
}

void FlashAllBoard::SetName(std::size_t link, const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    rows_[link].name = name;
}

// Column widths are taken over all rows, so a longer name set on one link shifts the others'
// columns when they are next written.
std::string FlashAllBoard::RowTextLocked(const Row& row, std::uint64_t nowMs) const
{
    std::size_t portWidth = 0, nameWidth = 0;
    for (const Row& r : rows_) {
        portWidth = std::max(portWidth, r.port.size());
        nameWidth = std::max(nameWidth, r.name.size());
    }
    std::string percent = row.percent.empty() ? "0%" : row.percent;
    // Right-aligns to the width of "100%": "45%" gets one space, "0%" gets two.
    percent.insert(0, 4 - std::min<std::size_t>(4, percent.size()), ' ');
    // "100%" is shown with Finished: nothing is left, whatever the check's bound had allowed.
    const std::optional<std::uint64_t> leftMs =
        row.percent == "100%" ? std::optional<std::uint64_t>(0) : row.timeLeft.LeftMs(nowMs);
    std::string text = Padded(PrintableText(row.port), portWidth) + "  " + Padded(PrintableText(row.name), nameWidth) +
                       "  " + percent + "  " + FormatTimeLeft(leftMs) + " left";
    // Nothing resets checking once the final check begins; the note goes away only through the
    // 100% text.
    if (row.checking && row.percent != "100%") text += "  checking: keep the device connected until Finished";
    return text;
}

std::string FlashAllBoard::RowText(std::size_t link) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return RowTextLocked(rows_[link], SteadyNowMs());
}

// The interval is shared by all links: after a draw at 0 ms, an unforced one at 40 ms returns at
// once and its figures wait in the row for a later draw. The cursor is left below the block, so
// with three rows drawn the next draw first moves up three lines, and the first draw moves none.
void FlashAllBoard::DrawLocked(bool now)
{
    const auto time = std::chrono::steady_clock::now();
    if (!now && lastDraw_ && time - *lastDraw_ < kDrawInterval) return;
    lastDraw_ = time;
    const std::uint64_t nowMs = SteadyNowMs();
    // Back to the block's first row, each row written over with the rest of its line cleared.
    if (drawn_ > 0) std::fprintf(stderr, "\x1b[%zuA", drawn_);
    for (const Row& row : rows_) std::fprintf(stderr, "\r%s\x1b[K\n", RowTextLocked(row, nowMs).c_str());
    drawn_ = rows_.size();
    std::fflush(stderr);
}

void FlashAllBoard::Transfer(std::size_t link, const TransferProgress& progress)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Row& row = rows_[link];
    const std::uint64_t nowMs = SteadyNowMs();
    row.transfer = progress;
    row.timeLeft.Transfer(progress, nowMs);
    const std::string percent = FormatPercent(progress.sentBytes, progress.totalBytes);
    switch (style_) {
    case ProgressStyle::Bar: DrawLocked(progress.sentBytes == progress.totalBytes); break;
    case ProgressStyle::Lines: break;  // with the run's percentage
    case ProgressStyle::Json:
        // Several packets can share one percentage, and only a change is written. This is kept
        // apart from row.percent, which Progress sets, so neither path hides a change from the
        // other.
        if (percent != row.jsonPercent) {
            row.jsonPercent = percent;
            Json line;
            line["type"] = "progress";
            line["port"] = row.port;
            line["name"] = row.name;
            line["sent"] = progress.sentBytes;
            line["total"] = progress.totalBytes;
            // The conversion stops at the percent sign: "45%" gives the number 45.
            line["percent"] = std::stoi(percent);
            line["ms_left"] = *row.timeLeft.LeftMs(nowMs);
            WriteJsonLine(line);
        }
        break;
    }
}

void FlashAllBoard::Progress(std::size_t link, const std::string& percent)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Row& row = rows_[link];
    // In the JSON style a new percentage is only stored here, since Transfer writes the objects.
    if (percent == row.percent) return;
    row.percent = percent;
    if (style_ == ProgressStyle::Lines) {
        std::fprintf(stderr, "%s\n", RowTextLocked(row, SteadyNowMs()).c_str());
        std::fflush(stderr);
    } else if (style_ == ProgressStyle::Bar) {
        DrawLocked(percent == "100%");
    }
}

void FlashAllBoard::FinalCheck(std::size_t link, std::uint32_t ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Row& row = rows_[link];
    const std::uint64_t nowMs = SteadyNowMs();
    row.timeLeft.FinalCheck(ms, nowMs);
    // Set before the row is written below, so that this very row already carries the note.
    row.checking = true;
    switch (style_) {
    case ProgressStyle::Bar: DrawLocked(true); break;
    case ProgressStyle::Lines:
        std::fprintf(stderr, "%s\n", RowTextLocked(row, nowMs).c_str());
        std::fflush(stderr);
        break;
    case ProgressStyle::Json: {
        Json line;
        line["type"] = "checking";
        line["port"] = row.port;
        line["up_to_ms"] = ms;
        line["message"] = FinalCheckText(ms);
        WriteJsonLine(line);
        break;
    }
    }
}

void FlashAllBoard::Message(std::size_t link, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Row& row = rows_[link];
    if (style_ == ProgressStyle::Json) {
        Json line;
        line["type"] = "message";
        line["port"] = row.port;
        line["message"] = text;
        WriteJsonLine(line);
        return;
    }
    const std::string said = PrintableText(row.port) + ": " + PrintableText(text);
    if (style_ == ProgressStyle::Bar && drawn_ > 0) {
        // Over the block's first row, the rest of the screen cleared; the block comes again below.
        std::fprintf(stderr, "\x1b[%zuA\r\x1b[J%s\n", drawn_, said.c_str());
        // The block has just been erased and the cursor stands below the message; a count left
        // here would move the redraw up over that message.
        drawn_ = 0;
        DrawLocked(true);
        return;
    }
    std::fprintf(stderr, "%s\n", said.c_str());
    std::fflush(stderr);
}

TransferProgress FlashAllBoard::TransferOf(std::size_t link) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return rows_[link].transfer;
}

void FlashAllBoard::Refresh()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Draws nothing until a report has first put the block up.
    if (style_ == ProgressStyle::Bar && drawn_ > 0) DrawLocked(false);
}

void FlashAllBoard::End()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Forced, so the last figures appear even within the interval, and a block not drawn before is
    // shown once.
    if (style_ == ProgressStyle::Bar) DrawLocked(true);
}

bool LinkUpdateView::StopRequested()
{
    return ReceivedStopSignal() != 0;
}

}  // namespace cli
