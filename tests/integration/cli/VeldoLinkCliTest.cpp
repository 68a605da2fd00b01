// The built veldo-link, run as a process against the simulated link on a pty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"

namespace {

// Runs the built program as a child process and checks its exit code, stdout and stderr. A test
// starts simulated links, hands their pty paths to the child through VELDO_EXTRA_PORTS or --port,
// waits for the child to end, and then compares the result and, in some tests, the bytes the
// simulator recorded. Tests with slow device searches start their processes first and wait for
// them afterwards, so the searches overlap. A simulator has to live longer than the process that
// uses its port. The exit codes checked here are 0 for success, 2 for no usable link, 3 for a link
// without the wanted device and 64 for a wrong command line.
constexpr std::uint32_t kLimitMs = 60000;

// veldo-link beside this test executable (both are built into bin/).
std::string VeldoLink()
{
    return ChildProcess::BesideTest("veldo-link");
}

// One veldo-link process, started with the given arguments and VELDO_EXTRA_PORTS (unset
// when null); its output is collected by Wait.
class CliProcess {
public:
    CliProcess(const std::vector<std::string>& args, const char* extraPorts)
        : child_(VeldoLink(), args, Options(extraPorts))
    {
    }

    ChildResult Wait()
    {
        // A timeout is recorded as a failure but the result is still returned, so the caller's own
        // checks add what the child had printed. EXPECT is needed because ASSERT works only in
        // functions that return void.
        ChildResult result = child_.Wait(kLimitMs);
        EXPECT_FALSE(result.timedOut) << "veldo-link did not end";
        return result;
    }

private:
    // Static because it is called from the member initialiser, before child_ exists.
    static ChildOptions Options(const char* extraPorts)
    {
        ChildOptions options;
        // An empty optional asks for the variable to be removed, which is not the same as setting
        // it to an empty text. A value in the environment of the test run therefore adds no ports
        // to the child's list.
        options.env["VELDO_EXTRA_PORTS"] = extraPorts ? std::optional<std::string>(extraPorts) : std::nullopt;
        return options;
    }

    ChildProcess child_;
};

// For runs that need no overlap: the temporary process lives until the end of the return
// expression, so it has been waited for before it is destroyed.
ChildResult RunVeldoLink(const std::vector<std::string>& args, const char* extraPorts = nullptr)
{
    return CliProcess(args, extraPorts).Wait();
}

std::unique_ptr<DeviceSimulator> StartSim(SimDevice device,
                                          std::array<std::uint8_t, 7> identity = {11, 0x40, 0x81, 4, 0, 3, 0})
{
    SimSettings settings;
    settings.device = device;
    settings.identity = identity;
    auto sim = std::make_unique<DeviceSimulator>(settings);
    if (!sim->Start()) return nullptr;
    return sim;
}

// getline drops the newline and gives no empty last element, so "a\nb\n" becomes two lines and
// back() is the last line printed. Blank lines in between are kept, so fixed indexes such as
// lines[2] count them too.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class VeldoLinkCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(VeldoLink()))
            << VeldoLink() << " is missing: build the veldo-link target first";
    }
};

// An entry without "=VID:PID" is listed with the link's own ids, so this path counts as a link
// that then fails to open. That is a different case from having no link at all, and doctor words
// the two differently.
constexpr const char* kNoPorts = "/nonexistent/veldo-no-such-port";

