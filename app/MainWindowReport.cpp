// Help > Save a Report…: the report a user attaches to a bug report (firmware/ProblemReport.h),
// with what this window knows: the connection check, the device identified last and the
// last update with the record of its line.
#include "app/CDravolen_SetupDlg.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>

#include "app/AppIds.h"
#include "app/ReportFileDialog.h"
#include "platform/SystemDescription.h"
#include "ui/pages/CFirmwareUpdate.h"

namespace {

// Writes the reply's bytes as two-digit capitals with single spaces between them: 0x0A, 0xFF
// becomes "0A FF", and an empty reply gives an empty text.
std::string IdentityHex(const DeviceInfo& info)
{
    std::string text;
    for (const std::uint8_t byte : info.Reply()) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        if (!text.empty()) text += ' ';
        text += hex;
    }
    return text;
}

}  // namespace

// Does not test for a running update itself, although the connection check opens ports;
// OnSaveReport rules that out before the call.
std::string CDravolen_SetupDlg::MakeReport()
{
    ProblemReportFacts facts;
    facts.program = "Dravolen_Setup " VELDO_VERSION;
    facts.system = SystemDescription();
    facts.homeFolder = HomeFolder();
    facts.connectionReport = MakeConnectionReport();
    facts.portInUse = controller_->port.Path();
    if (practice_.Running()) facts.portInUse += " (the practice device: simulated, inside the program)";
    const bool esc = controller_->mode.load() == LinkMode::Esc;
    // With no device chosen this refers to the card's name, which then goes unused because the
    // None case is tested first.
    const std::string& name = esc ? devices_.escFirmwareName() : devices_.cardFirmwareName();
    if (controller_->mode.load() == LinkMode::None) {
        facts.noDeviceReason = "no device is chosen in the Device menu";
    } else if (name.empty()) {
        // Starting or ending the practice clears both names, so a report made straight afterwards
        // says this until a name is set again.
        facts.noDeviceReason = "none identified";
    } else {
        // Fix mode counts for an ESC only. A practice ESC in fix mode is reported as "ESC in fix
        // mode (simulated)".
        const std::string kind = esc ? (controller_->fixMode != 0 ? "ESC in fix mode" : "ESC") : "program card";
        facts.device = ProblemReportFacts::Device{practice_.Running() ? kind + " (simulated)" : kind, name,
                                                  IdentityHex(devices_.deviceInfo())};
    }
    // Set by NoteUpdateEnded and not cleared by EndPractice, so it may concern another device than
    // the one described above.
    facts.lastUpdate = lastUpdate_;
    return FormatProblemReport(facts);
}

void CDravolen_SetupDlg::OnSaveReport()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The time goes down to the second, so reports saved at different seconds get different
    // suggestions, and it has no colons, which Windows refuses in file names.
    const QString suggested =
        QDir(folder.isEmpty() ? QDir::homePath() : folder)
            .filePath(QStringLiteral("veldo-link-report-%1.txt")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    // A chooser set in environment_ takes the dialog's place; from either one an empty path ends
    // the command before any port is opened.
    const QString path = environment_.chooseReportFile
                             ? environment_.chooseReportFile(this, suggested)
                             : ChooseReportFile(this, tr("Save a Report"), suggested, tr("Text files (*.txt)"));
    if (path.isEmpty()) return;
    // The check opens ports: not during an update, whose worker owns the link's port.
    if (updates_->Running()) {
        // Tested after the dialog has closed, so that an update begun while it was open is noticed
        // too.
        Boxes().Show(this, tr("A report cannot be made while an update runs. Please wait until it has ended."),
                     QString::fromLatin1(kMessageTitle), MessageIcon::None);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string report = MakeReport();
    std::string reason;
    const bool written = WriteProblemReport(QDir::toNativeSeparators(path).toStdString(), report, reason);
    // Qt stacks override cursors, so this undoes the one set above, and does so before the failure
    // box can appear under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!written)
        Boxes().Show(this,
                     tr("The report could not be saved as \"%1\": %2\n\nPlease choose another folder.")
                         .arg(QDir::toNativeSeparators(path), QString::fromStdString(reason)),
                     QString::fromLatin1(kMessageTitle), MessageIcon::Error);
}
