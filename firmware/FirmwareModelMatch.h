#pragma once
// Whether an update file is for another model than the device it would be sent to: the one
// rule the window (its question) and `veldo-link flash` (its refusal) share.
//
// The device's model is the one its display name names ("9KV2_Vextor_V1.4R" is a Vextor,
// link/DeviceIdentification.cpp); the file's models are those its own name names (not its
// folders'). Both are read by words. A word is a run of ASCII letters and digits: "_", "-",
// ".", a space and every other byte (a character of another script, a byte that is not
// UTF-8) end one. A model is named by a word equal to one of its words (KnownModel::words
// in the device table, firmware/UpdateDevices.h), letter case aside. So versions and
// suffixes ("V1.5R", "-2", "_34T_GV2") are words of their own that name nothing; "T4" never
// names the T4V2, nor "T4V2" the 1-8 ESC T4; "Vextor1.5" and "MyPlavo" name nothing.
//
// The file is for another model when its name names at least one known model, of either
// device (a program card's "KVR" in an ESC file's name too), and none of them is the
// device's. A name that names no known model, or the device's own among others, is not;
// nor is any file when the device's name names no model (a device not identified, such as
// an ESC in fix mode that does not answer, or "Unknown Model Version").
#include <optional>
#include <string>
#include <string_view>

#include "firmware/UpdateDevices.h"
#include "firmware/UpdateDevice.h"

struct ModelMismatch {
    const KnownModel* fileModel = nullptr;             // the first known model the file's name names
    UpdateDevice fileModelDevice = UpdateDevice::Esc;  // the device of that model
    const KnownModel* deviceModel = nullptr;           // the model the device's display name names
};

// The two models when `fileName` (a name or a path) is for another model than `device`
// identified as `displayName`; nothing when the file may go on as any other.
std::optional<ModelMismatch> FindModelMismatch(UpdateDevice device, std::string_view displayName,
                                               std::string_view fileName);

// The window's question before such a file is sent, in the window's language
// (platform/TranslatableText.h): "Plavo_V1.6.mmc is for Plavo ESCs; the connected ESC is a
// Vextor. Update anyway?"; `fileName` is shown as given.
std::string ModelMismatchQuestion(UpdateDevice device, const std::string& fileName, const ModelMismatch& mismatch);

// The file's own name in `path`: what follows its last "/" or "\".
std::string_view FileNameOf(std::string_view path);
