// veldo-link check, run as a process: what it says of update files, its JSON object, and
// that flash refuses exactly the files check refuses, in the same words.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/SampleUpdateFiles.h"
#include "support/ScratchFolder.h"

namespace {

using Json = nlohmann::json;

// Runs the program to its end and returns its exit code and both output streams for the caller to
// judge. A run that exceeds 120 seconds is reported as a failure here, but the result is still
// returned, so the caller's own checks may then fail as well.
ChildResult RunVeldoLink(const ScratchFolder& folder, const std::vector<std::string>& args)
{
    ChildOptions options;
    // No port is ever looked for: a simulator named here would be a mistake of the test.
    options.env["VELDO_EXTRA_PORTS"] = std::nullopt;
    ChildProcess child(ChildProcess::BesideTest("veldo-link"), args, folder.path(), options);
    ChildResult done = child.Wait(120000);
    EXPECT_FALSE(done.timedOut) << "veldo-link did not end";
    return done;
}

// Each record is a two-byte length followed by that many bytes: 0003 with AABBCC, then 0001 with
// DD. That makes the 2 packets and 8 bytes the tests expect.
const std::string kCardFile = "0003AABBCC0001DD\r\n";

constexpr const char* kFormatError = "Update Error: Update file format error!\n";
constexpr const char* kLineRule =
    " is not \":\" followed by pairs of upper-case hexadecimal digits (at most 255 characters)";

// The update files of the tests, written once per folder.
struct Files {
    // In badRecord the second record starts at byte 5 and claims 5 bytes where one is left. cut
    // shortens a line to 11 characters, a colon and 5 bytes; an Intel HEX record needs those 5 for
    // length, address, type and checksum, so 0 data bytes remain of the 16 claimed. badLine breaks
    // the digit rule with lower-case "ba". missing is a path that is never created.
    explicit Files(const ScratchFolder& folder)
        : esc(folder.Write("Vextor_V1.5.mmc", CrLf(kEscLines))), card(folder.Write("Card_V1.40.XUP", kCardFile)),
          badLine(folder.Write("bad.mmc", CrLf({kEscLines[0], ":10000000ba"}))),
          badRecord(folder.Write("bad.xup", "0003AABBCC0005DD")), empty(folder.Write("empty.mmc", "")),
          damaged(folder.Write("damaged.mmc", CrLf({kEscLines[0], kFlipped, kEscLines[2], kEscLines[3]}))),
          cut(folder.Write("cut.mmc", CrLf({kEscLines[1].substr(0, 11), kEscLines[3]}))),
          blankAfterEnd(folder.Write("blank.mmc", CrLf(kEscLines) + "\r\n")),
          bom(folder.Write("bom.xup", "\xEF\xBB\xBF" + kCardFile)), folderNamed(folder.path() + "/folder.mmc"),
          missing(folder.path() + "/missing.xup"), fifo(folder.path() + "/fifo.mmc")
    {
        // The folder has an update file's extension, so the device is settled by the name and the
        // refusal comes from reading it.
        std::filesystem::create_directory(folderNamed);
        // Opening a FIFO for reading normally blocks until a writer comes. check therefore has to
        // see that it is no regular file before it reads, or the run would last until the time
        // limit.
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    }
    // Members are initialised in this order, whatever the order of the constructor's list. No
    // initialiser uses another member, so keep it that way or mind the order here.
    std::string esc, card, badLine, badRecord, empty, damaged, cut, blankAfterEnd, bom, folderNamed, missing, fifo;
};

}  // namespace

