// veldo-sim: a simulated VELDO USB Link with an ESC or a program card behind it,
// on a pseudo-terminal. Prints the terminal's path alone on its first line, then
// serves it until SIGINT, SIGTERM or SIGHUP.
#include <fcntl.h>
#include <getopt.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/StandardStreams.h"
#include "sim/DeviceSimulator.h"
#include "sim/ModemLineSocket.h"

#ifndef VELDO_VERSION
// Fallback for a build that defines no version of its own. Whatever the build passes must be a
// string literal, since --version prints it through %s.
#define VELDO_VERSION "unknown"
#endif

namespace {

// Kept in step by hand with kOptions in main and with the two name tables in ParseFault: a name
// added there works without appearing here, and nothing checks the two against each other.
constexpr const char* kUsage =
    "Usage: veldo-sim [OPTION]...\n"
    "Simulate the VELDO USB Link with a device behind it on a pseudo-terminal.\n"
    "Prints the terminal's path on the first line, then runs until stopped by a signal\n"
    "(SIGINT, SIGTERM, SIGHUP).\n"
    "\n"
    "  --device KIND            device behind the link: esc (default), fix (an ESC that\n"
    "                           answers only the fix-mode heartbeat), card, none (link only)\n"
    "  --identity B0,...,B6     the 7 identity bytes (decimal or 0x hex);\n"
    "                           default 0x0B,0x40,0x81,4,0,3,0\n"
    "  --identity-after-update B0,...,B6\n"
    "                           identity reported after an update has written packets\n"
    "  --no-echo                the link does not echo\n"
    "  --pace                   send like a 19200-baud line (0.52 ms a byte)\n"
    "  --fault FAULT            a fault, repeatable: EXCHANGE:KIND[:OPTION]... (see Faults)\n"
    "  --replug-after MS        after an unplugging, plug in again after MS milliseconds\n"
    "  --quiet-reset MS         the device leaves a handshake step or update mode after MS\n"
    "                           milliseconds without a byte, as a boot loader's watchdog does\n"
    "  --reset-on-dtr           the device resets (back in Ready, out of update mode) whenever\n"
    "                           the bridge's DTR line changes, as a board wired to it does\n"
    "  --modem-socket PATH      listen at PATH (a unix socket) for the bridge's modem lines:\n"
    "                           \"DTR=0|1 RTS=0|1\" a line, each answered with what it did\n"
    "                           (reset-idle, reset-mid-update, unchanged, ignored)\n"
    "  --stray-log FILE         append every byte the device took as part of no exchange to\n"
    "                           FILE, one \"0xNN\" a line, as it arrives (what a careful\n"
    "                           program never sends)\n"
    "  --flashed FILE           at exit, write to FILE the acknowledged update packets laid\n"
    "                           end to end (what was written into the device), as raw bytes\n"
    "  --link PATH              also make PATH a symbolic link to the terminal (removed at exit);\n"
    "                           PATH may only be free or a link an earlier veldo-sim left\n"
    "  --help                   show this help and exit\n"
    "  --version                show the version and exit\n"
    "\n"
    "Faults (--fault EXCHANGE:KIND[:OPTION]...):\n"
    "  EXCHANGE    esc-heartbeat, esc-step1 (= fix-heartbeat), esc-step2, esc-step3,\n"
    "              esc-packet, card-heartbeat, card-step1, card-step2, card-record,\n"
    "              identity\n"
    "  KIND        silent, wrong, late, short, unplug, wrong-echo, double\n"
    "  OPTION      after=N (spare the first N), times=N (then hit N), delay=MS (late,\n"
    "              wrong), reply=B,B,... (wrong)\n"
    "For example --fault esc-packet:wrong:after=2:times=3. Several faults of one\n"
    "exchange apply in the order given: the first that hits an occurrence wins.\n";

// Ends the process with status 2, for errors in the command line; failures at run time return 1
// from main instead. std::exit does not run the destructors of main's locals, so this belongs to
// the parsing stage, before a terminal, link or socket exists. Because it never returns, callers
// may use an optional straight after checking it.
[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "veldo-sim: %s\nTry 'veldo-sim --help' for more information.\n", message.c_str());
    std::exit(2);
}

