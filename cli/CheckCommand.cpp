// veldo-link check FILE [--device esc|fix|card] [--force] [--json]: says whether flash
// would send an update file, and what its transfer holds, without a device or a port.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/DeviceSession.h"
#include "cli/JsonLines.h"
#include "cli/UpdateFileOutput.h"
#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareFormats.h"
#include "firmware/IntelHexCheck.h"
#include "firmware/TransferTime.h"
#include "firmware/UpdateFileCheck.h"
#include "platform/RegularFile.h"

namespace cli {

namespace {

constexpr const char* kIntro = "Usage: veldo-link check FILE [--device esc|fix|card] [--force] [--json]\n"
                               "Reads and checks the update FILE as flash does before it looks for the device, and\n"
                               "says whether flash would send it; no port is opened. FILE is an ESC update file when\n"
                               "its name ends in .mmc, a program card update file when it ends in .xup (in any case),\n"
                               "unless --device says otherwise.\n";

constexpr const char* kNotes =
    "For a file flash would send, it prints the number of packets, their bytes and how long\n"
    "the transfer takes at 19200 baud, 10 bits a byte. Counted: each handshake step's\n"
    "command byte and its reply, each packet's bytes and its 1-byte acknowledgement, the\n"
    "checkpoints and the check before Finished (2.05 s after the last packet); not counted:\n"
    "the echo of the bytes sent, repeated attempts and the time the device takes to answer. A refused file gets "
    "flash's two lines on\n"
    "stderr: the window's message, then the line or record and what is wrong.\n"
    "Exit status: 0 flash would send FILE, 4 flash would refuse it (even when the output\n"
    "cannot be written), 64 usage error, 74 the output could not be written.\n";

// The device a file named by hand is for, as --device would name it.
std::optional<std::string> DeviceFromExtension(const std::string& file)
{
    const std::optional<UpdateDevice> device = DeviceForFileName(file, FileNaming::Named);
    if (!device) return std::nullopt;
    return DescriptionOf(*device).commandLineName;
}

// "3.1": milliseconds as seconds with one decimal, rounded, whatever the locale.
std::string TenthsOfSeconds(std::uint64_t milliseconds)
{
    const std::uint64_t tenths = (milliseconds + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void PrintText(const std::string& file, UpdateDevice device, const UpdateFileCheck& check, const TransferTime& time)
{
    std::cout << file << ": " << DescriptionOf(device).fileKind << ", " << (check.Accepted() ? "valid" : "refused")
              << '\n';
    if (!check.Accepted()) return;
    if (check.intelHex.Sound()) std::cout << "  Intel HEX: sound\n";
    if (check.intelHex.damage) {
        std::cout << "  Intel HEX: damaged, sent because of --force: " << DamageProblem(*check.intelHex.damage) << '\n';
    }
    std::cout << "  packets: " << check.Packets() << '\n'
              << "  bytes: " << check.Bytes() << '\n'
              << "  time at 19200 baud: " << TenthsOfSeconds(time.milliseconds) << " s\n";
}

void PrintJson(const std::string& file, const std::string& device, const UpdateFileCheck& check,
               const TransferTime& time)
{
    Json object = {{"type", "check"}, {"file", file}, {"device", device}, {"valid", check.Accepted()}};
    if (check.Accepted()) {
        object["packets"] = check.Packets();
        object["bytes"] = check.Bytes();
        object["seconds"] = static_cast<double>(time.milliseconds) / 1000.0;
    } else {
        object["packets"] = nullptr;
        object["bytes"] = nullptr;
        object["seconds"] = nullptr;
        const UpdateFileRefusal& refusal = *check.refusal;
        object["message"] = refusal.message;
        object["reason"] = RefusalReasonJson(refusal);
    }
    WriteJsonLine(object);
}

int RunCheck(CommandContext& context)
{
    const ParsedOptions& options = context.Options();
    std::optional<std::string> device = options.Value("--device");
    if (options.Operands().empty() || options.Operands().front().empty())
        return context.UsageError("missing update FILE");
    const std::string& file = options.Operands().front();
    if (!device) device = DeviceFromExtension(file);
    if (!device) {
        return context.UsageError("cannot tell the device from the name '" + file +
                                  "' (not .mmc or .xup): give --device esc|fix|card");
    }
    const auto choice = ParseDeviceChoice(*device);
    if (!choice) return UnknownDeviceError(context, *device);

    // Read and judged exactly as flash does before it looks for the device.
    const UpdateDevice updateDevice = UpdateDeviceFor(*choice);
    const FileReadResult contents = ReadRegularFile(file, kMaxUpdateFileBytes);
    const UpdateFileCheck check = CheckUpdateFile(updateDevice, contents, options.Has("--force"));
    const TransferTime time = EstimateTransferTime(DescriptionOf(updateDevice), check.plan);
    if (context.Json()) {
        PrintJson(file, *device, check, time);
    } else {
        PrintText(file, updateDevice, check, time);
    }
    // The verdict's line first, then why, as flash says it: a terminal shows them in order.
    std::cout.flush();
    if (check.refusal) PrintFileRefusal(file, *check.refusal);
    // Output that cannot be written is said on stderr either way. For a valid file it was
    // what was asked for (the packets, the bytes, the time): 74. A refused file's verdict
    // stands, as a flash's status does: stderr has just said why, the lost line only
    // repeated it.
    const int verdict = check.Accepted() ? kExitOk : kExitFileRefused;
    const int written = CheckedOutput(verdict);
    return verdict == kExitOk ? written : verdict;
}

}  // namespace

extern const Command kCheckCommand = {
    .name = "check",
    .synopsis = "FILE [--device esc|fix|card] [--force] [--json]",
    .summary = "say whether flash would send an update file, with its packets, bytes and transfer time",
    .options = {.options = {{"--device", "TYPE", "esc, fix or card: check FILE as that device's update file"},
                            {"--force", "",
                             "accept an ESC file that is Intel HEX but looks damaged, as flash\n"
                             "--force sends it"},
                            {"--json", "", "print the result as one JSON object on stdout"}},
                .maxOperands = 1},
    .intro = kIntro,
    .notes = kNotes,
    .run = RunCheck,
};

}  // namespace cli
