#include "app/LampNames.h"

#include "app/MainWindowIds.h"

using namespace MainWindowIds;

QString LampLabel(int controlId)
{
    switch (controlId) {
    case kLampEsc: return QStringLiteral("ESC Connected");
    case kLampCard: return QStringLiteral("Program Card Connected");
    default: return QStringLiteral("USB Connected");
    }
}

QString LampName(int controlId, bool on)
{
    return LampLabel(controlId) + (on ? QStringLiteral(": on") : QStringLiteral(": off"));
}
