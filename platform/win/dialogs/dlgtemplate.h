// Dialog templates: the layout of a dialog as data (resources/dialogs/<id>.dlg)
// and the conversion of its dialog units into pixels through the dialog
// font, as the window system's dialog manager does it.
//
// A template file is UTF-8 text, one statement a line, ';' starts a comment:
//   size 209 135
//   style WS_CHILD WS_CAPTION DS_SETFONT      (names or numbers)
//   caption "艺术字形状"
//   font 8 "MS Sans Serif"
//   control PUSHBUTTON 1044 "" 141 1 7 6 NOT WS_VISIBLE
// Controls come in tab order: kind, id, text, x, y, cx, cy, then styles; a
// style after NOT is taken away from the kind's defaults.
#pragma once
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/win/winmsg.h"

// Rounds a * b / c to the nearest integer, halves away from zero; -1 when c
// is zero (the system function's answer).
int MulDiv(int a, int b, int c);

namespace stitchora::win {

// What a control of a template is made as.
enum class ControlKind {
    Button,
    Edit,
    RichEdit,
    Static,
    ComboBox,
    ListBox,
    ListView,
    Trackbar,
    UpDown,
    ScrollBar,
    Tab,
    Progress,
};

struct DialogItemTemplate {
    ControlKind kind = ControlKind::Static;
    UINT id = 0;
    CString text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD style = 0;
};

struct DialogTemplate {
    UINT id = 0;
    int cx = 0, cy = 0;  // dialog units
    DWORD style = 0;
    CString caption;
    int pointSize = 8;
    CString faceName = "MS Sans Serif";
    std::vector<DialogItemTemplate> items;
};

// Parses a template text; false (and an error text) when malformed.
bool ParseDialogTemplate(const std::string& text, DialogTemplate& out, std::string* error = nullptr);
// Loads resources/dialogs/<id>.dlg (or the same name from a folder added
// for tests); false when missing or malformed.
bool LoadDialogTemplate(UINT id, DialogTemplate& out);
// Folders searched before the program's resources (tests keep fixtures).
void AddDialogTemplateFolder(const std::string& folder);

// The base units of a template's font: x = (width of the 52 letters / 26 +
// 1) / 2, y = the font's height. Fixed values (tests) replace the
// measurement while set; {0, 0} measures again.
CSize DialogBaseUnits(const DialogTemplate& t);
void SetFixedDialogBaseUnits(CSize units);

// Dialog units to pixels, each edge on its own.
CRect DialogUnitsToPixels(const CRect& dlu, CSize baseUnits);

}  // namespace stitchora::win
