#pragma once
// How veldo-link meets signals.
//
// A reader that goes away (SIGPIPE) never ends the program: the signal is ignored and a
// failed write of a progress or message line is not an error of the transfer. Nor does a
// file written past the process's size limit (SIGXFSZ, ulimit -f): the write fails with
// EFBIG, which a trace takes as a full disk.
//
// SIGINT, SIGTERM and SIGHUP end the program, but never leave a port behind in the state
// we put it in: the handler puts every open port's terminal settings back as they were
// found and clears its exclusive flag before the program dies of the signal. While a
// command runs that stops at points of its own (a StopAtSafePoints is alive: identify,
// flash, doctor), the first such signal is only noted: the device search stops before its
// next heartbeat exchange, an update before its next packet, doctor before its next port;
// the ports are closed in order, the user is told what was left undone, and the command
// exits with the status veldo-link --help lists (StoppedStatus). A second signal ends the
// program at once. A signal that was ignored when the program started stays ignored.
//
// Windows (SignalsWin32.cpp): Ctrl-C and Ctrl-Break count as SIGINT; closing the console,
// logging off and shutting down as SIGTERM. Ending at once exits with 128 + that number.

namespace cli {

void InstallSignalHandling();

// The first of SIGINT, SIGTERM or SIGHUP that arrived, or 0.
int ReceivedStopSignal();

// The exit status of a command stopped by `signal`: 130 for SIGINT, 1 for the others.
int StoppedStatus(int signal);
// Says on stderr that the command was stopped and by which signal ("veldo-link: stopped
// by SIGTERM"); returns StoppedStatus of the signal that arrived.
int ReportStopped();

// While alive, a stop signal is noted (ReceivedStopSignal) instead of ending the program.
class StopAtSafePoints {
public:
    StopAtSafePoints();
    ~StopAtSafePoints();
    StopAtSafePoints(const StopAtSafePoints&) = delete;
    StopAtSafePoints& operator=(const StopAtSafePoints&) = delete;
};

}  // namespace cli
