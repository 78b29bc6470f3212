/*
 * Builds, fills and reads back the property bar pages on which stitch parameters are edited, one
 * page per panel kind. A page is a table of Group rows near the end of the file; the shared class
 * walks that table to create controls, to show a record and to store an edited control. Windows
 * and rows are matched by index, and a control id leads back to its row, so table order and ids
 * tie the three passes together. BuildOwnPage must run before anything can be shown or stored, and
 * DestroyPageControls empties the window list again. A panel with fields that depend on each other
 * handles those ids in StoreTied, which is asked before the table.
 */
#include "ui/bars/stitchparampanels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/objectparamset.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "library/motif.h"
#include "shell/mainframe.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "ui/bars/shapebarpanels.h"
#include "view/objectlistview.h"

using namespace barpanel;
using namespace stitchpage;

namespace {

// Fallback sizes: the edit widths apply when a row leaves its width at 0.
constexpr int kButtonHeight = 24, kImageSize = 16, kDropHeight = 120;
constexpr int kEditWidth = 68, kIntEditWidth = 50, kTextureGap = 4;
constexpr int kSheetButtonWidth = 16, kSheetButtonHeight = 14, kBorderButtonSize = 24;
// Spin divisor for edits whose row names none; a row such as RunChord sets its own.
constexpr double kBarDivisor = 20.0;

CString Text(UINT id) { return LoadResString(id, 0); }

// Fractions pass despite the name of the called function; ReadInt depends on that and does its own
// test for whole values.
bool ReadReal(const CString& text, double& value) { return ReadWholeNumber(text.c_str(), value); }

// Reads through a double, so "12.0" gives 12 while "12.5" fails. The magnitude bound is tested
// before the cast because converting a double that does not fit an int is undefined. On failure
// value is left untouched.
bool ReadInt(const CString& text, int& value) {
    double v = 0;
    if (!ReadReal(text, v) || v != std::floor(v) || std::fabs(v) > 99999999.0) return false;
    value = static_cast<int>(v);
    return true;
}

// Checks a value against a row's limits. least and most matter only for the system step sources,
// whose bounds the caller must look up; a kRange row uses its own numbers. The 1e-9 slack keeps a
// value typed exactly at a bound from failing on rounding: with 0.01 to 12.7, 12.7 passes and
// 12.71 does not.
bool Within(double v, const Limits& l, double least, double most) {
    switch (l.source) {
    case Limits::kNone: return true;
    case Limits::kRange: return v >= l.least - 1e-9 && v <= l.most + 1e-9;
    default: return v >= least - 1e-9 && v <= most + 1e-9;
    }
}

}  // namespace

// The windows of one group; a group uses those its kind needs.
struct CStitchParamPanel::Windows {
    // A window that the row's kind does not need is never created, so its handle stays null; the
    // show code tests GetSafeHwnd for that reason.
    CStatic label1, label2, icon;
    CEditEx edit1, edit2;
    CEditSpinButton spin1, spin2;
    CIntEdit int1, int2;
    CIntSpinButton intSpin1, intSpin2;
    CButton button1, button2;
    CComboBox combo;
    // Pictures belonging to button1 and button2. They have to live as long as the buttons show
    // them and are deleted after the windows.
    CBitmap bitmap1, bitmap2;
};

// The rows arrive as a span, a view and not a copy, so the table must outlive the panel; the
// tables below have static lifetime. The kind also picks the texture mode slot in the parameter
// set.
CStitchParamPanel::CStitchParamPanel(CPropertyBar* bar, std::vector<UINT> commonIds, int kind, PageFrame frame,
                                     std::span<const Group> groups)
    : CTwoPagePanel(bar, std::move(commonIds)), m_nKind(kind), m_frame(frame), m_groups(groups) {
    // Ids of check boxes on kManualPage and kMotifFillPage whose state is mirrored in m_toggles.
    // They must equal the ids in those tables, or ToggleMember never finds them.
    constexpr UINT kManualJump = 2841, kMotifClip = 2866, kMotifLayout = 2867;
    if (kind == 200) m_toggles = {{kManualJump, 0}};
    if (kind == 211) m_toggles = {{kMotifClip, 0}, {kMotifLayout, 0}};
}

// Defined here and not in the class because destroying the window list needs the full Windows
// type, which only this file has.
CStitchParamPanel::~CStitchParamPanel() = default;

// Prefers the parameters of the shown main frame. With no frame, or a frame of another class, the
// cast gives null and the global set is used.
CObjectParamSet* CStitchParamPanel::ParamSet() const {
    auto* frame = dynamic_cast<CMainFrame*>(ShownFrame());
    return frame ? &frame->GetObjectParams() : &GetGlobalObjectParams();
}

// Maps a border type from 0 to 3 to its picture id: 3 gives 553, while -1 or 4 falls back to 512.
UINT CStitchParamPanel::BorderPicture(int type) {
    constexpr UINT kPictures[] = {512, 513, 514, 553};
    return type >= 0 && type < 4 ? kPictures[type] : kPictures[0];
}

// Refills the list and selects index last, because ResetContent also drops the selection. An index
// with no entry leaves the list without a selection.
void CStitchParamPanel::FillTextureCombo(CComboBox& combo, int index, CPropertyBar& bar) {
    combo.ResetContent();
    // A text that loads empty adds no entry, so the entries after it move up by one.
    for (UINT id : {2813u, 2814u, 2815u})
        if (const CString text = Text(id); !text.IsEmpty()) combo.AddString(text);
    combo.SetFont(&bar.SmallFont());
    combo.SetCurSel(index);
}

// Gives the edit its typing range and spin divisor. Step limits are copied from the system
// parameters at the time of the call, so an edit keeps the old bounds after those change until
// this runs again. kNone leaves the edit's own range alone.
void CStitchParamPanel::SetLimits(CEditEx& edit, const Limits& limits, double divisor) const {
    const EmbroiderySysParams& s = g_embroiderySysParams;
    switch (limits.source) {
    case Limits::kMaxStep:
        edit.SetMinimum(s.dMaxStep0);
        edit.SetMaximum(s.dMaxStep1);
        break;
    case Limits::kMinStep:
        edit.SetMinimum(s.dMinStep0);
        edit.SetMaximum(s.dMinStep1);
        break;
    case Limits::kRange:
        edit.SetMinimum(limits.least);
        edit.SetMaximum(limits.most);
        break;
    case Limits::kNone: break;
    }
    edit.SetSpinDivisor(divisor > 0 ? divisor : kBarDivisor);
}