// Reads a whole number from 0 to `max`, or gives nothing for empty text, trailing characters or a
// value out of range. Base 0 lets the prefix choose the base: "31" and "0x1F" both give 31, while
// a leading zero means octal, so "010" gives 8.
std::optional<std::uint32_t> ParseNumber(const std::string& text, std::uint32_t max)
{
    if (text.empty()) {
        return std::nullopt;
    }
    // strtoull reports overflow through errno and never clears it, so an error left by an earlier
    // call would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    // The minus sign needs its own test because strtoull accepts it and wraps the result into a
    // large unsigned value instead of failing. `end` must have reached the terminator, which turns
    // away "12x".
    if (errno != 0 || *end != '\0' || text[0] == '-' || v > max) {
        return std::nullopt;
    }
    // Nothing is lost in the cast, as `v` is no larger than `max`, itself a 32-bit value.
    return static_cast<std::uint32_t>(v);
}

// Reads a comma-separated list: "1,0x2A,3" gives 1, 42, 3. An empty item is an error, so "1,,2",
// "1," and the empty text all end the program through Fail, and a returned list holds at least one
// byte. `what` only names the option in the message.
std::vector<std::uint8_t> ParseBytes(const std::string& text, const char* what)
{
    std::vector<std::uint8_t> bytes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // The second argument of substr is a length, not an end position, hence the subtraction;
        // the last item has no comma after it and runs to the end of the text.
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto v = ParseNumber(item, 255);
        if (!v) {
            Fail(std::string("invalid byte '") + item + "' in " + what);
        }
        bytes.push_back(static_cast<std::uint8_t>(*v));
        if (comma == std::string::npos) {
            return bytes;
        }
        start = comma + 1;
    }
}

std::array<std::uint8_t, 7> ParseIdentity(const std::string& text, const char* what)
{
    const std::vector<std::uint8_t> bytes = ParseBytes(text, what);
    // The copy below writes into a fixed array of 7, so the count has to be settled before it.
    if (bytes.size() != 7) {
        Fail(std::string(what) + " needs exactly 7 bytes");
    }
    std::array<std::uint8_t, 7> id{};
    std::copy(bytes.begin(), bytes.end(), id.begin());
    return id;
}

// Keeps empty parts and returns at least one: "a:b" gives "a" and "b", "a:" gives "a" and "", and
// the empty text gives a single empty part. ParseFault can therefore read parts[0] without a
// check.
std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// Turns one --fault text into a SimFault and hands it to AddFault, which puts the first fault of
// an exchange in its main slot and queues later ones behind it. For
// "esc-packet:wrong:after=2:times=3" the four parts give EscPacket, WrongReply, after 2 and times
// 3, so packet arrivals 3, 4 and 5 are hit.
void ParseFault(const std::string& faultText, SimSettings& settings)
{
    // Two names lead to EscStep1, because the fix-mode heartbeat and the first update step are the
    // same exchange and share one count of occurrences.
    static const struct {
        const char* name;
        SimExchange exchange;
    } kExchanges[] = {
        {"esc-heartbeat", SimExchange::EscHeartbeat},
        {"esc-step1", SimExchange::EscStep1},
        {"fix-heartbeat", SimExchange::EscStep1},
        {"esc-step2", SimExchange::EscStep2},
        {"esc-step3", SimExchange::EscStep3},
        {"esc-packet", SimExchange::EscPacket},
        {"card-heartbeat", SimExchange::CardHeartbeat},
        {"card-step1", SimExchange::CardStep1},
        {"card-step2", SimExchange::CardStep2},
        {"card-record", SimExchange::CardRecord},
        {"identity", SimExchange::Identity},
    };
    // SimFaultKind::None is left out on purpose of the lookup: AddFault takes a slot whose kind is
    // None as free, so a fault parsed here always occupies its slot. MissedByte and ChangedByte
    // have no name here and cannot be chosen from the command line.
    static const struct {
        const char* name;
        SimFaultKind kind;
    } kKinds[] = {
        {"silent", SimFaultKind::Silent},      {"wrong", SimFaultKind::WrongReply},
        {"late", SimFaultKind::LateReply},     {"short", SimFaultKind::ShortReply},
        {"unplug", SimFaultKind::Unplug},      {"wrong-echo", SimFaultKind::WrongEcho},
        {"double", SimFaultKind::DoubleReply},
    };

    const std::vector<std::string> parts = Split(faultText, ':');
    if (parts.size() < 2) {
        Fail("fault '" + faultText + "' needs EXCHANGE:KIND");
    }
    std::optional<SimExchange> exchange;
    for (const auto& e : kExchanges) {
        if (parts[0] == e.name) {
            exchange = e.exchange;
        }
    }
    if (!exchange) {
        Fail("unknown exchange '" + parts[0] + "' in fault '" + faultText + "'");
    }
    // Without options the defaults of SimFault stand: spare none, hit every occurrence, no delay,
    // and for a wrong reply the right bytes with the last one raised by one.
    SimFault fault;
    bool known = false;
    for (const auto& k : kKinds) {
        if (parts[1] == k.name) {
            fault.kind = k.kind;
            known = true;
        }
    }
    if (!known) {
        Fail("unknown fault kind '" + parts[1] + "' in fault '" + faultText + "'");
    }
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::size_t eq = parts[i].find('=');
        // Without an equals sign `eq` is npos, so the key is the whole part and the value is
        // empty; the empty value is then refused by the parser it reaches.
        const std::string key = parts[i].substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : parts[i].substr(eq + 1);
        // Handled ahead of the number parsing below, since its value is a list such as 0x27,0x01
        // and not a single number.
        if (key == "reply") {
            fault.reply = ParseBytes(value, "reply");
            continue;
        }
        // The limit is one below SimFault::kEvery, so a count typed by the user can never be taken
        // for "all of them".
        const auto v = ParseNumber(value, 0xFFFFFFFEu);
        if (!v) {
            Fail("invalid option '" + parts[i] + "' in fault '" + faultText + "'");
        }
        if (key == "after") {
            fault.after = *v;
        } else if (key == "times") {
            fault.times = *v;
        } else if (key == "delay") {
            fault.delayMs = *v;
        } else {
            Fail("unknown option '" + key + "' in fault '" + faultText + "'");
        }
    }
    // Reached only when every part was understood, so a rejected fault never leaves half of itself
    // in the settings.
    settings.AddFault(*exchange, fault);
}

