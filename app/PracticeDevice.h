#pragma once
// The practice device: the project's device simulator run inside the window, so that a
// user can try every step of an update, see it Finish and see it Fail, without an adapter.
// It answers on a pseudo-terminal of its own (no serial port of the machine is involved),
// paced as a real 19200-baud line, and names a newer version after an update; a boot
// loader's watchdog takes it back out of update mode after a failure, as a real device's
// does. Where the simulator is not built (Windows) it is not available.
#include <memory>
#include <string>

class PracticeDevice {
public:
    enum class Kind { Esc, ProgramCard };

    PracticeDevice();
    ~PracticeDevice();  // Stop()
    PracticeDevice(const PracticeDevice&) = delete;
    PracticeDevice& operator=(const PracticeDevice&) = delete;

    // Whether this build has the simulator.
    static bool Available();

    // Starts the device of `kind` (a running one is stopped first). False, with the
    // reason, when it could not be started.
    bool Start(Kind kind, std::string& reason);
    void Stop();
    bool Running() const;
    Kind RunningKind() const { return kind_; }
    // The pseudo-terminal it answers on (empty while stopped).
    std::string Path() const;

    // Arms (or disarms) a failure of the next update: the device refuses a packet after
    // the first few, every attempt, so that the update ends Failed.
    void FailNextUpdate(bool fail);
    bool FailsNextUpdate() const { return failNext_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Kind kind_ = Kind::Esc;
    bool failNext_ = false;
};
