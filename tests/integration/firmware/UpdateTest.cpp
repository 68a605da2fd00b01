// The firmware update end to end for both devices, over a pseudo-terminal to the
// simulated link and device, run by the update session as the window runs it. Every case
// is one table over the ESC and the program card; where the devices differ, the table says.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "firmware/DataFolders.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareFormats.h"
#include "firmware/UpdateDevices.h"
#include "integration/faults/FaultFiles.h"
#include "integration/firmware/UpdateBench.h"
#include "platform/Clock.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

using Calls = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

namespace {

// What the page shows at the start of every run that gets past the connection check.
const Calls kStart = {"StopPolling", "Progress 0%", "ProgressArea 1", "ResultArea 0", "Repaint"};

Calls Join(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The calls that show these percentages.
Calls ProgressCalls(const Calls& percentages)
{
    Calls calls;
    for (const std::string& p : percentages) calls.push_back("Progress " + p);
    return calls;
}

// A card record of L data bytes, as it stands in the image.
Bytes Record(std::size_t length, std::uint8_t fill)
{
    Bytes record = {static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length & 0xFF)};
    record.resize(length + 2, fill);
    return record;
}

// A few Intel HEX records of a small ESC firmware.
const std::vector<std::string> kSmallEscFile = {
    ":020000040000FA",
    ":10000000BA011217E0F578C2AC2C6E4B10A1D04AA1",
    ":10001000C0FFEE0012345678DEADBEEF0011223381",
    ":00000001FF",
};

// The packets an ESC file's lines become, worked out here from the lines themselves.
std::vector<Bytes> EscPackets(const std::string& text)
{
    std::vector<Bytes> packets;
    std::string line;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (at < text.size() || !line.empty()) {
                Bytes packet = {0x3A};
                for (std::size_t i = 1; i + 1 < line.size() + 1; i += 2) {
                    packet.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
                }
                packets.push_back(packet);
            }
            line.clear();
        } else {
            line += text[at];
        }
    }
    return packets;
}

// The packets a card file's image records become.
std::vector<Bytes> CardPackets(const std::string& text)
{
    Bytes image;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        if (text[i] == '\r' || text[i] == '\n') break;
        image.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    std::vector<Bytes> packets;
    for (std::size_t at = 0; at < image.size();) {
        const std::size_t length = image[at] * 256u + image[at + 1] + 2;
        packets.emplace_back(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + length));
        at += length;
    }
    return packets;
}

// One device as the tests see it.
struct Device {
    const char* name;
    UpdateDevice device;
    LinkMode mode;
    SimDevice simulated;
    std::array<std::uint8_t, 7> identityAfterUpdate;
    const char* fileName;
    std::string smallFile;    // a good file of a few packets
    Calls smallFileProgress;  // its percentages after "0%"
    std::vector<Bytes> (*packets)(const std::string&);
    const char* sampleFile;              // shipped beside the tests
    std::vector<SimExchange> handshake;  // the handshake steps, in order
    SimExchange packetExchange;
    const char* connectionErrorText;
    // The page's changes in the failure and success exits, which differ between devices.
    Calls (*failureEnd)(const std::string& text);
    Calls successEnd;
};

const Calls kFileErrorTail = {"ProgressArea 0", "ResultArea 1", "StartPolling 500"};

// The page's changes after the message in each device's failure exit, and in its success exit.
Calls EscFailureEnd(const std::string& text)
{
    return {"Box " + text, "Result Failed", "ProgressArea 0", "ResultArea 1", "Repaint", "StartPolling 500"};
}
Calls CardFailureEnd(const std::string& text)
{
    return {"Box " + text, "ProgressArea 0", "Result Failed", "ResultArea 1", "Repaint", "StartPolling 500"};
}

