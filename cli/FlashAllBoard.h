#pragma once
// What flash --all shows while several links are updated at once: one progress row per
// link (its port, its device's name, the percentage and the time left), written by each
// link's own thread through its LinkUpdateView.
// - Bar (stderr on a terminal): the rows drawn as a block, redrawn in place at most every
//   tenth of a second (a link's last packet and the check before Finished at once); a
//   message is written above the block, which is drawn again below it.
// - Lines (stderr otherwise): a row on a line of its own each time a link's percentage
//   changes, and when its check before Finished begins.
// - Json (stdout): a "progress" object per link per new percentage, a "checking" object
//   and a "message" object, each naming its "port".
// Every write takes the board's lock, so the lines of two links never run into each other.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliUpdateView.h"
#include "firmware/TimeLeft.h"
#include "firmware/UpdateView.h"

namespace cli {

class FlashAllBoard {
public:
    FlashAllBoard(ProgressStyle style, UpdateDevice device, std::vector<std::string> ports);

    void SetName(std::size_t link, const std::string& name);
    // The run's own percentage ("0%" ... "99%" until Finished, then "100%").
    void Progress(std::size_t link, const std::string& percent);
    void Transfer(std::size_t link, const TransferProgress& progress);
    void FinalCheck(std::size_t link, std::uint32_t ms);
    void Message(std::size_t link, const std::string& text);
    // The last figures a link reported.
    TransferProgress TransferOf(std::size_t link) const;
    // On a terminal, draws the block again if a tenth of a second has passed, so that the
    // time left counts down where no figures come (the check before Finished).
    void Refresh();
    // Draws the block a last time and leaves the cursor below it.
    void End();

    // "PORT  NAME   45%  0:09 left": the row of a link as the lines show it.
    std::string RowText(std::size_t link) const;

private:
    struct Row {
        std::string port;
        std::string name;
        TransferProgress transfer;
        TimeLeft timeLeft;
        std::string percent;  // the run's progress text; none before its start

        std::string jsonPercent;  // of the last "progress" object
        bool checking = false;
    };
    std::string RowTextLocked(const Row& row, std::uint64_t nowMs) const;
    void DrawLocked(bool now);

    ProgressStyle style_;
    mutable std::mutex mutex_;
    std::vector<Row> rows_;
    std::size_t drawn_ = 0;  // rows of the block on the terminal
    std::optional<std::chrono::steady_clock::time_point> lastDraw_;
};

// One link's update as the board shows it; a stop signal asks every link to stop.
class LinkUpdateView : public UpdateView {
public:
    LinkUpdateView(FlashAllBoard& board, std::size_t link) : board_(board), link_(link) {}

    void ShowProgress(UpdateDevice, const std::string& percent) override { board_.Progress(link_, percent); }
    void ShowTransfer(UpdateDevice, const TransferProgress& progress) override { board_.Transfer(link_, progress); }
    void ShowFinalCheck(UpdateDevice, std::uint32_t ms) override { board_.FinalCheck(link_, ms); }
    void ShowProgressArea(UpdateDevice, bool) override {}
    void ShowResultArea(UpdateDevice, bool) override {}
    void ShowResult(UpdateDevice, UpdateResult) override {}
    void RepaintPage() override {}
    void StopPolling() override {}
    void StartPolling(unsigned) override {}
    void ShowMessage(const std::string& text, MessageTitle, MessageIcon) override { board_.Message(link_, text); }
    bool StopRequested() override;

private:
    FlashAllBoard& board_;
    std::size_t link_;
};

}  // namespace cli
