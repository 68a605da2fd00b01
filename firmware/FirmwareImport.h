#pragma once
// Adding a firmware file the user downloaded to their own Firmware folder (a file dropped on
// the window). The file is judged exactly as `veldo-link check` judges it without --force
// (firmware/UpdateFileCheck.h): only a file that an update would send is copied. It is
// stored under its own name with the extension in lower case, the form the choosers list.
#include <optional>
#include <string>

#include "firmware/UpdateDevices.h"
#include "firmware/UpdateFileCheck.h"

struct FirmwareImport {
    enum class Outcome {
        Added,          // copied into the folder
        AlreadyThere,   // the folder holds the same bytes under that name: nothing written
        NameTaken,      // the folder holds other bytes under that name: nothing written
        NotUpdateFile,  // the name ends in neither .mmc nor .xup
        Refused,        // an update would not send it (see `refusal`)
        CannotWrite,    // the folder or the copy could not be made (see `reason`)
    };
    Outcome outcome = Outcome::NotUpdateFile;
    std::optional<UpdateDevice> device;        // the device the name is for
    std::string storedName;                    // the name in the folder ("Zündung_V1.mmc")
    std::optional<UpdateFileRefusal> refusal;  // Refused
    std::string reason;                        // CannotWrite: the system's words

    bool Listed() const { return outcome == Outcome::Added || outcome == Outcome::AlreadyThere; }
};

// Checks the file at `sourcePath` and copies it into `folder` (made when missing). A name
// already taken by other bytes is replaced only with `replace`.
FirmwareImport ImportFirmwareFile(const std::string& sourcePath, const std::string& folder, bool replace);