// Both devices, a row each: their small files are 5, 41 and 1 characters of ESC lines, and
// two card records of 3 and 1 data bytes.
const Device kEsc{"ESC",
                  UpdateDevice::Esc,
                  LinkMode::Esc,
                  SimDevice::Esc,
                  {0x0B, 0x40, 0x81, 0x05, 0x00, 0x03, 0x00},
                  "a.mmc",
                  CrLf({":0A1B", ":" + std::string(40, '7'), ":"}),
                  {"12%", "96%", "99%", "100%"},
                  EscPackets,
                  "Rapid_V2.0.mmc",
                  {SimExchange::EscStep1, SimExchange::EscStep2, SimExchange::EscStep3},
                  SimExchange::EscPacket,
                  "ESC Connection Error!",
                  EscFailureEnd,
                  {"Result Finished", "ProgressArea 0", "ResultArea 1", "Repaint", "StartPolling 500"}};
const Device kCard{"program card",
                   UpdateDevice::ProgramCard,
                   LinkMode::ProgramCard,
                   SimDevice::ProgramCard,
                   {0x0B, 0x40, 0x81, 0x04, 0x00, 0x04, 0x00},
                   "a.xup",
                   "0003AABBCC0001DD\r\n",
                   {"62%", "99%", "100%"},
                   CardPackets,
                   "Card_V1.40.xup",
                   {SimExchange::CardStep1, SimExchange::CardStep2},
                   SimExchange::CardRecord,
                   "Program Card Connection Error!",
                   CardFailureEnd,
                   {"ProgressArea 0", "Result Finished", "ResultArea 1", "Repaint", "StartPolling 500"}};

SimSettings SettingsFor(const Device& d)
{
    SimSettings settings;
    settings.device = d.simulated;
    settings.identityAfterUpdate = d.identityAfterUpdate;
    return settings;
}

void SetFault(UpdateBench& b, SimExchange exchange, SimFault fault)
{
    b.sim.UpdateSettings([&](SimSettings& s) { s.Fault(exchange) = fault; });
}

std::atomic<std::int32_t>& Request(UpdateBench& b, const Device& d)
{
    return d.device == UpdateDevice::Esc ? b.page.escUpdateRequested() : b.page.cardUpdateRequested();
}

const std::string& FirmwareName(UpdateBench& b, const Device& d)
{
    return d.device == UpdateDevice::Esc ? b.page.escFirmwareName() : b.page.cardFirmwareName();
}

// Checks that the calls are `head`, then only percentages, then `tail`.
void ExpectFrame(const Calls& calls, const Calls& head, const Calls& tail)
{
    ASSERT_GE(calls.size(), head.size() + tail.size()) << ::testing::PrintToString(calls);
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(Calls(calls.end() - static_cast<long>(tail.size()), calls.end()), tail);
    for (std::size_t i = head.size(); i + tail.size() < calls.size(); ++i) {
        EXPECT_EQ(calls[i].rfind("Progress ", 0), 0u) << calls[i];
    }
}

class Update : public ::testing::TestWithParam<const Device*> {
protected:
    const Device& D() const { return *GetParam(); }

    void SetUp() override
    {
        ASSERT_TRUE(bench.Start());
        ASSERT_TRUE(bench.Connect(D().mode));
        bench.sim.ClearRecord();
        Request(bench, D()) = 1;
    }

    ScratchFolder folder;
    UpdateBench bench{SettingsFor(*GetParam()), GetParam()->device};
};

}  // namespace

