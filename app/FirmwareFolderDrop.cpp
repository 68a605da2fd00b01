/*
 * Copies firmware files dropped on the window into the user's firmware folder and puts them on the
 * firmware page. The event filter screens a drag by its file names and hands a drop's matching
 * paths to Add, which imports them one after the other. The outcome of each import decides what
 * follows: the file is listed and perhaps chosen, the user is asked about replacing another file,
 * or an error box gives the reason.
 */
#include "app/FirmwareFolderDrop.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "firmware/FirmwareCatalogue.h"
#include "firmware/FirmwareImport.h"
#include "ui/pages/CFirmwareUpdate.h"
#include "ui/pages/MessageBoxes.h"

namespace {

// A path as the core keeps it: UTF-8 on Windows, the file system's bytes elsewhere.
std::string CorePath(const QString& path)
{
#ifdef _WIN32
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

QString Shown(const std::string& text)
{
    return QString::fromStdString(text);
}

// What a refused drop says first: about the file, in the drop's own words (the update's
// messages speak of an update that failed, and none ran).
QString RefusalHeading(UpdateFileRefusal::Cause cause)
{
    // lupdate cannot collect a text that reaches translate() through a parameter, so each literal
    // below carries QT_TRANSLATE_NOOP with the same context.
    const auto text = [](const char* english) { return QCoreApplication::translate("FirmwareFolderDrop", english); };
    switch (cause) {
    case UpdateFileRefusal::Cause::Unreadable:
        return text(QT_TRANSLATE_NOOP("FirmwareFolderDrop", "The dropped file cannot be read."));
    case UpdateFileRefusal::Cause::Empty:
        return text(QT_TRANSLATE_NOOP("FirmwareFolderDrop", "The dropped file is empty."));
    case UpdateFileRefusal::Cause::Damaged:
        return text(QT_TRANSLATE_NOOP("FirmwareFolderDrop", "The dropped file looks damaged."));
    case UpdateFileRefusal::Cause::Format:
    case UpdateFileRefusal::Cause::Count: break;
    }
    return text(QT_TRANSLATE_NOOP("FirmwareFolderDrop", "The dropped file is not a valid firmware file."));
}

}  // namespace

// Keeps the order of the drop and silently leaves out what does not match: two firmware files
// dropped with a picture give two paths.
QStringList DroppedFirmwarePaths(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (DeviceForFileName(CorePath(path), FileNaming::Named)) paths.append(path);
    }
    return paths;
}

// The window becomes this object's parent, so the filter is deleted along with it.
FirmwareFolderDrop::FirmwareFolderDrop(QWidget* window, CFirmwareUpdate* page, std::function<MessageBoxes&()> boxes,
                                       SectionBeingWritten beingWritten)
    : QObject(window), window_(window), page_(page), boxes_(std::move(boxes)), beingWritten_(std::move(beingWritten))
{
    // Qt delivers drag and drop events only to a widget that accepts drops; the filter then sees
    // them before the window's own handlers.
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
}

bool FirmwareFolderDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter and move events both derive from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        // Only a drop that holds a firmware file is offered; anything else shows "no".
        if (drag->mimeData()->hasUrls() && !DroppedFirmwarePaths(drag->mimeData()->urls()).isEmpty()) {
            // Copy is set by name because a source that proposed a move could delete its file
            // after the drop.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths =
            drop->mimeData()->hasUrls() ? DroppedFirmwarePaths(drop->mimeData()->urls()) : QStringList();
        if (paths.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        Add(paths);
        return true;
    }
    default: return false;
    }
}

void FirmwareFolderDrop::Add(const QStringList& paths)
{
    // Each file gets its own import and its own boxes, so one that fails does not stop those after
    // it.
    for (const QString& path : paths) AddOne(path);
}

void FirmwareFolderDrop::AddOne(const QString& path)
{
    const QString title = QString::fromLatin1(kMessageTitle);
    const std::string folder = page_->UserFirmwareFolderPath();
    // The part after the last slash: "/tmp/a.bin" has it at 4, so the name starts at 5. Without a
    // slash, -1 + 1 keeps the whole text.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (folder.empty()) {
        boxes_().Show(window_,
                      QCoreApplication::translate("FirmwareFolderDrop", "\"%1\" was not added: there is no firmware "
                                                                        "folder of your own (HOME is not set).")
                          .arg(name),
                      title, MessageIcon::Error);
        return;
    }
    // The first try must not replace anything (false). Only a yes to the question below leads to a
    // second try with true, whose result then goes through the same switch, so its failure is
    // reported too.
    FirmwareImport result = ImportFirmwareFile(CorePath(path), folder, false);
    if (result.outcome == FirmwareImport::Outcome::NameTaken) {
        const QString question =
            QCoreApplication::translate("FirmwareFolderDrop", "Your firmware folder already holds a different \"%1\". "
                                                              "Replace it with the dropped file?")
                .arg(Shown(result.storedName));
        // A no leaves the stored file as it is and ends without a further box.
        if (!boxes_().Ask(window_, question, title)) return;
        result = ImportFirmwareFile(CorePath(path), folder, true);
    }
    switch (result.outcome) {
    case FirmwareImport::Outcome::Added:
    case FirmwareImport::Outcome::AlreadyThere:
        // Listed at once; chosen unless its section is being written, whose chooser must go
        // on naming the file the update sends (the choice is the user's after the update).
        page_->RefillChoosers();
        // Without a beingWritten_ callback no section counts as being written, and the file is
        // always chosen.
        if (!beingWritten_ || beingWritten_() != result.device) page_->ChooseFile(*result.device, result.storedName);
        break;
    case FirmwareImport::Outcome::Refused:
        // All three texts go into one arg() call, so a "%1" inside a file name is not taken for a
        // place to fill.
        boxes_().Show(
            window_,
            QCoreApplication::translate("FirmwareFolderDrop", "%1\n\"%2\" was not added to your firmware folder: %3")
                .arg(RefusalHeading(result.refusal->cause), name, Shown(result.refusal->detail.reason)),
            title, MessageIcon::Error);
        break;
    case FirmwareImport::Outcome::CannotWrite:
        boxes_().Show(window_,
                      QCoreApplication::translate("FirmwareFolderDrop", "\"%1\" could not be copied to \"%2\": %3")
                          .arg(name, QDir::toNativeSeparators(QString::fromStdString(folder)), Shown(result.reason)),
                      title, MessageIcon::Error);
        break;
    // These outcomes end without a box.
    case FirmwareImport::Outcome::NotUpdateFile:
    case FirmwareImport::Outcome::NameTaken: break;
    }
}
