// veldo-link flash --device esc|fix|card FILE [--port NAME] [--trace FILE]: writes an update file into
// the ESC or the program card through the USB Link, with the same procedure as the window.
#include "cli/FlashCommand.h"

#include <cstdint>
#include <vector>
#include <iostream>
#include <optional>

#include "cli/CliCommon.h"
#include "cli/CommandTrace.h"
#include "cli/DeviceSession.h"
#include "cli/Signals.h"
#include "firmware/FirmwareFormats.h"
#include "firmware/IntelHexCheck.h"
#include "firmware/UpdateSession.h"
#include "platform/RegularFile.h"
#include "platform/Terminal.h"

namespace cli {

namespace {

constexpr const char* kUsage =
    "Usage: veldo-link flash --device esc|fix|card FILE [--port NAME] [--force] [--trace FILE]\n"
    "Finds the device as identify does and writes the update FILE into it: an ESC update\n"
    "file (.mmc) with esc or fix, a program card update file (.xup) with card. With fix,\n"
    "an open USB Link is enough: the ESC need not answer its heartbeat.\n"
    "  --device TYPE  esc, fix or card\n"
    "  --port NAME    open this port (a path, or a name under /dev) instead of searching\n"
    "  --force        send an ESC file that is Intel HEX but looks damaged (a checksum\n"
    "                 that does not match, a record cut short, no end-of-file record)\n";

// After the options.
constexpr const char* kUsageNotes =
    "The update FILE is read once, up to 4 MiB, and checked whole before the device is looked for;\n"
    "only a regular file is read. An ESC file whose lines are Intel HEX records is also\n"
    "checked as Intel HEX, and refused when damaged unless --force is given.\n"
    "The percentage goes to stderr (in place on a terminal, otherwise a line per new\n"
    "percentage), every message to stderr; \"Finished\" is printed on stdout at the end.\n"
    "Ctrl-C (SIGINT), SIGTERM or SIGHUP stops the transfer before its next packet.\n";

struct FileRefusal {
    const char* message;  // what the window would say
    std::string reason;   // the second line: why
};

// Why the update file cannot be sent, before any device is looked for; nothing when it can.
// `force`: an ESC file that is Intel HEX with damage is sent all the same.
std::optional<FileRefusal> CheckUpdateFile(DeviceChoice choice, const FileReadResult& contents, bool force)
{
    if (!contents.Ok()) return FileRefusal{kReadFileErrorText, contents.reason};
    if (contents.bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
        return FileRefusal{kFormatErrorText, "it begins with a UTF-8 byte-order mark (EF BB BF), which an update file "
                                             "may not hold: save it again without one"};
    }
    if (choice != DeviceChoice::ProgramCard) {
        const EscFileCheck check = CheckEscUpdateText(contents.bytes);
        switch (check.status) {
        case EscFileStatus::OpenError: return FileRefusal{kReadFileErrorText, "cannot be read"};
        case EscFileStatus::Empty: return FileRefusal{kFileEmptyText, "no ESC update lines"};
        case EscFileStatus::FormatError:
            return FileRefusal{kFormatErrorText, "line " + std::to_string(check.badLineNumber) +
                                                     " is not \":\" followed by pairs of upper-case hexadecimal "
                                                     "digits (at most 255 characters)"};
        case EscFileStatus::Ok: break;
        }
        if (const IntelHexVerdict hex = CheckIntelHex(contents.bytes); hex.IsDamaged() && !force) {
            return FileRefusal{kFormatErrorText, "looks damaged: " + hex.problem +
                                                     " (--force sends it anyway)"};
        }
        return std::nullopt;
    }
    std::vector<std::uint8_t> image;
    if (DecodeCardImageText(contents.bytes, image) != CardDecodeStatus::Ok) {
        return FileRefusal{kFormatErrorText, "not pairs of upper-case hexadecimal digits, or an image over " +
                                                 std::to_string(kMaxCardImageSize) + " bytes"};
    }
    if (image.empty()) return FileRefusal{kFileEmptyText, "no program card records"};
    const CardRecordCheck records = CheckCardRecords(image);
    switch (records.status) {
    case CardRecordStatus::RecordTooLong:
        return FileRefusal{kFormatErrorText, "the record at byte " + std::to_string(records.badOffset) +
                                                 " is longer than 255 bytes"};
    case CardRecordStatus::CountMismatch:
        return FileRefusal{kCountErrorText, "the record at byte " + std::to_string(records.badOffset) +
                                                " runs past the end of the image"};
    case CardRecordStatus::Ok: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void CliUpdateView::ShowProgress(UpdateDevice, const std::string& text)
{
    if (text == lastProgress_) return;
    lastProgress_ = text;
    if (inPlace_) {
        std::fprintf(out_, "\r%s", text.c_str());
        lineOpen_ = true;
    } else {
        std::fprintf(out_, "%s\n", text.c_str());
    }
    std::fflush(out_);
}

void CliUpdateView::ShowMessage(const std::string& text, MessageTitle, MessageIcon)
{
    EndLine();
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

bool CliUpdateView::StopRequested()
{
    return ReceivedStopSignal() != 0;
}

void CliUpdateView::EndLine()
{
    if (lineOpen_) {
        std::fputc('\n', out_);
        lineOpen_ = false;
        std::fflush(out_);
    }
}

int RunFlashCommand(const CommandArgs& args)
{
    std::optional<std::string> device;
    std::optional<std::string> port;
    std::optional<std::string> file;
    std::optional<std::string> trace;
    bool force = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size();) {
        std::string error;
        if (!optionsEnded) {
            if (IsHelpOption(args[i])) {
                std::cout << kUsage << kTraceOptionHelp << kUsageNotes;
                return CheckedOutput(kExitOk);
            }
            if (args[i] == "--force") {
                force = true;
                ++i;
                continue;
            }
            if (args[i] == "--") {
                optionsEnded = true;
                ++i;
                continue;
            }
            if (ReadOption(args, i, "--device", device, error) || ReadOption(args, i, "--port", port, error) ||
                ReadOption(args, i, "--trace", trace, error)) {
                if (!error.empty()) return UsageError("flash: " + error);
                continue;
            }
            if (args[i].size() > 1 && args[i][0] == '-') {
                return UsageError("flash: unknown option '" + args[i] + "'");
            }
        }
        if (file) return UsageError("flash: unexpected argument '" + args[i] + "'");
        file = args[i];
        ++i;
    }
    if (!device) return UsageError("flash: missing --device esc|fix|card");
    const auto choice = ParseDeviceChoice(*device);
    if (!choice) return UsageError("flash: unknown device '" + *device + "' (esc, fix or card)");
    if (!file || file->empty()) return UsageError("flash: missing update FILE");
    if (port && port->empty()) return UsageError("flash: empty port name");
    if (trace && NamesSameFile(*trace, *file)) return UsageError("flash: the trace file would overwrite the update FILE");
    CommandTrace commandTrace;
    if (const int status = commandTrace.Start("flash", trace); status != kExitOk) return status;

    // The file is read and checked before the device is looked for: a refused file sends
    // nothing at all, and the bytes checked are the bytes the update sends.
    const FileReadResult contents = ReadRegularFile(*file, kMaxUpdateFileBytes);
    if (const std::optional<FileRefusal> refusal = CheckUpdateFile(*choice, contents, force)) {
        std::fprintf(stderr, "%s\n", refusal->message);
        PrintError(*file + ": " + refusal->reason);
        return kExitFileRefused;
    }

    const StopAtSafePoints stopAtSafePoints;
    DeviceSession session(*choice, port);
    // In fix mode an open link is enough, unless several ports carry the link's ids: then
    // the search looks through them for an ESC that answers.
    session.Find(DeviceSession::kMaxTicks, *choice == DeviceChoice::FixMode);
    if (const int signal = ReceivedStopSignal(); signal != 0) {
        // Stopped while the device was being looked for: it was never touched.
        std::fprintf(stderr, "%s\n", kStoppedBeforeHandshakeText);
        return StoppedStatus(signal);
    }

    // The update's own connection check says what the window would say when the device
    // is not there ("USB Connection Error!", "ESC Connection Error!", ...).
    CliUpdateView view(stderr, IsTerminal(stderr));
    LinkController& link = session.Controller();
    FirmwarePageData& page = session.Page();
    const bool linkOpen = link.state.load() != LinkState::Disconnected;
    const UpdateDevice updateDevice = *choice == DeviceChoice::ProgramCard ? UpdateDevice::ProgramCard : UpdateDevice::Esc;
    (updateDevice == UpdateDevice::Esc ? page.escUpdateRequested : page.cardUpdateRequested) = 1;
    // The update runs on this thread, so a stop signal is seen between its packets; the
    // session is the window's, with nothing polling meanwhile.
    UpdateSession updates(link, page, view);
    const UpdateOutcome outcome = updates.Run(updateDevice, contents);
    view.EndLine();
    if (outcome == UpdateOutcome::ConnectionError && !linkOpen) {
        if (const std::string problem = session.LinkProblem(); !problem.empty()) PrintError(problem);
    }

    // The status is the update's: "Finished" only repeats it, so losing that text (a reader
    // gone, a full disk) does not change it.
    switch (outcome) {
    case UpdateOutcome::Finished:
        std::cout << "Finished" << std::endl;
        return kExitOk;
    case UpdateOutcome::Failed: return kExitFailure;
    case UpdateOutcome::Stopped: return StoppedStatus(ReceivedStopSignal());
    case UpdateOutcome::ConnectionError: return linkOpen ? kExitNoDevice : kExitNoLink;
    case UpdateOutcome::FileError: return kExitFileRefused;
    }
    return kExitFailure;
}

}  // namespace cli
