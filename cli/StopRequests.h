#pragma once
// The stop rule that Signals.h describes, shared by the POSIX signal handlers
// (SignalsPosix.cpp) and the Windows console control handler (SignalsWin32.cpp).
// Lock-free atomics only: safe in a signal handler and from the console's handler thread.

namespace cli {

// A stop request with its signal number (SIGINT, SIGTERM, SIGHUP): true when it is noted
// for the update to stop between packets, false when the program must end now (no update
// is transferring, or a stop was noted already).
bool NoteStopRequest(int signal);

// True while a StopBetweenPackets is alive.
bool StopsDeferred();

}  // namespace cli
