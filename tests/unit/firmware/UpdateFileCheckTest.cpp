// Whether an update would send a file: the packet plans' refusals (where and why), the one
// decision over a file's reading, its plan and its Intel HEX check, and the transfer's
// time on the line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "firmware/TransferTime.h"
#include "firmware/UpdateDevices.h"
#include "firmware/UpdateFileCheck.h"
#include "firmware/UpdateMessages.h"
#include "platform/RegularFile.h"
#include "support/SampleUpdateFiles.h"

namespace {

using Where = UpdateFileRefusal::Detail::Where;
using Cause = UpdateFileRefusal::Cause;

// Two records in hexadecimal, each a two-byte length, high byte first, and then its data: 0003
// with AA BB CC, and 0001 with DD. They make packets of 5 and 3 bytes; the line end at the close
// is not counted.
const std::string kCardFile = "0003AABBCC0001DD\r\n";

constexpr const char* kLineRule =
    " is not \":\" followed by pairs of upper-case hexadecimal digits (at most 255 characters)";
constexpr const char* kByteOrderMark =
    "it begins with a UTF-8 byte-order mark (EF BB BF), which an update file may not hold: save it again without one";

// Stands in for a successful read from disk, so the checks run on bytes given in the test.
FileReadResult Read(std::string bytes)
{
    FileReadResult file;
    file.status = FileReadStatus::Ok;
    file.bytes = std::move(bytes);
    return file;
}

}  // namespace

