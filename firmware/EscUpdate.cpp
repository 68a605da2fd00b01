#include "firmware/EscUpdate.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "firmware/FirmwarePageIds.h"
#include "firmware/UpdateExchange.h"
#include "platform/Clock.h"
#include "platform/ExecutablePath.h"

namespace {

using namespace EscUpdateProtocol;
using FirmwarePageIds::kEscProgress;
using FirmwarePageIds::kEscResult;

class EscRun {
public:
    EscRun(LinkController& link, FirmwarePageData& page, UpdateHost& host)
        : link_(link), page_(page), host_(host), port_(link.port)
    {
    }

    // Reads the file at `path` when the run comes to it, unless it was read before (`preloaded`).
    UpdateOutcome Run(const std::string& path, const FileReadResult* preloaded);

private:
    UpdateOutcome ConnectionError(const char* text)
    {
        page_.escUpdateRequested = 0;
        host_.ShowMessageBox(text, kMessageTitle, MessageIcon::Error);
        return UpdateOutcome::ConnectionError;
    }

    // After "Read File Error!" or "The file is empty!": the port is left as it is and the
    // device is not identified again.
    UpdateOutcome FileErrorExit(const std::string& text, const std::string& title)
    {
        host_.ShowMessageBox(text, title, MessageIcon::Error);
        page_.escUpdateRequested = 0;
        host_.ShowControl(kEscProgress, false);
        host_.ShowControl(kEscResult, true);
        host_.StartTimer1(kTimerRestartMs);
        return UpdateOutcome::FileError;
    }

    UpdateOutcome StoppedExit(const char* text)
    {
        FailureExit(text);
        return UpdateOutcome::Stopped;
    }

    UpdateOutcome FailureExit(const char* text)
    {
        port_.Close();
        host_.ShowMessageBox(text, kMessageTitle, MessageIcon::None);
        page_.escUpdateRequested = 0;
        host_.SetResultBitmap(kEscResult, FirmwarePageIds::kBmpFailed);
        host_.ShowControl(kEscProgress, false);
        host_.ShowControl(kEscResult, true);
        host_.InvalidatePage();
        link_.reidentify = 1;
        host_.StartTimer1(kTimerRestartMs);
        return UpdateOutcome::Failed;
    }

    UpdateOutcome SuccessExit()
    {
        SleepMs(kFinishedPauseMs);
        link_.reidentify = 1;
        page_.escUpdateRequested = 0;
        host_.SetResultBitmap(kEscResult, FirmwarePageIds::kBmpFinished);
        host_.ShowControl(kEscProgress, false);
        host_.ShowControl(kEscResult, true);
        host_.InvalidatePage();
        host_.StartTimer1(kTimerRestartMs);
        return UpdateOutcome::Finished;
    }

    LinkController& link_;
    FirmwarePageData& page_;
    UpdateHost& host_;
    LinkPort& port_;
};

UpdateOutcome EscRun::Run(const std::string& path, const FileReadResult* preloaded)
{
    // Connection check: an open link, and an identified ESC unless fix mode is on (in fix
    // mode the update also starts when no device has answered).
    const LinkState state = link_.state.load();
    if (state == LinkState::Disconnected) return ConnectionError(kUsbConnectionErrorText);
    const bool escReady = link_.mode.load() == LinkMode::Esc && state == LinkState::DeviceConnected;
    if (link_.fixMode.load() == 0 && !escReady) return ConnectionError(kEscConnectionErrorText);

    // From here on the worker owns the port: the link controller is idle while timer 1 is stopped.
    host_.StopTimer1();
    host_.SetProgressText(kEscProgress, "0%");
    host_.ShowControl(kEscProgress, true);
    host_.ShowControl(kEscResult, false);
    host_.InvalidatePage();

    port_.Purge();

    // The file is read once, and measured and checked whole before the first byte goes to
    // the ESC; the packets sent are the ones checked, whatever happens to the file since.
    const EscFileCheck check = preloaded == nullptr ? CheckEscUpdateFile(path)
                               : preloaded->Ok() ? CheckEscUpdateText(preloaded->bytes)
                                                 : EscFileCheck{};
    switch (check.status) {
    case EscFileStatus::OpenError:
        return FileErrorExit(kReadFileErrorText, kMessageTitle);
    case EscFileStatus::Empty:
        return FileErrorExit(kFileEmptyText, ApplicationName());
    case EscFileStatus::FormatError:
        return FailureExit(kFormatErrorText);
    case EscFileStatus::Ok:
        break;
    }
    const std::uint64_t total = check.total;

    if (host_.StopRequested()) return StoppedExit(kStoppedBeforeHandshakeText);
    if (!UpdateExchange::Handshake(port_, kStep1Command, kStep1Reply, kStep1TimeoutMs, kStep1Attempts)) {
        return FailureExit(kEscStep1ErrorText);
    }
    if (host_.StopRequested()) return StoppedExit(kStoppedMidUpdateText);
    if (!UpdateExchange::Handshake(port_, kStep2Command, kStep2Reply, kStep2TimeoutMs, 1)) {
        return FailureExit(kEscStep2ErrorText);
    }
    if (host_.StopRequested()) return StoppedExit(kStoppedMidUpdateText);
    if (!UpdateExchange::Handshake(port_, kStep3Command, kStep3Reply, kStep3TimeoutMs, 1)) {
        return FailureExit(kEscStep3ErrorText);
    }

    std::uint64_t sent = 0;
    for (const std::vector<std::uint8_t>& packet : check.packets) {
        if (host_.StopRequested()) return StoppedExit(kStoppedMidUpdateText);
        const auto count = static_cast<std::uint8_t>(packet.size());
        switch (UpdateExchange::SendPacket(port_, packet.data(), count, kPacketAck, kPacketTimeoutMs, kPacketAttempts)) {
        case UpdateExchange::PacketResult::TransferError:
            return FailureExit(kTransferErrorText);
        case UpdateExchange::PacketResult::NoAck:
            return FailureExit(kNoAckErrorText);
        case UpdateExchange::PacketResult::Acknowledged:
            break;
        }
        sent += count;
        host_.SetProgressText(kEscProgress, FormatPercent(sent, total));
    }

    if (sent != total) return FailureExit(kCountErrorText);
    return SuccessExit();
}

}  // namespace

UpdateOutcome RunEscUpdate(LinkController& link, FirmwarePageData& page, UpdateHost& host, const std::string& path)
{
    return EscRun(link, page, host).Run(path, nullptr);
}

UpdateOutcome RunEscUpdate(LinkController& link, FirmwarePageData& page, UpdateHost& host, const FileReadResult& file)
{
    return EscRun(link, page, host).Run({}, &file);
}

std::thread EscUpdateThreadProc(LinkController& link, FirmwarePageData& page, UpdateHost& host, std::string path)
{
    return std::thread([&link, &page, &host, path = std::move(path)] { RunEscUpdate(link, page, host, path); });
}
