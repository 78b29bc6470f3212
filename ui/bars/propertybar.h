// The object property toolbar: one bar of the main frame that shows the
// editable parameters of the selection through one panel per object kind.
// The bar owns its panels in slots, one per group bar or object kind, and
// keeps at most one alive; a panel turns the bar's items into separators
// and builds its controls into them with the builders below.
#pragma once
#include <memory>
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/bars/toolbar.h"
#include "ui/controls/editex.h"

class CDrawingDoc;
class CDrawingView;
class CBitmapComboBox;
class CFrameWnd;
class CMainFrame;
class CObject;
class CStitchBarPanel;
class CText;
class CTextBarPanel;
class CPropertyBar;

// What a panel on the bar does when one of its controls changes (an edit
// is left, a list's choice or a box's check changes).
class CBarPanelTarget {
public:
    virtual ~CBarPanelTarget() = default;
    // False when the id is none of the panel's controls.
    virtual bool OnControlChange(UINT id) = 0;
    // Every notification the bar hands on (EN_KILLFOCUS, EN_CHANGE,
    // CBN_SELCHANGE, CBN_KILLFOCUS, CBN_EDITCHANGE, BN_CLICKED, and
    // kSliderMoved for a slider): a left edit, a chosen list entry and a
    // click are changes; the others only for panels that follow typing.
    static constexpr UINT kSliderMoved = 0xFFFF;
    virtual bool OnControlNotify(UINT id, UINT code);
    // The object type code the panel edits; -1 when it names none.
    virtual int GetPanelKind() const { return -1; }
    // The common stitch part while the panel shows it; null otherwise.
    virtual CStitchBarPanel* GetStitchCommon() { return nullptr; }
};

// Everything a show request carries; each slot's routines take what their
// panel needs.
struct BarShowRequest {
    CDrawingView* view = nullptr;
    CObject* object = nullptr;
    CMainFrame* frame = nullptr;
    int enable = 0;
    CDrawingDoc* doc = nullptr;
    RECT rect = {0, 0, 0, 0};
    int canGroup = 0, canUngroup = 0, canUngroupAll = 0;
};

// One slot of the bar: the group bar or object kind it serves, how its
// panel is made, built and refreshed.
struct BarPanelSlot {
    int group;  // 1 page, 2 general, 3 zoom; 0 an object kind
    int kind;   // the object type code; -1 for a group bar
    CBarPanelTarget* (*make)(CPropertyBar* bar);
    int (*create)(CBarPanelTarget& panel, const BarShowRequest& request);
    void (*update)(CBarPanelTarget& panel, const BarShowRequest& request);
    // A second object type code the slot's panel serves (-1 none); such a
    // panel reports the kind it shows.
    int otherKind = -1;
    bool Serves(int type) const { return group == 0 && (kind == type || (otherKind >= 0 && otherKind == type)); }
};

class CPropertyBar : public CToolBar {
public:
    static constexpr UINT kBarId = 2161;
    // Placeholder items of the button table.
    static constexpr UINT kPlaceholder = 0;
    // The bar's caption and the command that shows or hides it.
    static constexpr UINT kCaption = 2071, kShowHideCommand = 2006;

    explicit CPropertyBar(CFrameWnd* frame);
    ~CPropertyBar() override;

    // Creates the bar window on the frame when there is none; 0 when that
    // fails (no frame).
    int EnsureBarWindow();
    // Puts the bar where its frame recorded it; 1, 0 without a window.
    int RestoreDockState();
    // Lets the main frame record the bar's place before a panel goes.
    void SaveStateAndClose();
    // "属性条" + ": " + the string; 0 keeps the caption.
    void SetTitle(UINT stringId);
    CString GetTitle() const { return m_strTitle; }

