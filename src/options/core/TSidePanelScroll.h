#pragma once

namespace lumora {

// Scrolls the options window's side list inside its panel as the pointer moves up and down,
// for a list taller than the panel; holds one options window's scrolling state.
class TSidePanelScroll {
public:
    // One pointer move at `y` in the panel's coordinates, with panel height `panelHeight`, list
    // height `listHeight` and the list's current top `listTop`. `sideListClicked` is the flag that
    // a change in the side list sets; the first move after a click clears it. Returns the list's
    // new top (equal to `listTop` when the list does not move). Never fails.
    int ProceedMouseMove(int y, int panelHeight, int listHeight, int listTop,
                         bool& sideListClicked);

    // The pointer is off the panel: the next move inside it starts a fresh anchor.
    void PointerLeftPanel();

    int LastY = 0;
    int DownAnchor = 0;
    int UpAnchor = 0;
    int DeadZoneCentre = 0;
    int HiddenAbove = 0;
    int HiddenBelow = 0;
    int TopAtUp = 0;
    int TopAtDown = 0;

private:
    void Reanchor(int y, int panelHeight, int listHeight, int listTop);
};

} // namespace lumora
