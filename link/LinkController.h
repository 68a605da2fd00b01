#pragma once
// Decides tick by tick of the polling timer whether the USB Link is there, whether the chosen
// device answers behind it and when it must be identified; carries out the Device menu.
// Runs on the window's thread; the update procedures read mode, fixMode and state
// and write reidentify from their worker, hence the atomics.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "link/FirmwarePageData.h"
#include "link/LinkView.h"
#include "link/LinkPort.h"
#include "link/LinkTypes.h"

class LinkController {
public:
    // Fills port.ports; may throw SerialPortEnumerationError. Tests substitute their own.
    using PortEnumerator = std::function<void(LinkPort&)>;

    // The polling timer's first period after start, and its period once a device is chosen.
    static constexpr unsigned kStartPeriodMs = 200;
    static constexpr unsigned kPollPeriodMs = 500;

    LinkController(LinkView& view, FirmwarePageData& page);
    LinkController(LinkView& view, FirmwarePageData& page, PortEnumerator enumerate);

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
    void ShowLinkState();
    void PaintPrompt(bool dim);

    // The rule that takes a port-list entry for the USB Link, and the port name cut
    // from its friendly name (shared with the command line's port listing).
    static bool IsLinkDevicePath(const std::string& devicePath);
    static std::string PortNameFromFriendlyName(const std::string& friendlyName);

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
    // Ports with the link's ids that the last search found.
    std::size_t CandidateCount() const { return candidates_; }

    LinkView& view() { return view_; }
    FirmwarePageData& page() { return page_; }

private:
    // While disconnected a tick only searches for the link; true when it did.
    bool SearchWhileDisconnected();
    // The common end of both heartbeats: what a failed send or a missing reply means, and
    // the identification of a device that answers for the first time or again.
    void JudgeHeartbeat(bool sent, const std::function<bool()>& replyIsGood);

    LinkView& view_;
    FirmwarePageData& page_;
    PortEnumerator enumerate_;
    // Several ports may carry the link's ids (another board with the same bridge): each
    // search starts after the one opened last, so one that cannot be opened or never
    // echoes does not keep the others from being tried.
    std::string lastOpened_;
    std::size_t candidates_ = 0;          // ports with the link's ids in the last search
    std::string failedPath_;              // the first of them that could not be opened
    SerialLine::OpenError openFailure_;   // and why
};