// Whether the text names a pseudo-terminal slave: /dev/pts/ and a number.
bool IsPtySlaveName(const std::string& name)
{
    // Only the spelling is judged, so a terminal that is already gone still counts. At least one
    // digit must follow the prefix: "/dev/pts/12" passes, "/dev/pts/" and "/dev/pts/ptmx" do not.
    const std::string prefix = "/dev/pts/";
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// The target of the symbolic link at `path`, made absolute against the link's folder;
// nothing when `path` is no symbolic link.
std::optional<std::string> LinkTarget(const std::string& path)
{
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    // readlink adds no terminator and cuts a long target silently, so a result that fills the
    // whole buffer may be incomplete and is treated as unreadable.
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(n));
    if (target[0] != '/') {
        // A relative target counts from the folder that holds the link: "/tmp/a/link" pointing to
        // "b" gives "/tmp/a/b". When `path` has no slash the target stays relative to the working
        // directory, which is where that link lives.
        const std::size_t slash = path.rfind('/');
        target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
    }
    return target;
}

// Why `path` may not be made the --link, or nothing when it may: it must be free, or be
// what an earlier veldo-sim left there, a symbolic link whose chain of links ends at a
// pseudo-terminal slave (/dev/pts/N, whether or not that terminal is still there). A
// file, a folder or any other link belongs to someone else and is never replaced.
std::optional<std::string> LinkPathRefusal(const std::string& path)
{
    struct stat st {};
    // lstat looks at the link itself. stat would follow it and report a link to a vanished
    // terminal as a free path.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        return std::string("cannot examine it: ") + std::strerror(errno);
    }
    if (!S_ISLNK(st.st_mode)) {
        return S_ISDIR(st.st_mode) ? "it is a folder" : S_ISREG(st.st_mode) ? "it is a file" : "it is no symbolic link";
    }
    std::string at = path;
    // The link made by main points at the simulator's stable link and not at the terminal, so one
    // step is not enough: the first hop finds the stable link, the next finds /dev/pts/N and
    // accepts. The limit of 8 also ends links that point at each other in a circle.
    for (int hops = 0; hops < 8; ++hops) {
        const std::optional<std::string> target = LinkTarget(at);
        if (!target) {
            return "it is a symbolic link that cannot be read";
        }
        // Tested before the lstat below, because the terminal of an earlier run may no longer
        // exist and its name alone is enough.
        if (IsPtySlaveName(*target)) {
            return std::nullopt;
        }
        struct stat next {};
        // A chain that stops at a missing path or at something other than a link is refused, as
        // nothing shows that it led to a terminal.
        if (::lstat(target->c_str(), &next) != 0 || !S_ISLNK(next.st_mode)) {
            return "it is a symbolic link to " + *target + ", not to a pseudo-terminal";
        }
        at = *target;
    }
    return "it is a chain of symbolic links too long to follow";
}

