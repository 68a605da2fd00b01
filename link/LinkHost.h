#pragma once
// What the link controller needs of the window that shows it: lamps, prompt, menu
// checks, selectors, pages and timer 1. The main window implements it; the command
// line and the tests implement it too.
class LinkHost {
public:
    virtual ~LinkHost() = default;
    virtual void SetLampBitmap(int lampId, int bitmapId) = 0;    // lamps 1011..1013, bitmap 138/139
    virtual void PaintPromptBitmap(int controlId, int bitmapId) = 0;  // prompt 1009, bitmap 137/155
    virtual bool IsMenuItemChecked(int commandId) = 0;           // Device menu 32776..32778
    virtual void SetMenuItemChecked(int commandId, bool checked) = 0;
    virtual void EnableControl(int controlId, bool enable) = 0;  // selector 1079
    virtual void CheckSelector(int controlId) = 0;               // selector 1077, as BM_SETCHECK
    virtual void ShowPage(int pageId, bool show) = 0;            // pages 151..153
    virtual void StartTimer1(unsigned periodMs) = 0;
    virtual void StopTimer1() = 0;
};
