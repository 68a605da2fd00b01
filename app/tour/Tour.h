#pragma once
// A scripted tour of the program for demonstrations and screenshots, run when the
// environment variable VELDO_TOUR names a folder. It drives the real window with real
// mouse and key events: chooses "Esc", waits for the lamps and the firmware name, opens
// the firmware page, chooses an ESC file (VELDO_TOUR_FILE, by default the
// full-size sample Vextor_V1.5, else the first), starts the update, waits for Finished
// (with VELDO_TOUR_AGAIN=1 it then runs the same update once more, for instance against
// a simulator set to fail it), and ends on the support page and the About box. With
// VELDO_TOUR_PRACTICE=1 it takes Device > Practice with a simulated ESC instead of Esc (and
// arms the practice device's failure before a second update). A question
// about the file (a damaged one, one for another model) is saved and answered Yes. Each
// step is saved as a PNG in the folder and its path printed. VELDO_LANG or --lang gives
// the tour in another language.
#include <QString>
#include <memory>

class CDravolen_SetupDlg;
class MessageBoxes;

class Tour {
public:
    explicit Tour(QString folder);
    ~Tour();

    // The boxes the window shows during the tour: real ones, saved and answered by themselves.
    MessageBoxes& Boxes();
    // Runs the steps on the window (from inside its event loop) and closes it at the end.
    // False when a step did not come about within its time.
    bool Run(CDravolen_SetupDlg& window);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The tour's folder, when a tour was asked for.
QString TourFolderFromEnvironment();
