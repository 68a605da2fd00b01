// veldo-link flash, run as a process against the simulated link on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "firmware/FirmwareFormats.h"
#include "platform/ExecutablePath.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs veldo-link (built beside this test) with `args`; VELDO_EXTRA_PORTS is set to
// `extraPorts`, or removed when it is empty. Output is collected through files.
ChildResult RunVeldoLink(const ScratchFolder& folder, const std::vector<std::string>& args,
                         const std::string& extraPorts = "")
{
    ChildOptions options;
    // An empty `extraPorts` becomes nullopt, which takes the variable out of the child's
    // environment, so a value set in the shell that runs the tests cannot add a port to the
    // search.
    options.env["VELDO_EXTRA_PORTS"] = extraPorts.empty() ? std::nullopt : std::optional<std::string>(extraPorts);
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, folder.path(), options);
    // The limit is two minutes. The check is an EXPECT because gtest's ASSERT macros cannot be
    // used in a function that returns a value; after a timeout the caller's own checks still run
    // on what was collected.
    ChildResult done = child.Wait(120000);
    EXPECT_FALSE(done.timedOut) << "veldo-link did not end";
    return done;
}

// The packets a transfer of `lines` must deliver, one for each line and in the same order. They
// are built with BuildEscPacket instead of being written out, so the tests that compare against
// them check what arrives and in which order, not the encoding itself.
std::vector<Bytes> PacketsOf(const std::vector<std::string>& lines)
{
    std::vector<Bytes> packets;
    for (const std::string& line : lines) {
        Bytes packet;
        EXPECT_TRUE(BuildEscPacket(line, packet));
        // Pushed even when the line could not be built, so that the packets after it keep their
        // positions in the comparison.
        packets.push_back(packet);
    }
    return packets;
}

// Shared by the ESC and the card case of RefusedFilesSendNothing: both file kinds must give the
// same reason, word for word.
constexpr const char* kByteOrderMarkReason =
    "it begins with a UTF-8 byte-order mark (EF BB BF), which an update file may not hold: save it again without one";

// A failed start is recorded but does not end the test. Call this before Path() is handed to a
// run.
DeviceSimulator& Started(DeviceSimulator& sim)
{
    EXPECT_TRUE(sim.Start());
    return sim;
}

// Default settings for one kind of device. Faults are added to the result before a DeviceSimulator
// is built from it.
SimSettings Device(SimDevice device)
{
    SimSettings settings;
    settings.device = device;
    return settings;
}

}  // namespace

TEST(FlashCommand, FlashesAnEscThroughTheNamedPort)
{
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::Esc));
    Started(sim);
    const std::string file = folder.Write("Vextor_V1.5.mmc", CrLf(kEscLines));

    const ChildResult r = RunVeldoLink(folder, {"flash", "--device", "esc", file, "--port", sim.Path()});

    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Both names come from the device, not from the file's name: the file is called V1.5, but this
    // simulator is given no new identity for after the update, so V1.4 is read twice.
    EXPECT_EQ(r.out, "Finished\nVextor_V1.4 -> Vextor_V1.4\n");
    // The last packet takes the progress only to 99%; 100% is held back until the check that
    // follows the transfer is over.
    EXPECT_EQ(
        r.err,
        "0%\n13%\n51%\n89%\n99%\nChecking the update: keep the device connected until Finished (up to 2.1 s)\n100%\n");
    EXPECT_EQ(sim.Record().AcceptedPackets(), PacketsOf(kEscLines));
}

TEST(FlashCommand, FlashesAProgramCardFoundBySearching)
{
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::ProgramCard));
    Started(sim);
    // Two records, each a two-byte length and then its data: 0003 with AA BB CC, and 0001 with DD.
    // The line end is not part of the image, but the lengths are, which makes 8 flashed bytes.
    const std::string file = folder.Write("Card.xup", "0003AABBCC0001DD\r\n");

    // Without --port, the simulator can be found only through VELDO_EXTRA_PORTS. The run also
    // covers the --device=card spelling.
    const ChildResult r = RunVeldoLink(folder, {"flash", "--device=card", file}, sim.Path());

    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Finished\nVELDO KVR V1.30 -> VELDO KVR V1.30\n");
    // The first record is 5 of the 8 bytes, 62.5%, shown rounded down as 62%.
    EXPECT_EQ(r.err,
              "0%\n62%\n99%\nChecking the update: keep the device connected until Finished (up to 2.1 s)\n100%\n");
    EXPECT_EQ(sim.Record().FlashedBytes(), (Bytes{0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x01, 0xDD}));
}

