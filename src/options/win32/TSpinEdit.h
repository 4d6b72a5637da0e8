#pragma once

#include <windows.h>

namespace lumora {

// The numeric spin edit on Win32: an edit box with an up-down control attached to its right
// end. Typed characters are filtered, leaving the box clamps its value, the arrows and the
// Up and Down keys step it (the up-down control repeats a held button).
class TSpinEdit {
public:
    // Makes both controls as children of `parent`, the edit with control id `id`; the range
    // is minValue..maxValue. The controls die with their parent.
    TSpinEdit(HWND parent, int id, int minValue, int maxValue);

    HWND Edit() const { return edit_; }
    HWND UpDown() const { return upDown_; }
    // The text as an integer; a text that is no integer reads as the minimum.
    int Value() const;
    // Shows `value` clamped to the range.
    void SetValue(int value);
    // Places the pair in `box` (parent coordinates), the up-down control inside its right end.
    void Place(const RECT& box);

private:
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);

    HWND edit_ = nullptr;
    HWND upDown_ = nullptr;
    int minValue_;
    int maxValue_;
};

} // namespace lumora