    // ---- what the bar shows ----
    // Panel groups besides the object kinds.
    enum { kGroupNone = 0, kGroupPage = 1, kGroupGeneral = 2, kGroupZoom = 3 };
    // One object: a group shows the general bar (grouping off, ungrouping
    // on), any other kind its own panel; 0, the bar unchanged, for a kind
    // without a panel and for a panel that cannot be built. Enable 0 marks
    // a tool's default object.
    virtual int ShowObject(CDrawingView* view, CObject* object, CMainFrame* frame, int enable);
    // Whether an object kind has a panel on this bar.
    static bool HasKindPanel(int kind);
    // The group bars: any other panel goes, the group's is refreshed or
    // built.
    virtual void ShowGeneralPanel(CDrawingView* view, const RECT& rect, int groupEnabled, int ungroupEnabled,
                                  int ungroupAllEnabled);
    virtual void ShowPagePanel(CDrawingDoc* doc, CDrawingView* view);
    virtual void ShowZoomPanel(CDrawingView* view);
    // Whether the zoom panel exists (the design windows refresh it only
    // then).
    virtual bool HasZoomPanel() const;
    // The panel of an object kind (a tool's default object with enable 0);
    // any other panel goes. A kind without a panel leaves none.
    virtual void ShowKindPanel(int kind, CDrawingView* view, CObject* object, CMainFrame* frame, int enable);
    // The text panel for a text (objectMode 1) or for the default text
    // parameters (0).
    void ShowTextPanel(CDrawingView* view, CText* text, CMainFrame* frame, int objectMode);
    CTextBarPanel* GetTextPanel() const;
    // Deletes the first panel that belongs neither to the group (0 none)
    // nor to the kind (-1 none).
    void DestroyOtherPanel(int group, int kind);
    // The shown panel with its group and, for an object panel, its kind;
    // null with group 0 and kind -1 when there is none.
    CBarPanelTarget* GetActivePanel(int& group, int& kind) const;
    // The panel of a slot; null when the slot is empty or there is none.
    CBarPanelTarget* GetGroupPanel(int group) const;
    CBarPanelTarget* GetKindPanel(int kind) const;
    // The common stitch part of the kind's panel while it shows it.
    CStitchBarPanel* GetStitchCommon(int kind) const;
    // The shown stitch panel's element list follows a guide picked in the
    // view: 1 when it changed.
    int SyncElementFromPosition(CObject* object, POSITION guide);
    int SyncElementFromHit(CObject* object, POSITION guide, int hitIndex);
    // Flag bytes of the page bar's check buttons.
    static int IsFlagOne(int value) { return (value & 0xFF) == 1 ? 1 : 0; }
    static int ToggledFlag(int value) { return (value & 0xFF) == 0 ? 1 : 0; }

    // The panel whose controls the bar shows routes their notifications.
    void SetPanelTarget(CBarPanelTarget* target) { m_pTarget = target; }
    CBarPanelTarget* GetPanelTarget() const { return m_pTarget; }
    // Edits left or changed, lists chosen or typed into, buttons clicked and
    // sliders moved go to the shown panel; what it does not take goes on.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The bar docks at the top and the bottom of its frame only: a side
    // named by code or by a saved layout leaves it where it is.
    BOOL CanDockAt(UINT nDockBarID) const override;
    // The controls explain themselves by the strings of their ids; the
    // tatami panel's boundary-type button, whose id names a message of
    // another window, by the boundary-type text of the other panels.
    void GetHoverTexts(UINT nID, CString& prompt, CString& tip) const override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    // One slider drag at a time, for all panels: its stage (0 none, 1 the
    // first notification, 2 a later one, 3 its end), the value the object
    // had before it and the slider's end position. A click on the track is
    // a drag of its own.
    struct SliderDrag {
        int state = 0;
        int before = 0;
        int end = 0;
    };
    static SliderDrag& Drag();
    // The buttons, and the edits, lists, buttons and check boxes of the
    // shown panel by their ids: the frame's update handlers enable and check
    // them; a control without a handler keeps its state.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // ---- fonts ----
    CFont& SmallFont() { return m_fontSmall; }
    CFont& LabelFont() { return m_fontLabel; }
    // The text's width in the font; -1 without a window to measure on.
    int MeasureText(const char* text, CFont& font);
    // The text's height in the font; -1 without a window.
    int MeasureTextHeight(const char* text, CFont& font);