TEST_P(Update, SendsEveryPacketAndFinishesThenTheDeviceIsIdentifiedAgain)
{
    const std::string nameBefore = FirmwareName(bench, D());
    EXPECT_EQ(bench.Update(D().device, folder.Write(D().fileName, D().smallFile)), UpdateOutcome::Finished);

    EXPECT_EQ(bench.view.Calls(), Join(Join(kStart, ProgressCalls(D().smallFileProgress)), D().successEnd));
    EXPECT_TRUE(bench.view.Boxes().empty());
    const SimRecord record = bench.sim.Record();
    EXPECT_EQ(record.AcceptedPackets(), D().packets(D().smallFile));
    EXPECT_EQ(record.packets.size(), D().packets(D().smallFile).size());
    for (SimExchange step : D().handshake) EXPECT_EQ(record.Requests(step), 1u);
    EXPECT_EQ(record.stray, Bytes{});  // nothing but the exchange went over the line
    EXPECT_TRUE(bench.link.port.IsOpen());
    EXPECT_EQ(bench.link.reidentify.load(), 1);
    EXPECT_EQ(Request(bench, D()).load(), 0);
    EXPECT_EQ(bench.session.LastEnding()->message, "");

    // The next tick reads the identity again and shows the new version.
    bench.session.Poll();
    EXPECT_EQ(bench.link.reidentify.load(), 0);
    EXPECT_EQ(bench.link.state.load(), LinkState::DeviceConnected);
    EXPECT_NE(FirmwareName(bench, D()), nameBefore);
    EXPECT_EQ(bench.sim.Record().Requests(SimExchange::Identity), 1u);
}

TEST_P(Update, SampleFileFlashesByteForByteAndARequestDuringTheRunStartsNoSecond)
{
    const std::string path = FirmwareFilePath(D().sampleFile);
    std::string text;
    {
        const FileReadResult file = ReadRegularFile(path, kMaxUpdateFileBytes);
        ASSERT_TRUE(file.Ok());
        text = file.bytes;
    }
    ASSERT_TRUE(bench.session.Start(D().device, path));
    Request(bench, D()) = 1;  // a click on the start area while the update runs
    EXPECT_FALSE(bench.session.StartRequested([&](UpdateDevice) { return path; }));
    EXPECT_FALSE(bench.session.Start(D().device, path));
    bench.session.Wait();

    EXPECT_EQ(Request(bench, D()).load(), 0);  // so no second run follows
    EXPECT_FALSE(bench.session.StartRequested([&](UpdateDevice) { return path; }));
    const std::vector<Bytes> packets = D().packets(text);
    EXPECT_EQ(bench.sim.Record().AcceptedPackets(), packets);
    ExpectFrame(bench.view.Calls(), kStart, D().successEnd);
    // "0%", one a packet (the last reads 99% until the check before Finished), "100%" with it.
    EXPECT_EQ(bench.view.ProgressTexts().size(), packets.size() + 2);
    EXPECT_EQ(bench.view.ProgressTexts().back(), "100%");
}

TEST_P(Update, HandshakeAnsweredOnItsLastAttemptAndAcknowledgementOnTheFourth)
{
    const int attempts = DescriptionOf(D().device).handshake[0].attempts;
    SetFault(bench, D().handshake[0],
             {.kind = SimFaultKind::WrongReply, .times = static_cast<std::uint32_t>(attempts - 1)});
    // Packet 0 is accepted at once; the next three attempts (all of packet 1) are refused.
    SetFault(bench, D().packetExchange, {.kind = SimFaultKind::WrongReply, .after = 1, .times = 3});
    EXPECT_EQ(bench.Update(D().device, folder.Write(D().fileName, D().smallFile)), UpdateOutcome::Finished);

    const SimRecord record = bench.sim.Record();
    EXPECT_EQ(record.Requests(D().handshake[0]), static_cast<std::uint32_t>(attempts));
    EXPECT_EQ(record.packets.size(), D().packets(D().smallFile).size() + 3);
    EXPECT_EQ(record.AcceptedPackets(), D().packets(D().smallFile));
    EXPECT_EQ(bench.view.ProgressTexts(), Join({"0%"}, D().smallFileProgress));
}

