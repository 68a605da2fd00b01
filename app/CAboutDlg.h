#pragma once
// The About box (template 100): the icon, the program's name and version, and OK.
#include <QDialog>

class QLabel;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* iconLabel() const { return icon_; }
    QLabel* textLabel() const { return text_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* icon_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The application icon (resource 128).
class QIcon;
QIcon ApplicationIcon();
