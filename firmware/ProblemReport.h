#pragma once
// The report a user saves to attach to a bug report (the window's Help > "Save a Report…",
// `veldo-link doctor --report FILE`): one text file with the program's version and the
// system, what the connection check says, the device's identity, and the last update's
// outcome with the trace of its line. The user's home folder is written as "~" wherever it
// stands as a folder, so that the report does not carry the user's name in its paths.
//
// The report's own headings are English, as the command line's texts are: a bug report
// reads the same whatever the window's language. The parts it is given (the connection
// check's report, an update's message) stand as they were shown.
#include <optional>
#include <string>

#include "firmware/UpdateDevices.h"
#include "firmware/UpdateMessages.h"

struct ProblemReportFacts {
    std::string program;           // "Dravolen_Setup 2.4.0"
    std::string system;            // SystemDescription()
    std::string homeFolder;        // HomeFolder(): written as "~"
    std::string connectionReport;  // the connection check's report, as it shows it
    std::string portInUse;         // the port the program has open as the link; empty: none
    // The device identified last, when there is one.
    struct Device {
        std::string kind;      // "ESC", "program card"
        std::string name;      // its firmware name ("Vextor_V1.5")
        std::string identity;  // the identity reply in hexadecimal ("0B 40 81 05 00 03 00")
    };
    std::optional<Device> device;
    // Why no device is named when there is none ("no device was chosen").
    std::string noDeviceReason = "none identified";
    // The last update of this run, when there was one.
    struct Update {
        UpdateDevice device = UpdateDevice::Esc;
        UpdateOutcome outcome = UpdateOutcome::Finished;
        std::string file;     // the update file's path
        std::string message;  // the message it ended with (empty for Finished)
        std::string trace;    // the trace of its line (LinkTrace::MemoryText)
    };
    std::optional<Update> lastUpdate;
    // Why no update is reported when there is none ("none in this run").
    std::string noUpdateReason = "none in this run";
};

// The report's text: sections headed "== ... ==", lines ending in '\n'.
std::string FormatProblemReport(const ProblemReportFacts& facts);

// `text` with `home` written as "~" where it stands as a folder: followed by a path
// separator, the end, or a character that cannot continue a file name in a report's
// prose (space, quote, bracket, comma, colon...). Nothing is changed for an empty home or
// the root folder.
std::string HideHomeFolder(const std::string& text, const std::string& home);

// The outcome's word in a report ("Finished", "Failed", ...).
const char* UpdateOutcomeWord(UpdateOutcome outcome);

// Writes `text` to `path` (created or emptied; a regular file only). False, with the
// system's reason, when it cannot.
bool WriteProblemReport(const std::string& path, const std::string& text, std::string& reason);
