#pragma once
// The link as the window sees it: each tick of the polling timer runs the search for the
// USB Link and the chosen device's heartbeat, and the controller shows what came of it
// (the lamps, the blinking prompt); it carries out the Device menu (its checks, whether a
// device is chosen, the polling period). Runs on the window's thread; the update
// procedures read mode, fixMode and state and write reidentify from their worker, hence
// the atomics.
//
// Which port is the link, what a heartbeat's echo and reply mean, the back-off after a
// wrong echo and the re-identification after an update are the search's rules
// (link/LinkSearch.h). The controller owns the search, and the port, state and
// reidentify it works on, and identifies the device when the search asks for it.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "link/DeviceIdentity.h"
#include "link/LinkPort.h"
#include "link/LinkSearch.h"
#include "link/LinkTypes.h"
#include "link/LinkView.h"
#include "platform/SSerInfo.h"

class LinkController {
public:
    // Fills the port list it is given; may throw SerialPortEnumerationError. Tests
    // substitute their own.
    using PortEnumerator = LinkSearch::PortEnumerator;
    // Milliseconds of a steady clock. Tests substitute their own to drive the back-off.
    using Clock = LinkSearch::Clock;

    // The polling timer's first period after start, and its period once a device is chosen.
    static constexpr unsigned kStartPeriodMs = 200;
    static constexpr unsigned kPollPeriodMs = 500;
    // The polling ticks a search for the chosen device is given before the device is called
    // missing, with a single port to search: one opens the link, five heartbeats follow.
    static constexpr int kSearchTicks = 6;

    // The identities the controller reads are kept in `identity` (firmware/DeviceTable.h
    // keeps the window's and the command line's).
    LinkController(LinkView& view, DeviceIdentity& identity);
    LinkController(LinkView& view, DeviceIdentity& identity, PortEnumerator enumerate);
    LinkController(LinkView& view, DeviceIdentity& identity, PortEnumerator enumerate, Clock clock);

    // The port's part of a polling tick: the chosen device's heartbeat, or the search for
    // the link. Only while no update holds the port (firmware/UpdateSession.h).
    //
    // How long it blocks: with no device chosen, not at all. Otherwise it waits for bytes
    // on the line for LinkSearch::kLongestTickWaitMs at most (1.35 s): one heartbeat and,
    // after an answer, one identity query; LinkSearch::kLongestEscTickWaitMs for an ESC.
    // To that add the system's time to list the ports once and open the link, which a tick
    // does in place of the identity query, never with it. The two one-byte writes are
    // bounded by about 2 s each (SerialLine::WriteTimeoutMs), a wait that only a line
    // taking no byte at all makes. link/LinkSearch.h counts the steps.
    void Poll();
    void UpdatePrompt();
    // Device menu commands.
    void ToggleEsc();
    void ToggleProgramCard();
    void ToggleFixMode();

    // One tick of the search with the ESC (fix mode as chosen) or the program card as the
    // device, whatever the Device menu says; Poll picks the one chosen.
    void PollEsc();
    void PollProgramCard();
    void FindAndOpenLink();
    // Opens the port `name` as the link, as the search does with the port it takes (the
    // command line's --port): not while the port is being left alone after a wrong echo.
    // True when it opened; the state is then UsbConnected.
    bool OpenPort(const std::string& name);
    // Shows the state on the lamps when it differs from the state shown last.
    void ShowLinkState();
    void PaintPrompt(bool dim);

    // Fields, in the window's order.
    std::atomic<std::int32_t> promptDim{0};
    std::atomic<std::int32_t> fixMode{0};
    std::atomic<LinkMode> mode{LinkMode::None};
    std::atomic<LinkState> state{LinkState::Disconnected};
    LinkState shownState = LinkState::Disconnected;
    LinkPort port;
    std::atomic<std::int32_t> reidentify{0};

    // Why the last search opened no link, in words for the user ("cannot open /dev/ttyUSB0:
    // permission denied. ...", a line for each port that could not be opened), or, when no port carried the link's ids, why a USB Link that
    // is plugged in has no port; empty when the link is open or nothing is known. Looks at
    // /proc and /sys when called, so call it when the answer is shown, not on every tick.
    std::string LinkProblem() const;
    // The same, one text for each port that could not be opened (LinkProblem puts '\n'
    // between them).
    std::vector<std::string> LinkProblems() const;
    // The failure behind LinkProblem, cheap to compare from tick to tick (kind None: none).
    SerialLine::OpenError LastOpenFailure() const { return search_.LastOpenFailure(); }
    // Ports with the link's ids that the last search (or the last look for another link)
    // found.
    std::size_t CandidateCount() const { return search_.CandidateCount(); }
    // The ticks a search given `ticks` for a single port may take with the ports the last
    // search found: each further port with the link's ids adds the heartbeats after which a
    // silent link is left for the next (LinkSearch::kSilentHeartbeatsBeforeNextLink), so
    // every link gets its turn. Grows as the ports are found, so look at it after every tick.
    int SearchTickLimit(int ticks = kSearchTicks) const;
    // The re-identification after the last update was given up: the flashed port failed and
    // could not be opened again. Cleared when the next update asks for one.
    bool ReidentificationLost() const { return search_.ReidentificationLost(); }
    // Until when (the clock's milliseconds) the search leaves the port `name` alone after a
    // wrong echo; 0 when it does not.
    std::uint64_t LeftAloneUntil(const std::string& name) const { return search_.LeftAloneUntil(name); }
    // The search's last listing of the ports.
    const SSerInfoList& Ports() const { return search_.Ports(); }

    LinkView& view() { return view_; }
    DeviceIdentity& identity() { return identity_; }

    // A row of the Device menu's commands (LinkController.cpp).
    struct DeviceItemCommand;

private:
    void Toggle(const DeviceItemCommand& command);

    LinkView& view_;
    DeviceIdentity& identity_;
    // Works on port, state and reidentify above, so it comes after them.
    LinkSearch search_;
};
