/*
 * Builds the small modal About box and looks up the application icon that the box and the main
 * window share. The constructor derives its scale from the template font, then places icon, text
 * and button by template coordinates.
 */
#include "app/CAboutDlg.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/KeepFixedSize.h"
#include "ui/pages/DialogUnits.h"

QIcon ApplicationIcon()
{
    for (const char* path : {":/bitmaps/128.png", ":/icons/128.png", ":/icon/128.png"}) {
        // The QIcon constructor does not report a missing file, so each path is tested first; the
        // earliest hit wins.
        if (QFile::exists(QString::fromLatin1(path))) return QIcon(QString::fromLatin1(path));
    }
    // With no resource found the icon is null, and the About box shows an empty icon label.
    return QIcon();
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    // Template 100: 190 x 65 dialog units in "MS Shell Dlg" 9, a modal frame with caption
    // and system menu.
    const QFont font = TemplateFont(QStringLiteral("MS Shell Dlg"), 9);
    // Measured from the same font the dialog gets, so the mapped rectangles fit the text.
    const DialogBaseUnits units = BaseUnitsOf(font);
    setFont(font);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(tr("About Dravolen Racing VELDO USB Link"));
    setFixedSize(MapDialogRect(units, 0, 0, 190, 65).size());
    KeepFixedSize::Attach(this);

    // An icon control takes the icon's size (32 x 32) from its template place.
    icon_ = new QLabel(this);
    const QRect iconPlace = MapDialogRect(units, 14, 14, 20, 20);
    icon_->setGeometry(iconPlace.x(), iconPlace.y(), 32, 32);
    icon_->setPixmap(ApplicationIcon().pixmap(32, 32));

    text_ = new QLabel(QStringLiteral("Dravolen Racing VELDO USB Link V2.4"), this);
    text_->setGeometry(MapDialogRect(units, 43, 14, 140, 8));

    ok_ = new QPushButton(tr("确定"), this);
    ok_->setGeometry(MapDialogRect(units, 124, 39, 50, 14));
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}