    // ---- item builders: each makes the item a separator of the width it
    // needs and creates its controls inside; 1, or 0 when a window cannot
    // be made. Builders taking the item by reference advance it past what
    // they used. ----
    // Loads the bitmap and sets it as the image of a button (kind 1) or a
    // static (kind 0) with the id on the bar.
    void SetItemBitmap(UINT bitmapId, UINT controlId, int kind, CBitmap& bitmap);
    int AddSeparator(int& item, int width);
    int AddLabel(int item, const char* text, CStatic& label, int width, int measure);
    int AddTopLabel(int item, CStatic& label, const char* text, int measure);
    // A label in the small font at y 8 to 24 (part 0), in the top half (1)
    // or the bottom half (2): as wide as its text when measured.
    int AddLabelPart(int& item, const char* text, CStatic& label, int width, int part, int measure);
    int AddTwoLineLabel(int item, CStatic& top, CStatic& bottom, const char* topText, const char* bottomText, int width,
                        int measure);
    int AddBitmapButton(int item, CButton& button, UINT id, int width, int maxHeight);
    // A push button as wide as its text + 10 (the width without a device
    // context), carrying its id.
    int AddTextButton(int item, CButton& button, UINT id, const char* text, int width);
    int AddTwoButtons(int item, CButton& top, UINT topId, CButton& bottom, UINT bottomId);
    int AddBitmapStatic(int item, UINT id, CStatic& icon);
    int AddCombo(int item, CComboBox& combo, UINT id, int width, int dropHeight);
    // Two stacked edits with their spins; the edits end 34 pixels before
    // the item's end (an item 6 is 70 wide for them), spin divisor 20.
    int AddEditPairWithSpins(int item, double top, double bottom, CEditEx& e1, UINT id1, CEditEx& e2, UINT id2,
                             CEditSpinButton& s1, UINT sid1, CEditSpinButton& s2, UINT sid2, int width);
    // One edit in the middle rows, half the item wide, spin divisor 20.
    int AddHalfEditWithSpin(int item, double value, CEditEx& edit, UINT id, CEditSpinButton& spin, UINT spinId,
                            int width);
    // One edit 34 wide in the middle rows of a 68-pixel item, divisor 20.
    int AddEditWithSpin(int item, double value, CEditEx& edit, UINT id, CEditSpinButton& spin, UINT spinId);
    // One edit in the middle rows ending 34 pixels before the item's end
    // (the item at least 40 wide), divisor 20.
    int AddWideEditWithSpin(int& item, double value, int width, CEditEx& edit, UINT id, CEditSpinButton& spin,
                            UINT spinId);
    // The integer forms: a stacked pair and one edit in the middle rows,
    // ending 34 pixels before the item's end.
    int AddIntEditPairWithSpins(int item, int top, int bottom, CIntEdit& e1, UINT id1, CIntEdit& e2, UINT id2,
                                CIntSpinButton& s1, UINT sid1, CIntSpinButton& s2, UINT sid2, int width);
    int AddIntEditWithSpin(int item, int value, CIntEdit& edit, UINT id, CIntSpinButton& spin, UINT spinId,
                           int width);
    // An icon before an integer pair (both edits at least 0) or before one
    // integer edit (at least 1).
    int AddIconIntEditPair(int& item, int v1, int v2, int editWidth, CStatic& icon, UINT iconId, CBitmap& bitmap,
                           UINT bitmapId, CIntEdit& e1, UINT id1, CIntEdit& e2, UINT id2, CIntSpinButton& s1,
                           UINT sid1, CIntSpinButton& s2, UINT sid2);
    int AddIconIntEdit(int& item, int value, int width, CStatic& icon, UINT iconId, CBitmap& bitmap, UINT bitmapId,
                       CIntEdit& edit, UINT id, CIntSpinButton& spin, UINT spinId);
    // An icon and a drop-down list in the label font.
    int AddIconCombo(int& item, int comboWidth, int dropHeight, CStatic& icon, UINT iconId, CBitmap& bitmap,
                     UINT bitmapId, CComboBox& combo, UINT comboId);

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
    // Two stacked bitmap buttons with their pictures.
    int AddButtonPair(int& item, int width, CButton& b1, UINT id1, CBitmap& bm1, UINT bitmap1, CButton& b2, UINT id2,
                      CBitmap& bm2, UINT bitmap2);
    // A label (":" added when it has none) and one numeric edit with a spin.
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
    // A label (":" added when it has none) and a drop-down list.
    int AddLabeledCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label, UINT labelId,
                        CStatic& labelWnd, CComboBox& combo, UINT id);
    // A label as given and a combo box whose edit field takes typed text.
    int AddLabeledEditCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                            UINT labelId, CStatic& labelWnd, CComboBox& combo, UINT id);
    // A label and a drop-down list whose items show a picture and a text.
    int AddLabeledBitmapCombo(int& item, int labelWidth, int comboWidth, int dropHeight, const char* label,
                              UINT labelId, CStatic& labelWnd, CBitmapComboBox& combo, UINT id);
    // A check box taking a whole item: measured, as wide as its text + 18
    // and as high as the text; else the given width and height.
    int AddCheckBox(int& item, int width, int height, const char* text, CButton& box, UINT id, int checked,
                    int measure = 0);
    // The check box with its text from the string table.
    int AddCheckBoxFromString(int& item, int width, int height, UINT stringId, CButton& box, UINT id, int checked,
                              int measure = 0);
    // Two check boxes, top and bottom half: measured, as wide as the top
    // text + 18.
    int AddCheckBoxPair(int item, int topChecked, int width, const char* topText, CButton& top, UINT topId,
                        int bottomChecked, const char* bottomText, CButton& bottom, UINT bottomId, int measure);
    // A check box over a label and an edit with its spin (divisor 20).
    int AddCheckWithEdit(int& item, double value, int checked, const char* checkText, CButton& box, UINT boxId,
                         CStatic& label, UINT labelStringId, CEditEx& edit, UINT id, CEditSpinButton& spin,
                         UINT spinId, int measure);
    // Two rows of a label and a bitmap button; the buttons stand in the
    // item after the labels, which the caller keeps for them.
    int AddLabeledButtonPair(int& item, int buttonWidth, CStatic& topLabel, UINT topStringId, CButton& top,
                             UINT topId, CBitmap& topBitmap, UINT topBitmapId, CStatic& bottomLabel,
                             UINT bottomStringId, CButton& bottom, UINT bottomId, CBitmap& bottomBitmap,
                             UINT bottomBitmapId);
    // A labelled list, a gap and a bitmap button.
    int AddLabeledComboButton(int& item, int labelWidth, int comboWidth, int dropHeight, int gapWidth,
                              int buttonWidth, int buttonHeight, CStatic& label, UINT labelStringId,
                              CComboBox& combo, UINT comboId, CButton& button, UINT buttonId, CBitmap& bitmap,
                              UINT bitmapId);
    // A horizontal slider (ticks at every step, page 2; the selection range
    // is never drawn, so the slider takes none).
    int AddSlider(int& item, CSliderCtrl& slider, UINT id, int position, int minimum, int maximum, int width);
    // A plain edit with a client edge showing an integer.
    int AddPlainEdit(int& item, int value, CEdit& edit, UINT id, int width);
    // An icon, a slider and a plain edit.
    int AddIconSliderEdit(int& item, int position, int minimum, int maximum, int sliderWidth, int editWidth,
                          CStatic& icon, UINT iconId, CBitmap& bitmap, UINT bitmapId, CSliderCtrl& slider,
                          UINT sliderId, CEdit& edit, UINT editId);
    // A label and a bitmap button.
    int AddLabeledBitmapButton(int& item, int labelWidth, int width, int height, const char* label, UINT labelId,
                               CStatic& labelWnd, CButton& button, UINT id, CBitmap& bitmap, UINT bitmapId);

    // The slot table, in the order DestroyOtherPanel visits it.
    static const BarPanelSlot* Slots(int& count);

    // Docked along a side shorter than the panel, the items go into rows
    // that end at the gaps between the panel's groups, each control with
    // its item; the room is the side's length (0: one row).
    CSize CalcDockedLayout(int nRoom, BOOL bHorz) override;
    void SetDockRoom(int nRoom) override;