// ---- building ----

int CStitchParamPanel::BuildGroup(const Group& g, Windows& w, int& item) {
    // item is the next free slot on the bar and has to advance by exactly the slots a kind uses,
    // since BuildOwnPage reserves a fixed number beforehand. Result is 0 as soon as a control
    // cannot be made, which ends the whole page build.
    CPropertyBar& b = Bar();
    auto label = [&](UINT text) { return b.AddLabel(item++, Text(text), w.label1, 0, 1); };
    // A button counts as built only if its picture was attached as well: the bitmap handle is
    // still null when loading failed.
    auto pageButton = [&](CButton& button, UINT id, CBitmap& bitmap) {
        if (!b.AddBitmapButton(item++, button, id, kSheetButtonWidth, kSheetButtonHeight)) return 0;
        b.SetItemBitmap(kButtonBitmap, id, 1, bitmap);
        return bitmap ? 1 : 0;
    };
    const int width = g.width;
    switch (g.kind) {
    case Group::kPair:
        if (!b.AddTwoLineLabel(item++, w.label1, w.label2, Text(g.text1), Text(g.text2), 0, 1) ||
            !b.AddEditPairWithSpins(item++, 0, 0, w.edit1, g.id1, w.edit2, g.id2, w.spin1, g.spin1, w.spin2, g.spin2,
                                    width ? width : kEditWidth))
            return 0;
        SetLimits(w.edit1, g.limits1, g.spinDivisor);
        SetLimits(w.edit2, g.limits2, g.spinDivisor);
        return 1;
    case Group::kIntPair:
        if (!b.AddTwoLineLabel(item++, w.label1, w.label2, Text(g.text1), Text(g.text2), 0, 1) ||
            !b.AddIntEditPairWithSpins(item++, 0, 0, w.int1, g.id1, w.int2, g.id2, w.intSpin1, g.spin1, w.intSpin2,
                                       g.spin2, width ? width : kEditWidth))
            return 0;
        return 1;
    case Group::kEdit:
        // The label takes its slot first; the || guarantees that item has already moved on when
        // the edit is added.
        if (!label(g.text1) || !b.AddWideEditWithSpin(item, 0, width ? width : kEditWidth, w.edit1, g.id1, w.spin1,
                                                      g.spin1))
            return 0;
        SetLimits(w.edit1, g.limits1, g.spinDivisor);
        return 1;
    case Group::kIntEdit:
        if (!label(g.text1) ||
            !b.AddIntEditWithSpin(item++, 0, w.int1, g.id1, w.intSpin1, g.spin1, width ? width : kIntEditWidth))
            return 0;
        // Only a fixed range is passed to an integer edit, since the system step limits are
        // lengths. Without one the control keeps its own bounds.
        if (g.limits1.source == Limits::kRange) {
            w.int1.SetMinimum(static_cast<int>(g.limits1.least));
            w.int1.SetMaximum(static_cast<int>(g.limits1.most));
        }
        return 1;
    case Group::kButton: return label(g.text1) && pageButton(w.button1, g.id1, w.bitmap1);
    // No picture is set here, because it depends on the record; ShowGroup loads it once the border
    // type is known.
    case Group::kBorderButton:
        return b.AddBitmapButton(item++, w.button1, g.id1, kBorderButtonSize, kBorderButtonSize);
    // One row, four slots: label, list, separator and page button. The list has id1 and the button
    // id2, yet the button is stored in button1; Button must look it up the same way.
    case Group::kTextureCombo:
        if (!label(g.text1) || !b.AddCombo(item++, w.combo, g.id1, width, kDropHeight) ||
            !b.AddSeparator(item, kTextureGap))
            return 0;
        return pageButton(w.button1, g.id2, w.bitmap1);
    case Group::kCombo:
        if (!label(g.text1) || !b.AddCombo(item++, w.combo, g.id1, width, kDropHeight)) return 0;
        w.combo.SetFont(&b.LabelFont());
        // The list kinds leave the switch instead of returning, to reach the shared code that adds
        // their entries.
        break;
    case Group::kIconCombo: {
        constexpr int kListHeight = 110;
        constexpr UINT kMirrorPicture = 154;
        // text1 goes in as an id here, not as loaded text as in the other list kind.
        if (!b.AddIconCombo(item, width, kListHeight, w.icon, g.text1, w.bitmap1, kMirrorPicture, w.combo, g.id1))
            return 0;
        break;
    }
    case Group::kCheck: return b.AddCheckBoxFromString(item, 0, kButtonHeight, g.text1, w.button1, g.id1, 0, 1);
    case Group::kCheckPair:
        return b.AddCheckBoxPair(item++, 0, 0, Text(g.text1), w.button1, g.id1, 0, Text(g.text2), w.button2, g.id2, 1);
    // id1 is the check box and id2 the edit, so the edit's range comes from limits2, not limits1.
    case Group::kCheckEdit:
        if (!b.AddCheckWithEdit(item, 0, 0, Text(g.text1), w.button1, g.id1, w.label1, g.text2, w.edit1, g.id2,
                                w.spin1, g.spin2, 1))
            return 0;
        SetLimits(w.edit1, g.limits2, g.spinDivisor);
        return 1;
    case Group::kButtonPair:
        if (!b.AddLabeledButtonPair(item, kSheetButtonWidth, w.label1, g.text1, w.button1, g.id1, w.bitmap1,
                                    kButtonBitmap, w.label2, g.text2, w.button2, g.id2, w.bitmap2, kButtonBitmap))
            return 0;
        ++item;  // the buttons' item
        return 1;
    }
    // The lists' entries.
    w.combo.ResetContent();
    // Entries end at the first zero id, or after four. A suffix lets one text serve twice: the
    // mirror list of DupFillMirror shows text 4386 once with "1" and once with "2".
    for (int i = 0; i < 4 && g.items[i]; ++i) w.combo.AddString(Text(g.items[i]) + (g.suffixes[i] ? g.suffixes[i] : ""));
    return 1;
}

