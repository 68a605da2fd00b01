#pragma once
// The search for the USB Link and the heartbeat of the chosen device behind it, one polling
// tick at a time: which ports carry the link's ids, which of them is opened, what a
// heartbeat's echo and reply mean for the link's state, and when the device is identified.
// It shows nothing: it sets the link's state and tells its owner (LinkController) at each
// point where the state is to be shown, and leaves the identity query to the owner, who
// knows which device is chosen and where its name goes.
//
// The port, the state and the re-identification request are the owner's (the update
// procedures read and write them too); the search works on them by reference. Like its
// owner, it runs on the polling thread only.
//
// Several links. More than one port may carry the link's ids (two USB Links, or another
// board with the same bridge). The search opens them in turn, round-robin: each search
// starts after the port opened last, so one that cannot be opened or stops echoing (it is
// closed at once) does not keep the others from being tried. A link that echoes while its
// device stays silent is given up as well: when kSilentHeartbeatsBeforeNextLink heartbeats
// in a row go unanswered on it, the ports are listed again and, if more than one carries
// the link's ids, it is closed and the next one is opened in the same tick (the silent one
// comes round again after the others). The state stays UsbConnected while some link is
// open, so the USB lamp stays on across the change; the device lamp only follows a device
// that answers. With a single such port the behaviour is as it always was: a silent
// device keeps its link open and its heartbeat repeated on every tick (the ports are
// listed again after every third silent heartbeat, which opens or closes nothing, to
// notice a second link plugged in meanwhile).
//
// A port whose echo is not the byte sent is not a USB Link (another board with the same
// bridge, which resets when its port opens and sends its boot messages). The heartbeat's
// echo is compared with the heartbeat: on any other byte the port is closed at once,
// nothing more is written into it, and the search leaves it alone for
// kWrongEchoBackoffMs (30 s), then twice as long after each further wrong echo, up to
// kWrongEchoBackoffMaxMs (4 min). The back-off is kept per port path and ends for good
// when the port echoes right. Time comes from the search's clock (MonotonicMs unless
// a test gives its own).
//
// After an update (reidentify set): the device is identified again on the port that was
// flashed, the port opened last when the request is first seen. While that is pending a
// silent device does not send the search to the next link: the flashed port stays
// open with its heartbeat repeated (an ESC that needs a power cycle answers there once it
// has had one). If the flashed port fails, the search opens that port alone; when it is
// gone, cannot be opened or is being left alone, the re-identification is given up
// (ReidentificationLost) and the search goes on as usual, so a device found on another
// port is a device newly found, not the updated one identified again.
//
// How long one tick blocks: PollEsc and PollProgramCard each do one of
//   - with no link open: one listing of the ports and the opens of the ports with the
//     link's ids until one opens (an open does not wait for the line);
//   - with a link open: one heartbeat exchange (purge, write, the echo and the reply, each
//     within its limit of link/Protocol.h), then at most one of the identity query (purge,
//     write, its echo and its reply) or, after enough unanswered heartbeats, one listing
//     of the ports, a close and opens as above.
// So a tick waits for bytes for kLongestTickWaitMs at most (kLongestEscTickWaitMs for an
// ESC), plus the time the system takes to list the ports and open one. The two one-byte
// writes are bounded too, by SerialLine::WriteTimeoutMs (about 2 s each), but only a line
// that takes no byte at all waits there; a hang-up fails every call at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "link/LinkPort.h"
#include "link/Protocol.h"
#include "link/LinkTypes.h"
#include "platform/SSerInfo.h"

class LinkSearch {
public:
    // Fills the list it is given; may throw SerialPortEnumerationError. Tests substitute
    // their own.
    using PortEnumerator = std::function<void(SSerInfoList&)>;
    // Milliseconds of a steady clock. Tests substitute their own to drive the back-off.
    using Clock = std::function<std::uint64_t()>;

    // What the search asks of its owner.
    struct Hooks {
        // The state may have changed: the owner shows it (showing an unchanged state is
        // expected to do nothing).
        std::function<void()> stateChanged;
        // One identity query to the device on the open port; true when it answered and
        // was identified. On false nothing is to have changed.
        std::function<bool()> identify;
    };

    // Unanswered heartbeats in a row after which a link with a silent device is left for
    // the next port with the link's ids (1.5 s at the polling period): long enough for a
    // device that drops a reply or two, short enough that a second link is reached before
    // a lone link's device would be called missing (identify gives it five heartbeats).
    static constexpr int kSilentHeartbeatsBeforeNextLink = 3;
    // How long a port that echoed a wrong byte is left alone by the search: the first time,
    // then doubled after each further wrong echo up to the longest.
    static constexpr std::uint64_t kWrongEchoBackoffMs = 30000;
    static constexpr std::uint64_t kWrongEchoBackoffMaxMs = 240000;
    // The longest a tick waits for bytes: a heartbeat's echo and reply, then the identity
    // query's echo and reply.
    static constexpr std::uint32_t kLongestEscTickWaitMs =
        Protocol::kEchoLimitMs + Protocol::kEscHeartbeatLimitMs + Protocol::kEchoLimitMs + Protocol::kIdentityLimitMs;
    static constexpr std::uint32_t kLongestCardTickWaitMs =
        Protocol::kEchoLimitMs + Protocol::kCardHeartbeatLimitMs + Protocol::kEchoLimitMs + Protocol::kIdentityLimitMs;
    static constexpr std::uint32_t kLongestTickWaitMs =
        kLongestEscTickWaitMs > kLongestCardTickWaitMs ? kLongestEscTickWaitMs : kLongestCardTickWaitMs;
    static_assert(kLongestEscTickWaitMs == 1250 && kLongestTickWaitMs == 1350);