TEST(FlashCommand, FixModeNeedsOnlyAnOpenLink)
{
    // The ESC answers the fix-mode heartbeat, but never its identity query.
    ScratchFolder folder;
    SimSettings settings = Device(SimDevice::EscFixOnly);
    settings.Fault(SimExchange::Identity) = {.kind = SimFaultKind::Silent};
    DeviceSimulator sim(settings);
    Started(sim);
    const std::string file = folder.Write("a.mmc", CrLf(kEscLines));

    const ChildResult r = RunVeldoLink(folder, {"flash", "--device", "fix", file}, sim.Path());

    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Never identified, before or after: the update's status stands all the same.
    EXPECT_EQ(r.out, "Finished\n(not identified) -> (not identified)\n");
    // The failed identification is only a note on stderr: without --expect it leaves the exit
    // status at 0.
    EXPECT_EQ(r.err, "0%\n13%\n51%\n89%\n99%\nChecking the update: keep the device connected until Finished (up to 2.1 "
                     "s)\n100%\nveldo-link: the ESC was not identified after the update\n");
    EXPECT_EQ(sim.Record().AcceptedPackets(), PacketsOf(kEscLines));
}

// A file that cannot be sent is refused before the device is even looked for: exit 4, no
// progress, the window's message and then a line naming the file and why. The device
// receives nothing at all.
TEST(FlashCommand, RefusedFilesSendNothing)
{
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::Esc));
    Started(sim);
    struct Case {
        const char* name;
        const char* device;
        std::string file;  // path
        std::string message;
        std::string reason;
    };
    // The files are written while this list is built, so each needs a name of its own; missing.mmc
    // is only named. The cut record keeps 21 characters: the colon and 10 bytes, of which length,
    // address, type and checksum take 5, leaving 5 data bytes where 16 are announced. The card
    // text after the byte-order mark is a separate literal because a \x escape takes in every
    // hexadecimal digit that follows it.
    const std::vector<Case> cases = {
        {"bad line", "esc", folder.Write("bad.mmc", CrLf({kEscLines[0], ":10000000ba"})),
         "Update Error: Update file format error!",
         "line 2 is not \":\" followed by pairs of upper-case hexadecimal digits (at most 255 characters)"},
        {"missing file", "esc", folder.path() + "/missing.mmc", "Read File Error!", "No such file or directory"},
        {"empty ESC file", "esc", folder.Write("empty.mmc", "\r\n\r\n"), "The file is empty!", "no ESC update lines"},
        {"empty card file", "card", folder.Write("empty.xup", ""), "The file is empty!", "no program card records"},
        {"card record past the end", "card", folder.Write("short.xup", "0003AABB"),
         "Update Error: transfer bytes number error!", "the record at byte 0 runs past the end of the image"},
        // Intel HEX files with the damage a cut download or a flipped byte leaves.
        {"Intel HEX, a checksum that does not match", "esc",
         folder.Write("flipped.mmc", CrLf({kEscLines[0], kFlipped, kEscLines[2], kEscLines[3]})),
         "Update Error: Update file format error!",
         "looks damaged: line 2's checksum does not match (--force sends it anyway)"},
        {"Intel HEX, cut mid-record", "fix",
         folder.Write("cut.mmc", CrLf({kEscLines[0], kEscLines[1]}) + kEscLines[2].substr(0, 21)),
         "Update Error: Update file format error!",
         "looks damaged: line 3 is cut short or too long: its length byte says 16 data bytes, the line holds 5 "
         "(--force sends it anyway)"},
        {"Intel HEX without its end-of-file record", "esc",
         folder.Write("tail.mmc", CrLf({kEscLines[0], kEscLines[1], kEscLines[2]})),
         "Update Error: Update file format error!",
         "looks damaged: it ends after line 3 without an end-of-file record (it may have been cut short) "
         "(--force sends it anyway)"},
        {"ESC file with a byte-order mark", "esc", folder.Write("bom.mmc", "\xEF\xBB\xBF" + CrLf(kEscLines)),
         "Update Error: Update file format error!", kByteOrderMarkReason},
        {"card file with a byte-order mark", "card",
         folder.Write("bom.xup", "\xEF\xBB\xBF"
                                 "0003AABBCC0001DD\r\n"),
         "Update Error: Update file format error!", kByteOrderMarkReason},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One simulator serves all the cases; without this, bytes sent in one case would fail the
        // later ones too.
        sim.ClearRecord();
        // The card cases run against an ESC as well. A good card file would end there with status
        // 3, so status 4 shows that the file is judged before the device.
        const ChildResult r = RunVeldoLink(folder, {"flash", "--device", c.device, "--port", sim.Path(), c.file});
        EXPECT_EQ(r.exitCode, 4);
        EXPECT_EQ(r.out, "");
        // The whole of stderr is compared, so even a single "0%" would fail the case.
        EXPECT_EQ(r.err, c.message + "\nveldo-link: " + c.file + ": " + c.reason + "\n");
        EXPECT_TRUE(sim.Record().received.empty());
    }
}