// Sets up the bar, builds the rows in table order and shows the object last, when all controls
// exist. Returns 0 at the first failed step.
int CStitchParamPanel::BuildOwnPage(CObject* object) {
    CPropertyBar& b = Bar();
    b.SetSizes(CSize(m_frame.buttonWidth, kButtonHeight), CSize(kImageSize, kImageSize));
    // The slots start as placeholders that the rows then fill; the last one is kept for the page's
    // command button. The frame's item count must therefore be at least 1 and equal the slots used
    // plus one.
    std::vector<UINT> buttons(static_cast<size_t>(m_frame.items), CPropertyBar::kPlaceholder);
    buttons.back() = m_frame.command;
    if (!b.LoadBitmap(kBarBitmap) || !b.SetButtons(buttons.data(), m_frame.items)) return 0;
    m_windows.clear();
    int item = 0;
    for (const Group& g : m_groups) {
        // Added before it is built, so m_windows[i] belongs to m_groups[i] and a half-built row
        // can still be found by DestroyPageControls. Being held by pointer, the window objects do
        // not move when the vector grows.
        m_windows.push_back(std::make_unique<Windows>());
        // A row gap of 0 means the page's usual gap.
        if (!BuildGroup(g, *m_windows.back(), item) || !b.AddSeparator(item, g.gap ? g.gap : m_frame.gap)) return 0;
    }
    if (!b.RestoreDockState()) return 0;
    b.SetTitle(m_frame.title);
    PageBuilt();
    ShowValues(object);
    return 1;
}

// ---- showing ----

void CStitchParamPanel::ShowGroup(const Group& g, Windows& w, void* record) {
    // A field reference carries an accessor for a real or for an integer, which turns the record
    // into a pointer to the field. A row without a matching accessor, or a window that was not
    // created, is skipped.
    auto showReal = [&](CEditEx& e, const FieldRef& f) {
        if (f.real && e.GetSafeHwnd()) e.SetValue(*f.real(record));
    };
    auto showInt = [&](CIntEdit& e, const FieldRef& f) {
        if (f.integer && e.GetSafeHwnd()) SetWindowInt(&e, *f.integer(record));
    };
    auto check = [&](CButton& box, const FieldRef& f) {
        if (f.integer && box.GetSafeHwnd()) box.SetCheck(*f.integer(record) ? 1 : 0);
    };
    switch (g.kind) {
    case Group::kPair:
        showReal(w.edit1, g.field1);
        showReal(w.edit2, g.field2);
        break;
    case Group::kIntPair:
        showInt(w.int1, g.field1);
        showInt(w.int2, g.field2);
        break;
    case Group::kEdit: showReal(w.edit1, g.field1); break;
    case Group::kIntEdit: showInt(w.int1, g.field1); break;
    case Group::kBorderButton:
        if (g.field1.integer && w.button1.GetSafeHwnd()) {
            m_nBorderPicture = BorderPicture(*g.field1.integer(record));
            // The CBitmap is reused when another object is shown, so the former picture has to be
            // released before the next one is attached.
            w.bitmap1.DeleteObject();
            Bar().SetItemBitmap(m_nBorderPicture, g.id1, 1, w.bitmap1);
        }
        break;
    case Group::kTextureCombo:
        if (w.combo.GetSafeHwnd()) {
            // This list shows the kind's mode from the parameter set, not a field of the record,
            // and falls back to entry 0 when the kind has no slot.
            const int* mode = ParamSet() ? ParamSet()->GetMainTextTypeSlot(m_nKind) : nullptr;
            FillTextureCombo(w.combo, mode ? *mode : 0, Bar());
            // The list can be used only while ShownEnable() gives zero.
            w.combo.EnableWindow(ShownEnable() ? FALSE : TRUE);
        }
        break;
    case Group::kCombo:
    case Group::kIconCombo:
        if (g.field1.integer && w.combo.GetSafeHwnd()) {
            // Stored values may start above 0. With firstValue 1, a stored 2 selects entry 1, and
            // a stored 0 gives -1, which clears the selection instead of showing a wrong entry.
            const int index = *g.field1.integer(record) - g.firstValue;
            w.combo.SetCurSel(index >= 0 && index < w.combo.GetCount() ? index : -1);
        }
        break;
    case Group::kCheck:
        check(w.button1, g.field1);
        // Keeps the mirrored toggle equal to the field, reduced to 0 or 1. For check boxes not
        // listed in m_toggles the pointer is null and nothing more happens.
        if (int* member = ToggleMember(g.id1); member && g.field1.integer) *member = *g.field1.integer(record) ? 1 : 0;
        break;
    case Group::kCheckPair:
        check(w.button1, g.field1);
        check(w.button2, g.field2);
        break;
    case Group::kCheckEdit:
        check(w.button1, g.field1);
        // A stored value outside the typing range shows as it is, and the
        // edit does not complain about it when left untouched.
        if (g.field2.real && w.edit1.GetSafeHwnd()) {
            const double v = *g.field2.real(record);
            // Restores the normal range first, so that a range widened for the object shown before
            // does not stay in force.
            SetLimits(w.edit1, g.limits2, g.spinDivisor);
            // Widens only the side that is exceeded. With limits 0.1 to 0.5, a stored 0.05 makes
            // the minimum 0.05 and leaves the maximum at 0.5.
            if (!Within(v, g.limits2, 0, 0)) {
                w.edit1.SetMinimum(std::min(v, g.limits2.least));
                w.edit1.SetMaximum(std::max(v, g.limits2.most));
            }
            w.edit1.SetValue(v);
        }
        break;
    case Group::kButton:
    case Group::kButtonPair: break;
    }
}

// With no record for the object the controls keep what they show. The loop is bounded by both
// lists because after a failed build, or with the page closed, there are fewer windows than rows.
void CStitchParamPanel::ShowValues(CObject* object) {
    void* record = Record(object);
    if (!record) return;
    for (size_t i = 0; i < m_windows.size() && i < m_groups.size(); ++i) ShowGroup(m_groups[i], *m_windows[i], record);
}

// ---- writing back ----

