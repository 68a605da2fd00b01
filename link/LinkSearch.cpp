#include "link/LinkSearch.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <iterator>

#include "link/ConnectionDiagnosis.h"
#include "link/LinkPortNames.h"
#include "link/Protocol.h"

LinkSearch::LinkSearch(LinkPort& port, std::atomic<LinkState>& state, std::atomic<std::int32_t>& reidentify,
                       PortEnumerator enumerate, Clock clock, Hooks hooks)
    : port_(port), state_(state), reidentify_(reidentify), enumerate_(std::move(enumerate)), clock_(std::move(clock)),
      hooks_(std::move(hooks))
{
}

void LinkSearch::PollEsc(bool fixMode)
{
    const std::uint8_t command = fixMode ? Protocol::kFixHeartbeat : Protocol::kEscHeartbeat;
    const std::uint8_t expected = fixMode ? Protocol::kFixHeartbeatReply : Protocol::kEscHeartbeatReply;
    Heartbeat(command, [&] {
        std::uint8_t reply = 0;
        return port_.Read(1, &reply, Protocol::kEscHeartbeatLimitMs) && reply == expected;
    });
}

void LinkSearch::PollProgramCard()
{
    Heartbeat(Protocol::kCardHeartbeat, [&] {
        constexpr std::size_t length = std::size(Protocol::kCardHeartbeatReply);
        std::uint8_t reply[length] = {};
        return port_.Read(length, reply, Protocol::kCardHeartbeatLimitMs) &&
               std::equal(reply, reply + length, Protocol::kCardHeartbeatReply);
    });
}

void LinkSearch::Heartbeat(std::uint8_t command, const std::function<bool()>& replyIsGood)
{
    ReidentifyPending();
    if (SearchWhileDisconnected()) return;
    std::uint8_t echo = 0;
    const bool sent = port_.SendCommand(command, &echo);
    JudgeHeartbeat(sent, echo == command, replyIsGood);
}

bool LinkSearch::SearchWhileDisconnected()
{
    if (state_.load() != LinkState::Disconnected) return false;
    FindAndOpenLink();
    if (state_.load() == LinkState::UsbConnected) hooks_.stateChanged();
    return true;  // the first heartbeat goes out on the next tick
}

void LinkSearch::JudgeHeartbeat(bool sent, bool echoRight, const std::function<bool()>& replyIsGood)
{
    if (!sent || !echoRight) {
        // Purge, write or echo failed: the link is gone. A wrong echo: it was never a link.
        silentHeartbeats_ = 0;
        if (sent) LeaveAloneAfterWrongEcho();
        port_.Close();
        state_ = LinkState::Disconnected;
        hooks_.stateChanged();
        return;
    }
    // It echoes right: a link, whatever it did before.
    leftAlone_.erase(LinkPort::PathOf(lastOpened_));
    if (!replyIsGood()) {
        // The link echoes but the device does not answer: the port stays open, unless
        // another link may have the device (NoteSilentHeartbeat).
        state_ = LinkState::UsbConnected;
        hooks_.stateChanged();
        NoteSilentHeartbeat();
        return;
    }
    silentHeartbeats_ = 0;
    if (state_.load() == LinkState::DeviceConnected && reidentify_ == 0) return;
    if (!hooks_.identify()) return;
    // While a re-identification is pending the open port is the flashed one (see
    // ReidentifyPending): this is the updated device.
    reidentify_ = 0;
    reidentifyBound_ = false;
    state_ = LinkState::DeviceConnected;
    hooks_.stateChanged();
}

void LinkSearch::NoteSilentHeartbeat()
{
    if (++silentHeartbeats_ < kSilentHeartbeatsBeforeNextLink) return;
    silentHeartbeats_ = 0;
    // The updated device is waited for where it was flashed: no other link's device may
    // answer in its place.
    if (ReidentifyPending()) return;
    // Listed again: a second link may have been plugged in since this one was opened.
    std::vector<std::string> names;
    if (!ListLinkNames(names)) return;
    candidates_ = names.size();
    if (names.size() < 2) return;  // a lone link stays open, its heartbeat repeated
    port_.Close();
    state_ = LinkState::Disconnected;
    ForgetFailedOpens();
    // The silent link comes last in the round, so it is opened again when no other opens.
    OpenNextLink(names);
    hooks_.stateChanged();  // all lamps off only when no link could be opened at all
}

bool LinkSearch::ListLinkNames(std::vector<std::string>& names)
{
    try {
        enumerate_(ports_);
    } catch (const std::exception&) {
        return false;
    }
    names.clear();
    for (const SSerInfo& entry : ports_) {
        if (IsLinkDevicePath(entry.devicePath)) names.push_back(PortNameFromFriendlyName(entry.friendlyName));
    }
    return true;
}

