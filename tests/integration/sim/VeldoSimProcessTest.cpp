// The veldo-sim executable (built beside this test) as a process.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "SimTestSupport.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

// Upper bound for waiting on the first line and on the exit. A child that behaves returns sooner,
// so a generous value does not slow a passing run.
constexpr std::uint32_t kLimitMs = 10000;

// A running veldo-sim; its standard output is read as it comes, since its first line (the
// path of its terminal) comes while it serves.
class SimProcess : public ChildProcess {
public:
    explicit SimProcess(const std::vector<std::string>& args) : ChildProcess(BesideTest("veldo-sim"), args, Piped()) {}

    // The first line of standard output, without its line end.
    std::string FirstLine() { return ReadLine(kLimitMs).value_or(""); }
    // Only waits; it does not stop the child. A serving process must be signalled first, while one
    // that ends by itself (help, version, a refused command line) needs no signal. A timeout marks
    // the test as failed but still returns the result, so the caller's checks run as well.
    ChildResult End()
    {
        ChildResult result = Wait(kLimitMs);
        EXPECT_FALSE(result.timedOut) << "veldo-sim did not end";
        return result;
    }

private:
    // Static because its result is an argument of the base class constructor, evaluated before the
    // object exists. Without readOutputAsItGoes, FirstLine could not get the path while the
    // process is still serving.
    static ChildOptions Piped()
    {
        ChildOptions options;
        options.readOutputAsItGoes = true;
        return options;
    }
};

// Sends one command byte and reads `count` reply bytes. Unlike SimLine::Ask, a wrong echo gives an
// empty result instead of failing the test directly. `count` is narrowed to 8 bits, so it must not
// exceed 255.
std::optional<Bytes> Ask(LinkPort& port, std::uint8_t command, std::size_t count)
{
    std::uint8_t echo = 0;
    if (!port.SendCommand(command, &echo) || echo != command) {
        return std::nullopt;
    }
    Bytes reply(count);
    if (!port.Read(static_cast<std::uint8_t>(count), reply.data(), 2000)) {
        return std::nullopt;
    }
    return reply;
}

