// The object property toolbar: one bar of the main frame that shows the
// editable parameters of the selection through one panel per object kind.
// This holds the bar's window upkeep and the control builders the panels
// call; each builder places its controls over the bar's next placeholder
// items and advances the item counter.
#pragma once
#include <memory>

#include "platform/win/commctrl.h"
#include "platform/win/controls.h"
#include "platform/win/toolbar.h"
#include "ui/editex.h"

class CDrawingDoc;
class CDrawingView;
class CBitmapComboBox;
class CFrameWnd;
class CMainFrame;
class CObject;
class CText;
class CTextBarPanel;

// What a panel on the bar does when one of its controls changes (an edit
// is left, a list's choice or a box's check changes).
class CBarPanelTarget {
public:
    virtual ~CBarPanelTarget() = default;
    // False when the id is none of the panel's controls.
    virtual bool OnControlChange(UINT id) = 0;
    // The object type code the panel edits; -1 when it names none.
    virtual int GetPanelKind() const { return -1; }
};

class CPropertyBar : public CToolBar {
public:
    static constexpr UINT kBarId = 0xE830;
    // Placeholder items of the button table.
    static constexpr UINT kPlaceholder = 0;

    explicit CPropertyBar(CFrameWnd* frame);
    ~CPropertyBar() override;

    // Creates the bar window on the frame when there is none; 0 when that
    // fails (no frame).
    int EnsureBarWindow();
    // Shows the rebuilt bar at its place; 0 without a window.
    int RestoreDockState();
    // Removes the bar window.
    void SaveStateAndClose();
    // "属性条" + ": " + the string.
    void SetTitle(UINT stringId);
    CString GetTitle() const { return m_strTitle; }

