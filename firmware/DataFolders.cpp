#include "firmware/DataFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "firmware/FirmwareCatalogue.h"
#include "platform/ExecutablePath.h"
#include "platform/NativePath.h"

namespace {

namespace fs = std::filesystem;

bool HasEntry(const std::string& path)
{
    std::error_code error;
    // Looks at a link itself, so a dangling link still counts as an entry; a failed look counts as
    // none.
    return fs::symlink_status(PathFromUtf8(path), error).type() != fs::file_type::not_found && !error;
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(PathFromUtf8(path), error);
}

bool HoldsData(const std::string& folder)
{
    return IsFolder(folder + "/" + kFirmwareFolderName) || HasEntry(folder + "/" + kFirmwareInformationFileName) ||
           HasEntry(folder + "/config.ini");
}

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(PathFromUtf8(path), error) && !error;
}

// The entries of list that are not in given.
std::vector<std::string> NotIn(const std::vector<std::string>& list, const std::unordered_set<std::string>& given)
{
    std::vector<std::string> left;
    // Repeats within the list itself are kept; only entries in given are dropped.
    for (const std::string& entry : list)
        if (given.count(entry) == 0) left.push_back(entry);
    return left;
}

}  // namespace

std::string DataFolderFor(const std::string& programFolder)
{
    if (HoldsData(programFolder)) return programFolder;
    // "<prefix>/bin" -> "<prefix>/share/veldo-link", cut as text so the path stays as short
    // as the executable's (no "bin/.." left in messages).
    const std::string prefix = ProgramFolderOf(programFolder);
    // For "/opt/app/bin" the prefix is "/opt/app" and this gives "/opt/app/share/veldo-link".
    const std::string installed = prefix + "/" + kInstalledDataFolder;
    // With an empty program folder the candidate would be "/share/veldo-link" at the file system's
    // root, so that case is ruled out first.
    if (!programFolder.empty() && IsFolder(installed)) return installed;
    return programFolder;
}

std::string DataFolder()
{
    return DataFolderFor(ProgramFolderOf(ExecutablePath()));
}

std::string UserFirmwareFolderFor(const char* xdgDataHome, const char* home)
{
    std::string base;
    // A relative value is passed over and HOME is tried instead.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        base = xdgDataHome;
    } else if (home != nullptr && home[0] != '\0') {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The loop stops at a lone "/", which would otherwise give a path starting with "//".
    if (base == "/") base.clear();
    return base + "/" + kUserDataFolderName + "/" + kFirmwareFolderName;
}

std::string UserFirmwareFolderForAppData(const char* appData)
{
    if (appData == nullptr || appData[0] == '\0') return {};
    std::string base = appData;
    // "C:\Users\a\" ends up as "C:/Users/a" before the folder names are added.
    std::replace(base.begin(), base.end(), '\\', '/');
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + kUserDataFolderName + "/" + kFirmwareFolderName;
}

std::vector<std::string> FirmwareFolders(const std::string& dataFolder, const std::string& userFirmwareFolder)
{
    const std::string shipped = dataFolder + "/" + kFirmwareFolderName;
    std::vector<std::string> folders;
    if (!userFirmwareFolder.empty() && userFirmwareFolder != shipped) folders.push_back(userFirmwareFolder);
    folders.push_back(shipped);
    return folders;
}

std::vector<std::string> FirmwareFolders()
{
    return FirmwareFolders(DataFolder(), UserFirmwareFolder());
}

std::string ResolveDataFile(const std::string& name)
{
    return DataFolder() + "/" + name;
}

std::string ResolveFirmwareFile(const std::vector<std::string>& folders, const std::string& fileName)
{
    // The fallback below calls back(), which needs at least one folder.
    if (folders.empty()) return fileName;
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + fileName;
        // A folder or dangling link of this name does not hide a regular file in a later folder.
        if (IsRegularFile(path)) return path;
    }
    return folders.back() + "/" + fileName;
}

std::string ResolveFirmwareFile(const std::string& fileName)
{
    return ResolveFirmwareFile(FirmwareFolders(), fileName);
}

void ScanFirmwareFolders(const std::vector<std::string>& folders, std::vector<std::string>& escList,
                         std::vector<std::string>& cardList)
{
    std::unordered_set<std::string> escGiven, cardGiven;  // by the folders before
    for (const std::string& folder : folders) {
        std::vector<std::string> esc, card;
        ScanFirmwareFolder(folder, esc, card);
        // Filtered before merging, and the sets grow only once the folder is done. If the first
        // folder gives " A" and the second " A" and " B", only " B" is added. "A.mmc" and "A.xmmc"
        // in one folder both give " A" and both stay.
        esc = NotIn(esc, escGiven);
        card = NotIn(card, cardGiven);
        InsertSorted(escList, esc);
        InsertSorted(cardList, card);
        escGiven.insert(esc.begin(), esc.end());
        cardGiven.insert(card.begin(), card.end());
    }
}

std::string ProgramFolderOf(const std::string& executablePath)
{
    // "/opt/app/bin/tool" gives "/opt/app/bin"; DataFolderFor applies the same cut to a folder to
    // get its parent.
    const std::size_t slash = executablePath.rfind('/');
    if (slash == std::string::npos) return {};
    return executablePath.substr(0, slash);
}

std::string GetProgramFolder()
{
    return DataFolder();
}

std::string FirmwareFilePath(const std::string& fileName)
{
    return ResolveFirmwareFile(fileName);
}

void ScanFirmwareFolder(std::vector<std::string>& escList, std::vector<std::string>& cardList)
{
    ScanFirmwareFolders(FirmwareFolders(), escList, cardList);
}

std::string ReadFirmwareInformation()
{
    // Throws FirmwareFileError when the file cannot be read.
    return ReadFirmwareInformation(GetProgramFolder() + "/" + kFirmwareInformationFileName);
}

std::string InformationFileName(const std::string& language)
{
    const bool code = !language.empty() && language != "en" &&
                      std::all_of(language.begin(), language.end(),
                                  [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; });
    if (!code) return kFirmwareInformationFileName;
    const std::string english = kFirmwareInformationFileName;
    const std::size_t dot = english.rfind('.');
    return english.substr(0, dot) + "_" + language + english.substr(dot);
}

std::vector<std::string> InformationFolders(const std::string& dataFolder, const std::string& userFirmwareFolder)
{
    std::vector<std::string> folders;
    const std::string user = userFirmwareFolder.empty() ? std::string() : ProgramFolderOf(userFirmwareFolder);
    if (!user.empty() && user != dataFolder) folders.push_back(user);
    folders.push_back(dataFolder);
    return folders;
}

std::string ResolveInformationFile(const std::vector<std::string>& folders, const std::string& language)
{
    if (folders.empty()) return kFirmwareInformationFileName;
    const std::string translated = InformationFileName(language);
    for (const std::string& folder : folders) {
        for (const std::string& name : {translated, std::string(kFirmwareInformationFileName)}) {
            const std::string path = folder + "/" + name;
            if (HasEntry(path)) return path;
        }
    }
    return folders.back() + "/" + kFirmwareInformationFileName;
}
