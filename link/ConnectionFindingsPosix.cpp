// The connection check's findings on Linux: the ports opened, the user's groups, the udev
// rule and the services known to take such ports.
#include "link/ConnectionFindings.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "link/ConnectionDiagnosis.h"
#include "link/LinkPort.h"

namespace {

// Falls back to the bare number when the group database has no entry for the id, so gid 1005
// without a name reads "1005". The name is copied into the returned string because a later
// getgrgid may overwrite the entry.
std::string GroupName(gid_t gid)
{
    const group* g = ::getgrgid(gid);
    return g != nullptr ? g->gr_name : std::to_string(gid);
}

}  // namespace

std::string ConnectionFindingsParts::PortLabel(const std::string& name)
{
    return LinkPort::PathOf(name);
}

void ConnectionFindingsParts::CheckPortOpens(const std::string& name, int heldDescriptor, CandidatePortFinding& port)
{
    const std::string path = LinkPort::PathOf(name);
    port.driver = PortDriver(path);
    struct stat held {};
    struct stat info {};
    if (heldDescriptor >= 0 && ::fstat(heldDescriptor, &held) == 0 && S_ISCHR(held.st_mode) &&
        ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode) && info.st_rdev == held.st_rdev) {
        port.opens = true;
        port.heldByUs = true;
        return;
    }
    LinkPort link;
    port.opens = link.Open(name);
    if (!*port.opens) port.reason = ExplainOpenFailure(path, link.lastOpenError);
}

std::optional<MachineFindings> ConnectionFindingsParts::GatherMachineFindings()
{
    MachineFindings machine;
    machine.portlessLinks = FindPortlessLinkDevices();

    const passwd* user = ::getpwuid(::getuid());
    machine.user.name = user != nullptr ? user->pw_name : "?";
    machine.user.uid = ::getuid();
    machine.user.groups.push_back(GroupName(::getgid()));
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (count > 0 && ::getgroups(count, groups.data()) == count) {
        for (const gid_t gid : groups) {
            if (gid != ::getgid()) machine.user.groups.push_back(GroupName(gid));
        }
    }

    machine.udevRule.path = InstalledUdevRule();
    machine.udevRule.installed = !machine.udevRule.path.empty();
    machine.udevRule.needed = ::geteuid() != 0;

    for (const auto& [name, what] :
         {std::pair<const char*, const char*>{"ModemManager",
                                              VELDO_TEXT("ConnectionCheck", "ModemManager (probes serial ports)")},
          {"brltty", VELDO_TEXT("ConnectionCheck", "Braille display driver brltty (claims this adapter's chip)")}}) {
        ServiceFinding service{name, TranslatedText("ConnectionCheck", what), std::nullopt};
        const std::vector<int> pids = ProcessesNamed(name);
        if (!pids.empty()) service.pid = pids.front();
        machine.services.push_back(service);
    }
    return machine;
}
