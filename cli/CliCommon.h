#pragma once
// What every veldo-link command shares: exit codes, error output.
#include <string>

namespace cli {

// Exit codes, one table for every command. Usage errors take 64 (EX_USAGE of sysexits.h),
// so that 2 and 3 keep their meaning of "no USB Link" and "no device behind it"; 71 and 74
// are sysexits.h's EX_OSERR and EX_IOERR.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;             // the update failed (or was stopped)
inline constexpr int kExitNoLink = 2;              // no USB Link found or opened
inline constexpr int kExitNoDevice = 3;            // the link answers, the device was never identified
inline constexpr int kExitFileRefused = 4;         // the update file was refused; nothing was sent
inline constexpr int kExitUnexpectedIdentity = 5;  // flash --expect: another name after the update
inline constexpr int kExitUsage = 64;              // bad command line
// The system could not list the serial ports, or could not give the program its standard
// streams.
inline constexpr int kExitSystemError = 71;
inline constexpr int kExitOutputError = 74;   // the command's output could not be written
inline constexpr int kExitInterrupted = 130;  // a command stopped by SIGINT (128 + 2)

// The exit status table as the help texts print it.
inline constexpr const char* kExitStatusHelp =
    "Exit status:\n"
    "  0    success\n"
    "  1    the update failed, or the command was stopped by SIGTERM or SIGHUP\n"
    "  2    the USB Link was not found or could not be opened\n"
    "  3    the device was not found\n"
    "  4    the update file was refused (missing, unreadable, empty, not a regular file,\n"
    "       bad format; flash: its name names another model than the device's); nothing\n"
    "       was sent\n"
    "  5    flash --expect NAME: the update finished, but the device was then identified\n"
    "       as another name, or could not be identified\n"
    "  64   usage error\n"
    "  71   the system could not list the serial ports (ports), or could not give the\n"
    "       program a standard input, output or error (no /dev/null, no descriptor left)\n"
    "  74   the output could not be written (standard output closed, full or gone); flash\n"
    "       keeps the update's status and check a refused file's 4, which the lost text\n"
    "       only repeated\n"
    "  130  the command was stopped by SIGINT (Ctrl-C)\n";

inline constexpr const char* kProgramName = "veldo-link";

// The help's "Files:" paragraph: where the data folders are on this system
// (FilesHelpPosix.cpp, FilesHelpWin32.cpp).
extern const char* const kFilesHelp;

// How a device name that could not be read is shown ("(not identified) -> Vextor_V1.5").
inline constexpr const char* kNotIdentified = "(not identified)";

// Prints "veldo-link: <message>" on stderr, its control characters escaped (PrintableText of
// platform/PrintableText.h): every message on stderr goes through here, one line each.
void PrintError(const std::string& message);
// Prints "veldo-link: <message>" and a hint to --help on stderr; returns kExitUsage.
int UsageError(const std::string& message);

// Makes sure descriptors 0, 1 and 2 are open before anything else opens a file (see
// platform/StandardStreams.h), and remembers whether standard output was closed. First
// thing in main. False when one of them could not be made valid: said on stderr (where
// it can be), and the program must end with kExitSystemError before it opens anything.
bool PrepareStandardStreams();

// Flushes standard output. Returns `status` when all that was written there arrived;
// otherwise (a write or the flush failed, or standard output was closed when the program
// started) says so on stderr and returns kExitOutputError.
int CheckedOutput(int status);

}  // namespace cli