// The bridge's side of veldo-sim's --modem-socket: a line out, its answer back.
class ModemClient {
public:
    explicit ModemClient(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The bounded copy always leaves a terminator in sun_path, whatever the length of `path`.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        // Connect is tried only on a valid descriptor, so connected_ is false both when the socket
        // could not be made and when nothing accepts at `path`.
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~ModemClient()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    // The object owns fd_ and closes it in its destructor; a copy would close the same descriptor
    // a second time.
    ModemClient(const ModemClient&) = delete;
    ModemClient& operator=(const ModemClient&) = delete;

    bool Connected() const { return connected_; }
    // Sends one line and blocks until the answer's newline arrives or the other end closes.
    // Reading byte by byte leaves anything after the newline for the next call. The newline is not
    // returned, and a connection closed before any answer gives an empty string.
    std::string Say(const std::string& line)
    {
        const std::string text = line + "\n";
        // A partial write counts as a failure; the text returned then matches none of the expected
        // answers, so the check in the test fails with a readable message.
        if (::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "(not sent)";
        std::string answer;
        char c = 0;
        while (::read(fd_, &c, 1) == 1 && c != '\n') answer += c;
        return answer;
    }

private:
    int fd_;
    bool connected_ = false;
};

TEST(VeldoSimProcess, PrintsItsPathAndServesUntilSignalled)
{
    // Both signals must lead to an orderly exit with status 0, so each gets a fresh process.
    for (const int sig : {SIGTERM, SIGINT}) {
        // The identity mixes decimal and hexadecimal values, and its 255 is the largest a byte can
        // hold.
        SimProcess p({"--device", "card", "--identity", "1,2,3,0x04,0x85,6,255"});
        const std::string path = p.FirstLine();
        // rfind with position 0 can only match at the start, so this is a prefix test. It is fatal
        // because the port is opened with this path.
        ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
        LinkPort port;
        ASSERT_TRUE(port.Open(path));
        EXPECT_EQ(Ask(port, 0xD4, 2), (Bytes{0xD6, 0x41}));
        EXPECT_EQ(Ask(port, 0xD7, 7), (Bytes{1, 2, 3, 4, 0x85, 6, 255}));
        port.Close();
        p.Signal(sig);
        EXPECT_EQ(p.End().exitCode, 0);
    }
}

TEST(VeldoSimProcess, FaultsFromTheCommandLine)
{
    // A fault is written as exchange, kind and then optional key=value settings, split by colons.
    // With times=1 only the first heartbeat gets 27; the second gets the regular 26.
    SimProcess p({"--device", "esc", "--fault", "esc-heartbeat:wrong:times=1:reply=0x27", "--fault", "identity:short"});
    const std::string path = p.FirstLine();
    LinkPort port;
    ASSERT_TRUE(port.Open(path));
    EXPECT_EQ(Ask(port, 0xD5, 1), Bytes{0x27});
    EXPECT_EQ(Ask(port, 0xD5, 1), Bytes{0x26});
    // The command is sent apart from its reply because the short fault delivers six of the seven
    // identity bytes. The 50 ms read after them shows that the seventh never follows.
    ASSERT_TRUE(port.SendCommand(0xD7));
    Bytes six(6);
    EXPECT_TRUE(port.Read(6, six.data(), 2000));
    EXPECT_FALSE(port.Read(1, six.data(), 50));
}

TEST(VeldoSimProcess, FixOnlyDeviceAndNoEcho)
{
    // Also covers the form that joins an option and its value with an equals sign; the other tests
    // pass them as two arguments.
    SimProcess p({"--device=fix", "--no-echo"});
    LinkPort port;
    ASSERT_TRUE(port.Open(p.FirstLine()));
    // Nothing comes back but the reply: the command is written without waiting for an echo.
    const auto send = [&](std::uint8_t command) { return port.Purge() && port.Write(1, &command); };
    std::uint8_t reply = 0;
    ASSERT_TRUE(send(0xD5));
    // Silence here covers two things: this device does not answer D5, and no echo of it came back
    // either.
    EXPECT_FALSE(port.Read(1, &reply, 100));
    ASSERT_TRUE(send(0xD6));
    ASSERT_TRUE(port.Read(1, &reply, 2000));
    // With an echo the first byte read would be D6, the command itself.
    EXPECT_EQ(reply, 0xD7);
}

// --stray-log writes what reached the device outside every exchange, as it arrives;
// --quiet-reset takes the device out of a handshake step after a quiet spell.
TEST(VeldoSimProcess, StrayLogAndQuietReset)
{
    const ScratchFolder folder;
    const std::string log = folder.path() + "/stray.log";
    SimProcess p({"--device", "esc", "--quiet-reset", "300", "--stray-log", log});
    LinkPort port;
    ASSERT_TRUE(port.Open(p.FirstLine()));
    EXPECT_EQ(Ask(port, 0xD5, 1), Bytes{0x26});
    // These bytes belong to no exchange and go out in one plain write, so the log has to list them
    // one by one as 0D, 34 and 25.
    const std::uint8_t text[] = {'\r', '4', '%'};
    ASSERT_TRUE(port.Write(3, text));
    ASSERT_TRUE(port.DrainAndPurge(100, 1000));  // their echo
    EXPECT_EQ(Ask(port, 0xD6, 1), Bytes{0xD7});
    EXPECT_EQ(Ask(port, 0x39, 1), Bytes{0x61}) << "step 2 straight after step 1";
    // Another D6 puts the device back in step 1, where 39 would be answered if it came promptly.
    EXPECT_EQ(Ask(port, 0xD6, 1), Bytes{0xD7});
    // Twice the 300 ms quiet limit, so that the reset has surely happened before step 2 is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // The command is still echoed, so SendCommand succeeds; only the reply is missing.
    ASSERT_TRUE(port.SendCommand(0x39));
    std::uint8_t reply = 0;
    EXPECT_FALSE(port.Read(1, &reply, 300)) << "the watchdog took the device back to Ready";
    port.Close();
    p.Signal(SIGTERM);
    EXPECT_EQ(p.End().exitCode, 0);
    std::ifstream in(log);
    std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 39 was sent twice but is logged once: the first was a valid step 2, the second came after
    // the reset. The answered heartbeat and D6 bytes are not logged either.
    EXPECT_EQ(lines, "0x0D\n0x34\n0x25\n0x39\n") << "the text, and the step 2 that came after the watchdog";
}

// --flashed writes, at exit, what was written into the device: the acknowledged packets laid
// end to end; a path that cannot be written makes the exit status 1.
TEST(VeldoSimProcess, FlashedWritesWhatWasWrittenIntoTheDevice)
{
    const ScratchFolder folder;
    const std::string flashed = folder.path() + "/flashed.bin";
    SimProcess p({"--device", "card", "--flashed", flashed});
    LinkPort port;
    ASSERT_TRUE(port.Open(p.FirstLine()));
    EXPECT_EQ(Ask(port, 0xD6, 1), Bytes{0xD7});
    EXPECT_EQ(Ask(port, 0xD7, 1), Bytes{0xD8});
    const Bytes records[] = {{0x00, 0x03, 0xAA, 0xBB, 0xCC}, {0x00, 0x01, 0xDD}};
    for (const Bytes& record : records) {
        ASSERT_TRUE(port.Write(static_cast<std::uint8_t>(record.size()), record.data()));
        // One read takes both: for the five-byte record that is 5 + 1 = 6 bytes, with the
        // acknowledgement last.
        Bytes echo(record.size() + 1);  // the echo, then the acknowledgement
        ASSERT_TRUE(port.Read(static_cast<std::uint8_t>(echo.size()), echo.data(), 2000));
        EXPECT_EQ(echo.back(), 0x11);
    }
    port.Close();
    p.Signal(SIGTERM);
    // Waiting for the exit comes before opening the file, since the image is written only then.
    EXPECT_EQ(p.End().exitCode, 0);
    std::ifstream in(flashed, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, (Bytes{0x00, 0x03, 0xAA, 0xBB, 0xCC, 0x00, 0x01, 0xDD}));

    SimProcess unwritable({"--flashed", folder.path()});  // a folder
    // The bad path does not stop the start: the process prints its terminal and serves, and the
    // failure appears only at exit, as status 1 and a message.
    ASSERT_FALSE(unwritable.FirstLine().empty());
    unwritable.Signal(SIGTERM);
    const ChildResult r = unwritable.End();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("veldo-sim: cannot write " + folder.path()), std::string::npos) << r.err;
}

TEST(VeldoSimProcess, UnpluggedAdapterComesBackUnderItsLink)
{
    const ScratchFolder folder;
    const std::string link = folder.path() + "/usb-link";
    {
        // The first heartbeat pulls the adapter and uses up the fault, so the heartbeat after the
        // replug is answered. No device is named, and the 26 below shows that the default is the
        // ESC.
        SimProcess p({"--fault", "esc-heartbeat:unplug:times=1", "--replug-after", "200", "--link", link});
        ASSERT_FALSE(p.FirstLine().empty());
        LinkPort port;
        // Opened through the link rather than the printed path, because the link is the name that
        // must still lead to the device after it comes back.
        ASSERT_TRUE(port.Open(link));
        EXPECT_FALSE(port.SendCommand(0xD5));
        port.Close();
        bool reopened = false;
        // Up to 500 tries 10 ms apart give the replug, due after 200 ms, at least about five
        // seconds on a slow machine.
        for (int i = 0; i < 500 && !reopened; ++i) {
            reopened = port.Open(link);
            if (!reopened) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ASSERT_TRUE(reopened);
        EXPECT_EQ(Ask(port, 0xD5, 1), Bytes{0x26});
        port.Close();
        p.Signal(SIGTERM);
        const ChildResult r = p.End();
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.err.find("plugged in again"), std::string::npos);
    }
    EXPECT_NE(access(link.c_str(), F_OK), 0) << "the link is removed at exit";
}

// What is already at the --link path decides: only a link that an earlier veldo-sim left
// (its chain of links ends at a pseudo-terminal, gone or not) is replaced; anything else is
// refused before anything is made, and left exactly as it was.
TEST(VeldoSimProcess, LinkReplacesOnlyAnEarlierLinkOfItsOwn)
{
    // What is placed at the link path before the process starts; each case below pairs one with
    // whether it may be replaced.
    enum class Before { Nothing, File, Folder, LinkToFile, LinkToDevNull, LinkToPtmx, LinkToGonePty, ChainToGonePty };
    const struct {
        const char* name;
        Before before;
        bool replaced;
    } cases[] = {
        {"nothing there", Before::Nothing, true},
        {"a file", Before::File, false},
        {"a folder", Before::Folder, false},
        {"a link to a file", Before::LinkToFile, false},
        {"a link to /dev/null", Before::LinkToDevNull, false},
        {"a link to /dev/pts/ptmx", Before::LinkToPtmx, false},
        {"a link to a pseudo-terminal that is gone", Before::LinkToGonePty, true},
        {"a link through a stale stable link", Before::ChainToGonePty, true},
    };
    // A terminal number far beyond any in use, so links to it dangle.
    const std::string gonePty = "/dev/pts/987654321";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        const std::string link = folder.path() + "/usb-link";
        const std::string other = folder.Write("other", "someone else's");
        switch (c.before) {
        case Before::Nothing: break;
        case Before::File: folder.Write("usb-link", "keep me"); break;
        case Before::Folder: ASSERT_EQ(mkdir(link.c_str(), 0700), 0); break;
        case Before::LinkToFile: ASSERT_EQ(symlink(other.c_str(), link.c_str()), 0); break;
        case Before::LinkToDevNull: ASSERT_EQ(symlink("/dev/null", link.c_str()), 0); break;
        // This target lies under /dev/pts but is the multiplexer, not a pseudo-terminal, so a
        // check of the folder alone would wrongly replace the link.
        case Before::LinkToPtmx: ASSERT_EQ(symlink("/dev/pts/ptmx", link.c_str()), 0); break;
        case Before::LinkToGonePty: ASSERT_EQ(symlink(gonePty.c_str(), link.c_str()), 0); break;
        case Before::ChainToGonePty:
            // The second link is relative and resolves inside the scratch folder: usb-link leads
            // to ttyVELDO, which leads to the missing terminal. The decision has to follow the
            // chain to its end.
            ASSERT_EQ(symlink(gonePty.c_str(), (folder.path() + "/ttyVELDO").c_str()), 0);
            ASSERT_EQ(symlink("ttyVELDO", link.c_str()), 0);
            break;
        }
        // Lists the folder's names so that a refused run can be shown to have neither added nor
        // removed an entry.
        const auto entries = [&] {
            std::set<std::string> names;
            for (const auto& e : std::filesystem::directory_iterator(folder.path()))
                names.insert(e.path().filename().string());
            return names;
        };
        const std::set<std::string> entriesBefore = entries();
        struct stat before {};
        // lstat describes the link itself, not its target. With nothing there it fails and
        // `before` stays zeroed, which does no harm because only the refused cases compare it.
        lstat(link.c_str(), &before);

        SimProcess p({"--link", link});
        if (c.replaced) {
            const std::string path = p.FirstLine();
            ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
            LinkPort port;
            ASSERT_TRUE(port.Open(link));
            EXPECT_EQ(Ask(port, 0xD5, 1), Bytes{0x26});
            port.Close();
            p.Signal(SIGTERM);
            EXPECT_EQ(p.End().exitCode, 0);
            struct stat after {};
            // lstat also finds a dangling link, so this fails even if the link stayed behind after
            // its terminal had gone.
            EXPECT_NE(lstat(link.c_str(), &after), 0) << "the link is removed at exit";
        } else {
            // No signal is sent: the process has to refuse and end by itself.
            const ChildResult r = p.End();
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.out.empty());
            const std::string& err = r.err;
            EXPECT_NE(err.find("veldo-sim: will not replace " + link), std::string::npos) << err;
            EXPECT_EQ(entries(), entriesBefore);
            struct stat after {};
            ASSERT_EQ(lstat(link.c_str(), &after), 0);
            // An unchanged inode and mode, which includes the file type, show that the entry was
            // not swapped for another one.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            if (c.before == Before::File) {
                std::ifstream in(link, std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
            }
        }
    }
}

