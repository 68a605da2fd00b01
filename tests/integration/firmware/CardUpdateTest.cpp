// The program card update end to end, over a pseudo-terminal to the simulated link and card.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "firmware/CardUpdate.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareFormats.h"
#include "firmware/FirmwarePageIds.h"
#include "integration/firmware/UpdateBench.h"
#include "platform/ExecutablePath.h"
#include "support/ScratchFolder.h"

using Calls = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Runs the card update against a simulated card and compares three traces of it: the calls made to
// the host, the bytes the card received, and the port and request flags left behind. The expected
// host calls are built from a fixed start and one of several fixed ends, with progress texts
// between them. The fixture connects first, then clears the simulator's record and sets the
// request flag, so the traces belong to the update alone. Tests that go on to poll the link check
// that it recovers or identifies the card again.
const Calls kCardStart = {"StopTimer1", "Text 1008 0%", "Show 1008 1", "Show 1072 0", "Invalidate"};

// The message comes before the progress text is hidden and the picture changes, and the timer is
// restarted last. The order matters, because the tests compare the whole list.
Calls CardFailureEnd(const std::string& text)
{
    return {"Box " + text, "Show 1008 0", "Bitmap 1072 182", "Show 1072 1", "Invalidate", "StartTimer1 500"};
}
const Calls kCardSuccessEnd = {"Show 1008 0", "Bitmap 1072 183", "Show 1072 1", "Invalidate", "StartTimer1 500"};
// Has no Bitmap call, unlike the other two ends: a file that cannot be read brings the previous
// picture back instead of a success or failure one.
const Calls kCardFileErrorEnd = {"Box Read File Error!", "Show 1008 0", "Show 1072 1", "StartTimer1 500"};

// Takes the first list by value and extends that copy, so the shared constants stay as they are.
Calls Join(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Checks a run whose number of progress texts is not fixed: exact calls at both ends and nothing
// but texts for control 1008 between them.
void ExpectFrame(const Calls& calls, const Calls& head, const Calls& tail)
{
    // Keeps the iterator arithmetic below in range, and keeps one call from being matched as part
    // of both head and tail.
    ASSERT_GE(calls.size(), head.size() + tail.size()) << ::testing::PrintToString(calls);
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(Calls(calls.end() - static_cast<long>(tail.size()), calls.end()), tail);
    // Written as a sum because calls.size() - tail.size() is unsigned and easy to get wrong. In
    // the body, rfind with position 0 looks at the start of the string only, so it acts as a
    // prefix test.
    for (std::size_t i = head.size(); i + tail.size() < calls.size(); ++i) {
        EXPECT_EQ(calls[i].rfind("Text 1008 ", 0), 0u) << calls[i];
    }
}

SimSettings CardSettings()
{
    SimSettings settings;
    settings.device = SimDevice::ProgramCard;
    // The card reports this identity once it has been updated. The first test relies on it: the
    // firmware name must differ after the next poll.
    settings.identityAfterUpdate = std::array<std::uint8_t, 7>{0x0B, 0x40, 0x81, 0x04, 0x00, 0x04, 0x00};
    return settings;
}

// A record of L data bytes, as it stands in the image.
Bytes Record(std::size_t length, std::uint8_t fill)
{
    // The length is stored high byte first and does not count its own two bytes. Record(253, fill)
    // starts with 00 FD and is 255 bytes long.
    Bytes record = {static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length & 0xFF)};
    record.resize(length + 2, fill);
    return record;
}

// Writes upper-case digits because the decoder refuses lower-case ones, as a row of the failure
// table shows.
std::string Hex(const Bytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

// Two records of 5 and 3 bytes, 8 in all. After the first the progress is 5 * 100 / 8 = 62
// percent, rounded down, and after the second it is 100.
const std::string kTwoRecords = "0003AABBCC0001DD";

class CardUpdate : public ::testing::Test {
protected:
    // A fatal failure in here makes gtest skip the test body, so the tests can take a connected
    // card for granted.
    void SetUp() override
    {
        ASSERT_TRUE(bench.Start());
        ASSERT_TRUE(bench.Connect(LinkMode::ProgramCard));
        bench.sim.ClearRecord();
        // Set as a click would set it, so that finding 0 afterwards proves the run cleared it.
        bench.page.cardUpdateRequested = 1;
    }

    UpdateOutcome Run(const std::string& path) { return RunCardUpdate(bench.link, bench.page, bench.host, path); }

    void SetFault(SimExchange exchange, SimFault fault)
    {
        bench.sim.UpdateSettings([&](SimSettings& s) { s.Fault(exchange) = fault; });
    }

    ScratchFolder folder;
    UpdateBench bench{CardSettings()};
};

}  // namespace