TEST_F(VeldoLinkCli, PortsListsEveryEntryWithTheLinkMarked)
{
    auto sim = StartSim(SimDevice::Esc);
    ASSERT_TRUE(sim);
    // The first entry has no ids and gets 10c4:ea60, which marks it "link"; the second brings
    // 0403:6001, which are not the link's ids, and is marked "-".
    const std::string extra = sim->Path() + ";/dev/veldo-other=0403:6001";
    const ChildResult r = RunVeldoLink({"ports"}, extra.c_str());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    // Extra ports come after the ports the machine really has, whose number is unknown here, so
    // the two entries are looked up from the end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "link\t" + sim->Path() + "\textra#vid_10c4&pid_ea60#" + sim->Path() +
                                           "\tExtra serial port (" + sim->Path() + ")");
    EXPECT_EQ(lines.back(),
              "-\t/dev/veldo-other\textra#vid_0403&pid_6001#/dev/veldo-other\tExtra serial port (/dev/veldo-other)");
    for (const auto& line : lines) {
        // Three tabs make four columns: mark, path, device id and port name. This must hold for
        // the machine's own ports as well.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
        // rfind with start position 0 can match only at the beginning, so this is a test for a
        // prefix.
        EXPECT_TRUE(line.rfind("link\t", 0) == 0 || line.rfind("-\t", 0) == 0) << line;
    }
    // Listing opens nothing.
    EXPECT_TRUE(sim->Record().received.empty());
}

