#pragma once
// What an update run shows while it runs, in its own terms: the progress and the result of
// the ESC's or the card's section of the firmware page, message boxes, and the polling
// timer it stops while it owns the port and starts again at its end.
//
// An update runs on a worker thread (firmware/UpdateSession.h). The window carries every
// call to its own thread; ShowMessage returns only when the user has closed the box (the
// command line and the tests return at once).
#include <cstdint>
#include <string>

#include "firmware/UpdateDevice.h"

// The result picture of a section.
enum class UpdateResult { Failed, Finished };

enum class MessageIcon { None, Error };

// The title of a message box: the product's name, or the running program's own name
// (which the system knows; the window asks it).
enum class MessageTitle { Product, ProgramName };

// The product's name, the title of most message boxes.
inline constexpr const char* kMessageTitle = "Dravolen Racing VELDO USB Link";

// How far a run's transfer has got: the bytes and packets acknowledged so far, and the
// attempts beyond each exchange's first (handshake steps and packets alike).
struct TransferProgress {
    std::uint64_t sentBytes = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t sentPackets = 0;
    std::uint64_t totalPackets = 0;
    std::uint64_t retries = 0;
};

class UpdateView {
public:
    virtual ~UpdateView() = default;
    // The percentage in the section's progress bar ("0%" ... "100%").
    virtual void ShowProgress(UpdateDevice device, const std::string& percent) = 0;
    virtual void ShowProgressArea(UpdateDevice device, bool show) = 0;
    virtual void ShowResultArea(UpdateDevice device, bool show) = 0;
    virtual void ShowResult(UpdateDevice device, UpdateResult result) = 0;
    virtual void RepaintPage() = 0;
    virtual void StopPolling() = 0;
    virtual void StartPolling(unsigned periodMs) = 0;
    virtual void ShowMessage(const std::string& text, MessageTitle title, MessageIcon icon) = 0;
    // Asked before each handshake step and each packet: true ends the run there, with the
    // port closed (the command line's answer to Ctrl-C). The window never asks to stop.
    virtual bool StopRequested() { return false; }
    // After the handshake and after each packet's exchange, whether it succeeded or not
    // (the command line's byte counts, rate and retries; the window shows the percentage).
    virtual void ShowTransfer(UpdateDevice, const TransferProgress&) {}
    // After the last packet: the run listens for up to `ms` before it can say Finished (the
    // device must keep still). The progress reads "99%" meanwhile, "100%" with the result.
    virtual void ShowFinalCheck(UpdateDevice, std::uint32_t /*ms*/) {}
};