// --modem-socket takes the bridge's modem lines from outside the byte stream; with
// --reset-on-dtr a change of DTR takes the device out of update mode, and each line's
// answer says what it did.
TEST(VeldoSimProcess, ModemSocketAndResetOnDtr)
{
    const ScratchFolder folder;
    const std::string socketPath = folder.path() + "/modem";
    SimProcess p({"--device", "esc", "--reset-on-dtr", "--modem-socket", socketPath});
    LinkPort port;
    // The path line is awaited before the modem client connects, so the socket has to be ready by
    // the time that line is printed.
    ASSERT_TRUE(port.Open(p.FirstLine()));
    ModemClient modem(socketPath);
    ASSERT_TRUE(modem.Connected()) << std::strerror(errno);
    // The first line already counts as a change, so DTR starts out as 0. With no update running,
    // the answer is reset-idle.
    EXPECT_EQ(modem.Say("DTR=1 RTS=1"), "reset-idle");
    // Only RTS differs from the previous line, and that does not reset the device.
    EXPECT_EQ(modem.Say("DTR=1 RTS=0"), "unchanged");
    EXPECT_EQ(Ask(port, 0xD6, 1), Bytes{0xD7});
    EXPECT_EQ(Ask(port, 0x39, 1), Bytes{0x61});
    // DTR falls from 1 to 0 after two of the three handshake steps, so this time the reset
    // interrupts an update.
    EXPECT_EQ(modem.Say("DTR=0 RTS=0"), "reset-mid-update");
    ASSERT_TRUE(port.SendCommand(0x31));
    std::uint8_t reply = 0;
    EXPECT_FALSE(port.Read(1, &reply, 300)) << "step 3 out of Ready: the reset ended the handshake";
    // A malformed line gets an error that repeats its text, and the connection still delivers an
    // answer.
    EXPECT_EQ(modem.Say("DTR=on"), "error: not \"DTR=0|1 RTS=0|1\": DTR=on");
    port.Close();
    p.Signal(SIGTERM);
    EXPECT_EQ(p.End().exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(socketPath)) << "the socket is removed at exit";

    // Without --reset-on-dtr the lines are taken and change nothing.
    SimProcess plain({"--device", "esc", "--modem-socket", socketPath});
    ASSERT_TRUE(port.Open(plain.FirstLine()));
    ModemClient again(socketPath);
    EXPECT_EQ(Ask(port, 0xD6, 1), Bytes{0xD7});
    // The same change of DTR that reset the device above is sent between steps 1 and 2; the 61
    // that follows shows the handshake was kept.
    EXPECT_EQ(again.Say("DTR=1 RTS=1"), "ignored");
    EXPECT_EQ(Ask(port, 0x39, 1), Bytes{0x61}) << "still in step 1";
    port.Close();
    plain.Signal(SIGTERM);
    EXPECT_EQ(plain.End().exitCode, 0);
}

