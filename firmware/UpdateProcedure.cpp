#include "firmware/UpdateProcedure.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "firmware/FirmwareFormats.h"
#include "firmware/UpdateExchange.h"
#include "firmware/UpdateFileCheck.h"
#include "link/PortLine.h"

namespace {

// The percentage shown while the run is still deciding: the last packet's "100%" waits for
// the check before Finished, so that nothing reads 100% while unplugging still matters.
std::string ProgressText(std::uint64_t sent, std::uint64_t total)
{
    return sent >= total && total > 0 ? std::string("99%") : FormatPercent(sent, total);
}

class UpdateRun {
public:
    UpdateRun(const UpdateDeviceDescription& device, LinkController& link, DeviceTable& devices, UpdateView& view,
              ExchangeLine& line)
        : device_(device), link_(link), devices_(devices), view_(view), line_(line)
    {
    }

    // Reads the file at `path` when the run comes to it, unless it was read before (`preloaded`).
    UpdateOutcome Run(const std::string& path, const FileReadResult* preloaded);
    // Step 1: false after the connection error exit.
    bool CheckConnection();

private:
    // The way out the device describes, each change in its order.
    struct Message {
        std::string text;
        MessageTitle title = MessageTitle::Product;
        MessageIcon icon = MessageIcon::None;
    };
    UpdateOutcome Exit(ExitSteps steps, const Message& message, UpdateResult result, UpdateOutcome outcome);

    UpdateOutcome ConnectionError(const char* text)
    {
        return Exit(device_.connectionErrorExit, {text, MessageTitle::Product, MessageIcon::Error},
                    UpdateResult::Failed, UpdateOutcome::ConnectionError);
    }
    UpdateOutcome FileError(const char* text, MessageTitle title)
    {
        return Exit(device_.fileErrorExit, {text, title, MessageIcon::Error}, UpdateResult::Failed,
                    UpdateOutcome::FileError);
    }
    UpdateOutcome Failure(const char* text, UpdateOutcome outcome = UpdateOutcome::Failed)
    {
        return Exit(device_.failureExit, {text, MessageTitle::Product, MessageIcon::None}, UpdateResult::Failed,
                    outcome);
    }
    UpdateOutcome Success()
    {
        view_.ShowProgress(device_.device, "100%");
        return Exit(device_.successExit, {}, UpdateResult::Finished, UpdateOutcome::Finished);
    }

    std::atomic<std::int32_t>& Request() const { return devices_[device_.device].updateRequested; }

