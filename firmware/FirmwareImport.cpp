#include "firmware/FirmwareImport.h"

#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareFormats.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "platform/RegularFile.h"

namespace {

std::string BaseName(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// "Zündung_V1.MMC" as the choosers list it: "Zündung_V1.mmc".
std::string StoredName(const std::string& name, UpdateDevice device)
{
    const std::size_t dot = name.find_last_of('.');
    return name.substr(0, dot) + DescriptionOf(device).fileExtension;
}

}  // namespace

FirmwareImport ImportFirmwareFile(const std::string& sourcePath, const std::string& folder, bool replace)
{
    FirmwareImport result;
    const std::string name = BaseName(sourcePath);
    result.device = DeviceForFileName(name, FileNaming::Named);
    // The outcome is still its initial NotUpdateFile here.
    if (!result.device) return result;
    result.storedName = StoredName(name, *result.device);

    const FileReadResult file = ReadRegularFile(sourcePath, kMaxUpdateFileBytes);
    const UpdateFileCheck check = CheckUpdateFile(*result.device, file, /*force=*/false);
    if (check.refusal) {
        result.outcome = FirmwareImport::Outcome::Refused;
        result.refusal = check.refusal;
        return result;
    }

    if (!CreateFolders(folder, result.reason)) {
        result.outcome = FirmwareImport::Outcome::CannotWrite;
        return result;
    }
    const std::string target = folder + "/" + result.storedName;
    const FileReadResult present = ReadRegularFile(target, kMaxUpdateFileBytes);
    // Compared before `replace` is looked at, so adding the same file twice gives AlreadyThere
    // either way and writes nothing.
    if (present.Ok() && present.bytes == file.bytes) {
        result.outcome = FirmwareImport::Outcome::AlreadyThere;
        return result;
    }
    // OpenFailed alone counts as a free name; something there that was opened but not accepted by
    // the read is treated as taken.
    if (present.status != FileReadStatus::OpenFailed && !replace) {
        result.outcome = FirmwareImport::Outcome::NameTaken;
        return result;
    }

    // Written beside its place and renamed over it: the folder never lists half a file.
    const std::string partial = folder + "/." + result.storedName + ".partial";
    OutputFile out;
    // The && stops at the first failing step, so nothing is written to a file that was not
    // created.
    bool written = out.Create(partial, result.reason) && out.Write(file.bytes.data(), file.bytes.size(), result.reason);
    out.Close();
    if (written) written = RenameReplacing(partial, target, result.reason);
    if (!written) {
        // A failed write never reaches the rename, so a file already at the target keeps its
        // content and just the partial copy is removed.
        RemoveFileQuietly(partial);
        result.outcome = FirmwareImport::Outcome::CannotWrite;
        return result;
    }
    result.outcome = FirmwareImport::Outcome::Added;
    return result;
}
