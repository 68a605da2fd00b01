/*
 * Shows messages and Yes/No questions as modal Qt boxes through one shared object, and supplies
 * the application's name as a title.
 */
#include "ui/pages/MessageBoxes.h"

#include <QMessageBox>

#include "platform/ExecutablePath.h"

namespace {

class ModalMessageBoxes final : public MessageBoxes {
public:
    void Show(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override
    {
        QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                        QMessageBox::Ok, owner);
        box.exec();
    }
    bool Ask(QWidget* owner, const QString& text, const QString& title) override
    {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, owner);
        box.setDefaultButton(QMessageBox::No);
        // Escape or closing the box counts as No, so only an explicit Yes returns true.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
};

}  // namespace

MessageBoxes& DefaultMessageBoxes()
{
    // Built on the first call and kept until exit; callers must not delete it.
    static ModalMessageBoxes boxes;
    return boxes;
}

QString ApplicationTitle()
{
    return QString::fromStdString(ApplicationName());
}