    const UpdateDeviceDescription& device_;
    LinkController& link_;
    DeviceTable& devices_;
    UpdateView& view_;
    ExchangeLine& line_;
};

// Works through the device's steps in the order given, so the port, the page and the polling
// change in that order. The message is shown only if ShowMessage is among the steps; the outcome
// goes back to the caller unchanged.
UpdateOutcome UpdateRun::Exit(ExitSteps steps, const Message& message, UpdateResult result, UpdateOutcome outcome)
{
    const UpdateDevice section = device_.device;
    for (const ExitStep step : steps) {
        switch (step) {
        case ExitStep::ClosePort: line_.Close(); break;
        case ExitStep::ShowMessage: view_.ShowMessage(message.text, message.title, message.icon); break;
        case ExitStep::ClearRequest: Request() = 0; break;
        case ExitStep::ShowResult: view_.ShowResult(section, result); break;
        case ExitStep::HideProgress: view_.ShowProgressArea(section, false); break;
        case ExitStep::ShowResultArea: view_.ShowResultArea(section, true); break;
        case ExitStep::RepaintPage: view_.RepaintPage(); break;
        case ExitStep::Reidentify: link_.reidentify = 1; break;
        case ExitStep::RestartPolling: view_.StartPolling(device_.restartPeriodMs); break;
        // The quiet check before the success exit was the pause (at least finishedPauseMs).
        case ExitStep::Pause: break;
        }
    }
    return outcome;
}

bool UpdateRun::CheckConnection()
{
    const LinkState state = link_.state.load();
    if (state == LinkState::Disconnected) {
        ConnectionError(kUsbConnectionErrorText);
        return false;
    }
    const bool identified = link_.mode.load() == device_.mode && state == LinkState::DeviceConnected;
    const bool unansweredAllowed = device_.fixModeStartsUnanswered && link_.fixMode.load() != 0;
    if (!identified && !unansweredAllowed) {
        ConnectionError(device_.connectionErrorText);
        return false;
    }
    return true;
}

UpdateOutcome UpdateRun::Run(const std::string& path, const FileReadResult* preloaded)
{
    if (!CheckConnection()) return UpdateOutcome::ConnectionError;

    // From here on the run owns the port: polling is stopped until its exit restarts it.
    const UpdateDevice section = device_.device;
    view_.StopPolling();
    view_.ShowProgress(section, "0%");
    view_.ShowProgressArea(section, true);
    view_.ShowResultArea(section, false);
    view_.RepaintPage();

    line_.Purge();

    FileReadResult read;
    if (preloaded == nullptr) read = ReadRegularFile(path, kMaxUpdateFileBytes);
    const FileReadResult& file = preloaded == nullptr ? read : *preloaded;
    // Damage to an Intel HEX file was weighed before the run (the window's question, the
    // command line's --force): the run sends what it was given.
    const UpdateFileCheck check = CheckUpdateFile(device_.device, file, /*force=*/true);
    if (check.refusal) {
        switch (check.refusal->cause) {
        case UpdateFileRefusal::Cause::Unreadable: return FileError(check.refusal->message, MessageTitle::Product);
        case UpdateFileRefusal::Cause::Empty: return FileError(check.refusal->message, MessageTitle::ProgramName);
        case UpdateFileRefusal::Cause::Format:
        case UpdateFileRefusal::Cause::Count:
        case UpdateFileRefusal::Cause::Damaged: return Failure(check.refusal->message);
        }
    }
    const PacketPlan& plan = check.plan;

    TransferProgress progress;
    progress.totalBytes = plan.total;
    progress.totalPackets = plan.sizes.size();
    UpdateExchange::Conversation conversation(
        line_, [this] { return view_.StopRequested(); }, &progress.retries);
    // Until the first handshake byte goes out, a stop leaves the device as it was; once one
    // has gone out (a stop between a step's attempts included), it may be in update mode.
    const auto stopped = [&] {
        return Failure(conversation.AnythingWritten() ? kStoppedMidUpdateText : kStoppedBeforeHandshakeText,
                       UpdateOutcome::Stopped);
    };
    for (const HandshakeStep& step : device_.handshake) {
        const UpdateExchange::Result result =
            conversation.Handshake(step.command, step.reply, step.limitMs, step.attempts);
        if (result != UpdateExchange::Result::Answered) view_.ShowTransfer(section, progress);
        switch (result) {
        case UpdateExchange::Result::Stopped: return stopped();
        case UpdateExchange::Result::NoAnswer:
        case UpdateExchange::Result::TransferError: return Failure(step.failureText);
        case UpdateExchange::Result::Unexplained: return Failure(kTransferErrorText);
        case UpdateExchange::Result::Answered: break;
        }
    }

    view_.ShowTransfer(section, progress);

    const std::uint8_t* packet = plan.bytes.data();
    for (const std::uint8_t count : plan.sizes) {
        const UpdateExchange::Result result =
            conversation.SendPacket(packet, count, device_.ack, device_.packetLimitMs, device_.packetAttempts);
        if (result == UpdateExchange::Result::Answered) {
            progress.sentBytes += count;
            ++progress.sentPackets;
        }
        view_.ShowTransfer(section, progress);
        switch (result) {
        case UpdateExchange::Result::Stopped: return stopped();
        case UpdateExchange::Result::TransferError:
        case UpdateExchange::Result::Unexplained: return Failure(kTransferErrorText);
        case UpdateExchange::Result::NoAnswer: return Failure(kNoAckErrorText);
        case UpdateExchange::Result::Answered: break;
        }
        packet += count;
        view_.ShowProgress(section, ProgressText(progress.sentBytes, plan.total));
        if (conversation.CheckpointDue()) {
            switch (conversation.Checkpoint(device_.packetLimitMs)) {
            case UpdateExchange::Result::Answered: break;
            case UpdateExchange::Result::Stopped: return stopped();
            default: return Failure(kTransferErrorText);
            }
        }
    }

    if (progress.sentBytes != plan.total) return Failure(kCountErrorText);
    // The pause before Finished listens: a byte now means the device's answers did not add
    // up to ours, and one of its acknowledgements may have been taken for another's.
    view_.ShowFinalCheck(section, std::max<std::uint32_t>(device_.finishedPauseMs,
                                                          conversation.QuietAfterLastPacketMs(device_.packetLimitMs)));
    switch (conversation.ConfirmQuiet(device_.finishedPauseMs, device_.packetLimitMs)) {
    case UpdateExchange::Result::Answered: break;
    case UpdateExchange::Result::Stopped: return stopped();
    default: return Failure(kTransferErrorText);
    }
    return Success();
}

}  // namespace

UpdateOutcome RunUpdate(const UpdateDeviceDescription& device, LinkController& link, DeviceTable& devices,
                        UpdateView& view, const FileReadResult& file)
{
    PortLine line(link.port);
    return UpdateRun(device, link, devices, view, line).Run({}, &file);
}

UpdateOutcome RunUpdate(const UpdateDeviceDescription& device, LinkController& link, DeviceTable& devices,
                        UpdateView& view, const std::string& path)
{
    PortLine line(link.port);
    return UpdateRun(device, link, devices, view, line).Run(path, nullptr);
}

UpdateOutcome RunUpdate(const UpdateDeviceDescription& device, LinkController& link, DeviceTable& devices,
                        UpdateView& view, const FileReadResult& file, ExchangeLine& line)
{
    return UpdateRun(device, link, devices, view, line).Run({}, &file);
}

bool CheckUpdateConnection(const UpdateDeviceDescription& device, LinkController& link, DeviceTable& devices,
                           UpdateView& view)
{
    PortLine line(link.port);  // the connection error exit does not touch it
    return UpdateRun(device, link, devices, view, line).CheckConnection();
}