TEST(PacketPlanRefusal, NamesTheLineOrRecordAndWhatIsWrong)
{
    struct Case {
        const char* what;
        // A function pointer lets the ESC and card planners share one table and one set of checks.
        PacketPlan (*plan)(std::string_view);
        std::string text;
        Cause cause;
        Where where;
        // Lines count from 1. Records are named by their first byte, counted from 0 in the decoded
        // image and not in the hexadecimal text. A refusal of the whole file has 0.
        std::uint64_t position;
        std::string reason;
    };
    // In "0003AABBCC0100" the first record takes bytes 0 to 4, so the next starts at byte 5. Its
    // length 0100 is 256, over the limit of 255, and that is reported as a format error although
    // its data is missing too. In "0003AABBCC0005DD" the length 5 is allowed, but only one byte
    // follows, so the count is wrong. The ESC line of 257 characters has proper digit pairs and
    // fails by its length alone.
    const Case cases[] = {
        {"ESC: a lower-case digit on line 2", PlanEscLines, CrLf({kEscLines[0], ":10000000ba"}), Cause::Format,
         Where::Line, 2, std::string("line 2") + kLineRule},
        {"ESC: a line of 257 characters", PlanEscLines, CrLf({kEscLines[0], kEscLines[1], ":" + std::string(256, 'A')}),
         Cause::Format, Where::Line, 3, std::string("line 3") + kLineRule},
        {"ESC: a blank line", PlanEscLines, CrLf({kEscLines[0], ""}), Cause::Format, Where::Line, 2,
         std::string("line 2") + kLineRule},
        {"ESC: only line ends", PlanEscLines, "\r\n\r\n", Cause::Empty, Where::WholeFile, 0, "no ESC update lines"},
        {"ESC: a byte-order mark", PlanEscLines, "\xEF\xBB\xBF" + CrLf(kEscLines), Cause::Format, Where::WholeFile, 0,
         kByteOrderMark},
        {"card: a byte-order mark", PlanCardRecords, "\xEF\xBB\xBF" + kCardFile, Cause::Format, Where::WholeFile, 0,
         kByteOrderMark},
        {"card: not hexadecimal", PlanCardRecords, "0003AABBCX", Cause::Format, Where::WholeFile, 0,
         "not pairs of upper-case hexadecimal digits, or an image over 131072 bytes"},
        {"card: no bytes", PlanCardRecords, "", Cause::Empty, Where::WholeFile, 0, "no program card records"},
        {"card: a record of 256 data bytes", PlanCardRecords, "0003AABBCC0100", Cause::Format, Where::Record, 5,
         "the record at byte 5 is longer than 255 bytes"},
        {"card: a record past the end", PlanCardRecords, "0003AABBCC0005DD", Cause::Count, Where::Record, 5,
         "the record at byte 5 runs past the end of the image"},
        {"card: a lone length byte at the end", PlanCardRecords, "0003AABBCC00", Cause::Count, Where::Record, 5,
         "the record at byte 5 runs past the end of the image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PacketPlan plan = c.plan(c.text);
        // Stops the test here, since the checks below read through the refusal.
        ASSERT_TRUE(plan.refusal);
        EXPECT_EQ(plan.refusal->cause, c.cause);
        EXPECT_EQ(plan.refusal->detail.where, c.where);
        EXPECT_EQ(plan.refusal->detail.position, c.position);
        EXPECT_EQ(plan.refusal->detail.reason, c.reason);
        // A refused plan keeps no packets, not even those of the good lines or records before the
        // problem.
        EXPECT_TRUE(plan.sizes.empty());
    }
}

TEST(PacketPlanRefusal, AValidFileHasPacketsAndNoReason)
{
    const PacketPlan esc = PlanEscLines(CrLf(kEscLines));
    EXPECT_TRUE(esc.Ok());
    // Each packet is one byte longer than the digit pairs on its line. A record of 16 data bytes
    // has 21 pairs with its length, address, type and checksum, which gives 22; the end-of-file
    // record has 5, which gives 6.
    EXPECT_EQ(esc.sizes, (std::vector<std::uint8_t>{8, 22, 22, 6}));
    EXPECT_EQ(esc.total, 58u);
    EXPECT_FALSE(esc.refusal);

    const PacketPlan card = PlanCardRecords(kCardFile);
    EXPECT_TRUE(card.Ok());
    EXPECT_EQ(card.sizes, (std::vector<std::uint8_t>{5, 3}));
    EXPECT_EQ(card.total, 8u);
    EXPECT_FALSE(card.refusal);
}

// The one decision: the first problem found is the refusal, with the window's message.
TEST(UpdateFileCheck, RefusesWithTheWindowsMessageAndTheFirstProblem)
{
    // A failed read carries its own reason, which must come through unchanged as the refusal's
    // detail.
    FileReadResult missing;
    missing.status = FileReadStatus::OpenFailed;
    missing.reason = "No such file or directory";
    // Line 1 is damaged Intel HEX, line 3 breaks the line rules: the line rules come first.
    const std::string damagedAndBadLine = CrLf({kFlipped, kEscLines[2], ":10002000abc", kEscLines[3]});
    struct Case {
        const char* what;
        UpdateDevice device;
        FileReadResult file;
        // Force lifts only the Intel HEX check. The cases that set it here break the line rules
        // and are refused all the same.
        bool force;
        Cause cause;
        const char* message;
        Where where;
        std::uint64_t position;
        std::string reason;
    };
    const Case cases[] = {
        {"not read", UpdateDevice::Esc, missing, false, Cause::Unreadable, kReadFileErrorText, Where::WholeFile, 0,
         "No such file or directory"},
        {"empty ESC file", UpdateDevice::Esc, Read("\n"), false, Cause::Empty, kFileEmptyText, Where::WholeFile, 0,
         "no ESC update lines"},
        {"empty card file", UpdateDevice::ProgramCard, Read(""), false, Cause::Empty, kFileEmptyText, Where::WholeFile,
         0, "no program card records"},
        {"bad ESC line", UpdateDevice::Esc, Read(damagedAndBadLine), true, Cause::Format, kFormatErrorText, Where::Line,
         3, std::string("line 3") + kLineRule},
        {"card record past the end", UpdateDevice::ProgramCard, Read("0003AABB"), false, Cause::Count, kCountErrorText,
         Where::Record, 0, "the record at byte 0 runs past the end of the image"},
        {"damaged Intel HEX", UpdateDevice::Esc, Read(CrLf({kEscLines[0], kFlipped, kEscLines[2], kEscLines[3]})),
         false, Cause::Damaged, kFormatErrorText, Where::Line, 2, "looks damaged: line 2's checksum does not match"},
        {"Intel HEX without its end", UpdateDevice::Esc, Read(CrLf({kEscLines[0], kEscLines[1], kEscLines[2]})), false,
         Cause::Damaged, kFormatErrorText, Where::Line, 4,
         "looks damaged: it ends after line 3 without an end-of-file record (it may have been cut short)"},
        // Two lines, one of them whole: small files are checked as Intel HEX too.
        {"a cut record before the end", UpdateDevice::Esc, Read(CrLf({kEscLines[1].substr(0, 11), kEscLines[3]})),
         false, Cause::Damaged, kFormatErrorText, Where::Line, 1,
         "looks damaged: line 1 is cut short or too long: its length byte says 16 data bytes, the line holds 0"},
        {"a cut end after a record", UpdateDevice::Esc, Read(CrLf({kEscLines[1], ":000000"})), false, Cause::Damaged,
         kFormatErrorText, Where::Line, 2,
         "looks damaged: line 2 is cut short or too long: its length byte says 0 data bytes, the line holds less than "
         "a record"},
        {"an end-of-file record at an address", UpdateDevice::Esc,
         Read(CrLf({kEscLines[0], kEscLines[1], ":00001001EF"})), false, Cause::Damaged, kFormatErrorText, Where::Line,
         3,
         "looks damaged: line 3's end-of-file record must hold 0 data bytes at address 0000, it holds 0 at address "
         "0010"},
        // A blank line after the end breaks the line rules, with or without force.
        {"a blank line after the end", UpdateDevice::Esc, Read(CrLf(kEscLines) + "\r\n"), true, Cause::Format,
         kFormatErrorText, Where::Line, 5, std::string("line 5") + kLineRule},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UpdateFileCheck check = CheckUpdateFile(c.device, c.file, c.force);
        ASSERT_TRUE(check.refusal.has_value());
        EXPECT_FALSE(check.Accepted());
        EXPECT_EQ(check.refusal->cause, c.cause);
        // Compares the texts; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(check.refusal->message, c.message);
        EXPECT_EQ(check.refusal->detail.where, c.where);
        EXPECT_EQ(check.refusal->detail.position, c.position);
        EXPECT_EQ(check.refusal->detail.reason, c.reason);
    }
}

TEST(UpdateFileCheck, AcceptsSoundFilesAndDamagedOnesOnlyWithForce)
{
    // Folds the check's two findings, whether the file is Intel HEX and whether it is damaged,
    // into one value for the table.
    enum class K { NotIntelHex, Sound, Damaged };
    const std::string damaged = CrLf({kEscLines[0], kFlipped, kEscLines[2], kEscLines[3]});
    struct Case {
        const char* what;
        UpdateDevice device;
        std::string text;
        bool force;
        K intelHex;
        std::size_t packets;
        std::uint64_t bytes;
    };
    // Force changes the decision but not the finding: the damaged file is still reported as
    // damaged, and its plan has the same 4 packets and 58 bytes as the sound one. The generic
    // lines give 3 + 1 + 2 = 6 bytes, as a lone ":" still makes a packet of one byte, and they
    // need no force because they are not taken for Intel HEX.
    const Case cases[] = {
        {"sound Intel HEX", UpdateDevice::Esc, CrLf(kEscLines), false, K::Sound, 4, 58},
        {"damaged Intel HEX with force", UpdateDevice::Esc, damaged, true, K::Damaged, 4, 58},
        {"short generic lines", UpdateDevice::Esc, CrLf({":0A1B", ":", ":00"}), false, K::NotIntelHex, 3, 6},
        {"card records", UpdateDevice::ProgramCard, kCardFile, false, K::NotIntelHex, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UpdateFileCheck check = CheckUpdateFile(c.device, Read(c.text), c.force);
        // The streamed reason is evaluated only when the expectation fails, so the refusal is not
        // read for an accepted file.
        EXPECT_TRUE(check.Accepted()) << check.refusal->detail.reason;
        // Damage is asked first, so a damaged file cannot count as sound, whatever its other flag
        // says.
        const K found = check.intelHex.damage ? K::Damaged : check.intelHex.intelHex ? K::Sound : K::NotIntelHex;
        EXPECT_EQ(found, c.intelHex);
        EXPECT_EQ(check.Packets(), c.packets);
        EXPECT_EQ(check.Bytes(), c.bytes);
    }
}

// 19200 baud, 10 bits a byte: each packet and its acknowledgement, each handshake step's
// command and reply, rounded up to a millisecond, then the pause of 1000 ms.
TEST(TransferTime, CountsPacketsAcknowledgementsHandshakeAndTheCheckBeforeFinished)
{
    struct Case {
        const char* what;
        const UpdateDeviceDescription& device;
        PacketPlan plan;
        std::uint64_t lineBytes;
        std::uint64_t milliseconds;
    };
    // Each expected time is the line time rounded up plus 2050 ms: 36 + 2050 = 2086, 8 + 2050 =
    // 2058 and 1000 + 2050 = 3050. The line bytes are the packets, one byte for each
    // acknowledgement and two for each handshake step, so the first case has 58 + 4 + 6 = 68.
    const Case cases[] = {
        // 58 bytes in 4 packets, 4 acknowledgements, 3 steps: 68 bytes, 35.4 ms, and the
        // check before Finished: the reply limit and a gap (2050 ms).
        {"ESC lines", EscUpdateDevice(), PlanEscLines(CrLf(kEscLines)), 68, 2086},
        // 8 bytes in 2 packets, 2 acknowledgements, 2 steps: 14 bytes, 7.3 ms.
        {"card records", CardUpdateDevice(), PlanCardRecords(kCardFile), 14, 2058},
        // 1920 bytes are exactly one second: 7 packets of 255 and one of 123, 8
        // acknowledgements, 2 steps.
        {"a second on the line", CardUpdateDevice(), PlanCardRecords([] {
             std::string text;
             // FD is 253 data bytes, which with the two length bytes make a packet of 255, the
             // largest allowed. Each byte takes two characters, hence twice 253.
             for (int i = 0; i < 7; ++i) text += "00FD" + std::string(2 * 253, 'A');
             // 79 is 121 data bytes, a packet of 123. Together 7 * 255 + 123 = 1908 bytes, and 8
             // acknowledgements and 4 handshake bytes bring them to 1920. A whole second needs no
             // rounding, so one byte more would show in the result.
             return text + "0079" + std::string(2 * 121, 'A');
         }()),
         1920, 3050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The plans are made inside the table, so a mistake in a sample text must show here and
        // not as a wrong time.
        ASSERT_TRUE(c.plan.Ok());
        const TransferTime time = EstimateTransferTime(c.device, c.plan);
        EXPECT_EQ(time.lineBytes, c.lineBytes);
        EXPECT_EQ(time.milliseconds, c.milliseconds);
    }
}
