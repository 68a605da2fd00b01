#pragma once
// What flash and check say about an update file, in the same words: the device a choice
// writes, and a refused file's two lines on stderr.
#include <string>

#include "cli/DeviceSession.h"
#include "cli/JsonLines.h"
#include "firmware/FirmwareModelMatch.h"
#include "firmware/UpdateFileCheck.h"

namespace cli {

// Why the file is refused: the check's reason, with the way round a damaged Intel HEX file.
std::string RefusalReasonText(const UpdateFileRefusal& refusal);

// The reason as JSON: {"text", and "line" or "offset" where the plan points at one}.
Json RefusalReasonJson(const UpdateFileRefusal& refusal);

// The window's message, then "veldo-link: FILE: REASON", on stderr.
void PrintFileRefusal(const std::string& file, const UpdateFileRefusal& refusal);

// Why flash refuses a file for another model than the device identified as `displayName`:
// "FILE is for Plavo ESCs; the connected ESC is a Vextor (Vextor_V1.4)".
std::string ModelMismatchText(UpdateDevice device, const std::string& file, const std::string& displayName,
                              const ModelMismatch& mismatch);

// The same as JSON: {"text", "file_model", "device_model", "device_name"}.
Json ModelMismatchJson(UpdateDevice device, const std::string& file, const std::string& displayName,
                       const ModelMismatch& mismatch);

}  // namespace cli
