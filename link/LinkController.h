#pragma once
// Decides tick by tick of the polling timer whether the USB Link is there, whether the chosen
// device answers behind it and when it must be identified; carries out the Device menu.
// Runs on the window's thread; the update procedures read mode, fixMode and state
// and write reidentify from their worker, hence the atomics.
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
// when the port echoes right. Time comes from the controller's clock (MonotonicMs unless
// a test gives its own).
//
// After an update (reidentify set): the device is identified again on the port that was
// flashed, the port opened last when the request is first seen. While that is pending a
// silent device does not send the controller to the next link: the flashed port stays
// open with its heartbeat repeated (an ESC that needs a power cycle answers there once it
// has had one). If the flashed port fails, the search opens that port alone; when it is
// gone, cannot be opened or is being left alone, the re-identification is given up
// (ReidentificationLost) and the search goes on as usual, so a device found on another
// port is a device newly found, not the updated one identified again.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "link/FirmwarePageData.h"
#include "link/LinkView.h"
#include "link/LinkPort.h"
#include "link/LinkTypes.h"
#include "platform/SSerInfo.h"

class LinkController {
public:
    // Fills the port list it is given; may throw SerialPortEnumerationError. Tests
    // substitute their own.
    using PortEnumerator = std::function<void(SSerInfoList&)>;
    // Milliseconds of a steady clock. Tests substitute their own to drive the back-off.
    using Clock = std::function<std::uint64_t()>;

    // The polling timer's first period after start, and its period once a device is chosen.
    static constexpr unsigned kStartPeriodMs = 200;
    static constexpr unsigned kPollPeriodMs = 500;
    // Unanswered heartbeats in a row after which a link with a silent device is left for
    // the next port with the link's ids (1.5 s at the polling period): long enough for a
    // device that drops a reply or two, short enough that a second link is reached before
    // a lone link's device would be called missing (identify gives it five heartbeats).
    static constexpr int kSilentHeartbeatsBeforeNextLink = 3;
    // How long a port that echoed a wrong byte is left alone by the search: the first time,
    // then doubled after each further wrong echo up to the longest.
    static constexpr std::uint64_t kWrongEchoBackoffMs = 30000;
    static constexpr std::uint64_t kWrongEchoBackoffMaxMs = 240000;

    LinkController(LinkView& view, FirmwarePageData& page);
    LinkController(LinkView& view, FirmwarePageData& page, PortEnumerator enumerate);
    LinkController(LinkView& view, FirmwarePageData& page, PortEnumerator enumerate, Clock clock);

    // The port's part of a polling tick: the chosen device's heartbeat, or the search for
    // the link. Only while no update holds the port (firmware/UpdateSession.h).
    void Poll();
    void UpdatePrompt();
    // Device menu commands.
    void ToggleEsc();
    void ToggleProgramCard();
    void ToggleFixMode();

    void PollEsc();
    void PollProgramCard();
    void FindAndOpenLink();
    // Opens the port `name` as the link, as the search does with the port it takes (the
    // command line's --port): not while the port is being left alone after a wrong echo.
    // True when it opened; the state is then UsbConnected.
    bool OpenPort(const std::string& name);
    void ShowLinkState();
    void PaintPrompt(bool dim);

    // The rule that takes a port-list entry for the USB Link, and the port name cut
    // from its friendly name (shared with the command line's port listing).
    static bool IsLinkDevicePath(const std::string& devicePath);
    static std::string PortNameFromFriendlyName(const std::string& friendlyName);
    // "10c4:ea60" from a device path that carries "vid_10c4&pid_ea60"; empty without USB ids.
    static std::string UsbIdsOf(const std::string& devicePath);

    // Fields, in the window's order.
    std::atomic<std::int32_t> promptDim{0};
    std::atomic<std::int32_t> fixMode{0};
    std::atomic<LinkMode> mode{LinkMode::None};
    std::atomic<LinkState> state{LinkState::Disconnected};
    LinkState shownState = LinkState::Disconnected;
    LinkPort port;
    std::atomic<std::int32_t> reidentify{0};

    // Why the last search opened no link, in words for the user ("cannot open /dev/ttyUSB0:
    // permission denied. ..."), or, when no port carried the link's ids, why a USB Link that
    // is plugged in has no port; empty when the link is open or nothing is known. Looks at
    // /proc and /sys when called, so call it when the answer is shown, not on every tick.
    std::string LinkProblem() const;
    // The failure behind LinkProblem, cheap to compare from tick to tick (kind None: none).
    SerialLine::OpenError LastOpenFailure() const { return openFailure_; }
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

    LinkView& view() { return view_; }
    FirmwarePageData& page() { return page_; }

private:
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
    // The port opened last echoed a wrong byte: closed, and left alone for a while.
    void LeaveAloneAfterWrongEcho();
    std::uint64_t LeftAloneUntilPath(const std::string& path) const;
    // Whether a re-identification is pending; binds it to the flashed port when first seen.
    bool ReidentifyPending();
    // While a re-identification is pending and no link is open: opens the flashed port
    // alone, or gives the re-identification up. True when the flashed port opened.
    bool ReopenFlashedPort(const std::vector<std::string>& names);

    LinkView& view_;
    FirmwarePageData& page_;
    PortEnumerator enumerate_;
    Clock clock_;
    SSerInfoList ports_;                  // the last listing
    // The port opened last: the next search starts after it (see "Several links" above).
    std::string lastOpened_;
    int silentHeartbeats_ = 0;            // unanswered heartbeats in a row on the open link
    std::size_t candidates_ = 0;          // ports with the link's ids in the last search
    std::string failedPath_;              // the first of them that could not be opened
    SerialLine::OpenError openFailure_;   // and why
    std::string leftAlonePath_;           // the first port the last search left alone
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