int CStitchParamPanel::StoreGroup(const Group& g, Windows& w, UINT id, void* record) {
    // Result: 1 when the field was written, 0 when the id belongs to this row but no field of the
    // record changed, and -1 when the row does not handle the id. StoreControl relies on telling 0
    // from -1.
    const EmbroiderySysParams& s = g_embroiderySysParams;
    auto limitsOf = [&](const Limits& l, double& least, double& most) {
        // For a fixed range or no limit these bounds are filled in too, but Within ignores them.
        least = l.source == Limits::kMaxStep ? s.dMaxStep0 : s.dMinStep0;
        most = l.source == Limits::kMaxStep ? s.dMaxStep1 : s.dMinStep1;
    };
    // A typed number within the edit's range goes into the field; any
    // other text changes nothing (the stored value shows again).
    auto storeReal = [&](CEditEx& e, const FieldRef& f, const Limits& l) {
        double v = 0, least = 0, most = 0;
        limitsOf(l, least, most);
        // All tests come before the write, so a refused text leaves the record as it was. The
        // system limits are read afresh here, not taken from the edit.
        if (!f.real || !ReadReal(e.GetWindowText(), v) || !Within(v, l, least, most)) return 0;
        *f.real(record) = v;
        return 1;
    };
    auto storeInt = [&](CIntEdit& e, const FieldRef& f, const Limits& l) {
        int v = 0;
        // Zeros stand in for the system bounds, so an integer row needs a fixed range or no limit;
        // with a system step limit only 0 would pass.
        if (!f.integer || !ReadInt(e.GetWindowText(), v) || !Within(v, l, 0, 0)) return 0;
        *f.integer(record) = v;
        return 1;
    };
    switch (g.kind) {
    case Group::kPair:
        if (id == g.id1) return storeReal(w.edit1, g.field1, g.limits1);
        if (id == g.id2) return storeReal(w.edit2, g.field2, g.limits2);
        break;
    case Group::kIntPair:
        if (id == g.id1) return storeInt(w.int1, g.field1, g.limits1);
        if (id == g.id2) return storeInt(w.int2, g.field2, g.limits2);
        break;
    case Group::kEdit:
        if (id == g.id1) return storeReal(w.edit1, g.field1, g.limits1);
        break;
    case Group::kIntEdit:
        if (id == g.id1) return storeInt(w.int1, g.field1, g.limits1);
        break;
    // Only the edit is stored here. The check box's id1 ends at -1, as do the ids of plain check
    // boxes and buttons.
    case Group::kCheckEdit:
        if (id == g.id2) return storeReal(w.edit1, g.field2, g.limits2);
        break;
    case Group::kCombo:
    case Group::kIconCombo:
        // The reverse of ShowGroup: with firstValue 1, choosing the second entry, index 1, stores
        // 2.
        if (id == g.id1 && g.field1.integer) {
            *g.field1.integer(record) = ComboChoice(w.combo) + g.firstValue;
            return 1;
        }
        break;
    case Group::kTextureCombo:
        // The kind's texture mode for new objects: the shown object stays.
        if (id == g.id1) {
            int index = w.combo.GetCurSel();
            // With nothing selected, entry 1 is taken and also selected, so that the list and the
            // stored mode agree.
            if (index < 0) w.combo.SetCurSel(index = 1);
            if (int* mode = ParamSet() ? ParamSet()->GetMainTextTypeSlot(m_nKind) : nullptr) *mode = index;
            // 0 tells the caller that the id was handled while the object's record did not change.
            return 0;
        }
        break;
    default: break;
    }
    return -1;
}

// Finds the row that owns a control and stores its value. The first row answering 0 or 1 ends the
// search, so an id must not occur in two rows of a page; -1 means that no row took it, or that
// there is no record.
int CStitchParamPanel::StoreControl(UINT id, CObject* object) {
    void* record = Record(object);
    if (!record) return -1;
    // Dependent fields go first, because the plain row code would store them without adjusting
    // their partners. Anything but -2 is final, including 0 for a refused text.
    if (const int tied = StoreTied(id, object, record); tied != -2) return tied;
    for (size_t i = 0; i < m_windows.size() && i < m_groups.size(); ++i)
        if (const int stored = StoreGroup(m_groups[i], *m_windows[i], id, record); stored >= 0) return stored;
    return -1;
}

// Destroys the windows before the pictures, as a bitmap should not be deleted while a button still
// shows it, and empties the list only then. Pointers obtained earlier from Edit, IntEdit, Combo or
// Button dangle after this.
void CStitchParamPanel::DestroyPageControls() {
    for (auto& w : m_windows) {
        DestroyWindows({&w->label1, &w->label2, &w->icon, &w->edit1, &w->edit2, &w->spin1, &w->spin2, &w->int1,
                        &w->int2, &w->intSpin1, &w->intSpin2, &w->button1, &w->button2, &w->combo});
        w->bitmap1.DeleteObject();
        w->bitmap2.DeleteObject();
    }
    m_windows.clear();
    m_nBorderPicture = 0;
}

// ---- the page's controls by id ----

int* CStitchParamPanel::ToggleMember(UINT id) {
    // The pointer leads into m_toggles, so it holds only as long as that list is not changed.
    for (Toggle& t : m_toggles)
        if (t.id == id) return &t.state;
    return nullptr;
}

// Finds a real-number edit by id, or gives null when this page has none or is not built. The
// choice of edit1 or edit2 has to follow BuildGroup: in a check-with-edit row, id2 is edit1.
CEditEx* CStitchParamPanel::Edit(UINT id) const {
    for (size_t i = 0; i < m_windows.size(); ++i) {
        const Group& g = m_groups[i];
        Windows& w = *m_windows[i];
        if (g.kind == Group::kCheckEdit) {
            if (id == g.id2) return &w.edit1;
        } else if (g.kind == Group::kPair || g.kind == Group::kEdit) {
            if (id == g.id1) return &w.edit1;
            if (id == g.id2 && g.kind == Group::kPair) return &w.edit2;
        }
    }
    return nullptr;
}

// Integer counterpart of Edit. id2 is compared only for pairs, because a single edit leaves it at
// 0.
CIntEdit* CStitchParamPanel::IntEdit(UINT id) const {
    for (size_t i = 0; i < m_windows.size(); ++i) {
        const Group& g = m_groups[i];
        if (g.kind != Group::kIntEdit && g.kind != Group::kIntPair) continue;
        if (id == g.id1) return &m_windows[i]->int1;
        if (id == g.id2 && g.kind == Group::kIntPair) return &m_windows[i]->int2;
    }
    return nullptr;
}

