#pragma once
// What a skinned widget is to a screen reader. Most of the window is pictures and
// self-drawn controls, which Qt's own accessibility would present as unnamed images and
// plain buttons; marking a widget with its part gives it the role, name, state, value and
// actions of what it shows instead, through Qt's accessibility interfaces (AT-SPI on Linux,
// UI Automation on Windows). The name is the widget's accessibleName.
#include <QString>

class QWidget;

enum class AccessiblePart {
    Decoration,  // a picture with nothing to read (logo, frame, separator): left out of the tree
    Text,        // a picture of words: static text
    Heading,     // a picture of a title: a heading
    StatusLamp,  // a lamp: a status indicator, checked while on, whose name says so too ("USB Connected: on")
    PushArea,    // a picture that starts something when clicked: a button whose press clicks it
    Link,        // an area of a picture that opens a web page: a link whose press clicks it
    PageButton,  // a radio-kind skin button that shows a page: a checkable button
    Progress,    // a skin button showing a percentage: a progress indicator with that value
    Chooser,     // a drop-down list: a combo box named by its label, its value the chosen item
    Container,   // a widget holding parts: its Decoration children are left out
};

// Marks the widget (before or after Qt made an interface for it) and names it; an empty
// name leaves the widget's accessibleName as it is.
void SetAccessiblePart(QWidget* widget, AccessiblePart part, const QString& name = QString());

// The percentage a progress text such as "67%" stands for; -1 when it holds none.
int ProgressPercent(const QString& text);

// Tells assistive technology that a progress display's value has changed: at once, or when
// half a second has passed since the last value said (0 and 100 always at once).
void AnnounceProgressValue(QWidget* progress);

// A lamp's state (StatusLamp): a change is announced as a change of its checked state.
void ShowLampOn(QWidget* lamp, bool on);
