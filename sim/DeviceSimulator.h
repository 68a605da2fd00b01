#pragma once
// A simulated VELDO USB Link with an ESC or a program card behind it, on a
// pseudo-terminal. Open Path() (or StablePath()) with LinkPort as if it were the
// adapter's serial port.
//
// This is the carrier: it owns the pseudo-terminal, the serving thread, the pacing
// and the plugging. What the link and the device answer, and when, comes from
// DeviceStateMachine (sim/DeviceStateMachine.h, where the device model is described);
// its times are turned into real time here. Every byte the computer writes is echoed
// back at once (unless `echo` is off), before any reply of the device. Settings may
// be changed at any time from any thread.
//
// Packets: bytes that the line delivers together are fed together, so a packet ends
// when its record length is reached and no further byte is already waiting, or when
// the line has been idle for `packetIdleGapMs`.
//
// Faults are described in sim/SimSettings.h. An Unplug fault closes the master as
// the request's first byte arrives.
//
// Pacing: off by default (bytes go out as fast as the pseudo-terminal takes
// them). With `pace` on, every byte the link sends takes 10 bits at 19200 baud
// (about 0.52 ms), scheduled by absolute time so that the error does not grow.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/DeviceStateMachine.h"
#include "sim/SimRecord.h"
#include "sim/SimSettings.h"

class DeviceSimulator {
public:
    static constexpr std::uint32_t kPacketIdleGapMs = kSimPacketIdleGapMs;

    explicit DeviceSimulator(SimSettings settings = {});
    ~DeviceSimulator();  // Stop()
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;

    // Creates the pseudo-terminal (master raw at once, our own slave descriptor
    // kept open so the line stays up between the computer's opens) and starts the
    // serving thread. False when no pseudo-terminal could be made. The stable path's
    // private folder is made under `scratchBase`, else $TMPDIR, else $VELDO_SCRATCH_DIR,
    // else $XDG_RUNTIME_DIR; with none of them there is no stable path.
    bool Start(const std::string& scratchBase = {});
    // Stops the thread and closes everything. Safe to call twice.
    void Stop();

    // The slave side's path, such as /dev/pts/5 (empty before Start). A new one after Replug.
    std::string Path() const;
    // A symbolic link in a private temporary folder that points at the current
    // slave: the same name after Replug (it is absent while unplugged). Empty before Start,
    // and when Start had no folder to make it in.
    std::string StablePath() const;

    // Pulls the adapter out: closes the master, so the computer's side sees a
    // hang-up. Returns when it is done.
    void Unplug();
    // Plugs a fresh adapter in: a new pseudo-terminal (Path() changes, StablePath()
    // follows), device state back to Ready. False when it could not be made.
    bool Replug();
    bool IsPlugged() const;

    // The bridge's DTR line as the computer set it (a USB bridge reports it; a
    // pseudo-terminal carries none): with `resetOnDtr`, a change of it resets the device.
    SimDtrOutcome SetDtr(bool dtr);

    SimSettings Settings() const;
    void SetSettings(const SimSettings& settings);
    void UpdateSettings(const std::function<void(SimSettings&)>& change);

    SimRecord Record() const;
    void ClearRecord();
    // Waits until `condition` holds on the live record (checked under the lock,
    // after every change), at most `timeoutMs`. True when it held.
    bool WaitUntil(const std::function<bool(const SimRecord&)>& condition, std::uint32_t timeoutMs) const;
    // Shorthand: waits until the exchange has been asked for `count` times in all.
    bool WaitForRequests(SimExchange e, std::uint32_t count, std::uint32_t timeoutMs) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
