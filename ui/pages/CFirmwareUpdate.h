#pragma once
// The firmware update page: per device (ESC at the top, program card below) the firmware
// the device reports, a chooser of the update files in the Firmware folder, a start area
// to click and a result area (Ready, a percentage while an update runs, Finished or
// Failed); on the right the text of FirmwareInformation.txt in the window's language
// (FirmwareInformation_de.txt, ...; the English file where there is none) (at most its first 64 KiB,
// with a closing line saying so when the file is longer; a file that is missing or is
// not a regular file is reported by name and leaves the pane empty).
//
// The page does not talk to the device: a click on a start area checks the choice,
// records the chosen file for its section and raises the section's request flag; the
// main window's timer handler starts the update, whose worker drives the progress and
// result displays through the window.
#include <QFont>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "firmware/DeviceTable.h"
#include "ui/pages/CUserSupport.h"  // AreaRect

class CBitComboBox;
class CxSkinButton;
class MessageBoxes;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CFirmwareUpdate : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::string programFolder;             // empty: the running program's folder
        MessageBoxes* messageBoxes = nullptr;  // empty: modal message boxes
        // The user's own Firmware folder; empty: the user's (firmware/DataFolders.h), or
        // none when a program folder is given (tests).
        std::string userFirmwareFolder;
        // The window's language ("de", "zh_CN"), which picks the information file; empty
        // or "en": the English one.
        std::string language;
        // The core's device table the page shows and writes (its owner sets its refresh
        // hook); empty: a table of the page's own, refreshed by the page (tests).
        DeviceTable* devices = nullptr;
    };

    explicit CFirmwareUpdate(QWidget* parent = nullptr);
    CFirmwareUpdate(QWidget* parent, Options options);
    ~CFirmwareUpdate() override;

    // Places the controls, reads the information text, fills the choosers; run once by
    // the constructor.
    void OnInitDialog();
    // Rewrites the two "Now Firmware" edits from the record (the record's refresh hook).
    void UpdateData();
    // A mark put after a firmware name in the "Now Firmware" edits (the practice device's
    // " (simulated)"); empty: none. Shown from the next UpdateData.
    QString nowFirmwareMark;

    // The user's own Firmware folder (empty when there is none), and every folder the
    // choosers list, the user's first.
    std::string UserFirmwareFolderPath() const;
    std::vector<std::string> FirmwareFolderList() const;
    // Lists the folders again, each chooser keeping its choice while that file is there.
    // Also done by itself whenever the window becomes the active one.
    void RefillChoosers();
    // Chooses a file by its name in the section of its device; false when it is not listed.
    bool ChooseFile(UpdateDevice device, const std::string& fileName);

    // What the result image of a section shows (178 Ready, 183 Finished, 182 Failed).
    void SetResultBitmap(int controlId, int bitmapId);
    int ResultBitmap(int controlId) const;
    void SetProgressText(int controlId, const QString& text);
    // The progress display's second line and its tooltip and accessible description (what a
    // screen reader says of it); empty texts take them away.
    void SetProgressNote(int controlId, const QString& note, const QString& description);
    QWidget* Control(int id) const;

    // The device table: each section's request flag, "Now Firmware" and chosen file.
    DeviceTable& devices() const { return *devices_; }
    // The file chosen for each section by its last accepted start click, as the bytes of
    // its name on disk; an update of a section always uses its own section's file.
    std::string& escFileName() const { return devices()[UpdateDevice::Esc].chosenFile; }
    std::string& cardFileName() const { return devices()[UpdateDevice::ProgramCard].chosenFile; }

    int listFontSize = 85;
    CBitComboBox* escFirmwareList = nullptr;
    CBitComboBox* cardFirmwareList = nullptr;
    CxSkinButton* escProgress = nullptr;
    CxSkinButton* cardProgress = nullptr;
    std::string programFolder;
    AreaRect escStartRect;
    AreaRect cardStartRect;
    AreaRect escResultRect;
    AreaRect cardResultRect;
    QPlainTextEdit* infoEdit = nullptr;
    QLineEdit* escNowFirmware = nullptr;
    QLineEdit* cardNowFirmware = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Keys on the start areas and the choosers.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A click on a start area, or Space or Enter on it: the same checks and messages.
    void StartArea(int areaId);
    QLabel* AddPicture(int id, int bitmapId);
    QLabel* AddLabel(int id, const QString& text);
    void StartClick(UpdateDevice device, CBitComboBox* chooser, const char* message);
    void Message(const QString& text, const QString& title, bool error);

    void FillChoosers();
    void FollowFolders();

    Options options_;
    std::unique_ptr<DeviceTable> ownDevices_;
    DeviceTable* devices_ = nullptr;
    std::map<int, QWidget*> controls_;
    std::map<int, int> resultBitmaps_;
};

// The words a result picture shows (178 Ready, 183 Finished, 182 Failed).
QString ResultText(int bitmapId);

// A font of `tenths` tenths of a point, sized in pixels as on a 96 DPI screen.
QFont PointFont(const QString& face, int tenths);