// Appends the stray bytes not written yet to the log file, one "0xNN" a line.
class StrayLog {
public:
    // An empty path means no log was asked for. O_APPEND keeps what earlier runs wrote, and
    // O_NOCTTY stops a path that names a terminal from becoming the controlling one.
    explicit StrayLog(const std::string& path)
        : fd_(path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644)),
          wanted_(!path.empty())
    {
    }
    ~StrayLog()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    // The object owns its descriptor; a copy would close it a second time.
    StrayLog(const StrayLog&) = delete;
    StrayLog& operator=(const StrayLog&) = delete;

    // Tells "no log wanted", which is fine, from "wanted but could not be opened"; fd_ is -1 in
    // both cases.
    bool Ok() const { return !wanted_ || fd_ >= 0; }
    // Takes the full list of stray bytes each time and writes only those from index `written_` on.
    // This relies on the list only growing at its end: with 3 bytes logged and 5 in the list,
    // bytes 3 and 4 are added.
    void Append(const std::vector<std::uint8_t>& stray)
    {
        if (fd_ < 0) return;
        std::string text;
        for (; written_ < stray.size(); ++written_) {
            // A line takes five characters and a terminator, six bytes in all, so 8 is enough for
            // any byte value.
            char line[8];
            std::snprintf(line, sizeof line, "0x%02X\n", stray[written_]);
            text += line;
        }
        if (!text.empty() && ::write(fd_, text.data(), text.size()) < 0) {
            std::fprintf(stderr, "veldo-sim: cannot write the stray log: %s\n", std::strerror(errno));
        }
    }

private:
    int fd_;
    bool wanted_;
    std::size_t written_ = 0;
};

// Writes what was flashed into the device to `path`, replacing what was there.
bool WriteFlashed(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than it was given, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // close stands first so that the descriptor is released even after a failed write, and an
    // error that shows up only at closing also counts as failure.
    return ::close(fd) == 0 && done == bytes.size();
}

}  // namespace

