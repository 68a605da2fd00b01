#include "firmware/ProblemReport.h"

#include <sstream>

#include "platform/OutputFile.h"

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// A character after the home folder's name that shows it ends there: anything that cannot
// be the next letter of a folder's name ("/home/ann" in "/home/anna" goes on).
bool EndsFolderName(char c)
{
    const bool nameCharacter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                               c == '_' || c == '-' || c == '+' || c == '~' || static_cast<unsigned char>(c) >= 0x80;
    return !nameCharacter;
}

const char* DeviceWord(UpdateDevice device)
{
    return device == UpdateDevice::Esc ? "ESC" : "program card";
}

}  // namespace

const char* UpdateOutcomeWord(UpdateOutcome outcome)
{
    switch (outcome) {
    case UpdateOutcome::ConnectionError: return "not started: connection error";
    case UpdateOutcome::FileError: return "not started: the file could not be read";
    case UpdateOutcome::Failed: return "Failed";
    case UpdateOutcome::Finished: return "Finished";
    case UpdateOutcome::Stopped: return "stopped (Failed)";
    }
    return "unknown";
}

std::string HideHomeFolder(const std::string& text, const std::string& home)
{
    std::string folder = home;
    while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
    if (folder.empty() || (folder.size() == 1 && IsSeparator(folder[0]))) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(folder, from);
        if (at == std::string::npos) break;
        const std::size_t end = at + folder.size();
        // Only a whole path's beginning: not in the middle of another one ("/x/home/ann").
        const bool startsPath = at == 0 || (EndsFolderName(text[at - 1]) && !IsSeparator(text[at - 1]));
        const bool endsFolder = end == text.size() || EndsFolderName(text[end]);
        out.append(text, from, at - from);
        out += startsPath && endsFolder ? std::string("~") : folder;
        from = end;
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string FormatProblemReport(const ProblemReportFacts& facts)
{
    std::ostringstream out;
    out << "VELDO USB Link report\n"
        << "Program: " << facts.program << "\n"
        << "System: " << facts.system << "\n"
        << "Port in use: " << (facts.portInUse.empty() ? std::string("none") : facts.portInUse) << "\n";

    out << "\n== Connection check ==\n" << facts.connectionReport;
    if (!facts.connectionReport.empty() && facts.connectionReport.back() != '\n') out << "\n";

    out << "\n== Device ==\n";
    if (facts.device) {
        out << "Kind: " << facts.device->kind << "\n"
            << "Firmware: " << facts.device->name << "\n"
            << "Identity: " << facts.device->identity << "\n";
    } else {
        out << "Device: " << facts.noDeviceReason << "\n";
    }

    out << "\n== Last update ==\n";
    if (facts.lastUpdate) {
        const ProblemReportFacts::Update& update = *facts.lastUpdate;
        out << "Device: " << DeviceWord(update.device) << "\n"
            << "File: " << (update.file.empty() ? std::string("(none)") : update.file) << "\n"
            << "Outcome: " << UpdateOutcomeWord(update.outcome) << "\n";
        if (!update.message.empty()) out << "Message: " << update.message << "\n";
        out << "\n== Trace of the last update's line ==\n";
        if (update.trace.empty()) {
            out << "(nothing went over the line)\n";
        } else {
            out << update.trace;
            if (update.trace.back() != '\n') out << "\n";
        }
    } else {
        out << "Update: " << facts.noUpdateReason << "\n";
    }
    return HideHomeFolder(out.str(), facts.homeFolder);
}

bool WriteProblemReport(const std::string& path, const std::string& text, std::string& reason)
{
    OutputFile file;
    if (!file.Create(path, reason)) return false;
    const bool written = file.Write(text.data(), text.size(), reason);
    file.Close();
    return written;
}