// A refusal is an answer: the next attempt goes out at once. A boot loader that leaves
// update mode after a second of quiet stays in it through refusals of the handshake and of
// a packet, and the packet counts once.
TEST_P(Update, RefusalsAreResentAtOnceSoABootLoaderWatchdogNeverRunsOut)
{
    const int attempts = DescriptionOf(D().device).handshake[0].attempts;
    bench.sim.UpdateSettings([](SimSettings& s) { s.quietResetMs = 1000; });
    SetFault(bench, D().handshake[0],
             {.kind = SimFaultKind::WrongReply, .times = static_cast<std::uint32_t>(attempts - 1)});
    SetFault(bench, D().packetExchange, {.kind = SimFaultKind::WrongReply, .after = 1, .times = 3});
    EXPECT_EQ(bench.Update(D().device, folder.Write(D().fileName, D().smallFile)), UpdateOutcome::Finished);

    const SimRecord record = bench.sim.Record();
    EXPECT_EQ(record.quietResets, 0u);
    EXPECT_EQ(record.packets.size(), D().packets(D().smallFile).size() + 3);
    EXPECT_EQ(record.AcceptedPackets(), D().packets(D().smallFile));
    EXPECT_EQ(record.stray, Bytes{});
}

// A stop request is looked at before every attempt: a run whose handshake step or packet
// goes unanswered ends before its next attempt, not after all of them. The stop is asked
// for as soon as the device has seen the first unanswered attempt.
TEST_P(Update, StopRequestIsHonouredWhileAStepOrAPacketGoesUnanswered)
{
    struct Case {
        const char* what;
        SimExchange exchange;
        std::uint32_t spared;  // arrivals answered before the device falls silent
    };
    const Case cases[] = {
        {"handshake step 1", D().handshake[0], 0},
        {"second packet", D().packetExchange, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bench.view.Clear();
        bench.sim.ClearRecord();
        SetFault(bench, c.exchange, {.kind = SimFaultKind::Silent, .after = c.spared});
        bench.view.stopWhen = [&] { return bench.sim.Record().Requests(c.exchange) > c.spared; };
        ASSERT_TRUE(bench.session.Start(D().device, folder.Write(D().fileName, D().smallFile)));
        const std::optional<UpdateSession::Ending> ending = bench.session.Wait();
        bench.view.stopWhen = nullptr;
        ASSERT_TRUE(ending);
        EXPECT_EQ(ending->outcome, UpdateOutcome::Stopped);
        EXPECT_EQ(ending->message, kStoppedMidUpdateText);
        EXPECT_EQ(bench.sim.Record().Requests(c.exchange), c.spared + 1) << "no attempt after the stop";
        ExpectFrame(bench.view.Calls(), kStart, D().failureEnd(kStoppedMidUpdateText));
        SetFault(bench, c.exchange, {});
        // The failed run closed the port: the next tick sees it, then the device is found again.
        bench.session.Poll();
        ASSERT_TRUE(bench.Connect(D().mode));
        Request(bench, D()) = 1;
    }
}

// The file is read once: whatever happens to it on disk while the handshake runs, the
// device receives the packets that were checked, and the run finishes.
TEST_P(Update, FileChangedOrRemovedDuringTheRunChangesNothing)
{
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> changes = {
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
        {"shortened", [&](const std::string&) { folder.Write(D().fileName, D().smallFile.substr(0, 6)); }},
        {"made invalid", [&](const std::string&) { folder.Write(D().fileName, "garbage\r\n"); }},
    };
    const SimExchange lastStep = D().handshake.back();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        bench.view.Clear();
        bench.sim.ClearRecord();
        SetFault(bench, lastStep, {.kind = SimFaultKind::LateReply, .delayMs = 400});
        const std::string path = folder.Write(D().fileName, D().smallFile);
        ASSERT_TRUE(bench.session.Start(D().device, path));
        ASSERT_TRUE(bench.sim.WaitForRequests(lastStep, 1, 5000));
        change(path);
        EXPECT_EQ(bench.session.Wait()->outcome, UpdateOutcome::Finished);

        EXPECT_EQ(bench.view.Boxes().size(), 0u);
        EXPECT_EQ(bench.sim.Record().AcceptedPackets(), D().packets(D().smallFile));
        EXPECT_TRUE(bench.link.port.IsOpen());
        SetFault(bench, lastStep, {});
    }
}

