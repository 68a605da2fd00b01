#include "firmware/UpdateSession.h"

#include <utility>

#include "firmware/FirmwareFormats.h"
#include "firmware/FirmwareModelMatch.h"
#include "firmware/IntelHexCheck.h"
#include "firmware/UpdateFileCheck.h"
#include "firmware/UpdateProcedure.h"

UpdateSession::UpdateSession(LinkController& link, DeviceTable& devices, UpdateView& view)
    : link_(link), devices_(devices), view_(view)
{
}

// Waits without asking the run to stop, so an update under way goes on to its own end first.
UpdateSession::~UpdateSession()
{
    if (worker_.joinable()) worker_.join();
}

void UpdateSession::Tick(const PathFor& pathFor)
{
    Poll();
    StartRequested(pathFor);
    link_.UpdatePrompt();
}

void UpdateSession::Poll()
{
    // The flag is tested under the mutex because StopPolling sets it before locking the same
    // mutex. A poll either holds the mutex already and is waited for, or locks it later and finds
    // the port taken.
    const std::lock_guard<std::mutex> lock(pollMutex_);
    if (!holdsPort_) link_.Poll();
}

bool UpdateSession::StartRequested(const PathFor& pathFor)
{
    if (running_ || answering_) return false;
    for (const UpdateDevice device : kUpdateDevices) {
        if (devices_[device].updateRequested != 0) return StartFromPage(device, pathFor(device));
    }
    return false;
}

bool UpdateSession::StartFromPage(UpdateDevice device, std::string path)
{
    answering_ = true;
    struct Answered {
        bool& flag;
        ~Answered() { flag = false; }
    } answered{answering_};
    // Step 1 of the run, made here before a worker is claimed: a connection error is no
    // update, and while its message is up nothing counts as running (the owner may close).
    GuardedView guarded(*this);
    if (!CheckUpdateConnection(DescriptionOf(device), link_, devices_, guarded)) {
        EndWithoutWorker({device, UpdateOutcome::ConnectionError, guarded.lastMessage});
        return false;
    }
    if (!confirmFile_) return Start(device, std::move(path));
    FileReadResult file = ReadRegularFile(path, kMaxUpdateFileBytes);
    // Each question is asked exactly when the command line would refuse the file without
    // --force; any other refusal goes on to the run, which says so with its own message.
    const UpdateFileCheck check = CheckUpdateFile(device, file, /*force=*/false);
    const std::string name(FileNameOf(path));
    // Cleared before asking: the ticks that run while a question is up start nothing.
    std::atomic<std::int32_t>& request = devices_[device].updateRequested;
    if (check.refusal && check.refusal->cause == UpdateFileRefusal::Cause::Damaged) {
        request = 0;
        if (!confirmFile_(DamagedFileQuestion(name, *check.refusal))) return false;
    } else if (check.refusal) {
        return Start(device, std::move(file));
    }
    if (const std::optional<ModelMismatch> mismatch = FindModelMismatch(device, IdentifiedName(device), name)) {
        request = 0;
        if (!confirmFile_(ModelMismatchQuestion(device, name, *mismatch))) return false;
    }
    return Start(device, std::move(file));
}

std::string UpdateSession::IdentifiedName(UpdateDevice device) const
{
    // The link is DeviceConnected only once the device that answers now has been identified;
    // an ESC in fix mode that does not answer has no name, whatever the page last showed.
    if (link_.state.load() != LinkState::DeviceConnected) return {};
    return devices_[device].firmwareName;
}

void UpdateSession::EndWithoutWorker(const Ending& ending)
{
    {
        const std::lock_guard<std::mutex> lock(endingMutex_);
        lastEnding_ = ending;
    }
    if (onEnded_) onEnded_(ending);
}

bool UpdateSession::Claim(UpdateDevice device)
{
    bool expected = false;
    if (!running_.compare_exchange_strong(expected, true)) return false;
    runningDevice_ = device;
    stopRequested_ = false;
    return true;
}

std::optional<UpdateDevice> UpdateSession::RunningDevice() const
{
    // The device is set right after the claim, on the claiming thread: a reader on that
    // thread always sees the two together.
    if (!running_) return std::nullopt;
    return runningDevice_.load();
}

void UpdateSession::JoinEnded()
{
    // Only a worker that has ended can be here once running_ was false: this returns at once.
    if (worker_.joinable()) worker_.join();
}