// --force sends a damaged Intel HEX file as it stands; files that are not Intel HEX in
// shape keep the line rules alone and are sent without it.
TEST(FlashCommand, ForceSendsADamagedIntelHexFileAndGenericLinesNeedNoForce)
{
    ScratchFolder folder;
    DeviceSimulator sim(Device(SimDevice::Esc));
    Started(sim);
    const std::vector<std::string> damaged = {kEscLines[0], kFlipped, kEscLines[2], kEscLines[3]};
    // All three satisfy the line rule, even ":" with no pairs at all, but an Intel HEX record
    // needs at least 5 bytes after the colon.
    const std::vector<std::string> generic = {":0A1B", ":", ":00"};
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"damaged, with --force", damaged, {"--force"}},
        {"short generic lines", generic, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearRecord();
        // Both cases use the name f.mmc, so the second relies on Write replacing the first one's
        // content.
        std::vector<std::string> args = {"flash",  "--device", "esc",
                                         "--port", sim.Path(), folder.Write("f.mmc", CrLf(c.lines))};
        // The options go after the file name, so --force must be accepted there too.
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ChildResult r = RunVeldoLink(folder, args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "Finished\nVextor_V1.4 -> Vextor_V1.4\n");
        // The damaged line must arrive as it stands in the file, its wrong checksum included.
        EXPECT_EQ(sim.Record().AcceptedPackets(), PacketsOf(c.lines));
    }
}

TEST(FlashCommand, UnplugDuringTheTransferFails)
{
    ScratchFolder folder;
    SimSettings settings = Device(SimDevice::ProgramCard);
    // The first record is still answered, which gives the 62%; the second one meets the unplug.
    settings.Fault(SimExchange::CardRecord) = {.kind = SimFaultKind::Unplug, .after = 1};
    DeviceSimulator sim(settings);
    Started(sim);
    const std::string file = folder.Write("Card.xup", "0003AABBCC0001DD");

    const ChildResult r = RunVeldoLink(folder, {"flash", "--device", "card", file, "--port", sim.Path()});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // Neither 99% nor the line about checking may appear, since the transfer never reached its
    // end.
    EXPECT_EQ(r.err, "0%\n62%\nUpdate Error: Data transfer error!\n");
}

// Status 2 means that the link could not be opened, status 3 that the link is there but the wanted
// device does not answer on it.
TEST(FlashCommand, NoLinkOrNoDeviceIsAConnectionError)
{
    ScratchFolder folder;
    const std::string file = folder.Write("a.mmc", CrLf(kEscLines));
    {
        const ChildResult r =
            RunVeldoLink(folder, {"flash", "--device", "esc", file, "--port", folder.path() + "/no-such-port"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "USB Connection Error!\nveldo-link: cannot open " + folder.path() +
                             "/no-such-port: no such device (was the USB Link unplugged?)\n");
    }
    {
        // A program card file for an ESC that is not a program card: the link is there,
        // the device is not.
        const std::string cardFile = folder.Write("Card.xup", "0003AABBCC0001DD");
        DeviceSimulator sim(Device(SimDevice::Esc));
        Started(sim);
        const ChildResult r = RunVeldoLink(folder, {"flash", "--device", "card", cardFile, "--port", sim.Path()});
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_EQ(r.err, "Program Card Connection Error!\n");
        // Looks at packets and not at all received bytes, because the search for the card may
        // itself send something over the link.
        EXPECT_TRUE(sim.Record().packets.empty());
    }
}

TEST(FlashCommand, UsageErrors)
{
    ScratchFolder folder;
    // In order: no file, no device, an unknown device, two files, an unknown option. None of the
    // named files exists, so status 64 instead of 4 also shows that the arguments are judged
    // before any file is read.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"flash", "--device", "esc"},
             {"flash", "a.mmc"},
             {"flash", "--device", "boat", "a.mmc"},
             {"flash", "--device", "esc", "a.mmc", "b.mmc"},
             {"flash", "--device", "esc", "--speed", "a.mmc"},
         }) {
        const ChildResult r = RunVeldoLink(folder, args);
        EXPECT_EQ(r.exitCode, 64) << ::testing::PrintToString(args);
        // rfind with position 0 can match only at the very start, which makes this a prefix test;
        // the wording after the prefix is left free.
        EXPECT_EQ(r.err.rfind("veldo-link: flash: ", 0), 0u) << r.err;
    }
    // Help that was asked for is a success and goes to stdout, unlike the usage errors above.
    const ChildResult help = RunVeldoLink(folder, {"flash", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: veldo-link flash"), std::string::npos);
}