TEST_P(Update, UnplugDuringTheTransferEndsItAndTheLinkIsSearchedAgain)
{
    SetFault(bench, D().packetExchange, {.kind = SimFaultKind::Unplug, .after = 1});
    const std::uint64_t start = MonotonicMs();
    EXPECT_EQ(bench.Update(D().device, folder.Write(D().fileName, D().smallFile)), UpdateOutcome::Failed);
    RecordProperty("unplug_to_failure_ms", std::to_string(MonotonicMs() - start));
    EXPECT_EQ(bench.view.Boxes().at(0).text, "Update Error: Data transfer error!");
    EXPECT_EQ(bench.view.ProgressTexts(), (Calls{"0%", D().smallFileProgress[0]}));
    EXPECT_EQ(bench.session.LastEnding()->message, "Update Error: Data transfer error!");

    // The next tick finds the port closed: Disconnected; then it searches on every tick.
    bench.session.Poll();
    EXPECT_EQ(bench.link.state.load(), LinkState::Disconnected);
    bench.session.Poll();
    EXPECT_EQ(bench.link.state.load(), LinkState::Disconnected);
    ASSERT_TRUE(bench.sim.Replug());
    bench.session.Poll();
    EXPECT_EQ(bench.link.state.load(), LinkState::UsbConnected);
    bench.session.Poll();
    EXPECT_EQ(bench.link.state.load(), LinkState::DeviceConnected);
}

// A stop request (the command line's Ctrl-C) is honoured between packets: before the
// handshake nothing reaches the device; later the device is said to need a new update.
TEST_P(Update, StopRequestEndsTheRunBetweenPackets)
{
    bench.session.RequestStop();  // a request before a run is forgotten when it starts
    SetFault(bench, D().packetExchange, {.kind = SimFaultKind::LateReply, .delayMs = 300, .after = 1});
    ASSERT_TRUE(bench.session.Start(D().device, FirmwareFilePath(D().sampleFile)));  // many packets
    ASSERT_TRUE(bench.sim.WaitForRequests(D().packetExchange, 2, 5000));
    bench.session.RequestStop();
    const std::optional<UpdateSession::Ending> ending = bench.session.Wait();
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->outcome, UpdateOutcome::Stopped);
    EXPECT_EQ(ending->message, kStoppedMidUpdateText);
    EXPECT_EQ(bench.sim.Record().packets.size(), 2u);  // the packet under way ends, no other starts
    EXPECT_FALSE(bench.link.port.IsOpen());
    ExpectFrame(bench.view.Calls(), kStart, D().failureEnd(kStoppedMidUpdateText));
}

TEST(UpdateOfEsc, FixModeStartsWithTheLinkOpenAndNoDeviceIdentified)
{
    ScratchFolder folder;
    UpdateBench fix(SettingsFor(kEsc), UpdateDevice::Esc);
    SetFault(fix, SimExchange::Identity, {.kind = SimFaultKind::Silent});
    ASSERT_TRUE(fix.Start());
    EXPECT_FALSE(fix.Connect(LinkMode::Esc, true, 3));
    ASSERT_EQ(fix.link.state.load(), LinkState::UsbConnected);
    fix.sim.ClearRecord();
    EXPECT_EQ(fix.Update(UpdateDevice::Esc, folder.Write("a.mmc", CrLf(kSmallEscFile))), UpdateOutcome::Finished);
    EXPECT_EQ(fix.sim.Record().AcceptedPackets(), EscPackets(CrLf(kSmallEscFile)));
}

INSTANTIATE_TEST_SUITE_P(BothDevices, Update, ::testing::Values(&kEsc, &kCard), [](const auto& info) {
    return info.param->device == UpdateDevice::Esc ? "Esc" : "ProgramCard";
});

