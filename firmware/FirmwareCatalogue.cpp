#include "firmware/FirmwareCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "firmware/FirmwareFormats.h"
#include "platform/ExecutablePath.h"

FirmwareFileError::FirmwareFileError(const std::string& path)
    : std::runtime_error("Cannot open the file " + path + "."), path_(path)
{
}

std::string ProgramFolderOf(const std::string& executablePath)
{
    const std::size_t slash = executablePath.rfind('/');
    if (slash == std::string::npos) return {};
    return executablePath.substr(0, slash);
}

std::string GetProgramFolder()
{
    return ProgramFolderOf(ExecutablePath());
}

std::string FirmwareFilePath(const std::string& programFolder, const std::string& fileName)
{
    return programFolder + "/" + kFirmwareFolderName + "/" + fileName;
}

std::string FirmwareFilePath(const std::string& fileName)
{
    return FirmwareFilePath(GetProgramFolder(), fileName);
}

namespace {

bool EndsWith(const std::string& text, const char* tail)
{
    const std::string_view end(tail);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

unsigned char FoldCase(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Order of a sorted list control: case ignored; equal texts keep their order of insertion.
bool SortsBefore(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldCase(static_cast<unsigned char>(x)) < FoldCase(static_cast<unsigned char>(y));
    });
}

}  // namespace

bool IsEscFileName(const std::string& fileName)
{
    return EndsWith(fileName, "mmc");
}

bool IsCardFileName(const std::string& fileName)
{
    return EndsWith(fileName, "xup");
}

std::string CatalogueEntry(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    return " " + (dot == std::string::npos ? fileName : fileName.substr(0, dot));
}

void InsertSorted(std::vector<std::string>& list, const std::string& entry)
{
    const auto place = std::upper_bound(list.begin(), list.end(), entry, SortsBefore);
    list.insert(place, entry);
}

void ScanFirmwareFolder(const std::string& firmwareFolder, std::vector<std::string>& escList,
                        std::vector<std::string>& cardList)
{
    std::error_code error;
    std::filesystem::directory_iterator it(firmwareFolder, error);
    if (error) return;
    // Directory order is arbitrary; take the names in byte order so that entries equal
    // but for case always come out the same way.
    std::vector<std::string> names;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name == "." || name == "..") continue;
        if (IsEscFileName(name)) {
            InsertSorted(escList, CatalogueEntry(name));
        } else if (IsCardFileName(name)) {
            InsertSorted(cardList, CatalogueEntry(name));
        }
    }
}

void ScanFirmwareFolder(std::vector<std::string>& escList, std::vector<std::string>& cardList)
{
    ScanFirmwareFolder(GetProgramFolder() + "/" + kFirmwareFolderName, escList, cardList);
}

std::string ReadFirmwareInformation(const std::string& path)
{
    TextFileReader reader;
    if (!reader.Open(path)) throw FirmwareFileError(path);
    std::string text;
    std::string line;
    while (reader.ReadLine(line)) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string ReadFirmwareInformation()
{
    return ReadFirmwareInformation(GetProgramFolder() + "/" + kFirmwareInformationFileName);
}

std::string EntryToFileName(const std::string& entry, const std::string& extension)
{
    const std::size_t first = entry.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return entry.substr(first) + extension;
}
