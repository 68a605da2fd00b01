#pragma once
// Where the program reads its data: the Firmware folder, FirmwareInformation.txt and
// config.ini.
//
// The data folder is, in this order:
//   1. the executable's folder, when it holds a Firmware folder, FirmwareInformation.txt
//      or config.ini (the build tree's bin/, a portable folder);
//   2. <executable's folder>/../share/veldo-link, when that is a folder (an installed
//      tree, found relative to the executable so the tree can be moved as a whole);
//   3. else the executable's folder again (messages about missing files name it).
//
// Update files can also be added without root to the user's own folder,
// $XDG_DATA_HOME/veldo-link/Firmware (by default ~/.local/share/veldo-link/Firmware);
// on Windows %APPDATA%\veldo-link\Firmware.
// The choosers list the user's folder and the shipped one together, each name once, and a
// user's file is the one flashed when the shipped folder holds the same name.
#include <string>
#include <vector>

inline constexpr const char* kInstalledDataFolder = "share/veldo-link";  // beside the executable's bin/
inline constexpr const char* kUserDataFolderName = "veldo-link";         // under $XDG_DATA_HOME

// The data folder for an executable in programFolder (rules 1 to 3 above), without a
// trailing separator.
std::string DataFolderFor(const std::string& programFolder);
// The running program's data folder: DataFolderFor(ProgramFolderOf(ExecutablePath())).
std::string DataFolder();

// The user's Firmware folder from the values of XDG_DATA_HOME and HOME (either may be
// null): $XDG_DATA_HOME/veldo-link/Firmware when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/veldo-link/Firmware; empty when neither gives one.
std::string UserFirmwareFolderFor(const char* xdgDataHome, const char* home);
// Windows: the user's Firmware folder from the value of APPDATA (may be null), with "/"
// between folders: APPDATA/veldo-link/Firmware; empty when APPDATA is unset or empty.
std::string UserFirmwareFolderForAppData(const char* appData);
std::string UserFirmwareFolder();  // from the environment (DataFoldersPosix.cpp, DataFoldersWin32.cpp)

// The folders update files are listed from, the first taking precedence: the user's
// folder (left out when empty or the same as the shipped one), then dataFolder/Firmware.
std::vector<std::string> FirmwareFolders(const std::string& dataFolder, const std::string& userFirmwareFolder);
std::vector<std::string> FirmwareFolders();  // the running program's

// The folder the running program reads its data from, without a trailing separator:
// DataFolder(), its executable's folder in a build tree or a
// portable folder, else the installed share/veldo-link beside the executable's bin/.
std::string GetProgramFolder();
// An executable's folder: its path cut before the last "/". Empty when the path holds no "/".
std::string ProgramFolderOf(const std::string& executablePath);

// The path of an update file the running program would flash: the user's Firmware folder
// first, then the shipped one (ResolveFirmwareFile below).
std::string FirmwareFilePath(const std::string& fileName);
// The running program's lists: the user's Firmware folder and the shipped one together,
// each entry once (ScanFirmwareFolders below).
void ScanFirmwareFolder(std::vector<std::string>& escList, std::vector<std::string>& cardList);

// The running program's information text (ReadFirmwareInformation on its data folder's file).
std::string ReadFirmwareInformation();

// The information file comes in the window's languages: FirmwareInformation_CODE.txt beside
// the English FirmwareInformation.txt ("FirmwareInformation_de.txt"). The name for a language
// code: that file's for a code of letters and "_" ("de", "zh_CN"); the English file's for
// "en", an empty code or any other (a code never makes a path of its own).
std::string InformationFileName(const std::string& language);
// The folders an information file is looked for in, the first taking precedence: the user's
// own (the folder of the user's Firmware folder, ~/.local/share/veldo-link; left out when
// there is none or it is the data folder), then the data folder.
std::vector<std::string> InformationFolders(const std::string& dataFolder, const std::string& userFirmwareFolder);
// The information file to show in a language: in the first folder that holds the
// language's file or the English one, the language's when it is there, else the English
// one; when no folder holds either, the English file of the last folder (the data folder,
// which a message then names). An entry counts whatever it is (a folder or a FIFO in its
// place is named in the message about it, not passed over). Empty folders list: the
// English file's name.
std::string ResolveInformationFile(const std::vector<std::string>& folders, const std::string& language);

// A data file's path in the running program's data folder.
std::string ResolveDataFile(const std::string& name);

// The path of an update file: in the first folder where that name is a regular file or a
// link to one (as the choosers list it), else in the last folder (the shipped one), where
// a missing-file message then points. Empty folders list: the name as given.
std::string ResolveFirmwareFile(const std::vector<std::string>& folders, const std::string& fileName);
std::string ResolveFirmwareFile(const std::string& fileName);  // over FirmwareFolders()

// Fills the two lists from every folder as ScanFirmwareFolder does, listing each entry
// once: an entry an earlier folder gave is not added again by a later one (a name that one
// folder alone lists twice stays listed twice, as before).
void ScanFirmwareFolders(const std::vector<std::string>& folders, std::vector<std::string>& escList,
                         std::vector<std::string>& cardList);
