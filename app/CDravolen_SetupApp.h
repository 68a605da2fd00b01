#pragma once
// The application: runs the main window modally; its end ends the process.
class QApplication;

class CDravolen_SetupApp {
public:
    // Runs the main window until it is closed. Returns false: the process then ends.
    bool InitInstance();
};
