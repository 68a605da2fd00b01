#pragma once
// Who may use the link's port when, and the life of an update's worker. The window, the
// command line, the benchmarks and the tests all drive updates through this one session.
//
// Ownership of the port:
// - While no update runs, the port belongs to the polling thread (the window's thread):
//   each tick of the polling timer calls Tick, which polls the link.
// - An update takes the port when its run stops polling (before it purges the port and
//   reads the file) and gives it back when its worker ends. In between, Tick does not
//   poll, even when the timer runs again (a Device menu command restarts it): the run
//   alone reads and writes the port. Taking the port waits for a poll that is under way.
// - One update at a time: Start refuses while a worker runs, and so does a second
//   request from the page; the request waits until the running one has ended.
// - A request from the page is checked on the owner's thread before a worker is claimed:
//   the link's connection (the procedure's step 1), then, with a question set, an ESC
//   file's damage and whether the file is for another model than the identified device
//   (firmware/FirmwareModelMatch.h). A request that ends there (its connection error shown,
//   or a question answered No) was never an update: the session is not running while its
//   message is up, and the next request waits until it has been answered.
// - The session waits for its worker before it goes: its owner must make every wait the
//   worker may be in (a message box, a hand-over to its own thread) return by then.
//
// What a run leaves on the line is said in firmware/UpdateExchange.h (each exchange) and
// link/LinkPort.h (a time limit passed, a hang-up).
//
// Threads: Tick, Start, StartRequested and Wait on the owner's (polling) thread; Run on
// any thread that is not polling meanwhile; RequestStop, Running, RunningDevice and
// HoldsPort on any thread. The view is called from the worker and must carry its calls
// where they belong.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "firmware/DeviceTable.h"
#include "firmware/UpdateMessages.h"
#include "firmware/UpdateView.h"
#include "link/LinkController.h"
#include "platform/RegularFile.h"

class UpdateSession {
public:
    // How a run ended, with the last message it showed (empty for Finished).
    struct Ending {
        UpdateDevice device = UpdateDevice::Esc;
        UpdateOutcome outcome = UpdateOutcome::Finished;
        std::string message;
    };
    // Told on the worker's thread when its run has ended and the port is free again (on the
    // owner's thread, after its message, for a request from the page that ended at its
    // connection check). It must not wait for the owner's thread: the owner may be joining
    // the worker.
    using EndObserver = std::function<void(const Ending&)>;
    // The full path of the file an update requested from the page is to be read from.
    using PathFor = std::function<std::string(UpdateDevice)>;
    // Asked on the owner's thread, before an update requested from the page starts, when its
    // ESC file would be refused for its Intel HEX damage alone (firmware/UpdateFileCheck.h),
    // and when its file is for another model than the identified device; true sends it anyway.
    using ConfirmFile = std::function<bool(const std::string& question)>;

    UpdateSession(LinkController& link, DeviceTable& devices, UpdateView& view);
    ~UpdateSession();
    UpdateSession(const UpdateSession&) = delete;
    UpdateSession& operator=(const UpdateSession&) = delete;

    // Called when a worker's run has ended; set before the first Start.
    void OnEnded(EndObserver observer) { onEnded_ = std::move(observer); }
    // Called on the starting thread right after a worker has been started, before Start
    // returns (the owner begins to collect what the worker hands it); set before the first Start.
    void OnStarted(std::function<void()> observer) { onStarted_ = std::move(observer); }
    // With a confirmation set, an update requested from the page reads its file on the
    // owner's thread, checks it, asks about damage, then about another model (only for a
    // file the check accepts), and sends the bytes it checked. Without one, the run reads
    // the file itself, as the update procedure says.
    void OnFileQuestion(ConfirmFile confirm) { confirmFile_ = std::move(confirm); }

    // One tick of the polling timer: the link's poll unless an update holds the port, then
    // the start of an update the page asks for, then the prompt.
    void Tick(const PathFor& pathFor);
    // The parts of a tick.
    void Poll();
    bool StartRequested(const PathFor& pathFor);

    // Starts a worker that runs the device's update from the file at `path`, or from a file
    // already read; false (nothing started) while another one runs.
    bool Start(UpdateDevice device, std::string path);
    bool Start(UpdateDevice device, FileReadResult file);
    // The same update on the calling thread, under the same rules; nothing while another
    // runs (false in `ran`).
    UpdateOutcome Run(UpdateDevice device, const FileReadResult& file, bool* ran = nullptr);

    // Asks the running update to stop before its next handshake step or packet.
    void RequestStop() { stopRequested_ = true; }
    // From the start of a run until its worker has ended.
    bool Running() const { return running_; }
    // The device of the run under way; nothing while none runs.
    std::optional<UpdateDevice> RunningDevice() const;
    // From the start of a worker until the last statement of its thread, after its end
    // observer: nothing the worker does comes later than this turning false.
    bool WorkerAlive() const { return workerAlive_; }
    // From the run's taking of the port until its end.
    bool HoldsPort() const { return holdsPort_; }
    // Waits for a worker that was started; its ending, if one ran.
    std::optional<Ending> Wait();
    std::optional<Ending> LastEnding() const;

private:
    // What the run sees of its view: the session's rules wrapped around the owner's view.
    class GuardedView : public UpdateView {
    public:
        explicit GuardedView(UpdateSession& session) : session_(session) {}
        void ShowProgress(UpdateDevice device, const std::string& percent) override;
        void ShowProgressArea(UpdateDevice device, bool show) override;
        void ShowResultArea(UpdateDevice device, bool show) override;
        void ShowResult(UpdateDevice device, UpdateResult result) override;
        void RepaintPage() override;
        void StopPolling() override;
        void StartPolling(unsigned periodMs) override;
        void ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon) override;
        bool StopRequested() override;
        void ShowTransfer(UpdateDevice device, const TransferProgress& progress) override;
        void ShowFinalCheck(UpdateDevice device, std::uint32_t ms) override;

        std::string lastMessage;

    private:
        UpdateSession& session_;
    };

    // Claims the session for one run of `device`; false while another runs.
    bool Claim(UpdateDevice device);
    bool StartFromPage(UpdateDevice device, std::string path);
    // The display name of the device the link has identified and still answers; empty when none.
    std::string IdentifiedName(UpdateDevice device) const;
    // A request from the page that ended before a worker was claimed.
    void EndWithoutWorker(const Ending& ending);
    Ending RunClaimed(UpdateDevice device, const FileReadResult* file, const std::string& path);
    void JoinEnded();
    // Starts the worker thread around `run` (which returns the run's ending).
    void StartWorker(std::function<Ending()> run);

    LinkController& link_;
    DeviceTable& devices_;
    UpdateView& view_;
    EndObserver onEnded_;
    std::function<void()> onStarted_;
    ConfirmFile confirmFile_;
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> workerAlive_{false};
    std::atomic<bool> holdsPort_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<UpdateDevice> runningDevice_{UpdateDevice::Esc};  // meaningful while running_
    // Owner's thread: a request's answer (its connection error, a question about its file)
    // is up, each in a loop of the owner's thread in which the polling timer goes on.
    bool answering_ = false;
    // Held by a poll while it uses the port; a run that takes the port waits for it.
    std::mutex pollMutex_;
    mutable std::mutex endingMutex_;
    std::optional<Ending> lastEnding_;
};