CComboBox* CStitchParamPanel::Combo(UINT id) const {
    for (size_t i = 0; i < m_windows.size(); ++i) {
        const Group& g = m_groups[i];
        const bool list = g.kind == Group::kCombo || g.kind == Group::kIconCombo || g.kind == Group::kTextureCombo;
        if (list && id == g.id1) return &m_windows[i]->combo;
    }
    return nullptr;
}

// Which id means which button depends on the kind: a texture row's button is button1 under id2,
// and a check-with-edit row's box is button1 under id1.
CButton* CStitchParamPanel::Button(UINT id) const {
    for (size_t i = 0; i < m_windows.size(); ++i) {
        const Group& g = m_groups[i];
        Windows& w = *m_windows[i];
        switch (g.kind) {
        case Group::kTextureCombo:
            if (id == g.id2) return &w.button1;
            break;
        case Group::kCheckEdit:
            if (id == g.id1) return &w.button1;
            break;
        case Group::kButton:
        case Group::kBorderButton:
        case Group::kCheck:
        case Group::kCheckPair:
        case Group::kButtonPair:
            if (id == g.id1) return &w.button1;
            // Rows with one button leave id2 at 0; the extra test keeps a search for id 0 from
            // returning a button2 that was never created.
            if (id == g.id2 && g.id2) return &w.button2;
            break;
        default: break;
        }
    }
    return nullptr;
}

// ---- the pages ----

