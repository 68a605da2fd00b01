#pragma once
// How veldo-link meets signals.
//
// A reader that goes away (SIGPIPE) never ends the program: the signal is ignored and a
// failed write of a progress or message line is not an error of the transfer.
//
// SIGINT, SIGTERM and SIGHUP end the program, but never leave a port behind in the state
// we put it in: the handler puts every open port's terminal settings back as they were
// found and clears its exclusive flag before the program dies of the signal. While an
// update transfers (a StopBetweenPackets is alive) the first such signal only asks the
// update to stop before its next packet, so the port is closed in order and the user is
// told what state the device was left in; a second signal ends the program at once.
// A signal that was ignored when the program started stays ignored.
//
// Windows (SignalsWin32.cpp): Ctrl-C and Ctrl-Break count as SIGINT; closing the console,
// logging off and shutting down as SIGTERM. Ending at once exits with 128 + that number.

namespace cli {

void InstallSignalHandling();

// The first of SIGINT, SIGTERM or SIGHUP that arrived, or 0.
int ReceivedStopSignal();

// While alive, a stop signal is noted (ReceivedStopSignal) instead of ending the program.
class StopBetweenPackets {
public:
    StopBetweenPackets();
    ~StopBetweenPackets();
    StopBetweenPackets(const StopBetweenPackets&) = delete;
    StopBetweenPackets& operator=(const StopBetweenPackets&) = delete;
};

}  // namespace cli
