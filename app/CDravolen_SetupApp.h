#pragma once
// The application: runs the main window modally; its end ends the process. SIGINT,
// SIGTERM and SIGHUP close the window as its close box does (see CloseOnSignals), and so
// does the end of the session, which the window's refusal cancels (see CloseOnSessionEnd).
#include <string>

class CDravolen_SetupApp {
public:
    // Runs the main window until it is closed. Returns false: the process then ends.
    bool InitInstance();
    // The port the window is to use alone (--port); empty: it searches.
    std::string port;
    // The exit status of the process.
    int exitCode = 0;
};