    LinkSearch(LinkPort& port, std::atomic<LinkState>& state, std::atomic<std::int32_t>& reidentify,
               PortEnumerator enumerate, Clock clock, Hooks hooks);
    LinkSearch(const LinkSearch&) = delete;
    LinkSearch& operator=(const LinkSearch&) = delete;

    // One tick with an ESC chosen (`fixMode`: one in fix mode), or with the program card:
    // the search while no link is open, else the device's heartbeat and its judgement.
    void PollEsc(bool fixMode);
    void PollProgramCard();
    // Lists the ports and opens the next one with the link's ids (the flashed one while a
    // re-identification is pending).
    void FindAndOpenLink();
    // Opens the port `name` as the link, as the search does with the port it takes (the
    // command line's --port): not while the port is being left alone after a wrong echo.
    // True when it opened; the state is then UsbConnected.
    bool OpenPort(const std::string& name);

    // Why the last search opened no link, in words for the user: for every port with the
    // link's ids that it could not open, in the order tried, why; empty when the link is
    // open or nothing is known. Looks at /proc and /sys (see LinkController::LinkProblem).
    std::vector<std::string> Problems() const;
    // The same as one text, '\n' between them.
    std::string Problem() const;
    // The first failure behind Problem, cheap to compare from tick to tick (kind None: none).
    SerialLine::OpenError LastOpenFailure() const
    {
        return failedOpens_.empty() ? SerialLine::OpenError{} : failedOpens_.front().error;
    }
    // Ports with the link's ids that the last search (or the last look for another link)
    // found.
    std::size_t CandidateCount() const { return candidates_; }
    // The re-identification after the last update was given up: the flashed port failed and
    // could not be opened again. Cleared when the next update asks for one.
    bool ReidentificationLost() const { return reidentifyLost_; }
    // Until when (the clock's milliseconds) the search leaves the port `name` alone after a
    // wrong echo; 0 when it does not.
    std::uint64_t LeftAloneUntil(const std::string& name) const;
    // The last listing of the ports, as the enumerator left it.
    const SSerInfoList& Ports() const { return ports_; }

private:
    // The heartbeat `command`: sends it, compares its echo, and judges the reply that
    // `replyIsGood` reads.
    void Heartbeat(std::uint8_t command, const std::function<bool()>& replyIsGood);
    // While disconnected a tick only searches for the link; true when it did.
    bool SearchWhileDisconnected();
    // The common end of both heartbeats: what a failed send, a wrong echo or a missing reply
    // means, and the identification of a device that answers for the first time or again.
    // `echoRight`: the echo read back was the byte sent.
    void JudgeHeartbeat(bool sent, bool echoRight, const std::function<bool()>& replyIsGood);
    // The port names of the entries with the link's ids, in list order; false when the
    // enumeration failed.
    bool ListLinkNames(std::vector<std::string>& names);
    // Opens the first of `names` that opens, starting after the one opened last.
    void OpenNextLink(const std::vector<std::string>& names);
    // One more unanswered heartbeat on the open link; after enough of them in a row, the
    // next link is opened in its place when there is another.
    void NoteSilentHeartbeat();
    // Opens `name` unless it is being left alone; on failure remembers the first failure.
    bool TryOpen(const std::string& name);
    // Clears the failed opens and the port left alone that the last round met.
    void ForgetFailedOpens();
    // The port opened last echoed a wrong byte: closed, and left alone for a while.
    void LeaveAloneAfterWrongEcho();
    std::uint64_t LeftAloneUntilPath(const std::string& path) const;
    // Whether a re-identification is pending; binds it to the flashed port when first seen.
    bool ReidentifyPending();
    // While a re-identification is pending and no link is open: opens the flashed port
    // alone, or gives the re-identification up. True when the flashed port opened.
    bool ReopenFlashedPort(const std::vector<std::string>& names);

    LinkPort& port_;
    std::atomic<LinkState>& state_;
    std::atomic<std::int32_t>& reidentify_;
    PortEnumerator enumerate_;
    Clock clock_;
    Hooks hooks_;
    SSerInfoList ports_;  // the last listing
    // The port opened last: the next search starts after it (see "Several links" above).
    std::string lastOpened_;
    int silentHeartbeats_ = 0;    // unanswered heartbeats in a row on the open link
    std::size_t candidates_ = 0;  // ports with the link's ids in the last search
    // Those of them that could not be opened, each once, in the order tried, and why.
    struct FailedOpen {
        std::string path;
        SerialLine::OpenError error;
    };
    std::vector<FailedOpen> failedOpens_;
    std::string leftAlonePath_;  // the first port the last search left alone
    // Ports that echoed a wrong byte, by path: until when they are left alone, and for how
    // long after their next wrong echo.
    struct LeftAlone {
        std::uint64_t untilMs = 0;
        std::uint64_t nextMs = kWrongEchoBackoffMs;
    };
    std::map<std::string, LeftAlone> leftAlone_;
    // The pending re-identification: seen and bound to the port that was flashed.
    bool reidentifyBound_ = false;
    std::string flashedPort_;
    bool reidentifyLost_ = false;
};
