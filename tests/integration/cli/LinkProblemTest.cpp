// veldo-link tells why the USB Link cannot be used: a port the user may not open, a port
// another program holds (and which program), and it reaches the device behind a second
// port with the link's ids when the first cannot be used or has no device behind it. Run as processes against the
// simulated link; the permission cases drop to an unprivileged user with setpriv.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "link/ConnectionDiagnosis.h"
#include "sim/DeviceSimulator.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

namespace {

constexpr std::uint32_t kLimitMs = 60000;
constexpr const char* kNobody = "65534";
// A valid ESC update file: two Intel HEX data records and the end record.
constexpr const char* kEscFile = ":10000000BA011217E0F578C2AC2C6E4B10A1D04AA1\r\n"
                                 ":10001000C0FFEE0012345678DEADBEEF0011223381\r\n"
                                 ":00000001FF\r\n";

std::unique_ptr<DeviceSimulator> StartSim(SimDevice device, bool echo = true)
{
    SimSettings settings;
    settings.device = device;
    settings.echo = echo;
    auto sim = std::make_unique<DeviceSimulator>(settings);
    if (!sim->Start()) throw std::runtime_error("no pseudo-terminal for the simulator");
    return sim;
}

ChildResult RunVeldoLink(const ScratchFolder& folder, std::vector<std::string> args, const std::string& extraPorts = "",
                         bool asNobody = false)
{
    ChildOptions options;
    options.env["VELDO_EXTRA_PORTS"] = extraPorts.empty() ? std::nullopt : std::optional<std::string>(extraPorts);
    std::string program = ChildProcess::BesideTest("veldo-link");
    if (asNobody) {
        // The unprivileged user may not read files of ours that the sanitizers name (their
        // suppression files); veldo-link needs none of them.
        for (const char* variable : {"TSAN_OPTIONS", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            options.env[variable] = std::nullopt;
        args.insert(args.begin(),
                    {"--reuid=" + std::string(kNobody), "--regid=" + std::string(kNobody), "--clear-groups", program});
        program = "/usr/bin/setpriv";
    }
    ChildProcess child(program, args, folder.path(), options);
    ChildResult result = child.Wait(kLimitMs);
    EXPECT_FALSE(result.timedOut);
    return result;
}

std::string GroupOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "?";
    const group* g = ::getgrgid(info.st_gid);
    return g != nullptr ? g->gr_name : std::to_string(info.st_gid);
}

bool HeldBy(const std::string& path, pid_t pid)
{
    struct stat device {};
    if (::stat(path.c_str(), &device) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string needle = " " + std::to_string(pid) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find(needle) != std::string::npos &&
            line.find(":" + std::to_string(device.st_ino) + " ") != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(LinkProblems, APortTheUserMayNotOpenSaysPermissionDeniedAndWhatToDo)
{
    if (::getuid() != 0) GTEST_SKIP() << "needs root, to run veldo-link as an unprivileged user (setpriv)";
    if (::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is not installed";
    ScratchFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);  // the output files are made before the user changes
    // The build tree must be reachable by that user (a checkout in a private folder is not).
    if (RunVeldoLink(folder, {"--version"}, "", true).exitCode != 0) {
        GTEST_SKIP() << "an unprivileged user cannot run " << ChildProcess::BesideTest("veldo-link");
    }
    const auto sim = StartSim(SimDevice::Esc);
    ASSERT_EQ(::chmod(sim->Path().c_str(), 0600), 0);  // root's alone, as a tty without the udev rule
    for (const bool searched : {false, true}) {
        SCOPED_TRACE(searched ? "found by searching" : "named with --port");
        const ChildResult r =
            searched ? RunVeldoLink(folder, {"identify", "--device", "esc"}, sim->Path(), true)
                     : RunVeldoLink(folder, {"identify", "--device", "esc", "--port", sim->Path()}, "", true);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        // A pseudo-terminal is no USB device: the udev rule, which matches the link's USB
        // ids, would not help, so only the port's group is advised.
        const std::string group = GroupOf(sim->Path());
        EXPECT_NE(r.err.find("veldo-link: USB Link not found\nveldo-link: cannot open " + sim->Path() +
                             ": permission denied. It is not a USB device" +
                             (group == "root" ? ", and only root may open it."
                                              : ", so the udev rule does not apply: add your user to the port's "
                                                "group \"" +
                                                    group + "\"")),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("udev rule 60-veldo-link.rules"), std::string::npos) << r.err;
    }
    // doctor says the same about the port, and exits 2.
    const ChildResult doctor = RunVeldoLink(folder, {"doctor"}, sim->Path(), true);
    EXPECT_EQ(doctor.exitCode, 2);
    EXPECT_NE(doctor.out.find("opens: no, cannot open " + sim->Path() + ": permission denied"), std::string::npos)
        << doctor.out;
    EXPECT_NE(doctor.out.find("User: nobody (uid 65534)"), std::string::npos) << doctor.out;
    EXPECT_EQ(doctor.out.find("does not matter for root"), std::string::npos) << doctor.out;
}

// The udev rule is advised for a port that is a USB device, never for one that is not (as
// sysfs tells: /sys/class/tty/NAME leads through a USB bus or not).
TEST(LinkProblems, TheUdevRuleIsAdvisedOnlyForAUsbPort)
{
    ScratchFolder folder;
    const auto sim = StartSim(SimDevice::Esc);
    const std::string name = sim->Path().substr(sim->Path().rfind('/') + 1);
    const std::string usbSys = folder.path() + "/usb-sys";
    const std::string otherSys = folder.path() + "/platform-sys";
    for (const auto& [root, target] :
         {std::pair<std::string, std::string>{
              usbSys, "../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0"},
          {otherSys, "../../devices/platform/serial8250/tty/ttyS0"}}) {
        std::filesystem::create_directories(root + "/class/tty");
        ASSERT_EQ(::symlink(target.c_str(), (root + "/class/tty/" + name).c_str()), 0);
    }
    const SerialLine::OpenError denied{SerialLine::OpenFailure::PermissionDenied, EACCES};
    const std::vector<std::string> noRule = {folder.path() + "/no-rules"};
    const std::string usb = ExplainOpenFailure(sim->Path(), denied, "/proc", usbSys, noRule);
    EXPECT_NE(usb.find("permission denied. Install the udev rule 60-veldo-link.rules"), std::string::npos) << usb;
    EXPECT_NE(usb.find("then unplug the USB Link and plug it in again."), std::string::npos) << usb;
    for (const std::string& root : {otherSys, folder.path() + "/empty-sys"}) {
        const std::string other = ExplainOpenFailure(sim->Path(), denied, "/proc", root, noRule);
        EXPECT_EQ(other.find("udev rule 60-veldo-link.rules"), std::string::npos) << other;
        EXPECT_NE(other.find("It is not a USB device"), std::string::npos) << other;
    }
}

// With the udev rule installed and the port still denied, the rule is not advised again: its
// access goes only to the user at the computer's own seat, so the port's group (unless it is
// root's) or a login at the seat is what helps.
TEST(LinkProblems, AnInstalledUdevRuleIsNotAdvisedAgain)
{
    ScratchFolder folder;
    const auto sim = StartSim(SimDevice::Esc);
    const std::string name = sim->Path().substr(sim->Path().rfind('/') + 1);
    const std::string usbSys = folder.path() + "/usb-sys";
    std::filesystem::create_directories(usbSys + "/class/tty");
    ASSERT_EQ(::symlink("../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0",
                        (usbSys + "/class/tty/" + name).c_str()),
              0);
    const std::string rules = folder.path() + "/rules.d";
    std::filesystem::create_directories(rules);
    std::ofstream(rules + "/60-veldo-link.rules") << "# the rule\n";
    const SerialLine::OpenError denied{SerialLine::OpenFailure::PermissionDenied, EACCES};
    const std::string text = ExplainOpenFailure(sim->Path(), denied, "/proc", usbSys, {folder.path() + "/none", rules});
    EXPECT_EQ(text.find("Install the udev rule"), std::string::npos) << text;
    const std::string group = GroupOf(sim->Path());
    const std::string seat = "log in at the computer itself. If the rule was installed after the USB Link was plugged "
                             "in, unplug it and plug it in again.";
    EXPECT_NE(text.find("cannot open " + sim->Path() +
                        ": permission denied. The udev rule 60-veldo-link.rules is "
                        "installed, but it gives the USB Link only to the user logged in at this computer's own "
                        "screen and keyboard (not to a remote or background login): " +
                        (group == "root" ? seat
                                         : "add your user to the port's group \"" + group + "\" (sudo usermod -aG " +
                                               group + " $USER, then log out and in again), or " + seat)),
              std::string::npos)
        << text;
    EXPECT_EQ(InstalledUdevRule({folder.path() + "/none", rules}), rules + "/60-veldo-link.rules");
    EXPECT_EQ(InstalledUdevRule({folder.path() + "/none"}), "");
}

// The driver behind a port is read from sysfs: /sys/class/tty/NAME/device/driver; a port
// without one (a pseudo-terminal) has none.
TEST(LinkProblems, ThePortsDriverIsNamedFromSysfs)
{
    ScratchFolder folder;
    const auto sim = StartSim(SimDevice::Esc);
    const std::string name = sim->Path().substr(sim->Path().rfind('/') + 1);
    const std::string usbSys = folder.path() + "/usb-sys";
    const std::string port = usbSys + "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/" + name;
    std::filesystem::create_directories(port + "/tty/" + name);
    std::filesystem::create_directories(usbSys + "/bus/usb-serial/drivers/cp210x");
    std::filesystem::create_directories(usbSys + "/class/tty");
    ASSERT_EQ(::symlink("../../../../../../../bus/usb-serial/drivers/cp210x", (port + "/driver").c_str()), 0);
    ASSERT_EQ(::symlink(("../../../" + name).c_str(), (port + "/tty/" + name + "/device").c_str()), 0);
    ASSERT_EQ(::symlink(("../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/" + name + "/tty/" + name).c_str(),
                        (usbSys + "/class/tty/" + name).c_str()),
              0);
    EXPECT_EQ(PortDriver(sim->Path(), usbSys), "cp210x");
    EXPECT_EQ(PortDriver(sim->StablePath().empty() ? sim->Path() : sim->StablePath(), usbSys), "cp210x")
        << "a symbolic link to the port is followed";
    EXPECT_EQ(PortDriver(sim->Path(), folder.path() + "/empty-sys"), "");
    EXPECT_EQ(PortDriver(folder.path() + "/no-such-port", usbSys), "");
}

// A program that set the terminal's exclusive flag without a flock (as minicom and screen
// do) holds the port even against root: veldo-link says who holds it and leaves that
// program's flag set.
TEST(LinkProblems, AnExclusiveFlagAnotherProgramSetHoldsEvenAgainstRoot)
{
    ScratchFolder folder;
    const auto sim = StartSim(SimDevice::Esc);
    const std::string path = sim->Path();
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Only async-signal-safe calls in the forked copy of this test.
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        const char ok = fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0 ? 'y' : 'n';
        [[maybe_unused]] const ssize_t w = ::write(ready[1], &ok, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, 'y');

    const ChildResult r = RunVeldoLink(folder, {"identify", "--device", "esc", "--port", sim->Path()});
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.err.find("cannot open " + sim->Path() + ": it is in use by "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("process " + std::to_string(holder) + " ("), std::string::npos) << r.err;
    EXPECT_TRUE(sim->Record().received.empty());

    const int fd = ::open(sim->Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0) << "run as root: another user cannot open a terminal with the exclusive flag";
    int exclusive = 0;
    EXPECT_EQ(::ioctl(fd, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1) << "the holder's flag was cleared";
    ::close(fd);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
}

TEST(LinkProblems, APortAnotherProgramHoldsNamesThatProgram)
{
    if (::access("/usr/bin/flock", X_OK) != 0) GTEST_SKIP() << "flock is not installed";
    ScratchFolder folder;
    const auto sim = StartSim(SimDevice::Esc);
    ChildProcess holder("/usr/bin/flock", {"--exclusive", "--nonblock", sim->Path(), "sleep", "60"}, folder.path());
    for (int i = 0; i < 1000 && !HeldBy(sim->Path(), holder.Pid()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(HeldBy(sim->Path(), holder.Pid()));

    const ChildResult r = RunVeldoLink(folder, {"identify", "--device", "esc", "--port", sim->Path()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot open " + sim->Path() + ": it is in use by process " + std::to_string(holder.Pid()) +
                         " (flock). Close that program and try again."),
              std::string::npos)
        << r.err;
    holder.Signal(SIGKILL);
}

TEST(LinkProblems, IdentifyReachesTheDeviceBehindASecondPortWhenTheFirstIsBusyOrSilent)
{
    ScratchFolder folder;
    const auto good = StartSim(SimDevice::Esc);
    const auto silent = StartSim(SimDevice::None, false);  // a board with the same bridge that never echoes
    const auto busy = StartSim(SimDevice::Esc);
    ChildProcess holder("/usr/bin/flock", {"--exclusive", "--nonblock", busy->Path(), "sleep", "60"}, folder.path());
    for (int i = 0; i < 1000 && !HeldBy(busy->Path(), holder.Pid()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    for (const std::string& first : {silent->Path(), busy->Path(), std::string("/dev/null")}) {
        SCOPED_TRACE(first);
        const ChildResult r = RunVeldoLink(folder, {"identify", "--device", "esc"}, first + ";" + good->Path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "Vextor_V1.4\n");
    }
    const ChildResult ports = RunVeldoLink(folder, {"ports"}, silent->Path() + ";" + good->Path());
    EXPECT_NE(ports.out.find("link\t" + silent->Path() + "\t"), std::string::npos) << ports.out;
    EXPECT_NE(ports.out.find("link\t" + good->Path() + "\t"), std::string::npos) << ports.out;
    const ChildResult doctor = RunVeldoLink(folder, {"doctor"}, busy->Path() + ";" + good->Path());
    EXPECT_EQ(doctor.exitCode, 0) << doctor.out;
    EXPECT_NE(doctor.out.find("Ports with the USB Link's ids: 2"), std::string::npos) << doctor.out;
    EXPECT_NE(doctor.out.find("opens: no, cannot open " + busy->Path() + ": it is in use by process " +
                              std::to_string(holder.Pid())),
              std::string::npos)
        << doctor.out;
    holder.Signal(SIGKILL);
}

// Two USB Links, one of them empty (it echoes, no device answers): whichever is listed
// first, identify finds the ESC behind the other and a flash goes there; the empty one
// gets nothing but its heartbeats. Alone, the empty link is kept to the end of the search:
// "ESC not found", exit 3, every heartbeat on it.
TEST(LinkProblems, AnEmptyLinkDoesNotHideTheDeviceBehindAnother)
{
    ScratchFolder folder;
    const std::string file = folder.Write("a.mmc", kEscFile);
    struct Case {
        const char* what;
        bool emptyFirst;
        bool flash;
    };
    const Case cases[] = {
        {"identify, empty link first", true, false},
        {"identify, empty link second", false, false},
        {"flash, empty link first", true, true},
        {"flash, empty link second", false, true},
    };
    const auto onlyHeartbeats = [](const DeviceSimulator& sim) {
        const std::vector<std::uint8_t> received = sim.Record().received;
        return received == std::vector<std::uint8_t>(received.size(), 0xD5);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto empty = StartSim(SimDevice::None);
        const auto esc = StartSim(SimDevice::Esc);
        const std::string emptyEntry = empty->Path() + "=10c4:ea60";
        const std::string escEntry = esc->Path() + "=10c4:ea60";
        const std::string extra = c.emptyFirst ? emptyEntry + ";" + escEntry : escEntry + ";" + emptyEntry;
        const std::vector<std::string> args = c.flash ? std::vector<std::string>{"flash", "--device", "esc", file}
                                                      : std::vector<std::string>{"identify", "--device", "esc"};
        const ChildResult r = RunVeldoLink(folder, args, extra);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.flash ? "Finished\nVextor_V1.4 -> Vextor_V1.4\n" : "Vextor_V1.4\n");
        if (c.flash) {
            EXPECT_EQ(esc->Record().AcceptedPackets().size(), 3u);
        }
        EXPECT_TRUE(onlyHeartbeats(*empty));
        EXPECT_LE(empty->Record().received.size(), 3u);
    }

    const auto empty = StartSim(SimDevice::None);
    const ChildResult alone = RunVeldoLink(folder, {"identify", "--device", "esc"}, empty->Path() + "=10c4:ea60");
    EXPECT_EQ(alone.exitCode, 3);
    EXPECT_EQ(alone.err, "veldo-link: ESC not found\n");
    EXPECT_EQ(empty->Record().received, std::vector<std::uint8_t>(5, 0xD5))
        << "one tick opens it, five heartbeats follow";
}
