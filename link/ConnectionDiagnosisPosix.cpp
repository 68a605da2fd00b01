// The connection check on Linux: it reads /proc and /sys.
#include "link/ConnectionDiagnosis.h"

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/sysmacros.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "link/LinkPort.h"

namespace {

// The link's USB ids, as sysfs writes them.
const std::pair<const char*, const char*> kLinkUsbIds[] = {{"10c4", "ea60"}, {"10c8", "ea61"}};

// A stream over a file opened close-on-exec (an ifstream's is not): the window starts
// other programs (a web browser), which must not inherit what it reads.
struct ReadFile {
    // A failed open leaves the pointer null, which Line answers like an empty file, so a process
    // that ends before its files are read needs no handling by the callers.
    explicit ReadFile(const std::string& path) : file(std::fopen(path.c_str(), "re")) {}
    ~ReadFile()
    {
        if (file != nullptr) std::fclose(file);
    }
    // The destructor closes the stream, so a copy would close it a second time.
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;
    // The next line without its line end; false at the end.
    bool Line(std::string& line)
    {
        // Cleared before the null test, so that after a failed read the caller holds an empty
        // string, never the line before.
        line.clear();
        if (file == nullptr) return false;
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') line += static_cast<char>(c);
        // A last line without a line end still counts: "ab" at the end of the file gives true
        // once, then false. An empty line inside the file stops at its line end and gives true as
        // well.
        return c != EOF || !line.empty();
    }
    std::FILE* file;
};

// The result of Line is ignored on purpose: a missing, unreadable or empty file gives an empty
// string.
std::string FirstLine(const std::string& path)
{
    ReadFile in(path);
    std::string line;
    in.Line(line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// A folder that is missing or may not be read gives an empty list, the same as an empty folder.
// The names come in the order of readdir, which is not sorted.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        // Copied at once, because the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Picks the process folders out of /proc, which also holds names such as "self" and "locks". Signs
// and empty text are refused too, so callers test with this before std::stoi, which throws on text
// without a number.
bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "../../drivers/cp210x" gives "cp210x"; a text without a slash comes back whole, so the empty
// result of LinkTarget stays empty.
std::string BaseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives the link's own text, one step and not resolved; a missing path and one that is no symbolic
// link both give an empty string.
std::string LinkTarget(const std::string& path)
{
    char target[4096];
    // readlink writes no terminating zero, so one byte of the buffer is held back for it.
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return {};
    target[n] = '\0';
    return target;
}

// Two holders read as "process 12 (a), process 30 (b)"; an empty list gives an empty text.
std::string Holders(const std::vector<PortHolder>& holders)
{
    std::string text;
    for (const PortHolder& h : holders) {
        if (!text.empty()) text += ", ";
        text += FillText(TranslatedText("ConnectionCheck", VELDO_TEXT("ConnectionCheck", "process %1 (%2)")),
                         {std::to_string(h.pid), h.name});
    }
    return text;
}

// A group id without an entry in the group database is shown as its number.
std::string GroupName(gid_t gid)
{
    const group* g = ::getgrgid(gid);
    return g != nullptr ? g->gr_name : std::to_string(gid);
}

}  // namespace

// Compares with /proc/PID/comm, which the kernel cuts to 15 characters, so a longer `name` matches
// no ordinary process.
std::vector<int> ProcessesNamed(const std::string& name, const std::string& procRoot)
{
    std::vector<int> pids;
    for (const std::string& entry : Entries(procRoot)) {
        if (IsNumber(entry) && FirstLine(procRoot + "/" + entry + "/comm") == name) pids.push_back(std::stoi(entry));
    }
    return pids;
}

std::vector<PortHolder> FindPortHolders(const std::string& devicePath, const std::string& procRoot)
{
    std::vector<PortHolder> holders;
    struct stat device {};
    // stat follows symbolic links, so a link to the port works as well. Anything but a character
    // device has no device number to compare, and gives no holders.
    if (::stat(devicePath.c_str(), &device) != 0 || !S_ISCHR(device.st_mode)) return holders;
    const int self = static_cast<int>(::getpid());

    // The holder of a lock on the port is the one that keeps us out: /proc/locks names it
    // ("1: FLOCK  ADVISORY  WRITE 1234 00:19:6 0 EOF"; waiting locks carry "->").
    ReadFile locks(procRoot + "/locks");
    char wanted[64];
    // /proc/locks names a file by the file system it lies on and its inode, so this takes st_dev
    // and not st_rdev: major 0, minor 25 and inode 6 give "00:19:6", the first two in hexadecimal.
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(device.st_dev), minor(device.st_dev),
                  static_cast<unsigned long long>(device.st_ino));
    for (std::string line; locks.Line(line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, where;
        // The kind is read and tested by itself first, because the arrow of a waiting lock is an
        // extra field that would shift all those after it.
        if (!(fields >> number >> kind) || kind == "->") continue;
        // The number test also drops locks that belong to an open file description, which the
        // kernel lists with the process -1.
        if (!(fields >> mode >> access >> pid >> where) || where != wanted || !IsNumber(pid)) continue;
        if (std::stoi(pid) == self) continue;
        holders.push_back({std::stoi(pid), FirstLine(procRoot + "/" + pid + "/comm")});
    }
    // A lock holder settles the question, so processes that merely have the port open are not
    // added to it.
    if (!holders.empty()) return holders;

    // Otherwise every process that has it open (its exclusive flag cannot be traced to one).
    for (const std::string& entry : Entries(procRoot)) {
        if (!IsNumber(entry) || std::stoi(entry) == self) continue;
        // For a process of another user this folder usually cannot be read; Entries then gives
        // nothing and the process is passed over.
        const std::string fds = procRoot + "/" + entry + "/fd";
        for (const std::string& fd : Entries(fds)) {
            struct stat open {};
            // Here st_rdev is compared, the device behind the descriptor, so a process that opened
            // the port through another name or node is found too.
            if (::stat((fds + "/" + fd).c_str(), &open) == 0 && S_ISCHR(open.st_mode) &&
                open.st_rdev == device.st_rdev) {
                holders.push_back({std::stoi(entry), FirstLine(procRoot + "/" + entry + "/comm")});
                // One matching descriptor is enough; going on would list a process once for each
                // descriptor it has on the port.
                break;
            }
        }
    }
    return holders;
}

// Whether the terminal at `devicePath` (a symbolic link is followed) is a USB device: its
// sysfs entry, /sys/class/tty/NAME, leads through a USB bus.
bool IsUsbPort(const std::string& devicePath, const std::string& sysRoot)
{
    // Resolves a link such as one under /dev/serial/by-id to the real node, whose last part is the
    // name sysfs uses. realpath allocates the result, hence the free below.
    char* resolved = ::realpath(devicePath.c_str(), nullptr);
    if (resolved == nullptr) return false;
    const std::string name = BaseName(resolved);
    std::free(resolved);
    // The class entry is itself a link, whose target runs through the device tree: for a USB port
    // it has a part such as "/usb1/". A missing entry gives an empty target and so false.
    return LinkTarget(sysRoot + "/class/tty/" + name).find("/usb") != std::string::npos;
}

std::string PortDriver(const std::string& devicePath, const std::string& sysRoot)
{
    char* resolved = ::realpath(devicePath.c_str(), nullptr);
    if (resolved == nullptr) return {};
    const std::string name = BaseName(resolved);
    std::free(resolved);
    // The driver entry is a link to the driver's folder, whose last part is the name. Without such
    // a link both helpers pass on the empty string.
    return BaseName(LinkTarget(sysRoot + "/class/tty/" + name + "/device/driver"));
}

// Each case returns a finished sentence except Other, which leaves the switch for the system's own
// error text. A denied permission is split by three questions in turn: is it a USB port, is the
// rule installed, and is the port's group root.
std::string ExplainOpenFailure(const std::string& devicePath, const SerialLine::OpenError& error,
                               const std::string& procRoot, const std::string& sysRoot,
                               const std::vector<std::string>& udevRuleFolders)
{
    using SerialLine::OpenFailure;
    const auto words = [](const char* english) { return TranslatedText("ConnectionCheck", english); };
    const std::string head = FillText(words(VELDO_TEXT("ConnectionCheck", "cannot open %1: ")), {devicePath});
    switch (error.failure) {
    case OpenFailure::None: return {};
    case OpenFailure::Missing:
        return head + words(VELDO_TEXT("ConnectionCheck", "no such device (was the USB Link unplugged?)"));
    case OpenFailure::PermissionDenied: {
        struct stat info {};
        // When the port cannot be examined, dialout stands in, the usual group of serial ports on
        // Debian and its relatives.
        const std::string group = ::stat(devicePath.c_str(), &info) == 0 ? GroupName(info.st_gid) : "dialout";
        const std::string joinGroup = FillText(
            words(VELDO_TEXT(
                "ConnectionCheck",
                "add your user to the port's group \"%1\" (sudo usermod -aG %1 $USER, then log out and in again)")),
            {group});
        if (!IsUsbPort(devicePath, sysRoot)) {
            // The udev rule matches the link's USB ids: it does nothing for this port.
            if (group == "root")
                return head +
                       words(VELDO_TEXT("ConnectionCheck",
                                        "permission denied. It is not a USB device, and only root may open it."));
            return head +
                   FillText(words(VELDO_TEXT("ConnectionCheck", "permission denied. It is not a USB device, so the "
                                                                "udev rule does not apply: %1.")),
                            {joinGroup});
        }
        if (!InstalledUdevRule(udevRuleFolders).empty()) {
            // The rule is there, yet the port is denied: its access (the uaccess tag) goes
            // only to the user of the seat's session, and this one is not (a remote or
            // background login), or the link was plugged in before the rule came.
            const std::string seat = words(VELDO_TEXT("ConnectionCheck", "log in at the computer itself"));
            // %2 is the advice to log in at the computer, preceded by joining the group unless
            // that group is root, which no user should be told to join.
            return head + FillText(words(VELDO_TEXT("ConnectionCheck",
                                                    "permission denied. The udev rule %1 is installed, but it gives "
                                                    "the USB Link only to the user logged in at this computer's own "
                                                    "screen and keyboard (not to a remote or background login): %2. If "
                                                    "the rule was installed after the USB Link was plugged in, unplug "
                                                    "it and plug it in again.")),
                                   {kUdevRuleName, group == "root"
                                                       ? seat
                                                       : FillText(words(VELDO_TEXT("ConnectionCheck", "%1, or %2")),
                                                                  {joinGroup, seat})});
        }
        // Joining the port's group is the other way, unless that group is root's own.
        if (group == "root")
            return head +
                   FillText(words(VELDO_TEXT("ConnectionCheck",
                                             "permission denied. Install the udev rule %1 (it gives the logged-in "
                                             "user the USB Link; see the README); then unplug the USB Link and "
                                             "plug it in again.")),
                            {kUdevRuleName});
        return head +
               FillText(words(VELDO_TEXT("ConnectionCheck",
                                         "permission denied. Install the udev rule %1 (it gives the logged-in user "
                                         "the USB Link; see the README), or %2; then unplug the USB Link and plug "
                                         "it in again.")),
                        {kUdevRuleName, joinGroup});
    }
    case OpenFailure::Busy: {
        const std::vector<PortHolder> holders = FindPortHolders(devicePath, procRoot);
        // An empty list does not mean the port is free: holders whose descriptors this user may
        // not read stay unnamed.
        if (holders.empty())
            return head + words(VELDO_TEXT("ConnectionCheck",
                                           "it is in use by another program. Close that program and try again."));
        return head +
               FillText(words(VELDO_TEXT("ConnectionCheck", "it is in use by %1. Close that program and try again.")),
                        {Holders(holders)});
    }
    case OpenFailure::NotATerminal: return head + words(VELDO_TEXT("ConnectionCheck", "it is not a serial port."));
    case OpenFailure::Other: break;
    }
    // Uses the error number kept from the failed open, since errno may have been changed by the
    // calls made since then.
    return head + std::strerror(error.systemError);
}

std::vector<PortlessLinkDevice> FindPortlessLinkDevices(const std::string& sysRoot)
{
    std::vector<PortlessLinkDevice> found;
    const std::string devices = sysRoot + "/bus/usb/devices";
    for (const std::string& name : Entries(devices)) {
        if (name.find(':') != std::string::npos) continue;  // an interface, not a device
        const std::string dir = devices + "/" + name;
        const std::string vid = FirstLine(dir + "/idVendor");
        const std::string pid = FirstLine(dir + "/idProduct");
        bool link = false;
        // Vendor and product must match within one pair: 10c4 with ea61 is not taken for the link.
        for (const auto& [v, p] : kLinkUsbIds) link = link || (vid == v && pid == p);
        if (!link) continue;
        // A serial port shows as a ttyUSB* (or tty/) folder under one of its interfaces.
        bool hasPort = false;
        std::string driver;
        for (const std::string& interface : Entries(dir)) {
            // The interfaces of "1-1.2" are named like "1-1.2:1.0". The colon in the prefix keeps
            // out other entries, such as a device "1-1.2.3" plugged in below it.
            if (interface.rfind(name + ":", 0) != 0) continue;
            const std::string interfaceDir = dir + "/" + interface;
            // The first interface with a driver names it for the whole device.
            if (driver.empty()) driver = BaseName(LinkTarget(interfaceDir + "/driver"));
            for (const std::string& child : Entries(interfaceDir)) {
                if (child == "tty" || child.rfind("tty", 0) == 0) hasPort = true;
            }
        }
        // One interface with a terminal is enough to leave the device out, whatever driver the
        // others have.
        if (!hasPort) found.push_back({name, vid + ":" + pid, FirstLine(dir + "/product"), driver});
    }
    return found;
}

// Tests only that the rule file exists, not that it can be read or that udev has loaded it.
std::string InstalledUdevRule(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + kUdevRuleName;
        if (::access(path.c_str(), F_OK) == 0) return path;
    }
    return {};
}

std::vector<std::string> UdevRuleFolders()
{
    // The order matters to InstalledUdevRule, which reports the first hit: the administrator's
    // folder comes before those that packages fill.
    return {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/local/lib/udev/rules.d", "/usr/lib/udev/rules.d",
            "/lib/udev/rules.d"};
}
