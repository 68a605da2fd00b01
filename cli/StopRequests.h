#pragma once
// The stop rule that Signals.h describes, shared by the POSIX signal handlers
// (SignalsPosix.cpp) and the Windows console control handler (SignalsWin32.cpp).
// Lock-free atomics only: safe in a signal handler and from the console's handler thread.

namespace cli {

// A stop request with its signal number (SIGINT, SIGTERM, SIGHUP): true when it is noted
// for the command to stop at its next safe point, false when the program must end now (no
// such command is running, or a stop was noted already).
bool NoteStopRequest(int signal);

// True while a StopAtSafePoints is alive.
bool StopsDeferred();

}  // namespace cli