namespace {

using G = Group;

// Lengths and densities start at 0.01 so that 0 cannot be typed, while an inset may be 0.
constexpr Limits kLength = Range(0.01, 12.7), kDensity = Range(0.01, 12.7), kInset = Range(0, 100);
constexpr Limits kRepeat = Range(1, 100);

// Row for the two step limits, maximum first. Their bounds come from the system parameters and not
// from the table, so they follow the settings.
template <auto Max, auto Min>
constexpr Group StepPair(UINT id1, UINT spin1, UINT id2, UINT spin2, int gap = 0) {
    G g{G::kPair, 2386, 2385, id1, spin1, id2, spin2, Field<Max>(), Field<Min>(), kSystemMax, kSystemMin};
    g.gap = gap;
    return g;
}
// The field is a template argument, so its accessor is fixed at compile time and a row remains
// plain constant data.
template <auto Member>
constexpr Group EditOf(UINT label, UINT id, UINT spin, Limits limits) {
    return G{G::kEdit, label, 0, id, spin, 0, 0, Field<Member>(), {}, limits};
}
template <auto Member>
constexpr Group IntEditOf(UINT label, UINT id, UINT spin, Limits limits) {
    return G{G::kIntEdit, label, 0, id, spin, 0, 0, Field<Member>(), {}, limits};
}
// Has no field, so showing and storing values both pass over it.
constexpr Group PageButton(UINT label, UINT id, int gap = 0) {
    G g{G::kButton, label, 0, id};
    g.gap = gap;
    return g;
}
// Names no field because its mode is kept in the parameter set under the panel's kind.
constexpr Group Texture(UINT combo, UINT button, int width) {
    G g{G::kTextureCombo, 2347, 0, combo, 0, button};
    g.width = width;
    return g;
}
template <auto Member>
constexpr Group CheckOf(UINT text, UINT id) {
    return G{G::kCheck, text, 0, id, 0, 0, 0, Field<Member>()};
}
template <auto Member>
constexpr Group Border(UINT id, int gap = 0) {
    G g{G::kBorderButton, 0, 0, id, 0, 0, 0, Field<Member>()};
    g.gap = gap;
    return g;
}

// Tatami.
const Group kCeedPage[] = {
    StepPair<&TatamiParams::maxStep, &TatamiParams::minStep>(2558, 2559, 2560, 2561),
    G{G::kPair, 2512, 2513, 2514, 2516, 2515, 2517, Field<&TatamiParams::underlayInset>(),
      Field<&TatamiParams::underlayStep>(), kInset, kLength},
    G{G::kIntPair, 2518, 2519, 2520, 2522, 2521, 2523, Field<&TatamiParams::refX>(), Field<&TatamiParams::refY>()},
    EditOf<&TatamiParams::density>(2490, 2567, 2570, Range(0.02, 12.7)),
    Border<&TatamiParams::boundaryType>(2971),
    PageButton(2494, 2584),
    PageButton(2344, 2593),
    Texture(2812, 2601, 60),
    PageButton(2488, 2609),
};

// Has the two step limits as separate labelled edits instead of one StepPair, which costs more
// slots on the bar.
const Group kCurveCeedPage[] = {
    EditOf<&CurveTatamiParams::maxStep>(2386, 2554, 2555, kSystemMax),
    EditOf<&CurveTatamiParams::minStep>(2385, 2556, 2557, kSystemMin),
    EditOf<&CurveTatamiParams::density>(2490, 2566, 2569, kDensity),
    PageButton(2494, 2583),
    PageButton(2820, 2827),
    PageButton(2344, 2592),
    Texture(2811, 2600, 75),
    PageButton(2488, 2608),
};

const Group kJumpSatPage[] = {
    EditOf<&JumpSatinParams::maxStep>(2386, 2542, 2543, kSystemMax),
    EditOf<&JumpSatinParams::minStep>(2385, 2544, 2545, kSystemMin),
    EditOf<&JumpSatinParams::jumpStep>(2498, 2499, 2500, kLength),
    PageButton(2490, 2563),
    PageButton(2492, 2578),
    PageButton(2494, 2580),
    PageButton(2820, 2824),
    PageButton(2344, 2589),
    PageButton(2488, 2605),
};

// The check box 2841 is one of the mirrored toggles; its id is repeated in the constructor.
const Group kManualPage[] = {
    EditOf<&ManualParams::maxStep>(2386, 2828, 2831, kSystemMax),
    EditOf<&ManualParams::minStep>(2385, 2834, 2837, kSystemMin),
    CheckOf<&ManualParams::jump>(2840, 2841),
    PageButton(2344, 2842, 20),
    PageButton(2488, 2845, 20),
};

// Both check boxes, 2866 and 2867, are mirrored in m_toggles, so changing an id here means
// changing it in the constructor too.
const Group kMotifFillPage[] = {
    StepPair<&MotifFillParams::maxStep, &MotifFillParams::minStep>(2830, 2833, 2836, 2839),
    G{G::kPair, 2858, 2859, 2860, 2862, 2861, 2863, Field<&MotifFillParams::underlayInset>(),
      Field<&MotifFillParams::underlayStep>(), kInset, kLength},
    CheckOf<&MotifFillParams::clip>(2864, 2866),
    CheckOf<&MotifFillParams::stopRotation>(2865, 2867),
    PageButton(2856, 2869),
    PageButton(2344, 2844),
    PageButton(2488, 2847),
};

// The field counts from 1: the three entries stand for the values 1, 2 and 3.
constexpr Group RunSplit() {
    G g{G::kCombo, 2341, 0, 2340, 0, 0, 0, Field<&RunParams::division>()};
    g.width = 80;
    g.items[0] = 2376;
    g.items[1] = 2377;
    g.items[2] = 2378;
    g.firstValue = 1;
    return g;
}
// A check box with an edit beside it. The range 0.1 to 0.5 is in second place because the edit is
// the row's second control; the finer spin divisor suits so narrow a range.
constexpr Group RunChord() {
    G g{G::kCheckEdit, 666, 667, 668, 0, 669, 670, Field<&RunParams::variableLength>(),
        Field<&RunParams::fidelityAngle>(), {}, Range(0.1, 0.5)};
    g.spinDivisor = 100;
    return g;
}

const Group kRunPage[] = {
    StepPair<&RunParams::maxStep, &RunParams::minStep>(2381, 2382, 2383, 2384),
    EditOf<&RunParams::step>(2335, 2379, 2380, kSystemMax),
    CheckOf<&RunParams::insertJump>(2840, 3304),
    IntEditOf<&RunParams::repeat>(2337, 2338, 2339, kRepeat),
    G{G::kCheckPair, 3359, 61701, 3360, 0, 61702, 0, Field<&RunParams::wholeRepeat>(), Field<&RunParams::wordA>()},
    RunSplit(),
    CheckOf<&RunParams::keepVertices>(2342, 2343),
    RunChord(),
    G{G::kButtonPair, 2344, 2488, 2345, 0, 2489},
};

const Group kStereoPage[] = {
    EditOf<&StereoParams::maxStep>(2386, 2538, 2539, kSystemMax),
    EditOf<&StereoParams::minStep>(2385, 2540, 2541, kSystemMin),
    EditOf<&StereoParams::density>(2490, 2501, 2502, kDensity),
    IntEditOf<&StereoParams::segments>(2503, 2504, 2505, Range(2, 100)),
    PageButton(2820, 2822),
    PageButton(2344, 2594),
    PageButton(2488, 2604),
};

// Shares the SatinParams fields with kTASatinPage and kEdgeSatPage, but the control ids differ, so
// a lookup by id has to go to the right page.
const Group kSatinPage[] = {
    StepPair<&SatinParams::maxStep, &SatinParams::minStep>(2528, 2529, 2530, 2531),
    IntEditOf<&SatinParams::repeat>(2337, 2571, 2572, kRepeat),
    CheckOf<&SatinParams::wordB>(61701, 61703),
    PageButton(2490, 2491),
    PageButton(2492, 2493),
    PageButton(2494, 2495),
    PageButton(2497, 2496),
    PageButton(2820, 2821),
    PageButton(2344, 2587),
    Texture(2805, 2348, 75),
    PageButton(2488, 2602),
};

const Group kTASatinPage[] = {
    StepPair<&SatinParams::maxStep, &SatinParams::minStep>(2534, 2535, 2536, 2537),
    IntEditOf<&SatinParams::repeat>(2337, 2573, 2574, {}),
    PageButton(2490, 2562),
    PageButton(2492, 2577),
    PageButton(2494, 2581),
    PageButton(2497, 2585),
    PageButton(2820, 2823),
    PageButton(2344, 2588),
    Texture(2806, 2595, 75),
    PageButton(2488, 2603),
};

const Group kTurnCeedPage[] = {
    StepPair<&SatinTatamiParams::maxStep, &SatinTatamiParams::minStep>(2550, 2551, 2552, 2553, 12),
    Border<&SatinTatamiParams::boundaryType>(2972, 12),
    PageButton(2490, 2564),
    PageButton(2492, 2579),
    PageButton(2494, 2582),
    PageButton(2497, 2586),
    PageButton(2820, 2826),
    PageButton(2344, 2591),
    Texture(2810, 2599, 75),
    PageButton(2488, 2607),
};

// Pass at most four ids, as BuildGroup reads no more than that.
constexpr Group DupFillList(UINT label, UINT id, FieldRef field, std::initializer_list<UINT> items) {
    G g{G::kCombo, label, 0, id, 0, 0, 0, field};
    g.width = 50;
    int i = 0;
    for (UINT item : items) g.items[i++] = item;
    return g;
}
constexpr Group DupFillMirror() {
    G g{G::kIconCombo, 3453, 0, 3454, 0, 0, 0, Field<&DupFillParams::mirror>()};
    g.width = 60;
    g.items[0] = 4384;
    g.items[1] = 4385;
    // Two entries with the same text, told apart only by the suffixes set below.
    g.items[2] = g.items[3] = 4386;
    g.suffixes[2] = "1";
    g.suffixes[3] = "2";
    return g;
}

// Step and spacing share one row and accept up to 1000, far more than the 12.7 of other lengths.
// FitStepToMotif writes these same two fields from the length of a motif.
const Group kDupFillPage[] = {
    StepPair<&DupFillParams::maxStep, &DupFillParams::minStep>(2829, 2832, 2835, 2838),
    G{G::kPair, 2335, 2852, 2848, 2849, 2850, 2851, Field<&DupFillParams::step>(), Field<&DupFillParams::spacing>(),
      Range(0.01, 1000), Range(0.01, 1000)},
    DupFillList(2341, 2942, Field<&DupFillParams::baseDivision>(), {2854, 2855}),
    DupFillList(2955, 2956, Field<&DupFillParams::remainderDivision>(), {2952, 2953, 2954}),
    CheckOf<&DupFillParams::keepCodes>(2958, 2957),
    PageButton(2856, 2857),
    DupFillMirror(),
    PageButton(2344, 2843),
    PageButton(2488, 2846),
};

// Ids 2548, 2565 and 2507 (minimum step, density and single count) are stored by StoreTied. It
// repeats the ranges 0.01 to 12.7 and 1 to 20, so a change here has to be made there as well.
const Group kECharPage[] = {
    StepPair<&EStitchParams::maxStep, &EStitchParams::minStep>(2546, 2547, 2548, 2549),
    EditOf<&EStitchParams::step>(2335, 2526, 2527, kLength),
    EditOf<&EStitchParams::density>(2490, 2565, 2568, kDensity),
    IntEditOf<&EStitchParams::repeat>(2337, 2575, 2576, kRepeat),
    IntEditOf<&EStitchParams::singleCount>(2506, 2507, 2508, Range(1, 20)),
    PageButton(2820, 2825),
    PageButton(2344, 2590),
    PageButton(2488, 2606),
};

const Group kEdgeSatPage[] = {
    StepPair<&SatinParams::maxStep, &SatinParams::minStep>(3059, 3063, 3060, 3064),
    IntEditOf<&SatinParams::repeat>(2337, 3061, 3065, kRepeat),
    PageButton(2490, 3051),
    PageButton(2492, 3052),
    PageButton(2494, 3053),
    PageButton(2497, 3054),
    PageButton(2820, 3056),
    PageButton(2344, 3057),
    Texture(3062, 3055, 75),
    PageButton(2488, 3058),
};

const Group kHelicalPage[] = {
    StepPair<&HelicalParams::maxStep, &HelicalParams::minStep>(3430, 3431, 3432, 3433),
    EditOf<&HelicalParams::step>(2335, 3434, 3435, kLength),
    CheckOf<&HelicalParams::clockwise>(3441, 3436),
    PageButton(2490, 3437),
    PageButton(2820, 3438),
    PageButton(2344, 3439),
    PageButton(2488, 3440),
};

// The ids each kind hands its common part, in the part's order.
std::vector<UINT> CommonIds(int kind) {
    switch (kind) {
    // The position in the list gives an id its role, which is why the numbers are not in ascending
    // order and must not be sorted. The lists for all kinds have 22 ids.
    case 200: return {2873, 2876, 2879, 2963, 2882, 2885, 2888, 2894, 2891, 2897, 2903,
                      2909, 2906, 2912, 2921, 2915, 2924, 2918, 2933, 2930, 2936, 2939};
    case 201: return {2349, 2351, 2352, 2960, 2354, 2355, 2356, 2357, 2358, 2359, 2361,
                      2362, 2363, 2364, 2365, 2366, 2367, 2368, 2370, 2371, 2372, 2373};
    case 202: return {2618, 2629, 2637, 2959, 2645, 2653, 2661, 2677, 2669, 2685, 2701,
                      2717, 2709, 2725, 2733, 2741, 2749, 2758, 2773, 2781, 2789, 2797};
    case 203: return {2619, 2631, 2638, 2962, 2646, 2654, 2662, 2678, 2670, 2686, 2702,
                      2718, 2710, 2726, 2734, 2742, 2751, 2757, 2774, 2783, 2790, 2798};
    case 204: return {2621, 2630, 2640, 2961, 2647, 2656, 2663, 2679, 2672, 2687, 2703,
                      2720, 2711, 2727, 2735, 2743, 2750, 2759, 2775, 2782, 2792, 2799};
    case 205: return {2620, 2632, 2639, 2966, 2648, 2655, 2664, 2680, 2671, 2688, 2704,
                      2719, 2712, 2728, 2736, 2744, 2752, 2760, 2776, 2784, 2791, 2801};
    case 206: return {2622, 2633, 2642, 2967, 2649, 2657, 2665, 2681, 2673, 2689, 2705,
                      2721, 2714, 2729, 2737, 2745, 2753, 2761, 2777, 2785, 2793, 2800};
    case 207: return {2623, 2634, 2641, 2968, 2650, 2658, 2666, 2682, 2674, 2692, 2706,
                      2722, 2715, 2730, 2738, 2746, 2754, 2762, 2778, 2786, 2794, 2802};
    case 208: return {2624, 2636, 2643, 2970, 2651, 2659, 2667, 2683, 2675, 2690, 2707,
                      2723, 2716, 2731, 2739, 2747, 2755, 2763, 2779, 2787, 2795, 2804};
    case 209: return {2625, 2635, 2644, 2969, 2652, 2660, 2668, 2684, 2676, 2691, 2708,
                      2724, 2713, 2732, 2740, 2748, 2756, 2764, 2780, 2788, 2796, 2803};
    case 210: return {2874, 2877, 2880, 2965, 2883, 2886, 2889, 2896, 2892, 2899, 2904,
                      2910, 2908, 2913, 2922, 2917, 2925, 2919, 2934, 2932, 2937, 2941};
    case 211: return {2875, 2878, 2881, 2964, 2884, 2887, 2890, 2895, 2893, 2898, 2905,
                      2911, 2907, 2914, 2923, 2916, 2926, 2920, 2935, 2185, 2938, 2940};
    case 212: return {3029, 3030, 3031, 3032, 3033, 3034, 3035, 3036, 3037, 3038, 3039,
                      3040, 3041, 3042, 3043, 3044, 3045, 3046, 3047, 3048, 3049, 3050};
    case 221: return {3404, 3405, 3406, 3428, 3407, 3408, 3409, 3410, 3411, 3412, 3414,
                      3415, 3416, 3417, 3418, 3419, 3420, 3421, 3423, 3424, 3425, 3426};
    // An unknown kind gets no common controls.
    default: return {};
    }
}

}  // namespace