// ---------------------------------------------------------------- the failure table

namespace {

enum class Exit { Connection, File, Failure };

struct FailureRow {
    const Device* device;
    const char* name;
    std::function<void(UpdateBench&)> setUp;  // faults and link state before the run
    std::optional<std::string> file;          // contents; none: no file at the path
    std::string message;
    Exit exit;
    bool programNameTitle = false;  // titled with the program's own name
    bool nothingSent = false;       // the simulator receives no byte at all
};

std::function<void(UpdateBench&)> Fault(SimExchange e, SimFault f)
{
    return [e, f](UpdateBench& b) { SetFault(b, e, f); };
}

const auto kNone = [](UpdateBench&) {};
const auto kNoLink = [](UpdateBench& b) {
    b.link.port.Close();
    b.link.state = LinkState::Disconnected;
};
const auto kDeviceSilent = [](UpdateBench& b) { b.link.state = LinkState::UsbConnected; };

std::vector<FailureRow> FailureRows()
{
    const std::string esc = kEsc.smallFile;
    const std::string card = kCard.smallFile;
    const std::string format = "Update Error: Update file format error!";
    const std::string noAck = "Update Error: Data transfer no ack!";
    const std::string transfer = "Update Error: Data transfer error!";
    std::vector<FailureRow> rows;
    // Both devices, the same way.
    for (const Device* d : {&kEsc, &kCard}) {
        const std::string& good = d->smallFile;
        rows.push_back({d, "no link port open", kNoLink, good, "USB Connection Error!", Exit::Connection, false, true});
        rows.push_back({d, "link open, device not answering", kDeviceSilent, good, d->connectionErrorText,
                        Exit::Connection, false, true});
        rows.push_back({d, "file cannot be opened", kNone, std::nullopt, "Read File Error!", Exit::File, false, true});
        rows.push_back({d, "file with no characters", kNone, "", "The file is empty!", Exit::File, true, true});
        rows.push_back({d, "file of one line end", kNone, "\r\n", "The file is empty!", Exit::File, true, true});
        rows.push_back({d, "a lower-case digit", kNone, d == &kEsc ? ":10000000ba\r\n" : "0003AABBcc", format,
                        Exit::Failure, false, true});
        rows.push_back({d, "step 1 never answered", Fault(d->handshake[0], {.kind = SimFaultKind::Silent}), good,
                        "Update Error: TX=0xd6, TX Timeover!", Exit::Failure});
        rows.push_back({d, "no acknowledgement",
                        Fault(d->packetExchange, {.kind = SimFaultKind::WrongReply, .after = 1}), good, noAck,
                        Exit::Failure});
        rows.push_back({d, "adapter pulled out during the transfer",
                        Fault(d->packetExchange, {.kind = SimFaultKind::Unplug, .after = 1}), good, transfer,
                        Exit::Failure});
    }
    // The ESC's own.
    rows.insert(
        rows.end(),
        {
            {&kEsc, "file of only line ends", kNone, "\r\n\r\n\r\n", "The file is empty!", Exit::File, true, true},
            {&kEsc, "program card mode", [](UpdateBench& b) { b.link.mode = LinkMode::ProgramCard; }, esc,
             "ESC Connection Error!", Exit::Connection, false, true},
            {&kEsc, "step 2 answered wrongly", Fault(SimExchange::EscStep2, {.kind = SimFaultKind::WrongReply}), esc,
             "Update Error: TX=0x39, TX Timeover!", Exit::Failure},
            {&kEsc, "step 2 answered late",
             Fault(SimExchange::EscStep2, {.kind = SimFaultKind::LateReply, .delayMs = 300}), esc,
             "Update Error: TX=0x39, TX Timeover!", Exit::Failure},
            {&kEsc, "step 3 never answered", Fault(SimExchange::EscStep3, {.kind = SimFaultKind::Silent}), esc,
             "Update Error: TX=0x31, TX Timeover!", Exit::Failure},
            {&kEsc, "an empty line after good lines", kNone,
             CrLf({kSmallEscFile[0], kSmallEscFile[1], "", kSmallEscFile[3]}), format, Exit::Failure, false, true},
            {&kEsc, "a line of 256 characters", kNone, CrLf({kSmallEscFile[0], ":" + std::string(254, 'A') + "B"}),
             format, Exit::Failure, false, true},
            {&kEsc, "a line of 257 hexadecimal digits", kNone, CrLf({":" + std::string(256, 'A')}), format,
             Exit::Failure, false, true},
        });
    // The program card's own.
    rows.insert(
        rows.end(),
        {
            {&kCard, "ESC mode with a device identified", [](UpdateBench& b) { b.link.mode = LinkMode::Esc; }, card,
             "Program Card Connection Error!", Exit::Connection, false, true},
            {&kCard, "fix mode does not help",
             [](UpdateBench& b) {
                 b.link.mode = LinkMode::Esc;
                 b.link.fixMode = 1;
             },
             card, "Program Card Connection Error!", Exit::Connection, false, true},
            {&kCard, "one digit alone", kNone, "0", "The file is empty!", Exit::File, true, true},
            {&kCard, "step 2 answered wrongly", Fault(SimExchange::CardStep2, {.kind = SimFaultKind::WrongReply}), card,
             "Update Error: TX=0xd7, TX Timeover!", Exit::Failure},
            {&kCard, "acknowledged with 0x01",
             Fault(SimExchange::CardRecord, {.kind = SimFaultKind::WrongReply, .reply = {0x01}}), card, noAck,
             Exit::Failure},
            {&kCard, "a line end inside the stream", kNone, "0003AA\r\nBBCC", format, Exit::Failure, false, true},
            {&kCard, "a record longer than 255 bytes", kNone, "0001DD" + HexText(Record(254, 0x11)), format,
             Exit::Failure, false, true},
            {&kCard, "an image over 131072 bytes", kNone, HexText(Bytes(kMaxCardImageSize + 2, 0)), format,
             Exit::Failure, false, true},
            {&kCard, "records not covering the image", kNone, "00030A0B0C00",
             "Update Error: transfer bytes number error!", Exit::Failure, false, true},
        });
    return rows;
}

}  // namespace