TEST_F(VeldoLinkCli, PortsWithoutExtraPortsSucceeds)
{
    // Split at ";" this gives "=bad", an empty entry, "/dev/x=zz:01", "/dev/(x)" and another empty
    // entry after the last ";". Three messages are expected, in that order.
    const ChildResult withMalformed = RunVeldoLink({"ports"}, "=bad;;/dev/x=zz:01;/dev/(x);");
    EXPECT_EQ(withMalformed.exitCode, 0);
    EXPECT_EQ(withMalformed.out.find("extra#"), std::string::npos);
    // Each malformed entry says why it was left out; empty entries are no mistake.
    EXPECT_EQ(withMalformed.err, "VELDO_EXTRA_PORTS: \"=bad\" left out: no port before \"=\"\n"
                                 "VELDO_EXTRA_PORTS: \"/dev/x=zz:01\" left out: the ids are not VID:PID, four "
                                 "hexadecimal digits each\n"
                                 "VELDO_EXTRA_PORTS: \"/dev/(x)\" left out: a path may not hold \"(\", \")\" or "
                                 "\"COM\"\n");
    // With no valid entry the list must equal the one printed when the variable is not set. This
    // holds as long as no serial port is plugged in or removed between the two runs.
    const ChildResult plain = RunVeldoLink({"ports"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, withMalformed.out);
}

TEST_F(VeldoLinkCli, IdentifyPrintsTheFirmwareName)
{
    struct Case {
        const char* device;
        SimDevice simDevice;
        std::array<std::uint8_t, 7> identity;
        const char* name;
    };
    const Case cases[] = {
        {"esc", SimDevice::Esc, {11, 0x40, 0x81, 4, 0, 3, 0}, "Vextor_V1.4"},
        {"fix", SimDevice::EscFixOnly, {13, 0x40, 0x83, 5, 0, 0, 0}, "Cirrel_V1.5R"},
        {"card", SimDevice::ProgramCard, {0, 0, 0, 0, 0x85, 0, 0}, "VELDO KVR V1.31"},
    };
    std::vector<std::unique_ptr<DeviceSimulator>> sims;
    std::vector<std::unique_ptr<CliProcess>> runs;
    for (const Case& c : cases) {
        sims.push_back(StartSim(c.simDevice, c.identity));
        ASSERT_TRUE(sims.back());
        // A first entry that does not open is skipped.
        const std::string extra = std::string(kNoPorts) + ";" + sims.back()->Path();
        runs.push_back(
            std::make_unique<CliProcess>(std::vector<std::string>{"identify", "--device", c.device}, extra.c_str()));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].device);
        const ChildResult r = runs[i]->Wait();
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, std::string(cases[i].name) + "\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(VeldoLinkCli, IdentifyWithANamedPort)
{
    auto sim = StartSim(SimDevice::ProgramCard);
    ASSERT_TRUE(sim);
    // The path as it stands, and the same port as a name under /dev.
    const std::string path = sim->Path();
    // The second run cuts off the five characters of "/dev/", so "/dev/pts/3" becomes "pts/3"; a
    // path that began otherwise would be cut in the wrong place.
    ASSERT_EQ(path.rfind("/dev/", 0), 0u);
    // The list holds only a port that does not open, so success shows that --port reaches a port
    // the list does not contain. The runs follow one another because they share one port, which
    // can be open only once.
    const ChildResult byPath = RunVeldoLink({"identify", "--device", "card", "--port", path}, kNoPorts);
    EXPECT_EQ(byPath.exitCode, 0) << byPath.err;
    EXPECT_EQ(byPath.out, "VELDO KVR V1.30\n");
    const ChildResult byName = RunVeldoLink({"identify", "--device=card", "--port=" + path.substr(5)}, kNoPorts);
    EXPECT_EQ(byName.exitCode, 0) << byName.err;
    EXPECT_EQ(byName.out, "VELDO KVR V1.30\n");
    // A path from the working folder ("./..." or "../...") is used as it stands.
    const std::string relative = "./" + std::filesystem::relative(path).string();
    const ChildResult byRelativePath = RunVeldoLink({"identify", "--device=card", "--port", relative}, kNoPorts);
    EXPECT_EQ(byRelativePath.exitCode, 0) << relative << ": " << byRelativePath.err;
    EXPECT_EQ(byRelativePath.out, "VELDO KVR V1.30\n");
}

TEST_F(VeldoLinkCli, IdentifyReportsAMissingLinkOrDevice)
{
    // The link alone: it echoes, nothing answers. One each, since a port opens only once.
    auto silent1 = StartSim(SimDevice::None);
    auto silent2 = StartSim(SimDevice::None);
    auto silent3 = StartSim(SimDevice::None);
    auto card = StartSim(SimDevice::ProgramCard);
    ASSERT_TRUE(silent1 && silent2 && silent3 && card);
    struct Case {
        std::vector<std::string> args;
        std::string extra;
        int exitCode;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"identify", "--device", "esc"},
         kNoPorts,
         2,
         std::string("veldo-link: USB Link not found\nveldo-link: cannot open ") + kNoPorts +
             ": no such device (was the USB Link unplugged?)\n"},
        {{"identify", "--device", "card", "--port", kNoPorts},
         card->Path() + "x",
         2,
         std::string("veldo-link: USB Link not found\nveldo-link: cannot open ") + kNoPorts +
             ": no such device (was the USB Link unplugged?)\n"},
        {{"identify", "--device", "esc"}, silent1->Path(), 3, "veldo-link: ESC not found\n"},
        {{"identify", "--device", "fix"}, silent2->Path() + "=10c8:ea61", 3, "veldo-link: ESC not found\n"},
        {{"identify", "--device", "esc"}, card->Path(), 3, "veldo-link: ESC not found\n"},
        {{"identify", "--device", "card", "--port", silent3->Path()},
         kNoPorts,
         3,
         "veldo-link: Program card not found\n"},
        {{"identify", "--device", "esc", "--port", "./veldo-no-such-port"},
         kNoPorts,
         2,
         "veldo-link: USB Link not found\nveldo-link: cannot open ./veldo-no-such-port: no such device (was the USB "
         "Link unplugged?)\n"},
        // Every port that could not be opened is named, in list order, white space around
        // the entries left out.
        {{"identify", "--device", "esc"},
         std::string(" ") + kNoPorts + "-1 ;\t" + kNoPorts + "-2\n;" + kNoPorts + "-3",
         2,
         std::string("veldo-link: USB Link not found\n") + "veldo-link: cannot open " + kNoPorts +
             "-1: no such device (was the USB Link unplugged?)\n" + "veldo-link: cannot open " + kNoPorts +
             "-2: no such device (was the USB Link unplugged?)\n" + "veldo-link: cannot open " + kNoPorts +
             "-3: no such device (was the USB Link unplugged?)\n"},
    };
    // Each case runs its six ticks; they run side by side.
    std::vector<std::unique_ptr<CliProcess>> runs;
    for (const Case& c : cases) runs.push_back(std::make_unique<CliProcess>(c.args, c.extra.c_str()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const ChildResult r = runs[i]->Wait();
        EXPECT_EQ(r.exitCode, cases[i].exitCode);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, cases[i].message);
    }
}