// Writes out one panel class, using the same kind for the base class and for GetPanelKind so that
// they cannot differ. The trailing numbers fill PageFrame in member order. The destructor closes a
// shown page itself, because once the base destructor runs, virtual calls no longer reach this
// class.
#define STITCH_PARAM_PANEL_BODY(Name, Kind, Page, ...)                                                     \
    Name::Name(CPropertyBar* bar) : CStitchParamPanelOf(bar, CommonIds(Kind), Kind, PageFrame{__VA_ARGS__}, Page) {} \
    Name::~Name() {                                                                                        \
        if (IsOwnPageShown()) ClosePage();                                                                 \
    }                                                                                                      \
    int Name::GetPanelKind() const { return Kind; }

// The second number after the table is the slot count. For this page, two edits take 3 slots each
// (label, edit, separator), the check box 2 and two page buttons 3 each, which makes 14; the
// command button is the 15th. Adding or removing a row means correcting this number.
STITCH_PARAM_PANEL_BODY(CManualBarPanel, 200, kManualPage, 3611, 15, 2870, 24, 16)
STITCH_PARAM_PANEL_BODY(CRunBarPanel, 201, kRunPage, 3612, 27, 2334, 25, 6)
STITCH_PARAM_PANEL_BODY(CSatinBarPanel, 202, kSatinPage, 3613, 35, 2610, 25, 7)
STITCH_PARAM_PANEL_BODY(CTASatinBarPanel, 203, kTASatinPage, 3614, 33, 2611, 25, 7)
STITCH_PARAM_PANEL_BODY(CStereoBarPanel, 204, kStereoPage, 3615, 22, 2612, 25, 16)
STITCH_PARAM_PANEL_BODY(CJumpSatBarPanel, 205, kJumpSatPage, 3616, 28, 2614, 24, 10)
STITCH_PARAM_PANEL_BODY(CECharBarPanel, 206, kECharPage, 3617, 25, 2613, 24, 12)
STITCH_PARAM_PANEL_BODY(CTurnCeedBarPanel, 207, kTurnCeedPage, 3618, 32, 2615, 25, 13)
STITCH_PARAM_PANEL_BODY(CCurveCeedBarPanel, 208, kCurveCeedPage, 3619, 27, 2616, 24, 9)
STITCH_PARAM_PANEL_BODY(CCeedBarPanel, 209, kCeedPage, 3620, 29, 2617, 24, 6)
STITCH_PARAM_PANEL_BODY(CDupFillBarPanel, 210, kDupFillPage, 3621, 27, 2871, 24, 3)
STITCH_PARAM_PANEL_BODY(CMotifFillBarPanel, 211, kMotifFillPage, 3622, 20, 2872, 24, 14)
STITCH_PARAM_PANEL_BODY(CEdgeSatBarPanel, 212, kEdgeSatPage, 3623, 33, 3028, 24, 10)
STITCH_PARAM_PANEL_BODY(CHelicedShapeBarPanel, 221, kHelicalPage, 4370, 21, 3429, 25, 7)
#undef STITCH_PARAM_PANEL_BODY

