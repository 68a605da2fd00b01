#pragma once
// Firmware files dropped on the window: each is checked as `veldo-link check` checks it and
// copied into the user's Firmware folder (firmware/FirmwareImport.h); the choosers then list
// it and its section chooses it. A refused file says why and nothing is copied; a name the
// folder already holds with other bytes is replaced only when the user says so.
//
// During an update a drop is taken as at any other time (the copy touches neither the port
// nor the bytes the update sends, and the folder never lists half a file), except that the
// section being written keeps its choice: its chooser goes on naming the file being written.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "firmware/UpdateDevice.h"

class CFirmwareUpdate;
class MessageBoxes;
class QWidget;

class FirmwareFolderDrop : public QObject {
public:
    // The section an update is writing now, if any.
    using SectionBeingWritten = std::function<std::optional<UpdateDevice>()>;

    // Watches `window` for drops; the page lists and chooses, `boxes` says and asks.
    FirmwareFolderDrop(QWidget* window, CFirmwareUpdate* page, std::function<MessageBoxes&()> boxes,
                       SectionBeingWritten beingWritten);

    // Adds the files as a drop would (also for tests); the local paths of the drop.
    void Add(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddOne(const QString& path);

    QWidget* window_;
    CFirmwareUpdate* page_;
    std::function<MessageBoxes&()> boxes_;
    SectionBeingWritten beingWritten_;
};

// The local files of a drop that name firmware files (.mmc or .xup, in any case).
QStringList DroppedFirmwarePaths(const QList<QUrl>& urls);
