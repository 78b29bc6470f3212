/*
 * Reads dialog templates from text files and works out how many pixels their dialog units take.
 * LoadDialogTemplate finds the file for an id and hands its text to ParseDialogTemplate, which
 * goes line by line: split into words, choose a statement by the first word, check the values.
 * Style words and control kinds are looked up in two constant tables. Measuring is a separate
 * step: DialogBaseUnits gives the base units of a parsed template, and DialogUnitsToPixels scales
 * rectangles by them. The folder list and the fixed base units are shared by the whole process, so
 * set them before the calls that depend on them.
 */
#include "platform/win/dialogs/dlgtemplate.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/menu.h"

// Computes a * b / c in 64 bits, rounding to nearest with halves away from zero. It works on
// absolute values and puts the sign back at the end: MulDiv(8, 96, 72) is 768 / 72 = 10.67 and
// gives 11, while MulDiv(-3, 1, 2) gives -2. A zero divisor gives -1, which a caller can't tell
// from a real -1.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const long long p = static_cast<long long>(a) * b;
    long long q = (std::llabs(p) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    if ((p < 0) != (c < 0)) q = -q;
    return static_cast<int>(q);
}

namespace stitchora::win {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr size_t kMaxTemplateBytes = 1 << 20;
constexpr size_t kMaxItems = 1000;
constexpr int kMaxDialogUnits = 0x7FFF;

// Counts as unset until both parts are positive; DialogBaseUnits then returns it for every
// template instead of measuring.
CSize s_fixedUnits(0, 0);

// The list is built on first use, so a folder can be added even while other static objects are
// being constructed.
std::vector<std::string>& TemplateFolders() {
    static std::vector<std::string> v;
    return v;
}

struct KindInfo {
    ControlKind kind;
    DWORD style;  // the defaults a resource compiler gives the kind
};

// Keywords match exactly, upper case included. Several share one ControlKind and differ only in
// style: a DEFPUSHBUTTON and a GROUPBOX are both Button, so the style must travel with the kind.
const std::map<std::string, KindInfo>& Kinds() {
    static const std::map<std::string, KindInfo> m = {
        {"PUSHBUTTON", {ControlKind::Button, BS_PUSHBUTTON | WS_TABSTOP}},
        {"DEFPUSHBUTTON", {ControlKind::Button, BS_DEFPUSHBUTTON | WS_TABSTOP}},
        {"CHECKBOX", {ControlKind::Button, BS_CHECKBOX | WS_TABSTOP}},
        {"AUTOCHECKBOX", {ControlKind::Button, BS_AUTOCHECKBOX | WS_TABSTOP}},
        {"RADIOBUTTON", {ControlKind::Button, BS_RADIOBUTTON}},
        {"AUTORADIOBUTTON", {ControlKind::Button, BS_AUTORADIOBUTTON}},
        {"GROUPBOX", {ControlKind::Button, BS_GROUPBOX}},
        {"BUTTON", {ControlKind::Button, 0}},
        {"EDITTEXT", {ControlKind::Edit, ES_LEFT | WS_BORDER | WS_TABSTOP}},
        {"RICHEDIT", {ControlKind::RichEdit, WS_BORDER | WS_TABSTOP}},
        {"LTEXT", {ControlKind::Static, SS_LEFT | WS_GROUP}},
        {"CTEXT", {ControlKind::Static, SS_CENTER | WS_GROUP}},
        {"RTEXT", {ControlKind::Static, SS_RIGHT | WS_GROUP}},
        {"ICON", {ControlKind::Static, SS_ICON}},
        {"BITMAP", {ControlKind::Static, SS_BITMAP}},
        {"COMBOBOX", {ControlKind::ComboBox, CBS_DROPDOWNLIST | WS_TABSTOP}},
        {"LISTBOX", {ControlKind::ListBox, LBS_NOTIFY | WS_BORDER | WS_TABSTOP}},
        {"LISTVIEW", {ControlKind::ListView, WS_BORDER | WS_TABSTOP}},
        {"TRACKBAR", {ControlKind::Trackbar, WS_TABSTOP}},
        {"UPDOWN", {ControlKind::UpDown, 0}},
        {"SCROLLBAR", {ControlKind::ScrollBar, SBS_HORZ}},
        {"TAB", {ControlKind::Tab, WS_TABSTOP}},
        {"PROGRESS", {ControlKind::Progress, WS_BORDER}},
    };
    return m;
}

// One table serves the dialog and all control kinds; nothing checks that a name fits the kind it
// is used on. A name not listed here has to be written as a number.
const std::map<std::string, DWORD>& StyleNames() {
    static const std::map<std::string, DWORD> m = {
        {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD}, {"WS_VISIBLE", WS_VISIBLE},
        {"WS_DISABLED", WS_DISABLED}, {"WS_BORDER", WS_BORDER}, {"WS_CAPTION", WS_CAPTION},
        {"WS_SYSMENU", WS_SYSMENU}, {"WS_THICKFRAME", WS_THICKFRAME}, {"WS_VSCROLL", WS_VSCROLL},
        {"WS_HSCROLL", WS_HSCROLL}, {"WS_GROUP", WS_GROUP}, {"WS_TABSTOP", WS_TABSTOP},
        {"DS_SETFONT", DS_SETFONT}, {"DS_MODALFRAME", DS_MODALFRAME}, {"DS_CONTROL", DS_CONTROL},
        {"DS_CENTER", DS_CENTER},
        {"BS_PUSHBUTTON", BS_PUSHBUTTON}, {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
        {"BS_CHECKBOX", BS_CHECKBOX}, {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
        {"BS_RADIOBUTTON", BS_RADIOBUTTON}, {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
        {"BS_3STATE", BS_3STATE}, {"BS_AUTO3STATE", BS_AUTO3STATE}, {"BS_GROUPBOX", BS_GROUPBOX},
        {"BS_OWNERDRAW", BS_OWNERDRAW}, {"BS_BITMAP", BS_BITMAP}, {"BS_ICON", BS_ICON},
        {"BS_PUSHLIKE", BS_PUSHLIKE},
        {"ES_LEFT", ES_LEFT}, {"ES_CENTER", ES_CENTER}, {"ES_RIGHT", ES_RIGHT},
        {"ES_MULTILINE", ES_MULTILINE}, {"ES_PASSWORD", ES_PASSWORD}, {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
        {"ES_AUTOVSCROLL", ES_AUTOVSCROLL}, {"ES_READONLY", ES_READONLY}, {"ES_WANTRETURN", ES_WANTRETURN},
        {"ES_NUMBER", ES_NUMBER}, {"ES_UPPERCASE", ES_UPPERCASE}, {"ES_LOWERCASE", ES_LOWERCASE},
        {"SS_LEFT", SS_LEFT}, {"SS_CENTER", SS_CENTER}, {"SS_RIGHT", SS_RIGHT}, {"SS_ICON", SS_ICON},
        {"SS_BITMAP", SS_BITMAP}, {"SS_BLACKRECT", SS_BLACKRECT}, {"SS_OWNERDRAW", SS_OWNERDRAW},
        {"SS_NOTIFY", SS_NOTIFY}, {"SS_SUNKEN", SS_SUNKEN}, {"SS_CENTERIMAGE", SS_CENTERIMAGE},
        {"CBS_SIMPLE", CBS_SIMPLE}, {"CBS_DROPDOWN", CBS_DROPDOWN}, {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
        {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED}, {"CBS_OWNERDRAWVARIABLE", CBS_OWNERDRAWVARIABLE},
        {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL}, {"CBS_SORT", CBS_SORT}, {"CBS_HASSTRINGS", CBS_HASSTRINGS},
        {"LBS_NOTIFY", LBS_NOTIFY}, {"LBS_SORT", LBS_SORT}, {"LBS_MULTIPLESEL", LBS_MULTIPLESEL},
        {"LBS_EXTENDEDSEL", LBS_EXTENDEDSEL}, {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
        {"LBS_HASSTRINGS", LBS_HASSTRINGS}, {"LBS_OWNERDRAWVARIABLE", LBS_OWNERDRAWVARIABLE},
        {"LVS_ICON", LVS_ICON}, {"LVS_REPORT", LVS_REPORT}, {"LVS_SMALLICON", LVS_SMALLICON},
        {"LVS_LIST", LVS_LIST}, {"LVS_SINGLESEL", LVS_SINGLESEL}, {"LVS_SHOWSELALWAYS", LVS_SHOWSELALWAYS},
        {"LVS_EDITLABELS", LVS_EDITLABELS}, {"LVS_OWNERDRAWFIXED", LVS_OWNERDRAWFIXED},
        {"LVS_NOCOLUMNHEADER", LVS_NOCOLUMNHEADER},
        {"TBS_AUTOTICKS", TBS_AUTOTICKS}, {"TBS_VERT", TBS_VERT}, {"TBS_HORZ", TBS_HORZ},
        {"TBS_NOTICKS", TBS_NOTICKS},
        {"UDS_WRAP", UDS_WRAP}, {"UDS_SETBUDDYINT", UDS_SETBUDDYINT}, {"UDS_ALIGNRIGHT", UDS_ALIGNRIGHT},
        {"UDS_ALIGNLEFT", UDS_ALIGNLEFT}, {"UDS_AUTOBUDDY", UDS_AUTOBUDDY}, {"UDS_ARROWKEYS", UDS_ARROWKEYS},
        {"UDS_HORZ", UDS_HORZ}, {"UDS_NOTHOUSANDS", UDS_NOTHOUSANDS},
        {"SBS_HORZ", SBS_HORZ}, {"SBS_VERT", SBS_VERT},
    };
    return m;
}

// Splits a line into words; a double-quoted word keeps its spaces and may
// hold \" and \\.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') { ++i; continue; }
        // A semicolon starts a comment only where a word would begin; inside an unquoted word, as
        // in a;b, it is an ordinary character.
        if (line[i] == ';') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // The character after a backslash is taken as it is, so \n yields the letter n and
                // not a line break.
                if (c == '\\' && i < line.size()) { w += line[i++]; continue; }
                if (c == '"') { closed = true; break; }
                w += c;
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        // A quoted empty string is pushed as an empty word, which lets a control have no text and
        // still keep its later words in position.
        words.push_back(w);
    }
    return true;
}

// Base 0 accepts decimal, 0x hex and octal with a leading zero, so 010 is 8. Values above the int
// range wrap, 0xFFFFFFFF becoming -1, so callers apply their own limits to the result. On failure
// v is left unchanged.
bool ParseInt(const std::string& s, int& v) {
    // Without this test an empty word would read as 0, because strtoll stops at once at the
    // terminator.
    if (s.empty()) return false;
    char* end = nullptr;
    const long long n = std::strtoll(s.c_str(), &end, 0);
    if (*end || n < -kMaxDialogUnits - 1 || n > 0xFFFFFFFFLL) return false;
    v = static_cast<int>(n);
    return true;
}

// Applies style words from index first: names, numbers, and NOT name.
bool ApplyStyles(const std::vector<std::string>& w, size_t first, DWORD& style) {
    // Words act from left to right on the bits already in style, and a plain word only adds. To
    // swap a default for another style, the default has to be removed with NOT. On failure style
    // may be half changed; both callers then give up the whole template.
    for (size_t i = first; i < w.size(); ++i) {
        bool remove = false;
        if (w[i] == "NOT") {
            // NOT covers just the one word after it, name or number, and is an error at the end of
            // the line.
            if (++i >= w.size()) return false;
            remove = true;
        }
        DWORD bits = 0;
        auto it = StyleNames().find(w[i]);
        if (it != StyleNames().end()) {
            bits = it->second;
        } else {
            char* end = nullptr;
            const unsigned long long n = std::strtoull(w[i].c_str(), &end, 0);
            if (w[i].empty() || *end || n > 0xFFFFFFFFull) return false;
            bits = static_cast<DWORD>(n);
        }
        if (remove) style &= ~bits; else style |= bits;
    }
    return true;
}

// Expects the words: control, kind, id, text, x, y, cx, cy, then any styles. For example, control
// PUSHBUTTON 7 "Go" 10 20 50 14 NOT WS_TABSTOP gives a button of 50 by 14 units at (10, 20) that
// is not a tab stop.
bool ParseControl(const std::vector<std::string>& w, DialogItemTemplate& item) {
    if (w.size() < 8) return false;
    auto kind = Kinds().find(w[1]);
    if (kind == Kinds().end()) return false;
    int id = 0;
    if (!ParseInt(w[2], id) || id < -1 || id > 0xFFFF) return false;
    item.kind = kind->second.kind;
    // An id of -1 is stored as 0xFFFF, its 16-bit form.
    item.id = static_cast<UINT>(id == -1 ? 0xFFFF : id);
    item.text = w[3].c_str();
    int* dims[] = {&item.x, &item.y, &item.cx, &item.cy};
    for (int i = 0; i < 4; ++i)
        if (!ParseInt(w[4 + i], *dims[i]) || *dims[i] < -kMaxDialogUnits || *dims[i] > kMaxDialogUnits) return false;
    // Positions may be negative, sizes may not.
    if (item.cx < 0 || item.cy < 0) return false;
    // The defaults go in before the line's own words, so that NOT WS_VISIBLE can hide a control.
    item.style = kind->second.style | WS_CHILD | WS_VISIBLE;
    return ApplyStyles(w, 8, item.style);
}

}  // namespace

// Parses into a local template and moves it to out only at the end, so a failure leaves out
// untouched. Statements may come in any order; a repeated size, style, caption or font replaces
// the earlier one, while controls add up in file order. The error pointer may be null.
bool ParseDialogTemplate(const std::string& text, DialogTemplate& out, std::string* error) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    bool haveSize = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const char* what) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Files are opened in binary mode, so lines with Windows endings still carry their
        // carriage return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w;
        if (!SplitWords(line, w)) return fail("unclosed quote");
        if (w.empty()) continue;
        const std::string& key = w[0];
        if (key == "size") {
            if (w.size() != 3 || !ParseInt(w[1], t.cx) || !ParseInt(w[2], t.cy) || t.cx < 0 || t.cy < 0 ||
                t.cx > kMaxDialogUnits || t.cy > kMaxDialogUnits)
                return fail("bad size");
            haveSize = true;
        } else if (key == "style") {
            // Unlike a control's styles, a style statement starts from nothing and drops the
            // dialog defaults set above.
            t.style = 0;
            if (!ApplyStyles(w, 1, t.style)) return fail("bad style");
        } else if (key == "caption") {
            if (w.size() != 2) return fail("bad caption");
            t.caption = w[1].c_str();
        } else if (key == "font") {
            if (w.size() != 3 || !ParseInt(w[1], t.pointSize) || t.pointSize <= 0 || t.pointSize > 200)
                return fail("bad font");
            t.faceName = w[2].c_str();
        } else if (key == "control") {
            if (t.items.size() >= kMaxItems) return fail("too many controls");
            DialogItemTemplate item;
            if (!ParseControl(w, item)) return fail("bad control");
            t.items.push_back(item);
        } else {
            return fail("unknown statement");
        }
    }
    // Size is the only required statement; the error carries the number of the last line read.
    if (!haveSize) return fail("no size");
    out = std::move(t);
    return true;
}

void AddDialogTemplateFolder(const std::string& folder) { TemplateFolders().push_back(folder); }

bool LoadDialogTemplate(UINT id, DialogTemplate& out) {
    // Works on a copy, so the two standard folders added below don't end up in the shared list.
    // Added folders come first, in the order they were added, then the language folder, then the
    // general resources.
    std::vector<std::string> folders = TemplateFolders();
    if (*LanguageResourceFolder()) folders.push_back(std::string(LanguageResourceFolder()) + "/dialogs");
    folders.push_back(std::string(ResourceDir()) + "/dialogs");
    for (const std::string& folder : folders) {
        std::ifstream f(folder + "/" + std::to_string(id) + ".dlg", std::ios::binary);
        // Only a file that can't be opened passes the search on. The first one that opens decides:
        // if it is too large or malformed, the load fails without trying later folders.
        if (!f) continue;
        std::string text;
        char buf[4096];
        // The last, short read sets the fail state but still delivers bytes, so gcount is tested
        // too: a 5000-byte file arrives as 4096 and then 904.
        while (f.read(buf, sizeof buf) || f.gcount() > 0) {
            text.append(buf, static_cast<size_t>(f.gcount()));
            if (text.size() > kMaxTemplateBytes) return false;
        }
        if (!ParseDialogTemplate(text, out)) return false;
        // Set after parsing, since a successful parse replaces the whole of out.
        out.id = id;
        return true;
    }
    return false;
}

// Passing a size with a zero part returns to measuring the font.
void SetFixedDialogBaseUnits(CSize units) { s_fixedUnits = units; }

CSize DialogBaseUnits(const DialogTemplate& t) {
    if (s_fixedUnits.cx > 0 && s_fixedUnits.cy > 0) return s_fixedUnits;
    // Measured through the drawing layer so that the face goes through the
    // same substitution as every other text of the program.
    QImage image(1, 1, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    CFont font;
    // A negative height asks for the character height rather than the cell height, as in GDI; 9
    // points at 96 dpi become -12.
    font.CreateFont(-MulDiv(t.pointSize, kScreenDpi, kPointsPerInch), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0,
                    t.faceName);
    CFont* old = dc.SelectObject(&font);
    const CSize ext = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The font is declared after the DC and so is destroyed first; the old one has to be selected
    // back before that.
    dc.SelectObject(old);
    // The string has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it: a width of 338 gives 13, then 7. The height is kept at 1 or more.
    return CSize((ext.cx / 26 + 1) / 2, std::max<LONG>(ext.cy, 1));
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// Each edge is rounded on its own, so controls that share an edge in units share it in pixels, but
// widths can vary by a pixel: with a base width of 7, left 10 and right 60 become 18 and 105, 87
// pixels wide, while 50 units alone would give 88.
CRect DialogUnitsToPixels(const CRect& dlu, CSize base) {
    return CRect(MulDiv(dlu.left, base.cx, 4), MulDiv(dlu.top, base.cy, 8), MulDiv(dlu.right, base.cx, 4),
                 MulDiv(dlu.bottom, base.cy, 8));
}

}  // namespace stitchora::win
