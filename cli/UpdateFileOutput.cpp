#include "cli/UpdateFileOutput.h"

#include <cstdio>

#include "cli/CliCommon.h"

namespace cli {

std::string RefusalReasonText(const UpdateFileRefusal& refusal)
{
    // Only a Damaged file gets the --force hint; other causes give the bare reason.
    if (refusal.cause == UpdateFileRefusal::Cause::Damaged) return refusal.detail.reason + " (--force sends it anyway)";
    return refusal.detail.reason;
}

Json RefusalReasonJson(const UpdateFileRefusal& refusal)
{
    Json reason = {{"text", RefusalReasonText(refusal)}};
    switch (refusal.detail.where) {
    case UpdateFileRefusal::Detail::Where::Line: reason["line"] = refusal.detail.position; break;
    case UpdateFileRefusal::Detail::Where::Record: reason["offset"] = refusal.detail.position; break;
    case UpdateFileRefusal::Detail::Where::WholeFile: break;
    }
    return reason;
}

void PrintFileRefusal(const std::string& file, const UpdateFileRefusal& refusal)
{
    std::fprintf(stderr, "%s\n", refusal.message);
    PrintError(file + ": " + RefusalReasonText(refusal));
}

namespace {

const char* DeviceNoun(UpdateDevice device, bool plural)
{
    const UpdateDeviceDescription& description = DescriptionOf(device);
    return plural ? description.pluralNoun : description.noun;
}

}  // namespace

std::string ModelMismatchText(UpdateDevice device, const std::string& file, const std::string& displayName,
                              const ModelMismatch& mismatch)
{
    return file + " is for " + mismatch.fileModel->name + " " + DeviceNoun(mismatch.fileModelDevice, true) +
           "; the connected " + DeviceNoun(device, false) + " is a " + mismatch.deviceModel->name + " (" + displayName +
           ")";
}

Json ModelMismatchJson(UpdateDevice device, const std::string& file, const std::string& displayName,
                       const ModelMismatch& mismatch)
{
    return {{"text", ModelMismatchText(device, file, displayName, mismatch) + " (--force sends it anyway)"},
            {"file_model", mismatch.fileModel->name},
            {"device_model", mismatch.deviceModel->name},
            {"device_name", displayName}};
}

}  // namespace cli
