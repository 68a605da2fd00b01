#pragma once
// Help, Connection check: the report of why the USB Link can or cannot be used (the same
// as "veldo-link doctor" prints), read-only in a monospace font, with Copy and Close.
#include <QDialog>
#include <QFont>

class QPlainTextEdit;
class QPushButton;

class CConnectionCheckDlg : public QDialog {
    Q_OBJECT
public:
    explicit CConnectionCheckDlg(const QString& report, QWidget* parent = nullptr);

    QPlainTextEdit* reportView() const { return report_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* closeButton() const { return close_; }

private:
    QPlainTextEdit* report_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* close_ = nullptr;
};

// The report's font: `preferred` (the platform's fixed font) when "i" and "M" advance
// equally in it, else the first of a few common monospaced faces that does, at the same
// size; else `preferred` with the monospace style hint.
QFont MonospacedFont(const QFont& preferred);