void LinkSearch::FindAndOpenLink()
{
    std::vector<std::string> names;
    // A failed enumeration finds no link on this tick; the next tick searches again.
    if (!ListLinkNames(names)) return;
    candidates_ = names.size();
    ForgetFailedOpens();
    if (ReidentifyPending() && ReopenFlashedPort(names)) return;
    OpenNextLink(names);
}

bool LinkSearch::ReopenFlashedPort(const std::vector<std::string>& names)
{
    const bool listed = !flashedPort_.empty() && std::find(names.begin(), names.end(), flashedPort_) != names.end();
    if (listed && TryOpen(flashedPort_)) return true;
    // Gone, or not to be opened: the updated device cannot be identified again, and a
    // device on another port is not it.
    reidentify_ = 0;
    reidentifyBound_ = false;
    reidentifyLost_ = true;
    return false;
}

void LinkSearch::OpenNextLink(const std::vector<std::string>& names)
{
    // In list order, starting after the port opened last and round again.
    std::size_t start = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!lastOpened_.empty() && names[i] == lastOpened_) start = i + 1;
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[(start + k) % names.size()];
        // An empty name opens nothing: the entry is skipped like one that fails to open.
        if (port_.IsOpen() || name.empty()) continue;
        if (TryOpen(name)) return;
    }
}

void LinkSearch::ForgetFailedOpens()
{
    // A new round of opens (or an open link) starts with no failure to report.
    failedOpens_.clear();
    leftAlonePath_.clear();
}

bool LinkSearch::OpenPort(const std::string& name)
{
    ForgetFailedOpens();
    return TryOpen(name);
}

bool LinkSearch::TryOpen(const std::string& name)
{
    const std::string path = LinkPort::PathOf(name);
    if (LeftAloneUntil(name) != 0) {
        if (leftAlonePath_.empty()) leftAlonePath_ = path;
        return false;
    }
    if (port_.Open(name)) {
        lastOpened_ = name;
        silentHeartbeats_ = 0;
        ForgetFailedOpens();
        state_ = LinkState::UsbConnected;
        hooks_.stateChanged();
        return true;
    }
    const bool known = std::any_of(failedOpens_.begin(), failedOpens_.end(),
                                   [&](const FailedOpen& failed) { return failed.path == path; });
    if (!known) failedOpens_.push_back({path, port_.lastOpenError});
    return false;
}

std::uint64_t LinkSearch::LeftAloneUntil(const std::string& name) const
{
    return LeftAloneUntilPath(LinkPort::PathOf(name));
}

std::uint64_t LinkSearch::LeftAloneUntilPath(const std::string& path) const
{
    const auto entry = leftAlone_.find(path);
    if (entry == leftAlone_.end() || clock_() >= entry->second.untilMs) return 0;
    return entry->second.untilMs;
}

void LinkSearch::LeaveAloneAfterWrongEcho()
{
    leftAlonePath_ = LinkPort::PathOf(lastOpened_);
    LeftAlone& entry = leftAlone_[leftAlonePath_];
    entry.untilMs = clock_() + entry.nextMs;
    entry.nextMs = std::min(entry.nextMs * 2, kWrongEchoBackoffMaxMs);
}

bool LinkSearch::ReidentifyPending()
{
    if (reidentify_.load() == 0) {
        reidentifyBound_ = false;
        return false;
    }
    if (!reidentifyBound_) {
        // First seen: the update ran on the port opened last.
        reidentifyBound_ = true;
        reidentifyLost_ = false;
        flashedPort_ = lastOpened_;
    }
    return true;
}

std::vector<std::string> LinkSearch::Problems() const
{
    if (state_.load() != LinkState::Disconnected) return {};
    if (!failedOpens_.empty()) {
        std::vector<std::string> problems;
        for (const FailedOpen& failed : failedOpens_) problems.push_back(ExplainOpenFailure(failed.path, failed.error));
        return problems;
    }
    if (const std::uint64_t until = leftAlonePath_.empty() ? 0 : LeftAloneUntilPath(leftAlonePath_); until != 0) {
        const std::uint64_t seconds = (until - clock_() + 999) / 1000;
        return {
            FillText(TranslatedText("ConnectionCheck",
                                    VELDO_TEXT("ConnectionCheck",
                                               "%1 echoed a byte other than the one sent, so it is taken for another "
                                               "board with the same USB bridge, not a USB Link; it is left alone for "
                                               "%2 s more.")),
                     {leftAlonePath_, std::to_string(seconds)})};
    }
    if (candidates_ == 0) {
        const std::vector<PortlessLinkDevice> portless = FindPortlessLinkDevices();
        if (!portless.empty()) return {ExplainPortlessLinkDevice(portless.front())};
    }
    return {};
}

std::string LinkSearch::Problem() const
{
    std::string text;
    for (const std::string& problem : Problems()) text += (text.empty() ? "" : "\n") + problem;
    return text;
}
