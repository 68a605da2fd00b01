// veldo-link flash --all --device esc|fix|card FILE (or --port given more than once): every
// USB Link whose device answers as the chosen type is updated at once, each on a thread of
// its own with its own port, session and update, each exactly as a single flash updates
// one: its device identified, the same update session and exchange, the same check before
// Finished, the device identified again on its own port. Nothing is shared between the
// links but the file's bytes (read and checked once, before any port is opened), the
// progress board's lock and the stop signal, so a fault on one link never reaches another.
//
// The set of links is taken before the first update starts: a link that appears while the
// others run is left alone and named in the summary.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/DeviceSession.h"
#include "cli/FlashAll.h"
#include "cli/FlashAllBoard.h"
#include "cli/JsonLines.h"
#include "cli/Signals.h"
#include "cli/UpdateFileOutput.h"
#include "firmware/FirmwareFormats.h"
#include "firmware/FirmwareModelMatch.h"
#include "firmware/UpdateFileCheck.h"
#include "firmware/UpdateMessages.h"
#include "firmware/UpdateSession.h"
#include "link/LinkPort.h"
#include "link/LinkPortNames.h"
#include "link/SerialPortEnumeration.h"
#include "platform/PrintableText.h"
#include "platform/RegularFile.h"
#include "platform/Terminal.h"

