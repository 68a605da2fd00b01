#include "firmware/CardUpdate.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "firmware/FirmwarePageIds.h"
#include "firmware/UpdateExchange.h"
#include "platform/Clock.h"
#include "platform/ExecutablePath.h"

namespace {

using namespace CardUpdateProtocol;
using FirmwarePageIds::kCardProgress;
using FirmwarePageIds::kCardResult;

class CardRun {
public:
    CardRun(LinkController& link, FirmwarePageData& page, UpdateHost& host)
        : link_(link), page_(page), host_(host), port_(link.port)
    {
    }

    // Reads the file at `path` when the run comes to it, unless it was read before (`preloaded`).
    UpdateOutcome Run(const std::string& path, const FileReadResult* preloaded);

private:
    UpdateOutcome ConnectionError(const char* text)
    {
        page_.cardUpdateRequested = 0;
        host_.ShowMessageBox(text, kMessageTitle, MessageIcon::Error);
        return UpdateOutcome::ConnectionError;
    }

    // After "Read File Error!" or "The file is empty!": the port is left as it is, the
    // device not identified again.
    UpdateOutcome FileErrorExit(const std::string& text, const std::string& title)
    {
        host_.ShowMessageBox(text, title, MessageIcon::Error);
        page_.cardUpdateRequested = 0;
        host_.ShowControl(kCardProgress, false);
        host_.ShowControl(kCardResult, true);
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

UpdateOutcome CardRun::Run(const std::string& path, const FileReadResult* preloaded)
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

    // The file is read once and decoded, and its records checked, before the first byte
    // goes to the card; the image sent is the one checked.
    std::vector<std::uint8_t> image;
    CardDecodeStatus decoded = CardDecodeStatus::OpenError;
    if (preloaded == nullptr) {
        decoded = DecodeCardImage(path, image);
    } else if (preloaded->Ok()) {
        decoded = DecodeCardImageText(preloaded->bytes, image);
    }
    switch (decoded) {
    case CardDecodeStatus::OpenError:
        return FileErrorExit(kReadFileErrorText, kMessageTitle);
    case CardDecodeStatus::FormatError:
        return FailureExit(kFormatErrorText);
    case CardDecodeStatus::Ok:
        break;
    }
    // An image without a record would take the card into update mode, write nothing and
    // still end Finished: refuse it as the ESC's empty file is refused.
    if (image.empty()) return FileErrorExit(kFileEmptyText, ApplicationName());
    switch (CheckCardRecords(image).status) {
    case CardRecordStatus::RecordTooLong:
        return FailureExit(kFormatErrorText);
    case CardRecordStatus::CountMismatch:
        return FailureExit(kCountErrorText);
    case CardRecordStatus::Ok:
        break;
    }
    const std::uint64_t total = image.size();

    if (host_.StopRequested()) return StoppedExit(kStoppedBeforeHandshakeText);
    if (!UpdateExchange::Handshake(port_, kStep1Command, kStep1Reply, kStepTimeoutMs, kStepAttempts)) {
        return FailureExit(kCardStep1ErrorText);
    }
    if (host_.StopRequested()) return StoppedExit(kStoppedMidUpdateText);
    if (!UpdateExchange::Handshake(port_, kStep2Command, kStep2Reply, kStepTimeoutMs, kStepAttempts)) {
        return FailureExit(kCardStep2ErrorText);
    }

    std::uint64_t sent = 0;
    std::size_t offset = 0;
    while (offset < total) {
        if (host_.StopRequested()) return StoppedExit(kStoppedMidUpdateText);
        // The records were checked: each lies wholly inside the image and is at most 255 bytes.
        const std::size_t length = static_cast<std::size_t>(image[offset]) * 256 + image[offset + 1] + 2;
        const auto count = static_cast<std::uint8_t>(length);
        switch (UpdateExchange::SendPacket(port_, image.data() + offset, count, kRecordAck, kRecordTimeoutMs,
                                           kRecordAttempts)) {
        case UpdateExchange::PacketResult::TransferError:
            return FailureExit(kTransferErrorText);
        case UpdateExchange::PacketResult::NoAck:
            return FailureExit(kNoAckErrorText);
        case UpdateExchange::PacketResult::Acknowledged:
            break;
        }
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
    return CardRun(link, page, host).Run(path, nullptr);
}

UpdateOutcome RunCardUpdate(LinkController& link, FirmwarePageData& page, UpdateHost& host, const FileReadResult& file)
{
    return CardRun(link, page, host).Run({}, &file);
}

std::thread CardUpdateThreadProc(LinkController& link, FirmwarePageData& page, UpdateHost& host, std::string path)
{
    return std::thread([&link, &page, &host, path = std::move(path)] { RunCardUpdate(link, page, host, path); });
}