protected:
    void PrepareLayout() override;

private:
    // The item's rectangle after making it a separator of the width; false
    // when the item does not exist.
    bool PlaceItem(int item, int width, CRect& rect, UINT id = 0);
    // A numeric edit with its spin beside it, the edit as the spin's buddy.
    template <class Edit, class Spin>
    bool CreateEditAndSpin(Edit& edit, UINT id, Spin& spin, UINT spinId, const CRect& editRect, const CRect& spinRect,
                           bool tabStop);
    bool CreateStatic(CStatic& label, const char* text, const CRect& r, UINT id, CFont& font);
    // The rows of a single label in the label font: its text's height,
    // centred down the item (y 8 to 24 without a window to measure on).
    CRect LabelRows(const CRect& item, int left, int right, const char* text);
    // A check box in the label font that toggles itself when clicked.
    bool CreateCheckBox(CButton& box, const char* text, const CRect& r, UINT id, int checked);
    // The edit of the middle rows from left to right, its spin beside it.
    template <class Edit, class Spin>
    bool CreateMiddleRowEdit(Edit& edit, UINT id, Spin& spin, UINT spinId, const CRect& item, int left, int right);
    // The item placed for a label and its control; false when it does not
    // exist or the label cannot be made.
    bool PlaceLabeled(int item, int labelWidth, int width, const char* label, UINT labelId, CStatic& labelWnd,
                      CRect& control);
    // An icon (a bitmap static with its picture) at the item, advanced past.
    int AddIcon(int& item, UINT iconId, CStatic& icon, CBitmap& bitmap, UINT bitmapId);
    int ShowSlot(int index, const BarShowRequest& request);
    void FitRowToFonts();
    int SlotIndexOfGroup(int group) const;
    int SlotIndexOfKind(int kind) const;
    // The rows of the panel (propertybarrows.cpp): the item rectangles,
    // where rows end for a room, the size of such rows, and the rows set
    // with the controls moved along.
    std::vector<CRect> ItemRects();
    std::vector<bool> RowEndsForRoom(int room);
    CSize SizeOfRows(const std::vector<bool>& ends) const;
    void ArrangeRows(const std::vector<bool>& ends);

    BOOL ForwardToPanel(UINT id, UINT code) { return m_pTarget && m_pTarget->OnControlNotify(id, code); }

    CFont m_fontSmall;
    CFont m_fontLabel;
    CFrameWnd* m_pFrame;
    CString m_strTitle;
    CBarPanelTarget* m_pTarget = nullptr;
    // One per row of the slot table.
    std::vector<std::unique_ptr<CBarPanelTarget>> m_slots;
    int m_bArrangingRows = 0;
};
