#pragma once
// One update run over the simulated device on a virtual clock (support/VirtualLine.h), and
// the judgement of its end against what the device really stored.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "firmware/UpdateDevices.h"
#include "firmware/UpdateExchange.h"
#include "firmware/UpdateProcedure.h"
#include "link/LinkController.h"
#include "link/Protocol.h"
#include "support/QuietLinkView.h"
#include "support/VirtualLine.h"

namespace exchange_runs {

using Bytes = std::vector<std::uint8_t>;

class NotingUpdateView : public UpdateView {
public:
    void ShowProgress(UpdateDevice, const std::string& text) override { progress.push_back(text); }
    void ShowProgressArea(UpdateDevice, bool) override {}
    void ShowResultArea(UpdateDevice, bool) override {}
    void ShowResult(UpdateDevice, UpdateResult shown) override { result = shown; }
    void RepaintPage() override {}
    void StopPolling() override {}
    void StartPolling(unsigned) override {}
    void ShowMessage(const std::string& text, MessageTitle, MessageIcon) override { boxes.push_back(text); }
    bool StopRequested() override { return stop && stop(); }

    std::vector<std::string> progress;
    std::vector<std::string> boxes;
    UpdateResult result = UpdateResult::Failed;
    std::function<bool()> stop;
};

// Intel HEX data record of `data` at `address`, with its checksum.
inline std::string HexRecord(std::uint16_t address, const Bytes& data)
{
    Bytes record = {static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                    static_cast<std::uint8_t>(address & 0xFF), 0x00};
    record.insert(record.end(), data.begin(), data.end());
    std::uint8_t sum = 0;
    for (std::uint8_t b : record) sum = static_cast<std::uint8_t>(sum + b);
    record.push_back(static_cast<std::uint8_t>(0x100 - sum));
    static const char* digits = "0123456789ABCDEF";
    std::string line = ":";
    for (std::uint8_t b : record) {
        line += digits[b >> 4];
        line += digits[b & 15];
    }
    return line;
}

// A short ESC file: three 16-byte data records and the end-of-file record (4 packets). The
// second record's checksum is 0x01, the acknowledgement byte: a repeated last echo byte of
// it looks like an acknowledgement.
inline std::string ShortEscFile()
{
    Bytes first(16), second(16), third(16);
    for (int i = 0; i < 16; ++i) {
        first[i] = static_cast<std::uint8_t>(0x10 + i);
        second[i] = static_cast<std::uint8_t>(0x40 + 3 * i);
        third[i] = static_cast<std::uint8_t>(0xA0 ^ i);
    }
    // Make the second record's checksum 0x01 by choosing its last data byte.
    std::uint8_t sum = 16 + 0x00 + 0x10;
    for (int i = 0; i < 15; ++i) sum = static_cast<std::uint8_t>(sum + second[i]);
    second[15] = static_cast<std::uint8_t>(0xFF - sum);
    return HexRecord(0x0000, first) + "\r\n" + HexRecord(0x0010, second) + "\r\n" + HexRecord(0x0020, third) +
           "\r\n:00000001FF\r\n";
}

// A short card file: three records, the second ending in 0x11, the acknowledgement byte.
inline std::string ShortCardFile()
{
    const Bytes image = {0x00, 0x04, 0xC0, 0xFF, 0xEE, 0x01, 0x00, 0x05, 0x20,
                         0x21, 0x22, 0x23, 0x11, 0x00, 0x03, 0xDE, 0xAD, 0xBE};
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : image) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text + "\r\n";
}

inline const UpdateDeviceDescription& Description(bool card)
{
    return card ? CardUpdateDevice() : EscUpdateDevice();
}

inline std::vector<Bytes> Packets(const PacketPlan& plan)
{
    std::vector<Bytes> packets;
    std::size_t at = 0;
    for (std::uint8_t size : plan.sizes) {
        packets.emplace_back(plan.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             plan.bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    return packets;
}

struct RunEnd {
    UpdateOutcome outcome = UpdateOutcome::Failed;
    std::vector<std::string> boxes;
    SimRecord record;
    std::uint64_t durationMs = 0;
    std::uint64_t writes = 0;
};

inline SimSettings DeviceSettings(bool card)
{
    SimSettings settings;
    settings.device = card ? SimDevice::ProgramCard : SimDevice::Esc;
    return settings;
}

// One run of the whole update procedure over the simulated device, from an identified device.
inline RunEnd RunUpdateOver(bool card, const std::string& fileBytes, const SimSettings& settings,
                            const LineFaults& faults = {}, std::function<bool(std::uint64_t nowMs)> stop = {})
{
    QuietLinkView linkView;
    DeviceTable page;
    LinkController link(linkView, page.identity, [](SSerInfoList&) {});
    link.mode = card ? LinkMode::ProgramCard : LinkMode::Esc;
    link.state = LinkState::DeviceConnected;
    NotingUpdateView view;
    VirtualLine line(settings, faults);
    if (stop) view.stop = [&line, &stop] { return stop(line.NowMs()); };
    FileReadResult file;
    file.status = FileReadStatus::Ok;
    file.bytes = fileBytes;
    RunEnd run;
    run.outcome = RunUpdate(Description(card), link, page, view, file, line);
    run.boxes = view.boxes;
    run.record = line.Record();
    run.durationMs = line.NowMs();
    run.writes = line.Writes();
    return run;
}

// The acknowledged packets with repeats in a row folded: what the device holds, in order.
inline std::vector<Bytes> Stored(const SimRecord& record)
{
    std::vector<Bytes> stored;
    for (const Bytes& p : record.AcceptedPackets()) {
        if (stored.empty() || stored.back() != p) stored.push_back(p);
    }
    return stored;
}

// Whether every packet the device received is one of the file's, in the file's order:
// each the same as the one before (a retry) or the next.
inline bool OnlyTheFileInOrder(const SimRecord& record, const std::vector<Bytes>& packets)
{
    std::size_t at = 0;
    bool started = false;
    for (const SimPacket& p : record.packets) {
        if (!started) {
            if (packets.empty() || p.bytes != packets[0]) return false;
            started = true;
            continue;
        }
        if (p.bytes == packets[at]) continue;
        if (at + 1 < packets.size() && p.bytes == packets[at + 1]) {
            ++at;
            continue;
        }
        return false;
    }
    return true;
}

// The longest a run may take: every attempt of every exchange at its limits, each
// exchange's wait for owed answers, the first packet's wait, and the quiet check.
inline std::uint64_t LongestRunMs(bool card, std::size_t packets, std::uint32_t answerDelayMs = 0)
{
    const UpdateDeviceDescription& d = Description(card);
    std::uint64_t ms = 0;
    for (const HandshakeStep& step : d.handshake) {
        ms += static_cast<std::uint64_t>(step.attempts) * (Protocol::kEchoLimitMs + 2 * step.limitMs) +
              UpdateExchange::OwedAnswerWaitMs(step.limitMs);
    }
    const std::uint64_t t = d.packetLimitMs;
    const std::uint64_t owed = UpdateExchange::OwedAnswerWaitMs(d.packetLimitMs);
    ms += packets * (static_cast<std::uint64_t>(d.packetAttempts) * 3 * t + owed) + owed;
    // The checkpoints' quiet spells follow the device's pace.
    ms +=
        (packets / UpdateExchange::kCheckpointEveryPackets + 1) * (3 * static_cast<std::uint64_t>(answerDelayMs) + 300);
    return ms + owed + d.finishedPauseMs + 1000;
}

}  // namespace exchange_runs