TEST(UpdateFailure, EveryRowEndsByItsExitAndSaysWhy)
{
    ScratchFolder folder;
    for (const FailureRow& row : FailureRows()) {
        const Device& d = *row.device;
        SCOPED_TRACE(std::string(d.name) + ": " + row.name);
        UpdateBench b(SettingsFor(d), d.device);
        ASSERT_TRUE(b.Start());
        ASSERT_TRUE(b.Connect(d.mode));
        row.setUp(b);
        const std::string path = row.file ? folder.Write(d.fileName, *row.file) : folder.path() + "/missing";
        b.sim.ClearRecord();
        Request(b, d) = 1;
        const bool portWasOpen = b.link.port.IsOpen();

        const UpdateOutcome outcome = b.Update(d.device, path);

        ASSERT_EQ(b.view.Boxes().size(), 1u);
        const RecordingUpdateView::Box box = b.view.Boxes()[0];
        EXPECT_EQ(box.text, row.message);
        EXPECT_EQ(box.title, row.programNameTitle ? MessageTitle::ProgramName : MessageTitle::Product);
        EXPECT_EQ(b.session.LastEnding()->message, row.message);
        EXPECT_EQ(Request(b, d).load(), 0);
        switch (row.exit) {
        case Exit::Connection:
            EXPECT_EQ(outcome, UpdateOutcome::ConnectionError);
            EXPECT_EQ(b.view.Calls(), Calls{"Box " + row.message});
            EXPECT_EQ(box.icon, MessageIcon::Error);
            EXPECT_EQ(b.link.port.IsOpen(), portWasOpen);
            EXPECT_EQ(b.link.reidentify.load(), 0);
            break;
        case Exit::File:
            EXPECT_EQ(outcome, UpdateOutcome::FileError);
            EXPECT_EQ(b.view.Calls(), Join(Join(kStart, {"Box " + row.message}), kFileErrorTail));
            EXPECT_EQ(box.icon, MessageIcon::Error);
            EXPECT_TRUE(b.link.port.IsOpen());
            EXPECT_EQ(b.link.reidentify.load(), 0);
            break;
        case Exit::Failure:
            EXPECT_EQ(outcome, UpdateOutcome::Failed);
            ExpectFrame(b.view.Calls(), kStart, d.failureEnd(row.message));
            EXPECT_EQ(box.icon, MessageIcon::None);
            EXPECT_FALSE(b.link.port.IsOpen());
            EXPECT_EQ(b.link.port.handle, LinkPort::kClosed);
            EXPECT_EQ(b.link.reidentify.load(), 1);
            break;
        }
        if (row.nothingSent) {
            EXPECT_TRUE(b.sim.Record().received.empty()) << b.sim.Record().received.size() << " bytes";
        }
    }
}

