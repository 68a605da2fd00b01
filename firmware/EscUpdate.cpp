#include "firmware/EscUpdate.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "firmware/FirmwarePageIds.h"
#include "platform/Clock.h"
#include "platform/ExecutablePath.h"

namespace {

using namespace EscUpdateProtocol;
using FirmwarePageIds::kEscProgress;
using FirmwarePageIds::kEscResult;

// One command byte with its echo, then a one-byte reply within the limit.
bool Exchange(LinkPort& port, std::uint8_t command, std::uint8_t reply, std::uint32_t timeoutMs)
{
    return port.SendCommand(command) && port.Read(1, port.rxBuffer, timeoutMs) && port.rxBuffer[0] == reply;
}

class EscRun {
public:
    EscRun(LinkController& link, FirmwarePageData& page, UpdateHost& host)
        : link_(link), page_(page), host_(host), port_(link.port)
    {
    }

    UpdateOutcome Run(const std::string& path);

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

UpdateOutcome EscRun::Run(const std::string& path)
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

    // The whole file is measured and checked before the first byte goes to the ESC.
    const EscFileCheck check = CheckEscUpdateFile(path);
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

    bool entered = false;
    for (int attempt = 0; attempt < kStep1Attempts && !entered; ++attempt) {
        entered = Exchange(port_, kStep1Command, kStep1Reply, kStep1TimeoutMs);
    }
    if (!entered) return FailureExit(kEscStep1ErrorText);
    if (!Exchange(port_, kStep2Command, kStep2Reply, kStep2TimeoutMs)) return FailureExit(kEscStep2ErrorText);
    if (!Exchange(port_, kStep3Command, kStep3Reply, kStep3TimeoutMs)) return FailureExit(kEscStep3ErrorText);

    TextFileReader reader;
    if (!reader.Open(path)) return FileErrorExit(kReadFileErrorText, kMessageTitle);

    std::uint64_t sent = 0;
    std::string line;
    std::uint64_t length = 0;
    std::vector<std::uint8_t> packet;
    // The echo goes into a buffer of its own, so a retry sends the line's bytes again
    // rather than whatever came back on the line.
    std::uint8_t echo[kMaxEscPacketLength];
    while (reader.ReadLine(line, length, kMaxEscLineLength + 1)) {
        // The file was checked already; a line is checked again in case it changed since.
        if (length > kMaxEscLineLength || !BuildEscPacket(line, packet)) return FailureExit(kFormatErrorText);
        const auto count = static_cast<std::uint8_t>(packet.size());
        bool acknowledged = false;
        for (int attempt = 0; attempt < kPacketAttempts && !acknowledged; ++attempt) {
            if (!port_.Write(count, packet.data())) return FailureExit(kTransferErrorText);
            if (port_.noEcho == 0 && !port_.Read(count, echo, kPacketTimeoutMs)) return FailureExit(kTransferErrorText);
            acknowledged = port_.Read(1, port_.rxBuffer, kPacketTimeoutMs) && port_.rxBuffer[0] == kPacketAck;
        }
        if (!acknowledged) return FailureExit(kNoAckErrorText);
        sent += count;
        host_.SetProgressText(kEscProgress, FormatPercent(sent, total));
    }
    reader.Close();

    if (sent != total) return FailureExit(kCountErrorText);
    return SuccessExit();
}

}  // namespace

UpdateOutcome RunEscUpdate(LinkController& link, FirmwarePageData& page, UpdateHost& host, const std::string& path)
{
    return EscRun(link, page, host).Run(path);
}

std::thread EscUpdateThreadProc(LinkController& link, FirmwarePageData& page, UpdateHost& host, std::string path)
{
    return std::thread([&link, &page, &host, path = std::move(path)] { RunEscUpdate(link, page, host, path); });
}
