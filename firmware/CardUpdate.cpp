#include "firmware/CardUpdate.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "firmware/FirmwarePageIds.h"
#include "platform/Clock.h"

namespace {

using namespace CardUpdateProtocol;
using FirmwarePageIds::kCardProgress;
using FirmwarePageIds::kCardResult;

// One command byte with its echo, then a one-byte reply within the limit, up to `attempts` times.
bool Handshake(LinkPort& port, std::uint8_t command, std::uint8_t reply)
{
    for (int attempt = 0; attempt < kStepAttempts; ++attempt) {
        if (port.SendCommand(command) && port.Read(1, port.rxBuffer, kStepTimeoutMs) && port.rxBuffer[0] == reply) {
            return true;
        }
    }
    return false;
}

class CardRun {
public:
    CardRun(LinkController& link, FirmwarePageData& page, UpdateHost& host)
        : link_(link), page_(page), host_(host), port_(link.port)
    {
    }

    UpdateOutcome Run(const std::string& path);

private:
    UpdateOutcome ConnectionError(const char* text)
    {
        page_.cardUpdateRequested = 0;
        host_.ShowMessageBox(text, kMessageTitle, MessageIcon::Error);
        return UpdateOutcome::ConnectionError;
    }

    // After "Read File Error!": the port is left as it is, the device not identified again.
    UpdateOutcome FileErrorExit()
    {
        host_.ShowMessageBox(kReadFileErrorText, kMessageTitle, MessageIcon::Error);
        page_.cardUpdateRequested = 0;
        host_.ShowControl(kCardProgress, false);
        host_.ShowControl(kCardResult, true);
        host_.StartTimer1(kTimerRestartMs);
        return UpdateOutcome::FileError;
    }

    UpdateOutcome FailureExit(const char* text)
    {
        port_.Close();
        host_.ShowMessageBox(text, kMessageTitle, MessageIcon::None);
        host_.ShowControl(kCardProgress, false);
        host_.SetResultBitmap(kCardResult, FirmwarePageIds::kBmpFailed);
        host_.ShowControl(kCardResult, true);
        host_.InvalidatePage();
        page_.cardUpdateRequested = 0;
        link_.reidentify = 1;
        host_.StartTimer1(kTimerRestartMs);
        return UpdateOutcome::Failed;
    }

    UpdateOutcome SuccessExit()
    {
        SleepMs(kFinishedPauseMs);
        page_.cardUpdateRequested = 0;
        host_.ShowControl(kCardProgress, false);
        host_.SetResultBitmap(kCardResult, FirmwarePageIds::kBmpFinished);
        host_.ShowControl(kCardResult, true);
        host_.InvalidatePage();
        link_.reidentify = 1;
        host_.StartTimer1(kTimerRestartMs);
        return UpdateOutcome::Finished;
    }

    LinkController& link_;
    FirmwarePageData& page_;
    UpdateHost& host_;
    LinkPort& port_;
};

UpdateOutcome CardRun::Run(const std::string& path)
{
    // Connection check: an identified program card (fix mode plays no part).
    const LinkState state = link_.state.load();
    if (state == LinkState::Disconnected) return ConnectionError(kUsbConnectionErrorText);
    if (link_.mode.load() != LinkMode::ProgramCard || state != LinkState::DeviceConnected) {
        return ConnectionError(kCardConnectionErrorText);
    }

    // From here on the worker owns the port: the link controller is idle while timer 1 is stopped.
    host_.StopTimer1();
    host_.SetProgressText(kCardProgress, "0%");
    host_.ShowControl(kCardProgress, true);
    host_.ShowControl(kCardResult, false);
    host_.InvalidatePage();

    port_.Purge();

    // The whole file is decoded and its records checked before the first byte goes to the card.
    std::vector<std::uint8_t> image;
    switch (DecodeCardImage(path, image)) {
    case CardDecodeStatus::OpenError:
        return FileErrorExit();
    case CardDecodeStatus::FormatError:
        return FailureExit(kFormatErrorText);
    case CardDecodeStatus::Ok:
        break;
    }
    switch (CheckCardRecords(image).status) {
    case CardRecordStatus::RecordTooLong:
        return FailureExit(kFormatErrorText);
    case CardRecordStatus::CountMismatch:
        return FailureExit(kCountErrorText);
    case CardRecordStatus::Ok:
        break;
    }
    const std::uint64_t total = image.size();

    if (!Handshake(port_, kStep1Command, kStep1Reply)) return FailureExit(kCardStep1ErrorText);
    if (!Handshake(port_, kStep2Command, kStep2Reply)) return FailureExit(kCardStep2ErrorText);

    std::uint64_t sent = 0;
    std::size_t offset = 0;
    // The echo goes into a buffer of its own, so a retry sends the image's bytes again
    // rather than whatever came back on the line.
    std::uint8_t echo[kMaxCardPacketLength];
    while (offset < total) {
        // The records were checked: each lies wholly inside the image and is at most 255 bytes.
        const std::size_t length = static_cast<std::size_t>(image[offset]) * 256 + image[offset + 1] + 2;
        const auto count = static_cast<std::uint8_t>(length);
        const std::uint8_t* packet = image.data() + offset;
        bool acknowledged = false;
        for (int attempt = 0; attempt < kRecordAttempts && !acknowledged; ++attempt) {
            if (!port_.Write(count, packet)) return FailureExit(kTransferErrorText);
            if (port_.noEcho == 0 && !port_.Read(count, echo, kRecordTimeoutMs)) return FailureExit(kTransferErrorText);
            acknowledged = port_.Read(1, port_.rxBuffer, kRecordTimeoutMs) && port_.rxBuffer[0] == kRecordAck;
        }
        if (!acknowledged) return FailureExit(kNoAckErrorText);
        sent += length;
        host_.SetProgressText(kCardProgress, FormatPercent(sent, total));
        offset += length;
    }

    if (sent != total) return FailureExit(kCountErrorText);
    return SuccessExit();
}

}  // namespace

UpdateOutcome RunCardUpdate(LinkController& link, FirmwarePageData& page, UpdateHost& host, const std::string& path)
{
    return CardRun(link, page, host).Run(path);
}

std::thread CardUpdateThreadProc(LinkController& link, FirmwarePageData& page, UpdateHost& host, std::string path)
{
    return std::thread([&link, &page, &host, path = std::move(path)] { RunCardUpdate(link, page, host, path); });
}
