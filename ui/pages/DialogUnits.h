#pragma once
// Dialog templates are laid out in dialog units, which scale with the template's font:
// one horizontal unit is a quarter of the font's average character width, one vertical
// unit an eighth of its height. These helpers build a template's font the way the
// dialog manager does (its height in pixels from the point size at 96 pixels per inch)
// and convert template positions to pixels with that font's base units, measured on
// the face that Qt actually resolves for the template's face name.
#include <QFont>
#include <QRect>
#include <QString>

struct DialogBaseUnits {
    int cx = 0;  // average character width in pixels
    int cy = 0;  // character height in pixels
};

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

// The font of a dialog template: face name and point size, sized in pixels for 96 DPI.
QFont TemplateFont(const QString& face, int points);

// Base units of a font: the average width of the 52 letters A-Z and a-z, rounded,
// and the font's height.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// A template rectangle (dialog units) in pixels.
QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int width, int height);