// A request from the page whose connection check fails is answered on the owner's thread
// before a worker is claimed: while its message is up the session is not running (the window
// may close then), the other section's request waits until it has been answered, and the
// end is told as a run's end is.
TEST(UpdateFromThePage, ConnectionErrorIsNoRunAndHoldsBackTheNextRequest)
{
    struct Case {
        const char* name;
        std::function<void(UpdateBench&)> setUp;
        const char* message;
    };
    const Case cases[] = {
        {"no link port open", kNoLink, "USB Connection Error!"},
        {"link open, device not answering", kDeviceSilent, "ESC Connection Error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateBench b(SettingsFor(kEsc), UpdateDevice::Esc);
        ASSERT_TRUE(b.Start());
        ASSERT_TRUE(b.Connect(LinkMode::Esc));
        c.setUp(b);
        b.sim.ClearRecord();
        std::vector<UpdateSession::Ending> endings;
        b.session.OnEnded([&](const UpdateSession::Ending& ending) { endings.push_back(ending); });
        bool runningWhileShown = true, startedWhileShown = true, shownOnThisThread = false;
        const std::thread::id owner = std::this_thread::get_id();
        b.view.whileShown = [&] {
            runningWhileShown = b.session.Running();
            shownOnThisThread = std::this_thread::get_id() == owner;
            startedWhileShown = b.session.StartRequested([](UpdateDevice) { return std::string("/nowhere"); });
        };
        b.page.escUpdateRequested() = 1;
        b.page.cardUpdateRequested() = 1;  // the other section's click, waiting its turn

        EXPECT_FALSE(b.session.StartRequested([](UpdateDevice) { return std::string("/nowhere"); }));

        EXPECT_EQ(b.view.Calls(), Calls{"Box " + std::string(c.message)});
        EXPECT_TRUE(shownOnThisThread);
        EXPECT_FALSE(runningWhileShown);
        EXPECT_FALSE(startedWhileShown);
        EXPECT_FALSE(b.session.Running());
        EXPECT_EQ(b.page.escUpdateRequested().load(), 0);
        EXPECT_EQ(b.page.cardUpdateRequested().load(), 1);
        ASSERT_EQ(endings.size(), 1u);
        EXPECT_EQ(endings[0].outcome, UpdateOutcome::ConnectionError);
        EXPECT_EQ(endings[0].message, c.message);
        ASSERT_TRUE(b.session.LastEnding());
        EXPECT_EQ(b.session.LastEnding()->outcome, UpdateOutcome::ConnectionError);
        EXPECT_TRUE(b.sim.Record().received.empty());
    }
}