namespace cli {

const char* const kFlashAllNotes =
    "Several links at once: with --all every USB Link found whose device answers as the\n"
    "chosen device is updated, each on its own port and thread, each as a single flash\n"
    "does (identified, sent, checked before Finished, identified again on its port); with\n"
    "several --port, each port named. A fault on one link does not touch the others.\n"
    "Progress: a row per link (port, device name, percentage, time left) on stderr,\n"
    "redrawn in place on a terminal, a line per new percentage otherwise; then a result line\n"
    "per link and a summary on stdout. The exit status is 0 only when every link ended\n"
    "Finished; otherwise that of the first link (in port order) that did not, which the\n"
    "summary names. With --all a link whose device does not answer is left alone and named\n"
    "(status 3 when no device answered at all); a link that appears while the others run is\n"
    "not started and is named. Ctrl-C stops every link (status 130) and says for each what\n"
    "was left. The trace (--trace) records one link: it is refused with several.\n"
    "With --json every \"progress\" object holds the time left in milliseconds (\"ms_left\");\n"
    "with several links every object names its \"port\", and a \"summary\" object ends it.\n";

namespace {

// How often the port list is looked at for a link that appears meanwhile.
constexpr auto kAppearanceLook = std::chrono::milliseconds(250);

// One link's run and its end.
struct LinkRun {
    std::string port;
    std::unique_ptr<DeviceSession> session;
    FindResult found = FindResult::NoLink;
    std::string oldName;
    std::string newName;
    bool flashed = false;  // an update was run on it
    const char* outcome = "failed";
    int status = kExitFailure;
    std::string message;
    Json more = Json::object();
    double seconds = 0;
};

// Whether the port is there: a device path must exist (the simulated and the USB ports'
// nodes come and go with the device); a Windows port is there when it is listed.
bool PortPresent(const std::string& name)
{
#ifdef _WIN32
    (void)name;
    return true;
#else
    std::error_code error;
    return std::filesystem::exists(LinkPort::PathOf(name), error);
#endif
}

// The ports with the link's ids that are there now, in the order the system lists them.
std::vector<std::string> PresentLinks()
{
    SSerInfoList ports;
    try {
        EnumerateSerialPorts(ports);
    } catch (const SerialPortEnumerationError&) {
        // What was listed before the failure stands.
    }
    std::vector<std::string> names;
    for (const SSerInfo& entry : ports) {
        if (!IsLinkDevicePath(entry.devicePath)) continue;
        const std::string name = PortNameFromFriendlyName(entry.friendlyName);
        if (!name.empty() && PortPresent(name) && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

// Looks at the port list while the links run and notes the links that were not there at
// the start; never opens them.
class AppearanceWatch {
public:
    explicit AppearanceWatch(std::vector<std::string> known) : known_(std::move(known))
    {
        thread_ = std::thread([this] { Watch(); });
    }
    ~AppearanceWatch() { Stop(); }
    void Stop()
    {
        done_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::vector<std::string> Appeared() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return appeared_;
    }

private:
    void Watch()
    {
        while (!done_) {
            for (const std::string& name : PresentLinks()) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (std::find(known_.begin(), known_.end(), name) == known_.end() &&
                    std::find(appeared_.begin(), appeared_.end(), name) == appeared_.end())
                    appeared_.push_back(name);
            }
            for (auto waited = std::chrono::milliseconds(0); waited < kAppearanceLook && !done_;
                 waited += std::chrono::milliseconds(20))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::vector<std::string> known_;
    std::atomic<bool> done_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> appeared_;
    std::thread thread_;
};

const char* OutcomeName(UpdateOutcome outcome)
{
    switch (outcome) {
    case UpdateOutcome::Finished: return "finished";
    case UpdateOutcome::Failed: return "failed";
    case UpdateOutcome::Stopped: return "stopped";
    case UpdateOutcome::ConnectionError: return "no-device";
    case UpdateOutcome::FileError: return "refused";
    }
    return "failed";
}

// The name a device had, for "OLD -> NEW".
std::string NameOrUnknown(const std::string& name)
{
    return name.empty() ? kNotIdentified : name;
}

// What a single flash does with one link once its device has been found: the model check,
// the update through the session, the look at the new name on the same port.
void FlashLink(LinkRun& run, LinkUpdateView& view, UpdateDevice device, const FileReadResult& contents,
               const std::string& file, bool force, const std::optional<std::string>& expect)
{
    if (const std::optional<ModelMismatch> mismatch = FindModelMismatch(device, run.oldName, file);
        mismatch && !force) {
        run.outcome = "refused";
        run.status = kExitFileRefused;
        run.message =
            ModelMismatchText(device, file, run.oldName, *mismatch) + ": nothing was sent (--force sends it anyway)";
        run.more["reason"] = ModelMismatchJson(device, file, run.oldName, *mismatch);
        return;
    }
    UpdateSession updates(run.session->Controller(), run.session->Devices(), view);
    run.flashed = true;
    const UpdateOutcome outcome = updates.Run(device, contents);
    run.outcome = OutcomeName(outcome);
    run.message = updates.LastEnding() ? updates.LastEnding()->message : std::string();
    switch (outcome) {
    case UpdateOutcome::Finished: break;
    case UpdateOutcome::Failed: run.status = kExitFailure; return;
    case UpdateOutcome::Stopped: run.status = StoppedStatus(ReceivedStopSignal()); return;
    case UpdateOutcome::ConnectionError: run.status = kExitNoDevice; return;
    case UpdateOutcome::FileError: run.status = kExitFileRefused; return;
    }
    run.message = "Finished";
    run.status = kExitOk;
    const FindResult again = run.session->Reidentify();
    if (again == FindResult::Stopped) {
        // The whole file is in the device; only the look at its new name was cut short. The
        // status stays the update's, unless --expect asked for the name (as a single flash).
        run.message = "Finished; stopped before the new name was read";
        if (expect) {
            run.outcome = OutcomeName(UpdateOutcome::Stopped);
            run.status = StoppedStatus(ReceivedStopSignal());
        }
        return;
    }
    if (again == FindResult::Identified) {
        run.newName = run.session->DisplayName();
        run.more["new_identity"] = run.session->IdentityBytes();
    }
    if (expect && run.newName != *expect) {
        run.status = kExitUnexpectedIdentity;
        run.message = "Finished; expected " + *expect + ", found " + NameOrUnknown(run.newName);
    }
}

// "/dev/pts/3: Finished, Vextor_V1.4 -> Vextor_V1.5" or
// "/dev/pts/4: failed (status 1): Update Error: ...; 120 of 9000 bytes not sent".
std::string ResultLine(const LinkRun& run, const TransferProgress& transfer, std::uint64_t fileBytes)
{
    std::string line = PrintableText(run.port) + ": ";
    if (run.status == kExitOk)
        return line + "Finished, " + NameOrUnknown(run.oldName) + " -> " + NameOrUnknown(run.newName);
    line += std::string(run.outcome) + " (status " + std::to_string(run.status) + "): " + PrintableText(run.message);
    if (run.flashed && run.outcome != std::string("finished")) {
        line += "; " + std::to_string(fileBytes - std::min(fileBytes, transfer.sentBytes)) + " of " +
                std::to_string(fileBytes) + " bytes not sent";
    } else if (run.outcome == std::string("finished")) {
        line += ", " + NameOrUnknown(run.oldName) + " -> " + NameOrUnknown(run.newName);
    } else if (!run.flashed) {
        line += "; nothing was sent";
    }
    return line;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + PrintableText(name);
    return text;
}

}  // namespace

int RunFlashAll(CommandContext& context)
{
    const ParsedOptions& options = context.Options();
    const std::optional<DeviceChoice> choice = RequiredDeviceChoice(context);
    if (!choice) return kExitUsage;
    const bool all = options.Has("--all");
    const std::vector<std::string> named = options.Values("--port");
    const std::optional<std::string> expect = options.Value("--expect");
    const bool json = context.Json();
    const std::string file = options.Operands().empty() ? std::string() : options.Operands().front();
    if (file.empty()) return context.UsageError("missing update FILE");
    if (all && !named.empty()) return context.UsageError("--all searches every link: not with --port");
    for (const std::string& port : named) {
        if (port.empty()) return context.UsageError("empty port name");
        if (std::count(named.begin(), named.end(), port) > 1)
            return context.UsageError("port '" + port + "' named twice");
    }
    if (expect && expect->empty()) return context.UsageError("empty --expect name");
    if (context.TraceFile()) return context.UsageError("--trace records one link: not with --all or several --port");

    // The file is read and checked once, before any port is opened, as for a single link.
    const FileReadResult contents = ReadRegularFile(file, kMaxUpdateFileBytes);
    const UpdateDevice device = UpdateDeviceFor(*choice);
    const UpdateFileCheck check = CheckUpdateFile(device, contents, options.Has("--force"));
    if (check.refusal) {
        PrintFileRefusal(file, *check.refusal);
        if (json) {
            Json line;
            line["type"] = "summary";
            line["outcome"] = "refused";
            line["message"] = check.refusal->message;
            line["exit_status"] = kExitFileRefused;
            line["reason"] = RefusalReasonJson(*check.refusal);
            WriteJsonLine(line);
        }
        return kExitFileRefused;
    }
    const std::uint64_t fileBytes = check.Bytes();
    const std::uint64_t filePackets = check.Packets();

    context.StopAtSafePointsFromNow();
    const std::vector<std::string> ports = all ? PresentLinks() : named;
    if (ports.empty()) {
        PrintError("USB Link not found");
        if (json)
            WriteJsonLine(
                Json{{"type", "summary"}, {"outcome", "no-link"}, {"links", 0}, {"exit_status", kExitNoLink}});
        return kExitNoLink;
    }
    const auto started = std::chrono::steady_clock::now();

    // Each link's device is looked for on its own port, all at once.
    std::vector<LinkRun> runs(ports.size());
    {
        std::vector<std::thread> finders;
        for (std::size_t i = 0; i < ports.size(); ++i) {
            runs[i].port = ports[i];
            runs[i].session = std::make_unique<DeviceSession>(*choice, ports[i]);
            finders.emplace_back([&run = runs[i], fix = *choice == DeviceChoice::FixMode] {
                run.found = run.session->Find(LinkController::kSearchTicks, fix ? DeviceSession::FixModeSearchDone
                                                                                : DeviceSession::IdentifiedSearchDone);
                if (run.found == FindResult::Identified) run.oldName = run.session->DisplayName();
            });
        }
        for (std::thread& finder : finders) finder.join();
    }

    // The links to update: those whose device answered (fix mode: whose link is open). With
    // --all the others are only named; a port named with --port that has none fails.
    const auto answered = [&](const LinkRun& run) {
        return run.found == FindResult::Identified ||
               (*choice == DeviceChoice::FixMode && run.found == FindResult::NoDevice);
    };
    std::vector<std::string> silent;
    std::vector<std::size_t> toFlash;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        LinkRun& run = runs[i];
        if (run.found == FindResult::Stopped) {
            run.outcome = "stopped";
            run.status = StoppedStatus(ReceivedStopSignal());
            run.message = kStoppedBeforeHandshakeText;
        } else if (answered(run)) {
            toFlash.push_back(i);
        } else if (all) {
            silent.push_back(run.port);
        } else {
            run.outcome = run.found == FindResult::NoLink ? "no-link" : "no-device";
            run.status = run.found == FindResult::NoLink ? kExitNoLink : kExitNoDevice;
            run.message = run.session->Message(run.found);
        }
    }

    const ProgressStyle style = json                 ? ProgressStyle::Json
                                : IsTerminal(stderr) ? ProgressStyle::Bar
                                                     : ProgressStyle::Lines;
    std::vector<std::string> flashedPorts;
    for (std::size_t i : toFlash) flashedPorts.push_back(runs[i].port);
    FlashAllBoard board(style, device, flashedPorts);
    std::vector<std::string> appeared;
    {
        std::optional<AppearanceWatch> watch;
        if (all) watch.emplace(ports);
        std::vector<std::unique_ptr<LinkUpdateView>> views;
        std::vector<std::thread> workers;
        std::atomic<std::size_t> ended{0};
        for (std::size_t row = 0; row < toFlash.size(); ++row) {
            LinkRun& run = runs[toFlash[row]];
            board.SetName(row, NameOrUnknown(run.oldName));
            views.push_back(std::make_unique<LinkUpdateView>(board, row));
            workers.emplace_back([&run, &view = *views.back(), device, &contents, &file, &options, &expect, &ended] {
                const auto begun = std::chrono::steady_clock::now();
                FlashLink(run, view, device, contents, file, options.Has("--force"), expect);
                const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begun;
                run.seconds = seconds.count();
                ++ended;
            });
        }
        // Meanwhile the rows are drawn again now and then, their times left counting down.
        while (ended < workers.size()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            board.Refresh();
        }
        for (std::thread& worker : workers) worker.join();
        board.End();
        if (watch) {
            watch->Stop();
            appeared = watch->Appeared();
        }
    }

    // A result per link, in port order, then the summary.
    int status = kExitOk;
    std::vector<std::string> failed;
    std::size_t finished = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const LinkRun& run = runs[i];
        if (all && !answered(run) && run.found != FindResult::Stopped) continue;
        const auto row = std::find(toFlash.begin(), toFlash.end(), i);
        const TransferProgress transfer = row == toFlash.end()
                                              ? TransferProgress{}
                                              : board.TransferOf(static_cast<std::size_t>(row - toFlash.begin()));
        if (run.status == kExitOk) {
            ++finished;
        } else {
            if (status == kExitOk) status = run.status;
            failed.push_back(run.port + " (status " + std::to_string(run.status) + ")");
        }
        if (json) {
            Json line;
            line["type"] = "result";
            line["port"] = run.port;
            line["outcome"] = run.outcome;
            line["message"] = run.message;
            line["exit_status"] = run.status;
            line["device"] = *options.Value("--device");
            line["file"] = file;
            line["packets_sent"] = transfer.sentPackets;
            line["packets"] = filePackets;
            line["bytes_sent"] = transfer.sentBytes;
            line["bytes"] = fileBytes;
            line["retries"] = transfer.retries;
            line["seconds"] = std::round(run.seconds * 1000) / 1000;
            line["old_name"] = run.oldName.empty() ? Json() : Json(run.oldName);
            line["new_name"] = run.newName.empty() ? Json() : Json(run.newName);
            for (const auto& [key, value] : run.more.items()) line[key] = value;
            WriteJsonLine(line);
        } else {
            std::cout << ResultLine(run, transfer, fileBytes) << '\n';
        }
    }
    const std::size_t counted = finished + failed.size();
    if (counted == 0 && status == kExitOk) {
        // --all, and no link's device answered.
        status = kExitNoDevice;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    if (json) {
        Json line;
        line["type"] = "summary";
        line["links"] = counted;
        line["finished"] = finished;
        line["failed"] = failed;
        line["not_answering"] = silent;
        line["not_started"] = appeared;
        line["exit_status"] = status;
        line["seconds"] = std::round(seconds.count() * 1000) / 1000;
        WriteJsonLine(line);
    } else {
        std::string summary = std::to_string(finished) + " of " + std::to_string(counted) +
                              (counted == 1 ? " link" : " links") + " Finished";
        if (!failed.empty()) summary += "; not Finished: " + Joined(failed);
        std::cout << summary << '\n';
        if (!silent.empty()) {
            std::cout << "Not updated, no " << (*choice == DeviceChoice::ProgramCard ? "program card" : "ESC")
                      << " answered: " << Joined(silent) << '\n';
        }
        if (!appeared.empty()) std::cout << "Not started, appeared during the update: " << Joined(appeared) << '\n';
        std::cout.flush();
    }
    return status;
}

}  // namespace cli