bool UpdateSession::Start(UpdateDevice device, std::string path)
{
    if (!Claim(device)) return false;
    StartWorker([this, device, path = std::move(path)] { return RunClaimed(device, nullptr, path); });
    return true;
}

bool UpdateSession::Start(UpdateDevice device, FileReadResult file)
{
    if (!Claim(device)) return false;
    StartWorker([this, device, file = std::move(file)] { return RunClaimed(device, &file, {}); });
    return true;
}

void UpdateSession::StartWorker(std::function<Ending()> run)
{
    // Assigning to a std::thread that is still joinable would terminate the program, so the ended
    // worker is joined first.
    JoinEnded();
    workerAlive_ = true;
    worker_ = std::thread([this, run = std::move(run)] {
        const Ending ending = run();
        // RunClaimed has already cleared `running_`, so the observer sees Running() false while
        // WorkerAlive() is still true.
        if (onEnded_) onEnded_(ending);
        workerAlive_ = false;
    });
    if (onStarted_) onStarted_();
}

UpdateOutcome UpdateSession::Run(UpdateDevice device, const FileReadResult& file, bool* ran)
{
    if (ran != nullptr) *ran = false;
    if (!Claim(device)) return UpdateOutcome::ConnectionError;
    if (ran != nullptr) *ran = true;
    return RunClaimed(device, &file, {}).outcome;
}

UpdateSession::Ending UpdateSession::RunClaimed(UpdateDevice device, const FileReadResult* file,
                                                const std::string& path)
{
    GuardedView guarded(*this);
    const UpdateDeviceDescription& description = DescriptionOf(device);
    Ending ending;
    ending.device = device;
    ending.outcome = file != nullptr ? RunUpdate(description, link_, devices_, guarded, *file)
                                     : RunUpdate(description, link_, devices_, guarded, path);
    if (ending.outcome != UpdateOutcome::Finished) ending.message = guarded.lastMessage;
    {
        const std::lock_guard<std::mutex> lock(endingMutex_);
        lastEnding_ = ending;
    }
    holdsPort_ = false;
    running_ = false;
    return ending;
}

std::optional<UpdateSession::Ending> UpdateSession::Wait()
{
    if (worker_.joinable()) worker_.join();
    return LastEnding();
}

std::optional<UpdateSession::Ending> UpdateSession::LastEnding() const
{
    const std::lock_guard<std::mutex> lock(endingMutex_);
    return lastEnding_;
}

// ---- The run's view ----

void UpdateSession::GuardedView::StopPolling()
{
    // The run takes the port here: from now on no tick polls, and a poll under way is
    // waited for before the run goes on to purge the port.
    session_.holdsPort_ = true;
    {
        const std::lock_guard<std::mutex> wait(session_.pollMutex_);
    }
    session_.view_.StopPolling();
}

void UpdateSession::GuardedView::StartPolling(unsigned periodMs)
{
    session_.view_.StartPolling(periodMs);
}

void UpdateSession::GuardedView::ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon)
{
    // Kept for the ending's message; a later message replaces it.
    lastMessage = text;
    session_.view_.ShowMessage(text, title, icon);
}

bool UpdateSession::GuardedView::StopRequested()
{
    return session_.stopRequested_ || session_.view_.StopRequested();
}

void UpdateSession::GuardedView::ShowTransfer(UpdateDevice device, const TransferProgress& progress)
{
    session_.view_.ShowTransfer(device, progress);
}

void UpdateSession::GuardedView::ShowFinalCheck(UpdateDevice device, std::uint32_t ms)
{
    session_.view_.ShowFinalCheck(device, ms);
}

void UpdateSession::GuardedView::ShowProgress(UpdateDevice device, const std::string& percent)
{
    session_.view_.ShowProgress(device, percent);
}

void UpdateSession::GuardedView::ShowProgressArea(UpdateDevice device, bool show)
{
    session_.view_.ShowProgressArea(device, show);
}

void UpdateSession::GuardedView::ShowResultArea(UpdateDevice device, bool show)
{
    session_.view_.ShowResultArea(device, show);
}

void UpdateSession::GuardedView::ShowResult(UpdateDevice device, UpdateResult result)
{
    session_.view_.ShowResult(device, result);
}

void UpdateSession::GuardedView::RepaintPage()
{
    session_.view_.RepaintPage();
}