// Both streams are compared whole, so a changed word, space or line end in the output fails the
// case. A refusal splits its output: the verdict goes to stdout, the message and its reason to
// stderr.
TEST(CheckCommand, SaysWhetherFlashWouldSendTheFileAndWhy)
{
    ScratchFolder folder;
    // The folder has to come first, since the constructor writes the files into it.
    const Files f(folder);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"a valid ESC file",
         {f.esc},
         0,
         f.esc +
             ": ESC update file, valid\n  Intel HEX: sound\n  packets: 4\n  bytes: 58\n  time at 19200 baud: 2.1 s\n",
         ""},
        {"a valid card file, its extension in upper case",
         {f.card},
         0,
         f.card + ": program card update file, valid\n  packets: 2\n  bytes: 8\n  time at 19200 baud: 2.1 s\n",
         ""},
        {"an ESC line that breaks the rules",
         {f.badLine},
         4,
         f.badLine + ": ESC update file, refused\n",
         kFormatError + ("veldo-link: " + f.badLine + ": line 2" + kLineRule + "\n")},
        {"a card record past the end",
         {f.badRecord},
         4,
         f.badRecord + ": program card update file, refused\n",
         "Update Error: transfer bytes number error!\nveldo-link: " + f.badRecord +
             ": the record at byte 5 runs past the end of the image\n"},
        {"an empty file",
         {f.empty},
         4,
         f.empty + ": ESC update file, refused\n",
         "The file is empty!\nveldo-link: " + f.empty + ": no ESC update lines\n"},
        {"damaged Intel HEX",
         {f.damaged},
         4,
         f.damaged + ": ESC update file, refused\n",
         kFormatError + ("veldo-link: " + f.damaged +
                         ": looks damaged: line 2's checksum does not match (--force sends it anyway)\n")},
        {"damaged Intel HEX with --force",
         {f.damaged, "--force"},
         0,
         f.damaged + ": ESC update file, valid\n  Intel HEX: damaged, sent because of --force: line 2's checksum does "
                     "not match\n  packets: 4\n  bytes: 58\n  time at 19200 baud: 2.1 s\n",
         ""},
        {"a cut record before the end-of-file record",
         {f.cut},
         4,
         f.cut + ": ESC update file, refused\n",
         kFormatError + ("veldo-link: " + f.cut +
                         ": looks damaged: line 1 is cut short or too long: its length byte says 16 data bytes, the "
                         "line holds 0 (--force sends it anyway)\n")},
        {"a blank line after the end-of-file record, with --force",
         {f.blankAfterEnd, "--force"},
         4,
         f.blankAfterEnd + ": ESC update file, refused\n",
         kFormatError + ("veldo-link: " + f.blankAfterEnd + ": line 5" + kLineRule + "\n")},
        {"a byte-order mark",
         {f.bom},
         4,
         f.bom + ": program card update file, refused\n",
         kFormatError + ("veldo-link: " + f.bom +
                         ": it begins with a UTF-8 byte-order mark (EF BB BF), which an update file may not hold: "
                         "save it again without one\n")},
        {"a folder",
         {f.folderNamed},
         4,
         f.folderNamed + ": ESC update file, refused\n",
         "Read File Error!\nveldo-link: " + f.folderNamed + ": Is a directory\n"},
        {"a missing file",
         {f.missing},
         4,
         f.missing + ": program card update file, refused\n",
         "Read File Error!\nveldo-link: " + f.missing + ": No such file or directory\n"},
        {"a FIFO nobody writes to",
         {f.fifo},
         4,
         f.fifo + ": ESC update file, refused\n",
         "Read File Error!\nveldo-link: " + f.fifo + ": not a regular file\n"},
        {"/dev/zero",
         {"/dev/zero", "--device", "card"},
         4,
         "/dev/zero: program card update file, refused\n",
         "Read File Error!\nveldo-link: /dev/zero: not a regular file\n"},
        // --device wins over the name: an ESC file in a card file's name, the card's own file
        // as an ESC file (fix mode writes the ESC).
        {"--device esc on a .xup name",
         {"--device=esc", folder.Write("esc-named.xup", CrLf(kEscLines))},
         0,
         folder.path() + "/esc-named.xup: ESC update file, valid\n  Intel HEX: sound\n  packets: 4\n  bytes: 58\n"
                         "  time at 19200 baud: 2.1 s\n",
         ""},
        {"--device fix on a card file",
         {"--device", "fix", "--", f.card},
         4,
         f.card + ": ESC update file, refused\n",
         kFormatError + ("veldo-link: " + f.card + ": line 1" + kLineRule + "\n")},
    };
    for (const Case& c : cases) {
        // Names the case in each failure message, since all of them share the assertions below.
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"check"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult r = RunVeldoLink(folder, args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(CheckCommand, UsageErrors)
{
    ScratchFolder folder;
    // The content is a valid ESC file, but .txt names no device. The usage error shows that check
    // goes by the name and does not guess from the content.
    const std::string notes = folder.Write("notes.txt", CrLf(kEscLines));
    // The a.mmc and b.mmc named here are never created, yet the exit code is 64 and not the 4 of
    // an unreadable file: the arguments are judged before the file is.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"check"},
             {"check", notes},
             {"check", folder.path() + "/no-extension"},
             {"check", "--device", "boat", "a.mmc"},
             {"check", "--device", "esc", "--device", "card", "a.mmc"},
             {"check", "a.mmc", "b.mmc"},
             {"check", "--port", "ttyUSB0", "a.mmc"},
         }) {
        const ChildResult r = RunVeldoLink(folder, args);
        EXPECT_EQ(r.exitCode, 64) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(r.err.rfind("veldo-link: check: ", 0), 0u) << r.err;
    }
    // The same call as in the loop, run again to check that the message also tells the user which
    // option settles the device.
    const ChildResult unknown = RunVeldoLink(folder, {"check", notes});
    EXPECT_NE(unknown.err.find("give --device esc|fix|card"), std::string::npos) << unknown.err;
    const ChildResult help = RunVeldoLink(folder, {"check", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: veldo-link check FILE"), std::string::npos);
    const ChildResult overview = RunVeldoLink(folder, {"--help"});
    // The line breaks at both ends make this a match of the whole line, so an option added to the
    // overview has to be added here too.
    EXPECT_NE(overview.out.find("\n  check FILE [--device esc|fix|card] [--force] [--json]\n"), std::string::npos);
}

// --json: one object on stdout, field by field; the refusal's two lines still go to stderr.
TEST(CheckCommand, JsonObjectHoldsTheVerdictFieldByField)
{
    ScratchFolder folder;
    const Files f(folder);
    // The byte E9 on its own is not valid UTF-8. The name reaches the program as it is, and the
    // JSON must show U+FFFD, written EF BF BD in the expected value, in its place.
    const std::string latin1 = folder.Write("Vextor_\xe9.mmc", CrLf(kEscLines));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        Json expected;
    };
    // JSON null. A refused file keeps its packets, bytes and seconds keys, but with this value
    // instead of a number.
    const Json nothing = nullptr;
    // The JSON library turns a braced list into an object when each element is a pair that starts
    // with a string. That holds for a reason with a lone text pair too. A valid file gives seven
    // keys; a refused one adds message and reason, where reason carries a line or an offset if the
    // fault has a place.
    const Case cases[] = {
        {"valid",
         {f.esc},
         0,
         {{"type", "check"},
          {"file", f.esc},
          {"device", "esc"},
          {"valid", true},
          {"packets", 4},
          {"bytes", 58},
          {"seconds", 2.086}}},
        {"valid, --device fix",
         {f.esc, "--device", "fix"},
         0,
         {{"type", "check"},
          {"file", f.esc},
          {"device", "fix"},
          {"valid", true},
          {"packets", 4},
          {"bytes", 58},
          {"seconds", 2.086}}},
        {"valid card",
         {f.card},
         0,
         {{"type", "check"},
          {"file", f.card},
          {"device", "card"},
          {"valid", true},
          {"packets", 2},
          {"bytes", 8},
          {"seconds", 2.058}}},
        {"a bad line",
         {f.badLine},
         4,
         {{"type", "check"},
          {"file", f.badLine},
          {"device", "esc"},
          {"valid", false},
          {"packets", nothing},
          {"bytes", nothing},
          {"seconds", nothing},
          {"message", "Update Error: Update file format error!"},
          {"reason", {{"text", std::string("line 2") + kLineRule}, {"line", 2}}}}},
        {"a bad record",
         {f.badRecord},
         4,
         {{"type", "check"},
          {"file", f.badRecord},
          {"device", "card"},
          {"valid", false},
          {"packets", nothing},
          {"bytes", nothing},
          {"seconds", nothing},
          {"message", "Update Error: transfer bytes number error!"},
          {"reason", {{"text", "the record at byte 5 runs past the end of the image"}, {"offset", 5}}}}},
        {"damaged",
         {f.damaged},
         4,
         {{"type", "check"},
          {"file", f.damaged},
          {"device", "esc"},
          {"valid", false},
          {"packets", nothing},
          {"bytes", nothing},
          {"seconds", nothing},
          {"message", "Update Error: Update file format error!"},
          {"reason",
           {{"text", "looks damaged: line 2's checksum does not match (--force sends it anyway)"}, {"line", 2}}}}},
        {"missing",
         {f.missing},
         4,
         {{"type", "check"},
          {"file", f.missing},
          {"device", "card"},
          {"valid", false},
          {"packets", nothing},
          {"bytes", nothing},
          {"seconds", nothing},
          {"message", "Read File Error!"},
          {"reason", {{"text", "No such file or directory"}}}}},
        // A name that is not UTF-8 has its bad byte replaced, and the object stays readable.
        {"a Latin-1 name",
         {latin1},
         0,
         {{"type", "check"},
          {"file", folder.path() + "/Vextor_\xEF\xBF\xBD.mmc"},
          {"device", "esc"},
          {"valid", true},
          {"packets", 4},
          {"bytes", 58},
          {"seconds", 2.086}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"check", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult r = RunVeldoLink(folder, args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // Needed before the next check: on an empty string find gives npos, and size minus one
        // wraps round to the same value, so the two would compare equal.
        ASSERT_FALSE(r.out.empty());
        // The first line break must be the last character, which allows exactly one line, properly
        // ended.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
        // With exceptions off, bad JSON comes back as a discarded value, so the test fails with
        // the output shown instead of ending in an exception.
        const Json got = Json::parse(r.out, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(got.is_discarded()) << r.out;
        ASSERT_TRUE(got.is_object());
        // The loop below looks up the expected keys only. Equal sizes are what rules out an extra
        // one, such as a message on a valid file.
        EXPECT_EQ(got.size(), c.expected.size()) << got.dump();
        for (const auto& [key, value] : c.expected.items()) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(got.contains(key)) << got.dump();
            // Of the fields, seconds is the fractional number, for example 2.086. It is compared
            // with a small tolerance for rounding; when it is null it takes the exact comparison
            // instead.
            if (value.is_number_float()) {
                EXPECT_DOUBLE_EQ(got[key].get<double>(), value.get<double>());
            } else {
                EXPECT_EQ(got[key], value);
            }
        }
        if (c.exitCode == 4) {
            // The operator on a const object does not add a missing key, so each case with exit
            // code 4 must have a message in its expected object.
            EXPECT_EQ(r.err.rfind(c.expected["message"].get<std::string>() + "\nveldo-link: ", 0), 0u) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
}

// Whatever check says of a file, flash does: the files check refuses are refused by flash
// with the same two lines and exit 4 (before the port is looked for, so a port that does
// not exist is never reached); the ones it accepts go on to the search for the port.
TEST(CheckCommand, AgreesWithFlash)
{
    ScratchFolder folder;
    const Files f(folder);
    // A path in the scratch folder that nothing creates, so flash cannot reach a real device even
    // when it accepts the file.
    const std::string noPort = folder.path() + "/no-such-port";
    struct Case {
        std::string file;
        const char* device;
        std::vector<std::string> options;
    };
    // The table holds no expected verdicts. Mismatched pairs, such as the card file as esc or the
    // empty file as card, are here because both commands must judge them alike, whatever the
    // verdict is.
    const Case cases[] = {
        {f.esc, "esc", {}},          {f.esc, "fix", {}},
        {f.card, "card", {}},        {f.card, "esc", {}},
        {f.badLine, "esc", {}},      {f.badRecord, "card", {}},
        {f.empty, "fix", {}},        {f.empty, "card", {}},
        {f.damaged, "esc", {}},      {f.damaged, "esc", {"--force"}},
        {f.bom, "card", {}},         {f.cut, "esc", {}},
        {f.cut, "fix", {"--force"}}, {f.blankAfterEnd, "esc", {"--force"}},
        {f.folderNamed, "esc", {}},  {f.missing, "card", {}},
        {f.fifo, "fix", {}},
    };
    for (const Case& c : cases) {
        // Shows the first option only, which is enough while no case has more than one.
        SCOPED_TRACE(c.file + " as " + c.device + (c.options.empty() ? "" : " " + c.options[0]));
        std::vector<std::string> checkArgs = {"check", "--device", c.device, c.file};
        std::vector<std::string> flashArgs = {"flash", "--device", c.device, "--port", noPort, c.file};
        checkArgs.insert(checkArgs.end(), c.options.begin(), c.options.end());
        flashArgs.insert(flashArgs.end(), c.options.begin(), c.options.end());
        const ChildResult checked = RunVeldoLink(folder, checkArgs);
        const ChildResult flashed = RunVeldoLink(folder, flashArgs);
        // Any other exit code, such as 64 for a usage error, would mean that the file was never
        // judged and the comparison below says nothing.
        ASSERT_TRUE(checked.exitCode == 0 || checked.exitCode == 4) << checked.err;
        if (checked.exitCode == 4) {
            EXPECT_EQ(flashed.exitCode, 4);
            // The whole of stderr must be equal, so flash may not add a line of its own about the
            // port after refusing a file.
            EXPECT_EQ(flashed.err, checked.err);
            EXPECT_FALSE(checked.err.empty());
        } else {
            // Exit code 2 with the connection error shows that flash got past the file and failed
            // at the missing port, which is as far as an accepted file can go here.
            EXPECT_EQ(flashed.exitCode, 2) << "flash went on to the port: " << flashed.err;
            EXPECT_EQ(flashed.err.rfind("USB Connection Error!\n", 0), 0u) << flashed.err;
            EXPECT_EQ(checked.err, "");
        }
    }
}