TEST(VeldoSimProcess, HelpListsEveryOptionAndVersionAnswers)
{
    SimProcess help({"--help"});
    const ChildResult helped = help.End();
    const std::string& text = helped.out;
    EXPECT_EQ(helped.exitCode, 0);
    // The list holds the options first, then the exchange names that --fault accepts, then its
    // fault kinds.
    for (const char* option : {"--device",       "--identity",     "--identity-after-update",
                               "--no-echo",      "--pace",         "--fault",
                               "--replug-after", "--link",         "--flashed",
                               "--reset-on-dtr", "--modem-socket", "--help",
                               "--version",      "esc-heartbeat",  "esc-step1",
                               "esc-step2",      "esc-step3",      "esc-packet",
                               "card-heartbeat", "card-step1",     "card-step2",
                               "card-record",    "identity",       "silent",
                               "wrong",          "late",           "short",
                               "unplug"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    SimProcess version({"--version"});
    EXPECT_EQ(version.FirstLine().rfind("veldo-sim ", 0), 0u);
    EXPECT_EQ(version.End().exitCode, 0);
}

TEST(VeldoSimProcess, BadCommandLinesAreRefused)
{
    // Covers unknown options and names, missing values, an identity of three values instead of
    // seven, 256 where a byte ends at 255, a delay that is not a number, a negative time and a
    // stray argument.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--device"},
        {"--device", "tractor"},
        {"--identity", "1,2,3"},
        {"--identity", "1,2,3,4,5,6,256"},
        {"--fault", "esc-heartbeat"},
        {"--fault", "warp-drive:silent"},
        {"--fault", "esc-heartbeat:sleepy"},
        {"--fault", "esc-heartbeat:late:delay=soon"},
        {"--replug-after", "-5"},
        {"--modem-socket"},
        {"stray"},
    };
    for (const auto& args : bad) {
        SimProcess p(args);
        const ChildResult r = p.End();
        // Status 2 marks a command line that cannot be used; a valid one that fails later, such as
        // a refused link, ends with 1.
        EXPECT_EQ(r.exitCode, 2) << args[0];
        // Standard output stays empty, so a caller waiting for the terminal path cannot mistake an
        // error message for it.
        EXPECT_TRUE(r.out.empty()) << args[0];
        EXPECT_NE(r.err.find("veldo-sim: "), std::string::npos) << args[0];
    }
}

}  // namespace