    // ---- what the bar shows ----
    // Panel groups besides the object kinds.
    enum { kGroupNone = 0, kGroupPage = 1, kGroupGeneral = 2, kGroupZoom = 3 };
    // One object: a group shows the general bar (grouping off, ungrouping
    // on), any other kind its own panel; 0, the bar unchanged, for a kind
    // without a panel. Enable 0 marks a tool's default object.
    virtual int ShowObject(CDrawingView* view, CObject* object, CMainFrame* frame, int enable);
    // Whether an object kind has a panel of its own.
    static bool HasKindPanel(int kind);
    // The group bars and the object kinds' panels. Each kind's panel is
    // built by its own subsystem; until one is, nothing is shown for it.
    virtual void ShowGeneralPanel(CDrawingView* view, const RECT& rect, int groupEnabled, int ungroupEnabled,
                                  int ungroupAllEnabled) {}
    virtual void ShowPagePanel(CDrawingDoc* doc, CDrawingView* view) {}
    virtual void ShowZoomPanel(CDrawingView* view) {}
    // Whether the zoom panel exists (the design windows refresh it only
    // then); the zoom panel's subsystem answers once it is built.
    virtual bool HasZoomPanel() const { return false; }
    // A text shows the text panel; any other kind takes the text panel's
    // controls away.
    virtual void ShowKindPanel(int kind, CDrawingView* view, CObject* object, CMainFrame* frame, int enable);
    // The text panel for a text (objectMode 1) or for the default text
    // parameters (0): updated when it is up, else built.
    void ShowTextPanel(CDrawingView* view, CText* text, CFrameWnd* frame, int objectMode);
    CTextBarPanel* GetTextPanel() const { return m_pTextPanel.get(); }
    // The panel whose controls the bar shows; null: none.
    void SetPanelTarget(CBarPanelTarget* target) { m_pTarget = target; }
    CBarPanelTarget* GetPanelTarget() const { return m_pTarget; }
    // The shown object panel with group 0 and its object type code; null
    // with group 0 and kind -1 when the bar shows none.
    CBarPanelTarget* GetActivePanel(int& group, int& kind) const {
        group = kGroupNone;
        kind = m_pTarget ? m_pTarget->GetPanelKind() : -1;
        return m_pTarget;
    }
    // The shape panels' edits, lists and boxes write back through these.
    BOOL OnShapeEditKillFocus(UINT id) { return ForwardToPanel(id); }
    BOOL OnShapeTypeComboChange(UINT id) { return ForwardToPanel(id); }
    BOOL OnShapeCheckBoxClick(UINT id) { return ForwardToPanel(id); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Two stacked edits with spins, a two-line label ("x:" over "y:")
    // before them.
    int AddTwoLineLabelEditPair(int& item, double v1, double v2, int labelWidth, int editWidth, const char* label1,
                                const char* label2, CStatic& label, UINT labelId, CEditEx& e1, UINT id1, CEditEx& e2,
                                UINT id2, CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2, UINT sid2);
    // Two stacked edits with spins after an icon (a bitmap static).
    int AddIconEditPair(int& item, double v1, double v2, int editWidth, CStatic& icon, UINT iconId, CBitmap& bitmap,
                        UINT bitmapId, CEditEx& e1, UINT id1, CEditEx& e2, UINT id2, CEditSpinButton& s1, UINT sid1,
                        CEditSpinButton& s2, UINT sid2);
    // Two stacked edits with spins, a two-line label after them.
    int AddEditPairTwoLineLabel(int& item, double v1, double v2, int labelWidth, int editWidth, const char* label1,
                                const char* label2, CStatic& label, UINT labelId, CEditEx& e1, UINT id1, CEditEx& e2,
                                UINT id2, CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2, UINT sid2);
    // An icon, one edit with a spin and a label after it.
    int AddIconEditLabel(int& item, double value, int labelWidth, int editWidth, const char* text, CStatic& icon,
                         UINT iconId, CBitmap& bitmap, UINT bitmapId, CEditEx& edit, UINT id, CEditSpinButton& spin,
                         UINT spinId, CStatic& label);
    // Two stacked bitmap buttons.
    int AddButtonPair(int& item, int width, CButton& b1, UINT id1, CBitmap& bm1, UINT bitmap1, CButton& b2, UINT id2,
                      CBitmap& bm2, UINT bitmap2);
    // A separator of the width.
    int AddSeparator(int& item, int width);
    // A label and one numeric edit with a spin.
    int AddLabeledEdit(int& item, double value, int labelWidth, int editWidth, const char* label, UINT labelId,
                       CStatic& labelWnd, CEditEx& edit, UINT id, CEditSpinButton& spin, UINT spinId);
    // Two stacked labels and edits with spins; both edits keep at least 0.1.
    int AddLabeledEditPair(int& item, double v1, double v2, int labelWidth, int editWidth, const char* label1,
                           const char* label2, UINT labelId1, UINT labelId2, CStatic& l1, CStatic& l2, CEditEx& e1,
                           UINT id1, CEditEx& e2, UINT id2, CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2,
                           UINT sid2);
    // A label and an integer edit with a spin, range check on.
    int AddLabeledIntEdit(int& item, int value, int labelWidth, int editWidth, const char* label, UINT labelId,
                          CStatic& labelWnd, CIntEdit& edit, UINT id, CIntSpinButton& spin, UINT spinId);
    // A label and a drop-down list.
    int AddLabeledCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label, UINT labelId,
                        CStatic& labelWnd, CComboBox& combo, UINT id);
    // A label and a combo box whose edit field takes typed text.
    int AddLabeledEditCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                            UINT labelId, CStatic& labelWnd, CComboBox& combo, UINT id);
    // A label and a drop-down list whose items show a picture and a text.
    int AddLabeledBitmapCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                              UINT labelId, CStatic& labelWnd, CBitmapComboBox& combo, UINT id);
    // A check box with its text taking a whole item.
    int AddCheckBox(int& item, int width, int height, const char* text, CButton& box, UINT id, int checked);
    // A label and a bitmap button.
    int AddLabeledBitmapButton(int& item, int labelWidth, int width, int height, const char* label, UINT labelId,
                               CStatic& labelWnd, CButton& button, UINT id, CBitmap& bitmap, UINT bitmapId);

private:
    // The item's rectangle after making it a separator of the width; false
    // when the item does not exist.
    bool PlaceItem(int item, int width, CRect& rect);
    bool AddEdit(CEditEx& edit, UINT id, CEditSpinButton& spin, UINT spinId, const CRect& r, double value);
    // The item placed for a label and its control; false when it does not exist
    // or the label cannot be made.
    bool PlaceLabeled(int item, int labelWidth, int width, const char* label, UINT labelId, CStatic& labelWnd,
                      CRect& control);

    BOOL ForwardToPanel(UINT id) { return m_pTarget && m_pTarget->OnControlChange(id); }

    CFrameWnd* m_pFrame;
    CString m_strTitle;
    CBarPanelTarget* m_pTarget = nullptr;
    std::unique_ptr<CTextBarPanel> m_pTextPanel;
};
