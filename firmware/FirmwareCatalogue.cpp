#include "firmware/FirmwareCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/NativePath.h"
#include "platform/RegularFile.h"

FirmwareFileError::FirmwareFileError(const std::string& path)
    : std::runtime_error("Cannot open the file " + path + "."), path_(path)
{
}

std::string FirmwareFilePath(const std::string& programFolder, const std::string& fileName)
{
    return programFolder + "/" + kFirmwareFolderName + "/" + fileName;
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

std::optional<UpdateDevice> DeviceForFileName(std::string_view fileName, FileNaming naming)
{
    const std::size_t separator = fileName.find_last_of("/\\");
    const std::string_view name = separator == std::string_view::npos ? fileName : fileName.substr(separator + 1);
    if (naming == FileNaming::Listed) {
        const std::string text(name);
        if (IsEscFileName(text)) return UpdateDevice::Esc;
        if (IsCardFileName(text)) return UpdateDevice::ProgramCard;
        return std::nullopt;
    }
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    std::string extension(name.substr(dot + 1));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (extension == "mmc") return UpdateDevice::Esc;
    if (extension == "xup") return UpdateDevice::ProgramCard;
    return std::nullopt;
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

void InsertSorted(std::vector<std::string>& list, const std::vector<std::string>& entries)
{
    // A stable sort of the new entries merged after the old ones (the merge keeps an old
    // entry before an equal new one) is what inserting them one by one gives.
    const auto old = static_cast<std::ptrdiff_t>(list.size());
    list.insert(list.end(), entries.begin(), entries.end());
    std::stable_sort(list.begin() + old, list.end(), SortsBefore);
    std::inplace_merge(list.begin(), list.begin() + old, list.end(), SortsBefore);
}

bool IsListedFileName(const std::string& fileName)
{
    return (IsEscFileName(fileName) || IsCardFileName(fileName)) &&
           !EntryToFileName(CatalogueEntry(fileName), kEscFileExtension).empty();
}

void ScanFirmwareFolder(const std::string& firmwareFolder, std::vector<std::string>& escList,
                        std::vector<std::string>& cardList)
{
    std::error_code error;
    std::filesystem::directory_iterator it(PathFromUtf8(firmwareFolder), error);
    if (error) return;
    // Directory order is arbitrary; take the names in byte order so that entries equal
    // but for case always come out the same way.
    std::vector<std::string> names;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::string name = Utf8FromPath(it->path().filename());
        if (!IsListedFileName(name)) continue;
        // Only what can be read as an update file is offered: a regular file, or a link
        // that leads to one. A dangling link, a link loop, a FIFO, a device or a folder is
        // left out (the look follows links; a failed look is not a regular file).
        std::error_code statusError;
        if (!std::filesystem::is_regular_file(it->status(statusError)) || statusError) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> esc, card;
    for (const std::string& name : names) {
        if (IsEscFileName(name)) {
            esc.push_back(CatalogueEntry(name));
        } else {
            card.push_back(CatalogueEntry(name));
        }
    }
    InsertSorted(escList, esc);
    InsertSorted(cardList, card);
}

namespace {

// Where a text cut at the cap should end: after its last line end when the cut part holds
// one; otherwise before a UTF-8 sequence the cut left incomplete.
std::size_t CleanCut(const std::string& bytes)
{
    const std::size_t lineEnd = bytes.rfind('\n');
    if (lineEnd != std::string::npos) return lineEnd + 1;
    // Look back at most three bytes for the lead byte of the last sequence.
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

}  // namespace

FirmwareInformation LoadFirmwareInformation(const std::string& path)
{
    FileReadResult file = ReadRegularFile(path, kFirmwareInformationMaxBytes, FileReadMode::Truncated);
    if (!file.Ok()) throw FirmwareFileError(path);
    FirmwareInformation information;
    information.truncated = file.truncated;
    if (file.truncated) file.bytes.resize(CleanCut(file.bytes));

    // The text reading rules: CR LF or LF ends a line, a lone CR is kept, and a last line
    // without a line end is a line too.
    const std::string& bytes = file.bytes;
    std::string& text = information.text;
    text.reserve(bytes.size() + bytes.size() / 16);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool lastLine = end == std::string::npos;
        if (lastLine) end = bytes.size();
        std::size_t lineEnd = end;
        if (!lastLine && lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
        text.append(bytes, start, lineEnd - start);
        text += "\r\n";
        start = end + 1;
    }
    return information;
}

std::string ReadFirmwareInformation(const std::string& path)
{
    return LoadFirmwareInformation(path).text;
}

std::string EntryToFileName(const std::string& entry, const std::string& extension)
{
    const std::size_t first = entry.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return entry.substr(first) + extension;
}