// VELDO_EXTRA_PORTS: white space around an entry is not part of its path, and at most 16
// entries are ports (16 here with other ids, which the search does not try): a further one
// is named on stderr as left out and never opened.
TEST_F(VeldoLinkCli, ExtraPortsAreTrimmedAndAtMostSixteen)
{
    auto sim = StartSim(SimDevice::Esc);
    ASSERT_TRUE(sim);
    const std::string padded = " \t" + sim->Path() + " \n";
    const ChildResult trimmed = RunVeldoLink({"identify", "--device", "esc"}, padded.c_str());
    EXPECT_EQ(trimmed.exitCode, 0) << trimmed.err;
    EXPECT_EQ(trimmed.out, "Vextor_V1.4\n");
    EXPECT_EQ(trimmed.err, "");

    std::string many;
    for (int i = 0; i < 16; ++i) many += "/dev/veldo-other-" + std::to_string(i) + "=0403:6001;";
    many += sim->Path() + ";/dev/veldo-other-16=0403:6001";
    const std::string leftOut = "VELDO_EXTRA_PORTS: \"" + sim->Path() +
                                "\" left out: only the first 16 ports are searched\n"
                                "VELDO_EXTRA_PORTS: \"/dev/veldo-other-16=0403:6001\" left out: only the first 16 "
                                "ports are searched\n";
    const ChildResult ports = RunVeldoLink({"ports"}, many.c_str());
    EXPECT_EQ(ports.exitCode, 0) << ports.err;
    EXPECT_EQ(ports.err, leftOut);
    const std::vector<std::string> lines = Lines(ports.out);
    const auto extra = std::count_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.find("\textra#") != std::string::npos; });
    EXPECT_EQ(extra, 16);
    EXPECT_EQ(ports.out.find(sim->Path()), std::string::npos) << ports.out;

    const std::size_t heard = sim->Record().received.size();
    const ChildResult identify = RunVeldoLink({"identify", "--device", "esc"}, many.c_str());
    EXPECT_EQ(identify.exitCode, 2) << identify.err;
    EXPECT_EQ(identify.err, leftOut + "veldo-link: USB Link not found\n");
    EXPECT_EQ(sim->Record().received.size(), heard);
}

// A port whose echo is not the byte sent is not taken for the link: after its first
// heartbeat it is sent nothing more, whether it was named with --port (the link is then not
// found, and stderr says why) or listed before a good link (which is found).
TEST_F(VeldoLinkCli, IdentifyLeavesAPortThatEchoesWrong)
{
    const auto startWrong = [] {
        SimSettings settings;
        settings.Fault(SimExchange::EscHeartbeat) = {.kind = SimFaultKind::WrongEcho};
        auto sim = std::make_unique<DeviceSimulator>(settings);
        return sim->Start() ? std::move(sim) : nullptr;
    };
    auto named = startWrong();
    auto listed = startWrong();
    auto good = StartSim(SimDevice::Esc, {11, 0x40, 0x82, 4, 0, 3, 0});
    ASSERT_TRUE(named && listed && good);
    struct Case {
        const DeviceSimulator* wrong;
        std::vector<std::string> args;
        std::string extra;
        int exitCode;
        std::string out;
        std::string errHead;
        std::string errTail;
    };
    const std::vector<Case> cases = {
        {named.get(),
         {"identify", "--device", "esc", "--port", named->Path()},
         kNoPorts,
         2,
         "",
         "veldo-link: USB Link not found\nveldo-link: " + named->Path() +
             " echoed a byte other than the one sent, so it is taken for another board with the same USB bridge, "
             "not a USB Link; it is left alone for ",
         " s more.\n"},
        {listed.get(),
         {"identify", "--device", "esc"},
         listed->Path() + ";" + good->Path(),
         0,
         "9KV2_Vextor_V1.4R\n",
         "",
         ""},
    };
    std::vector<std::unique_ptr<CliProcess>> runs;
    for (const Case& c : cases) runs.push_back(std::make_unique<CliProcess>(c.args, c.extra.c_str()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        const ChildResult r = runs[i]->Wait();
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err.rfind(c.errHead, 0), 0u) << r.err;
        EXPECT_TRUE(r.err.ends_with(c.errTail)) << r.err;
        EXPECT_EQ(c.wrong->Record().received, std::vector<std::uint8_t>{0xD5}) << "one heartbeat, nothing more";
    }
}

