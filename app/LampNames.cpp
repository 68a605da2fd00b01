/*
 * Builds a lamp's accessible name from its translated label and its state.
 */
#include "app/LampNames.h"

#include <QCoreApplication>

#include "app/MainWindowIds.h"

using namespace MainWindowIds;

QString LampLabel(int controlId)
{
    switch (controlId) {
    case kLampEsc: return QCoreApplication::translate("LampNames", "ESC Connected");
    case kLampCard: return QCoreApplication::translate("LampNames", "Program Card Connected");
    // An id that is neither the ESC nor the card lamp gets the USB label.
    default: return QCoreApplication::translate("LampNames", "USB Connected");
    }
}

QString LampName(int controlId, bool on)
{
    // On and off are whole phrases, so a translation can place the label freely: kLampCard with
    // false gives "Program Card Connected: off".
    return on ? QCoreApplication::translate("LampNames", "%1: on").arg(LampLabel(controlId))
              : QCoreApplication::translate("LampNames", "%1: off").arg(LampLabel(controlId));
}
