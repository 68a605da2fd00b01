#pragma once
// What a status lamp of the main window tells a screen reader.
#include <QString>

// The words beside a lamp ("ESC Connected"), by its control id.
QString LampLabel(int controlId);
// A lamp's name carries its state ("ESC Connected: on"), so a screen reader says both and
// announces the change.
QString LampName(int controlId, bool on);