// ---- E-stitch ----

int CECharBarPanel::CountLimit(double spacing, double minStep) {
    // Greatest count for which spacing divided by the count is not below the minimum step: 2.0 and
    // 0.6 give 3.33, cut to 3. A spacing smaller than the step still allows 1. A minimum step of
    // 0.01 or less means no limit, given as -1, which also keeps zero out of the division.
    constexpr double kFreeStep = 0.01;
    if (minStep <= kFreeStep) return -1;
    return std::max(1, static_cast<int>(std::trunc(spacing / minStep)));
}

int CECharBarPanel::StoreTied(UINT id, CObject*, void* record) {
    // These ids must match the rows of kECharPage.
    constexpr UINT kCountEdit = 2507, kSpacingEdit = 2565, kMinStepEdit = 2548;
    // Other ids go back to the table; -2 is the only result that lets StoreControl continue.
    if (id != kCountEdit && id != kSpacingEdit && id != kMinStepEdit) return -2;
    auto& p = *static_cast<EStitchParams*>(record);
    CIntEdit* countEdit = IntEdit(kCountEdit);
    if (id == kCountEdit) {
        int count = 0;
        if (!countEdit || !ReadInt(countEdit->GetWindowText(), count) || count < 1 || count > 20) return 0;
        const int limit = CountLimit(p.density, p.minStep);
        // A count that is too high is cut and shown again, not refused. With density 2.0 and
        // minimum step 0.5 the limit is 4, so a typed 10 becomes 4.
        if (limit > 0 && count > limit) {
            count = limit;
            SetWindowInt(countEdit, count);
        }
        return Put(p.singleCount, count);
    }
    CEditEx* edit = Edit(id);
    double v = 0;
    if (!edit || !ReadReal(edit->GetWindowText(), v)) return 0;
    const EmbroiderySysParams& s = g_embroiderySysParams;
    const bool spacing = id == kSpacingEdit;
    if (spacing ? (v < 0.01 || v > 12.7) : (v < s.dMinStep0 - 1e-9 || v > s.dMinStep1 + 1e-9)) return 0;
    // Combines the typed value with the stored value of the other field, since the record still
    // holds the old one at this point.
    const int limit = spacing ? CountLimit(v, p.minStep) : CountLimit(p.density, v);
    // The count is only ever lowered. With density 2.0, minimum step 0.5 and count 4, raising the
    // step to 0.8 gives 2.5, so the count drops to 2; setting 0.5 again does not bring back 4.
    if (limit > 0 && p.singleCount > limit) {
        p.singleCount = limit;
        if (countEdit) SetWindowInt(countEdit, limit);
    }
    (spacing ? p.density : p.minStep) = v;
    return 1;
}

// ---- copy fill ----

void CDupFillBarPanel::FitStepToMotif() {
    // Sets the shown copy fill's step and spacing to the repeat length of the frame's current
    // motif. It does nothing for another kind of object, while ShownEnable() is non-zero, without
    // a main frame, or with automatic adjustment turned off in the system parameters.
    auto* fill = dynamic_cast<CDupFill*>(ShownObject());
    auto* frame = dynamic_cast<CMainFrame*>(ShownFrame());
    if (!fill || ShownEnable() || !frame || !g_embroiderySysParams.bDupFillAutoAdjStepSpace)
        return;
    const CMotif* motif = frame->GetCurMotifClip();
    // Without a current motif there is no length to take, so the object keeps its values.
    if (!motif) return;
    const double length = motif->GetRepeatLength();
    fill->m_params.step = fill->m_params.spacing = length;
    // The fields were written directly, so the edits have to be filled again to show the new
    // numbers.
    ShowValues(fill);
}