TEST_F(VeldoLinkCli, UsageHelpAndVersion)
{
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* inOut;
        const char* inErr;
    } cases[] = {
        {{}, 64, "", "veldo-link: missing command"},
        {{"frobnicate"}, 64, "", "veldo-link: unknown command 'frobnicate'"},
        {{"--bogus"}, 64, "", "veldo-link: unknown option '--bogus'"},
        {{"identify"}, 64, "", "veldo-link: identify: missing --device"},
        {{"identify", "--device", "boat"}, 64, "", "unknown device 'boat'"},
        {{"identify", "--device"}, 64, "", "requires an argument"},
        {{"identify", "--device", "esc", "extra"}, 64, "", "unexpected argument 'extra'"},
        {{"ports", "extra"}, 64, "", "unexpected argument 'extra'"},
        {{"identify", "--device", "esc", "--device", "card"},
         64,
         "",
         "identify: option '--device' given more than once"},
        {{"identify", "--device=esc", "--port", "a", "--port=b"},
         64,
         "",
         "identify: option '--port' given more than once"},
        {{"flash", "--device", "esc", "--device=esc", "a.mmc"},
         64,
         "",
         "flash: option '--device' given more than once"},
        // flash takes several ports, but each once.
        {{"flash", "--port", "a", "--device", "esc", "--port", "a", "a.mmc"}, 64, "", "flash: port 'a' named twice"},
        {{"flash", "--all", "--device", "esc", "--port", "a", "a.mmc"},
         64,
         "",
         "flash: --all searches every link: not with --port"},
        {{"flash", "--all", "--device", "esc", "a.mmc", "--trace", "t.txt"},
         64,
         "",
         "flash: --trace records one link: not with --all or several --port"},
        {{"--help"}, 0, "Usage: veldo-link COMMAND", ""},
        {{"identify", "--help"}, 0, "Usage: veldo-link identify --device esc|fix|card", ""},
        {{"ports", "-h"}, 0, "Usage: veldo-link ports", ""},
        {{"--version"}, 0, "veldo-link ", ""},
        {{"-V"}, 0, "veldo-link ", ""},
    };
    for (const auto& c : cases) {
        const ChildResult r = RunVeldoLink(c.args, kNoPorts);
        SCOPED_TRACE(c.inErr[0] != '\0' ? c.inErr : c.inOut);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.err, "");
        }
    }
}

// doctor's first line is its verdict; the rest says why.
TEST_F(VeldoLinkCli, DoctorBeginsWithItsVerdict)
{
    auto sim = StartSim(SimDevice::Esc);
    ASSERT_TRUE(sim);
    const struct {
        const char* name;
        std::string extra;
        int exitCode;
        std::string firstLine;
    } cases[] = {
        {"no port with the link's ids", "/dev/null=0403:6001", 2,
         "No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again."},
        {"a link that does not open", kNoPorts, 2, "The USB Link cannot be used: why is said below."},
        {"a link that opens", std::string(kNoPorts) + ";" + sim->Path(), 0,
         "The USB Link can be used (" + sim->Path() + ")."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult r = RunVeldoLink({"doctor"}, c.extra.c_str());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_GE(lines.size(), 3u) << r.out;
        EXPECT_EQ(lines[0], c.firstLine);
        EXPECT_EQ(lines[2], "VELDO USB Link connection check");
        // Root opens every port: the udev rule is no matter of its.
        EXPECT_EQ(r.out.find("(it does not matter for root, who may open every port)") != std::string::npos,
                  ::geteuid() == 0)
            << r.out;
    }
}

}  // namespace