TEST_F(CardUpdate, SendsEveryRecordAsItStandsAndFinishes)
{
    const std::string nameBefore = bench.page.cardFirmwareName;
    // A line end after the last digit is accepted; the failure table shows that one inside the
    // stream is not.
    EXPECT_EQ(Run(folder.Write("Card.xup", kTwoRecords + "\r\n")), UpdateOutcome::Finished);

    EXPECT_EQ(bench.host.Calls(), Join(Join(kCardStart, {"Text 1008 62%", "Text 1008 100%"}), kCardSuccessEnd));
    const SimRecord record = bench.sim.Record();
    EXPECT_EQ(record.AcceptedPackets(), (std::vector<Bytes>{{0x00, 0x03, 0xAA, 0xBB, 0xCC}, {0x00, 0x01, 0xDD}}));
    EXPECT_EQ(record.Requests(SimExchange::CardStep1), 1u);
    EXPECT_EQ(record.Requests(SimExchange::CardStep2), 1u);
    EXPECT_TRUE(bench.link.port.IsOpen());
    EXPECT_EQ(bench.link.reidentify.load(), 1);
    EXPECT_EQ(bench.page.cardUpdateRequested.load(), 0);

    // The update only asks for a new identification. This poll carries it out, which clears the
    // flag and brings in the new firmware name.
    bench.link.Poll(1);
    EXPECT_EQ(bench.link.state.load(), LinkState::DeviceConnected);
    EXPECT_EQ(bench.link.reidentify.load(), 0);
    EXPECT_NE(bench.page.cardFirmwareName, nameBefore);
}

TEST_F(CardUpdate, SampleFileFlashesByteForByteOnItsWorkerThread)
{
    const std::string path = FirmwareFilePath("Card_V1.40.xup");
    Bytes image;
    ASSERT_EQ(DecodeCardImage(path, image), CardDecodeStatus::Ok);
    // No ASSERT may stand between here and join: it would return with the thread still joinable,
    // and destroying such a thread ends the program. The host and simulator are read after join,
    // when the worker is done with them.
    std::thread worker = CardUpdateThreadProc(bench.link, bench.page, bench.host, path);
    bench.page.cardUpdateRequested = 1;  // a click on the start area while the update runs
    worker.join();

    EXPECT_EQ(bench.page.cardUpdateRequested.load(), 0);  // so no second run follows

    EXPECT_EQ(bench.sim.Record().FlashedBytes(), image);
    ExpectFrame(bench.host.Calls(), kCardStart, kCardSuccessEnd);
    // One text for 0% and one after each record, so a file of two records would give three.
    EXPECT_EQ(bench.host.ProgressTexts(FirmwarePageIds::kCardProgress).size(), CheckCardRecords(image).records + 1);
}

TEST_F(CardUpdate, HandshakeAnsweredOnTheThirdAttemptAndAckOnTheFourth)
{
    SetFault(SimExchange::CardStep1, {.kind = SimFaultKind::WrongReply, .times = 2});
    // The first record passes and the second is refused three times, so the card sees 1 + 4 = 5
    // packets. The image is 255 + 2 = 257 bytes, and 255 of them give 99 percent. The refused
    // attempts add no progress text.
    SetFault(SimExchange::CardRecord, {.kind = SimFaultKind::WrongReply, .after = 1, .times = 3});
    Bytes image = Record(253, 0x5A);  // the longest record: a packet of 255 bytes
    // A record without data is valid: its two length bytes are sent as a packet of their own and
    // count as part of the image.
    const Bytes second = Record(0, 0);
    image.insert(image.end(), second.begin(), second.end());
    EXPECT_EQ(Run(folder.Write("Card.xup", Hex(image))), UpdateOutcome::Finished);

    const SimRecord record = bench.sim.Record();
    EXPECT_EQ(record.Requests(SimExchange::CardStep1), 3u);
    EXPECT_EQ(record.packets.size(), 5u);
    EXPECT_EQ(record.FlashedBytes(), image);
    EXPECT_EQ(bench.host.ProgressTexts(FirmwarePageIds::kCardProgress), (std::vector<std::string>{"0%", "99%", "100%"}));
}