int main(int argc, char** argv)
{
    // Before the pseudo-terminal is opened: it must never be descriptor 0, 1 or 2.
    if (const StandardStreams::Reopened streams = StandardStreams::EnsureOpen(); streams.unusable >= 0) {
        std::fprintf(stderr, "veldo-sim: %s is closed and /dev/null cannot take its place (%s)\n",
                     StandardStreams::NameOf(streams.unusable), std::strerror(streams.systemError));
        return 71;
    }
    // The values start above every character code, so none can be confused with the ':' and '?'
    // that getopt_long returns for errors.
    enum Option {
        kDevice = 1000,
        kIdentity,
        kIdentityAfter,
        kNoEcho,
        kPace,
        kFault,
        kReplug,
        kLink,
        kQuietReset,
        kStrayLog,
        kFlashed,
        kResetOnDtr,
        kModemSocket,
        kHelp,
        kVersion
    };
    static const option kOptions[] = {
        {"device", required_argument, nullptr, kDevice},
        {"identity", required_argument, nullptr, kIdentity},
        {"identity-after-update", required_argument, nullptr, kIdentityAfter},
        {"no-echo", no_argument, nullptr, kNoEcho},
        {"pace", no_argument, nullptr, kPace},
        {"fault", required_argument, nullptr, kFault},
        {"replug-after", required_argument, nullptr, kReplug},
        {"link", required_argument, nullptr, kLink},
        {"quiet-reset", required_argument, nullptr, kQuietReset},
        {"stray-log", required_argument, nullptr, kStrayLog},
        {"flashed", required_argument, nullptr, kFlashed},
        {"reset-on-dtr", no_argument, nullptr, kResetOnDtr},
        {"modem-socket", required_argument, nullptr, kModemSocket},
        {"help", no_argument, nullptr, kHelp},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };

    SimSettings settings;
    // Optional because 0 is a valid delay; without a value the adapter stays out once it is
    // unplugged.
    std::optional<std::uint32_t> replugAfterMs;
    std::string linkPath;
    std::string strayLogPath;
    std::string flashedPath;
    std::string modemSocketPath;
    // Silences getopt's own messages. Together with the leading ':' in the option string, which
    // makes a missing argument return ':' instead of '?', it leaves the wording of errors to the
    // cases below.
    opterr = 0;
    for (;;) {
        const int c = getopt_long(argc, argv, ":", kOptions, nullptr);
        if (c == -1) {
            break;
        }
        // optarg is null for options without an argument, and a std::string must not be built from
        // null.
        const std::string arg = optarg ? optarg : "";
        switch (c) {
        case kDevice:
            if (arg == "esc") {
                settings.device = SimDevice::Esc;
            } else if (arg == "fix") {
                settings.device = SimDevice::EscFixOnly;
            } else if (arg == "card") {
                settings.device = SimDevice::ProgramCard;
            } else if (arg == "none") {
                settings.device = SimDevice::None;
            } else {
                Fail("unknown device '" + arg + "' (esc, fix, card or none)");
            }
            break;
        case kIdentity: settings.identity = ParseIdentity(arg, "--identity"); break;
        case kIdentityAfter: settings.identityAfterUpdate = ParseIdentity(arg, "--identity-after-update"); break;
        case kNoEcho: settings.echo = false; break;
        case kPace: settings.pace = true; break;
        // Repeats add up here, in the order given, while for the other options with a value the
        // last one wins.
        case kFault: ParseFault(arg, settings); break;
        case kReplug: {
            const auto v = ParseNumber(arg, 3600000);
            if (!v) {
                Fail("invalid --replug-after '" + arg + "'");
            }
            replugAfterMs = *v;
            break;
        }
        case kLink: linkPath = arg; break;
        case kQuietReset: {
            const auto v = ParseNumber(arg, 3600000);
            // Zero is refused because SimSettings reads it as "never", the same as leaving the
            // option out.
            if (!v || *v == 0) {
                Fail("invalid --quiet-reset '" + arg + "'");
            }
            settings.quietResetMs = *v;
            break;
        }
        case kStrayLog: strayLogPath = arg; break;
        case kFlashed: flashedPath = arg; break;
        case kResetOnDtr: settings.resetOnDtr = true; break;
        case kModemSocket: modemSocketPath = arg; break;
        // Returns at once, so options after --help or --version are not looked at, while a bad
        // option before it still ends in Fail.
        case kHelp: std::fputs(kUsage, stdout); return 0;
        case kVersion: std::printf("veldo-sim %s\n", VELDO_VERSION); return 0;
        case ':': Fail(std::string("option '") + argv[optind - 1] + "' needs an argument");
        default: Fail(std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }
    // getopt_long moves plain arguments behind the options, so anything from optind on is one that
    // the program does not take.
    if (optind < argc) {
        Fail(std::string("unexpected argument '") + argv[optind] + "'");
    }

    // Checked before anything is made, so that a refused --link leaves no trace.
    if (!linkPath.empty()) {
        if (const auto why = LinkPathRefusal(linkPath)) {
            std::fprintf(stderr, "veldo-sim: will not replace %s with the link: %s\n", linkPath.c_str(), why->c_str());
            return 1;
        }
    }

    // The signals are taken by sigwait below; block them before any thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // Threads inherit the mask of the one that starts them. If the simulator's threads were
    // started before this, a stop signal could reach one of them and kill the process before the
    // cleanup at the end of main.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DeviceSimulator sim(settings);
    // The stable link the --link points at lives beside that link unless a scratch
    // folder is named in the environment.
    std::string linkFolder;
    // "/tmp/x/link" gives "/tmp/x", "/link" gives "/" and a bare "link" gives ".".
    if (!linkPath.empty()) {
        const std::size_t slash = linkPath.rfind('/');
        linkFolder = slash == std::string::npos ? "." : slash == 0 ? "/" : linkPath.substr(0, slash);
    }
    // Only the presence of the variables counts, not their content. When one is set, Start gets an
    // empty folder name in place of the link's folder.
    const bool haveScratch = std::getenv("TMPDIR") != nullptr || std::getenv("VELDO_SCRATCH_DIR") != nullptr ||
                             std::getenv("XDG_RUNTIME_DIR") != nullptr;
    if (!sim.Start(haveScratch ? std::string() : linkFolder)) {
        std::fprintf(stderr, "veldo-sim: cannot create a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    if (!linkPath.empty()) {
        // Looked at again: the path may have changed since. symlink() itself never replaces.
        if (const auto why = LinkPathRefusal(linkPath)) {
            std::fprintf(stderr, "veldo-sim: will not replace %s with the link: %s\n", linkPath.c_str(), why->c_str());
            return 1;
        }
        ::unlink(linkPath.c_str());
        if (::symlink(sim.StablePath().c_str(), linkPath.c_str()) != 0) {
            std::fprintf(stderr, "veldo-sim: cannot make the link %s: %s\n", linkPath.c_str(), std::strerror(errno));
            return 1;
        }
    }
    // Listening before the path is printed: whoever reads the path may connect at once.
    ModemLineSocket modemLines(sim);
    // The && keeps Listen from being called when no socket was asked for. modemLines is declared
    // after sim, so on any return it is destroyed first, while the simulator its thread refers to
    // still exists.
    if (std::string why; !modemSocketPath.empty() && !modemLines.Listen(modemSocketPath, why)) {
        std::fprintf(stderr, "veldo-sim: cannot listen at %s: %s\n", modemSocketPath.c_str(), why.c_str());
        return 1;
    }
    std::printf("%s\n", sim.Path().c_str());
    // Output to a pipe is buffered in full, so without the flush a program waiting for the path
    // would wait until exit.
    std::fflush(stdout);

    StrayLog strayLog(strayLogPath);
    if (!strayLog.Ok()) {
        std::fprintf(stderr, "veldo-sim: cannot open the stray log %s: %s\n", strayLogPath.c_str(),
                     std::strerror(errno));
        return 1;
    }

    // Becomes 1 when plugging in again or writing the flashed bytes fails; the cleanup below runs
    // in either case.
    int status = 0;
    std::uint32_t unpluggedForMs = 0;  // how long the adapter has been out
    for (;;) {
        const timespec tick{0, 100 * 1000 * 1000};
        // Waits up to 100 ms for a stop signal and returns a negative value when none came, so
        // this one call is both the way out and the clock of the loop.
        const int sig = sigtimedwait(&stopSignals, nullptr, &tick);
        // Done before the signal is acted on, so the pass that ends the loop also logs what had
        // arrived by then.
        strayLog.Append(sim.Record().stray);
        if (sig > 0) {
            break;
        }
        // Any pass that finds the adapter plugged in clears the count, so a second unplugging
        // waits the full time again.
        if (!replugAfterMs || sim.IsPlugged()) {
            unpluggedForMs = 0;
            continue;
        }
        // Time is counted in whole ticks from the first pass that sees the adapter out: with 250
        // the third such pass reaches 300 and plugs in, and with 0 the first one does.
        unpluggedForMs += 100;
        if (unpluggedForMs >= *replugAfterMs) {
            if (!sim.Replug()) {
                std::fprintf(stderr, "veldo-sim: cannot plug in again\n");
                status = 1;
                break;
            }
            // Goes to stderr, so that stdout carries nothing but the one line with the first path.
            std::fprintf(stderr, "veldo-sim: plugged in again at %s\n", sim.Path().c_str());
            unpluggedForMs = 0;
        }
    }
    // Only our own link goes, not whatever may have taken its place meanwhile.
    const std::string stablePath = sim.StablePath();
    // The socket's thread works on `sim`, so it ends before the simulator is stopped.
    modemLines.Stop();
    sim.Stop();
    // Read after Stop, once the exchange with the device is over. Only acknowledged packets are
    // included, so refused attempts and their retries do not appear twice in the file.
    if (!flashedPath.empty() && !WriteFlashed(flashedPath, sim.Record().FlashedBytes())) {
        std::fprintf(stderr, "veldo-sim: cannot write %s: %s\n", flashedPath.c_str(), std::strerror(errno));
        status = 1;
    }
    // The target is compared as text with the path given to symlink above. If the link is gone or
    // is no longer a link, LinkTarget gives nothing, which equals no string, and the path is left
    // alone.
    if (!linkPath.empty() && LinkTarget(linkPath) == stablePath) {
        ::unlink(linkPath.c_str());
    }
    return status;
}
