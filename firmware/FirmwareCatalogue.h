#pragma once
// Where the firmware files live and how the Firmware folder becomes the two choosers' lists.
//
// The Firmware folder and FirmwareInformation.txt sit in the program's data folder (beside
// the program, else the installed share/veldo-link: firmware/DataFolders.h). A file whose full
// name ends in "mmc" (exactly, case-sensitively, with or without a dot) is an ESC update
// file, one ending in "xup" a program card update file; anything else is ignored. Each is
// listed as " " + its title (the name before its last "."), and the list is kept in the
// order a sorted list control keeps, which ignores case.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/UpdateDevices.h"

inline constexpr const char* kFirmwareFolderName = "Firmware";
inline constexpr const char* kFirmwareInformationFileName = "FirmwareInformation.txt";
inline constexpr const char* kEscFileExtension = ".mmc";
inline constexpr const char* kCardFileExtension = ".xup";

// A file the program must read could not be opened; what() names the file.
class FirmwareFileError : public std::runtime_error {
public:
    explicit FirmwareFileError(const std::string& path);
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The path of an update file: program folder + "/Firmware/" + file name.
std::string FirmwareFilePath(const std::string& programFolder, const std::string& fileName);

// The chooser text of a file name (" " + title), and the kind of a name.
std::string CatalogueEntry(const std::string& fileName);
bool IsEscFileName(const std::string& fileName);   // last three characters "mmc"
bool IsCardFileName(const std::string& fileName);  // last three characters "xup"

// Which device an update file's name is for; the one rule the choosers, the command line
// and the window's drop share. The two uses differ on purpose:
//   Listed: a folder's entry as the choosers list it: its last three characters exactly
//           "mmc" (ESC) or "xup" (program card), so that a folder lists what it always did;
//   Named:  a file named by hand (on the command line, dropped on the window): a name part,
//           then ".mmc" or ".xup" in any case (a downloaded "ESC_V2.MMC" is an ESC file).
// Nothing for any other name. A path's folders are not looked at.
enum class FileNaming { Listed, Named };
std::optional<UpdateDevice> DeviceForFileName(std::string_view fileName, FileNaming naming);

// Inserts an entry where a sorted list control would put it (case ignored).
void InsertSorted(std::vector<std::string>& list, const std::string& entry);
// Inserts entries, in their order, as InsertSorted one by one would, sorting once.
void InsertSorted(std::vector<std::string>& list, const std::vector<std::string>& entries);

// Whether a name is listed when it is a regular file: an ESC or card file name whose entry
// leads back to a file name (not ".mmc" or ".xup" alone, nor " .mmc").
bool IsListedFileName(const std::string& fileName);

// Fills the two lists from the entries of the Firmware folder that are regular files (or
// links to one) with a listed name. A missing or empty folder leaves them as they are;
// nothing is reported.
void ScanFirmwareFolder(const std::string& firmwareFolder, std::vector<std::string>& escList,
                        std::vector<std::string>& cardList);

// The information text: every line of FirmwareInformation.txt followed by CR LF.
//
// Only a regular file is read (opening never blocks), and only its first 64 KiB
// (kFirmwareInformationMaxBytes): a longer file gives the lines of its first 64 KiB and
// says it was cut. A cut never ends inside a line when a line end lies within those
// 64 KiB, and never inside a UTF-8 sequence.
// Throws FirmwareFileError when the file cannot be opened, is not a regular file (a
// folder, FIFO or device) or cannot be read.
inline constexpr std::size_t kFirmwareInformationMaxBytes = 64 * 1024;

struct FirmwareInformation {
    std::string text;        // every line followed by CR LF
    bool truncated = false;  // the file was longer than kFirmwareInformationMaxBytes
};
FirmwareInformation LoadFirmwareInformation(const std::string& path);
std::string ReadFirmwareInformation(const std::string& path);  // LoadFirmwareInformation(path).text

// The file name for a chosen entry: the entry without its leading spaces + the extension;
// empty when nothing is left of the entry after removing the spaces.
std::string EntryToFileName(const std::string& entry, const std::string& extension);