// A file without records would put the card into update mode, write nothing and end
// Finished. It is refused as an empty ESC file is: nothing reaches the card.
TEST_F(CardUpdate, FileWithoutRecordsIsRefusedAsEmpty)
{
    // A single digit does not make a whole byte, so it is treated like a file with nothing in it.
    for (const char* text : {"", "\r\n", "0"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        // The three files share one bench, so both recordings are emptied to keep the calls of one
        // file out of the next comparison.
        bench.host.Clear();
        bench.sim.ClearRecord();
        EXPECT_EQ(Run(folder.Write("Card.xup", text)), UpdateOutcome::FileError);
        EXPECT_EQ(bench.host.Calls(),
                  Join(kCardStart, {"Box The file is empty!", "Show 1008 0", "Show 1072 1", "StartTimer1 500"}));
        EXPECT_EQ(bench.host.Boxes().back().title, ApplicationName());
        EXPECT_EQ(bench.host.Boxes().back().icon, MessageIcon::Error);
        EXPECT_TRUE(bench.sim.Record().received.empty());
        EXPECT_TRUE(bench.link.port.IsOpen());
        EXPECT_EQ(bench.link.reidentify.load(), 0);
    }
}

// ---------------------------------------------------------------- the failure table

struct CardFailureCase {
    const char* name;
    std::function<void(UpdateBench&)> setUp;
    std::string file;
    bool fileExists;
    const char* message;
    enum class Exit { Connection, File, Failure } exit;
    bool nothingSent = false;   // the simulator receives no byte at all
};

TEST_F(CardUpdate, EveryFailureRow)
{
    using Exit = CardFailureCase::Exit;
    // The returned function is called later, in the loop, when the parameters no longer exist, so
    // it captures both by value.
    const auto fault = [](SimExchange e, SimFault f) {
        return [e, f](UpdateBench& b) { b.sim.UpdateSettings([&](SimSettings& s) { s.Fault(e) = f; }); };
    };
    const auto none = [](UpdateBench&) {};
    Bytes tooLong = Record(254, 0x11);  // a packet of 256 bytes
    // The file rows expect no byte to be sent even when the first record is good, so the whole
    // image is checked before the handshake. The oversized image is all zeros and has an even
    // length, so its empty records cover it exactly and only its size is wrong. In 00030A0B0C00
    // the first record takes five of six bytes, and the one left over cannot hold a length.
    const std::vector<CardFailureCase> cases = {
        {"no link port open", [](UpdateBench& b) { b.link.port.Close(); b.link.state = LinkState::Disconnected; },
         kTwoRecords, true, "USB Connection Error!", Exit::Connection, true},
        {"ESC mode with a device identified", [](UpdateBench& b) { b.link.mode = LinkMode::Esc; },
         kTwoRecords, true, "Program Card Connection Error!", Exit::Connection, true},
        {"fix mode does not help", [](UpdateBench& b) { b.link.mode = LinkMode::Esc; b.link.fixMode = 1; },
         kTwoRecords, true, "Program Card Connection Error!", Exit::Connection, true},
        {"card not answering", [](UpdateBench& b) { b.link.state = LinkState::UsbConnected; },
         kTwoRecords, true, "Program Card Connection Error!", Exit::Connection, true},
        {"file cannot be opened", none, kTwoRecords, false, "Read File Error!", Exit::File, true},
        {"a lower-case digit", none, "0003AABBcc", true, "Update Error: Update file format error!", Exit::Failure, true},
        {"a line end inside the stream", none, "0003AA\r\nBBCC", true, "Update Error: Update file format error!",
         Exit::Failure, true},
        {"a record longer than 255 bytes", none, "0001DD" + Hex(tooLong), true,
         "Update Error: Update file format error!", Exit::Failure, true},
        {"an image over 131072 bytes", none, Hex(Bytes(kMaxCardImageSize + 2, 0)), true,
         "Update Error: Update file format error!", Exit::Failure, true},
        {"records not covering the image", none, "00030A0B0C00", true, "Update Error: transfer bytes number error!",
         Exit::Failure, true},
        {"step 1 never answered", fault(SimExchange::CardStep1, {.kind = SimFaultKind::Silent}), kTwoRecords, true,
         "Update Error: TX=0xd6, TX Timeover!", Exit::Failure},
        {"step 2 answered wrongly", fault(SimExchange::CardStep2, {.kind = SimFaultKind::WrongReply}), kTwoRecords,
         true, "Update Error: TX=0xd7, TX Timeover!", Exit::Failure},
        {"acknowledged with 0x01", fault(SimExchange::CardRecord, {.kind = SimFaultKind::WrongReply, .reply = {0x01}}),
         kTwoRecords, true, "Update Error: Data transfer no ack!", Exit::Failure},
        {"adapter pulled out at the second record",
         fault(SimExchange::CardRecord, {.kind = SimFaultKind::Unplug, .after = 1}), kTwoRecords, true,
         "Update Error: Data transfer error!", Exit::Failure},
    };
    for (const CardFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench for each row, because rows close the port, change the mode or leave a fault
        // installed.
        UpdateBench b(CardSettings());
        ASSERT_TRUE(b.Start());
        ASSERT_TRUE(b.Connect(LinkMode::ProgramCard));
        // Comes after Connect, which needs the link in its normal state, and before the record is
        // cleared, so the received bytes are those of the update only.
        c.setUp(b);
        const std::string path = c.fileExists ? folder.Write("case.xup", c.file) : folder.path() + "/missing.xup";
        b.sim.ClearRecord();
        b.page.cardUpdateRequested = 1;
        // Remembered because the first row closes the port itself; a connection error must leave
        // the port as it was, open or closed.
        const bool portWasOpen = b.link.port.IsOpen();

        const UpdateOutcome outcome = RunCardUpdate(b.link, b.page, b.host, path);

        ASSERT_EQ(b.host.Boxes().size(), 1u);
        const RecordingUpdateHost::Box box = b.host.Boxes()[0];
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.title, "Dravolen Racing VELDO USB Link");
        EXPECT_EQ(b.page.cardUpdateRequested.load(), 0);
        switch (c.exit) {
        case Exit::Connection:
            EXPECT_EQ(outcome, UpdateOutcome::ConnectionError);
            // The box is the only call. The link is checked before the page is touched, so the
            // timer is not stopped and needs no restart.
            EXPECT_EQ(b.host.Calls(), Calls{"Box " + std::string(c.message)});
            EXPECT_EQ(box.icon, MessageIcon::Error);
            EXPECT_EQ(b.link.port.IsOpen(), portWasOpen);
            EXPECT_EQ(b.link.reidentify.load(), 0);
            break;
        case Exit::File:
            EXPECT_EQ(outcome, UpdateOutcome::FileError);
            EXPECT_EQ(b.host.Calls(), Join(kCardStart, kCardFileErrorEnd));
            EXPECT_EQ(box.icon, MessageIcon::Error);
            // A file that cannot be opened leaves the link alone, so the port stays open and no
            // new identification is asked for.
            EXPECT_TRUE(b.link.port.IsOpen());
            EXPECT_EQ(b.link.reidentify.load(), 0);
            break;
        case Exit::Failure:
            EXPECT_EQ(outcome, UpdateOutcome::Failed);
            ExpectFrame(b.host.Calls(), kCardStart, CardFailureEnd(c.message));
            EXPECT_EQ(box.icon, MessageIcon::None);
            // Applies to the format errors too: the port is closed and the card identified again
            // even when no byte was sent.
            EXPECT_FALSE(b.link.port.IsOpen());
            EXPECT_EQ(b.link.reidentify.load(), 1);
            break;
        }
        if (c.nothingSent) {
            EXPECT_TRUE(b.sim.Record().received.empty()) << b.sim.Record().received.size() << " bytes";
        }
    }
}

TEST_F(CardUpdate, UnplugDuringTheTransferAndTheLinkIsSearchedAgain)
{
    SetFault(SimExchange::CardRecord, {.kind = SimFaultKind::Unplug, .after = 1});
    EXPECT_EQ(Run(folder.Write("Card.xup", kTwoRecords)), UpdateOutcome::Failed);
    EXPECT_EQ(bench.host.Boxes().at(0).text, "Update Error: Data transfer error!");
    // The progress stops at 62%, the share of the first record; the record that was cut off adds
    // no text.
    EXPECT_EQ(bench.host.ProgressTexts(FirmwarePageIds::kCardProgress), (std::vector<std::string>{"0%", "62%"}));

    // Each poll takes the link one step further: the first finds the port closed, the next finds
    // the adapter plugged in again, and the last identifies the card.
    bench.link.Poll(1);
    EXPECT_EQ(bench.link.state.load(), LinkState::Disconnected);
    ASSERT_TRUE(bench.sim.Replug());
    bench.link.Poll(1);
    EXPECT_EQ(bench.link.state.load(), LinkState::UsbConnected);
    bench.link.Poll(1);
    EXPECT_EQ(bench.link.state.load(), LinkState::DeviceConnected);
}
