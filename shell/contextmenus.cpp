// The context menus of the design view, built afresh for every right click
// from the state of the selection.
#include <algorithm>

#include "document/drawingdoc.h"
#include "document/objectposlist.h"
#include "foundation/restext.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kStitchEditMenu = 362;
constexpr int kStitchEditTool = 33;
constexpr UINT kDeleteCommand = 32902;
// The first of these decides whether the mirror popup is offered at all. Their texts come from
// GetMenuItemText, so each must also stand in kCachedCommands.
constexpr UINT kMirrorCommands[] = {32931, 32932, 32933};
// The main-menu items whose texts the context menus copy.
constexpr UINT kCachedCommands[] = {57635, 57634, 57637, 32902, 57643, 57644, 57872, 32931, 32932, 32933};
constexpr int kMaxMenuText = 1024;

struct MenuItem {
    UINT text;       // string id
    const char* suffix;
    UINT command;
};

// One bit of a mask and the item it offers.
struct MaskItem {
    // May combine several bits, as the fifth selection item of the object states does; 0 marks an
    // unused table slot.
    int bit;
    UINT text;
    const char* suffix;
    UINT command;
};

// The suffix adds what the string resource lacks, such as a mnemonic and a shortcut after a tab:
// "(&T)\tCtrl+X".
CString Text(UINT id, const char* suffix = "") { return LoadResString(id, 0) + suffix; }

void AddItem(CMenu& menu, const CString& text, UINT command) { menu.AppendMenu(MF_STRING, command, text); }
void AddSeparator(CMenu& menu) { menu.AppendMenu(MF_SEPARATOR); }

// A popup made for one menu; its parent owns it once appended.
class Popup {
public:
    Popup() { m_menu.CreatePopupMenu(); }
    // Destroys a popup that was never appended, for instance when it turned out to have no items.
    // After AppendTo there is no handle left to destroy.
    ~Popup() { m_menu.DestroyMenu(); }
    CMenu& Menu() { return m_menu; }
    // Hands the popup to the parent under a title.
    void AppendTo(CMenu& parent, const CString& title) {
        // Detach gives up the handle, so that the parent alone owns the submenu. Items must
        // therefore be added before this call.
        parent.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_menu.Detach()), title);
    }

private:
    CMenu m_menu;
};

void Empty(CMenu& menu) {
    while (menu.GetMenuItemCount() > 0) menu.DeleteMenu(0, MF_BYPOSITION);
}

bool LastIsSeparator(const CMenu& menu) {
    const int n = menu.GetMenuItemCount();
    // A separator has the id 0. A submenu does not: Windows reports -1 for it.
    return n > 0 && menu.GetMenuItemID(n - 1) == 0;
}

void AppendPastePopup(CMenu& menu) {
    static constexpr MenuItem kPasteModes[] = {{5176, "", 1180}, {5175, "", 1182}, {5172, "", 1181}, {5171, "", 5276},
                                               {5173, "", 1170}, {5174, "", 1171}, {5177, "", 5304}};
    Popup paste;
    for (const MenuItem& m : kPasteModes) AddItem(paste.Menu(), Text(m.text, m.suffix), m.command);
    paste.AppendTo(menu, Text(3758));
}

// Whether the view's update handler of the command enables it.
bool ViewEnables(CDrawingView* view, UINT command) {
    // Stands in for a real menu item and records what the view's update handler passes to Enable.
    // The flag starts false, so a command whose handler never calls Enable counts as disabled.
    class Probe : public CCmdUI {
    public:
        void Enable(BOOL on) override {
            CCmdUI::Enable(on);
            enabled = on != FALSE;
        }
        bool enabled = false;
    } probe;
    probe.m_nID = command;
    probe.DoUpdate(view, TRUE);
    return probe.enabled;
}

// One group among the positions is enough, and the search stops there.
bool HoldsGroup(CDrawingDoc* doc, const CObjectPosArray& positions) {
    for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        if (ObjectTypeOf(doc->GetObjectAtPos(positions[i])) == ObjectType::Group) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- request

void CMainFrame::ShowContextMenuFor(CWnd*, CPoint screen) {
    CDrawingView* view = dynamic_cast<CDrawingView*>(GetActiveMDIView());
    // No menu opens while a drag is in progress in the view.
    if (!view || !view->GetSafeHwnd() || view->Input().m_nDragState != 0) return;
    // The copy is converted for the hit test; the menus themselves are tracked in screen
    // coordinates, so the original is kept.
    POINT client = screen;
    view->ScreenToClient(&client);
    CRect rc;
    view->GetClientRect(&rc);
    if (!rc.PtInRect(client)) return;
    CDrawingDoc* doc = view->GetDrawingDoc();
    if (!doc) return;
    // The popup is made at the first right click and reused from then on. It is emptied before
    // each build, so no items of an earlier menu remain.
    if (!m_menuPopup.GetSafeHmenu()) m_menuPopup.CreatePopupMenu();
    Empty(m_menuPopup);
    CObjectPosArray positions;
    doc->GetSelectedPositions(positions);
    // The punching option that lets a right click toggle the stitch type
    // comes with the punching options page; until then the click always
    // opens the menu.
    if (positions.IsEmpty()) ShowBlankContextMenu(view, screen);
    else if (positions.GetSize() == 1) ShowObjectContextMenu(positions, view, screen);
    else ShowSelectionContextMenu(positions, view, screen);
}

namespace {

// Every context menu ends alike: tracked with the frame as owner and the
// frame's menu-tracking mark set, then emptied (its submenus go with it).
void TrackAndEmpty(CMainFrame& frame, CMenu& menu, CPoint screen) {
    // TrackPopupMenu returns once the menu has closed, so the mark covers the whole time it is
    // open.
    frame.SetMenuTracking();
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, &frame);
    frame.ClearMenuTracking();
    Empty(menu);
}

// Cut, copy, paste, delete, undo and redo, as every context menu has them.
void AppendClipboardAndUndo(CMainFrame& frame, CMenu& menu, CDrawingView* view) {
    AddItem(menu, Text(3756, "(&T)\tCtrl+X"), 57635);
    AddItem(menu, Text(3757, "(&C)\tCtrl+C"), 57634);
    AppendPastePopup(menu);
    AddSeparator(menu);
    CString text;
    // The text is copied from the main menu with its shortcut. If the command has no item there,
    // both the delete item and its separator are left out.
    if (frame.GetMenuItemText(kDeleteCommand, text, 0)) {
        AddItem(menu, text, kDeleteCommand);
        AddSeparator(menu);
    }
    AddItem(menu, view->Editing().GetUndoMenuText(), 57643);
    AddItem(menu, view->Editing().GetRedoMenuText(), 57644);
}

void AppendMirrorPopup(CMainFrame& frame, CMenu& menu) {
    CString text;
    // Without the first command's text neither the popup nor its separator is added; the other
    // commands are left out singly when they have no text.
    if (!frame.GetMenuItemText(kMirrorCommands[0], text, 0)) return;
    Popup mirror;
    for (UINT command : kMirrorCommands)
        if (frame.GetMenuItemText(command, text, 0)) AddItem(mirror.Menu(), text, command);
    mirror.AppendTo(menu, Text(4385));
    AddSeparator(menu);
}

void AppendSortPopup(CMenu& menu, int withReverse) {
    Popup sort;
    CMainFrame::FillSortMenu(&sort.Menu(), withReverse);
    sort.AppendTo(menu, Text(3783));
}

// The object-state popup when it has items; separators as the caller says.
bool AppendObjectStatePopup(CMainFrame& frame, CMenu& menu, const CObjectPosArray& positions, CDrawingView* view) {
    Popup state;
    // When nothing applies, the unused popup is destroyed on return and the caller learns from
    // false that no separator is due.
    if (!frame.FillObjectStateMenu(positions, view, &state.Menu())) return false;
    state.AppendTo(menu, Text(3759));
    return true;
}

}  // namespace

// ---------------------------------------------------------------- menus

void CMainFrame::ShowBlankContextMenu(CDrawingView* view, CPoint screen) {
    // GetKeyState is negative while the key is down. With the stitch tool active, either an entry
    // in the cursor or a held Ctrl switches to the other menu.
    if (view->m_nTool == kStitchEditTool && (view->m_cursor.GetTotal() >= 1 || GetKeyState(VK_CONTROL) < 0)) {
        ShowStitchEditContextMenu(view, screen);
        return;
    }
    CMenu& menu = m_menuPopup;
    AddItem(menu, Text(4044, "\tF9"), 32867);
    {
        Popup show;
        AddItem(show.Menu(), Text(111, "(&D)"), 149);
        AddItem(show.Menu(), Text(3755), 5026);
        AddItem(show.Menu(), Text(3674), 32859);
        AddItem(show.Menu(), Text(3589), 32868);
        show.AppendTo(menu, Text(3580));
    }
    AddSeparator(menu);
    {
        static constexpr UINT kShapes[][2] = {{3599, 32853}, {3596, 32845}, {3594, 32843}, {0, 0},
                                              {3602, 32855}, {3603, 32856}, {0, 0},         {3592, 32858},
                                              {3593, 32854}, {0, 0},         {3598, 32847}};
        Popup shapes;
        // Pairs of zeros in the table stand for separators.
        for (const auto& s : kShapes) {
            if (s[1] == 0) AddSeparator(shapes.Menu());
            else AddItem(shapes.Menu(), Text(s[0]), s[1]);
        }
        shapes.AppendTo(menu, Text(2945));
    }
    AddSeparator(menu);
    AppendClipboardAndUndo(*this, menu, view);
    AddSeparator(menu);
    // With an empty position list no selection states are found, so the popup can offer just the
    // items for the whole design.
    const CObjectPosArray none;
    if (AppendObjectStatePopup(*this, menu, none, view)) AddSeparator(menu);
    AddItem(menu, Text(3760, "(&I)"), 32771);
    AddItem(menu, Text(3761), 5069);
    TrackAndEmpty(*this, menu, screen);
}

void CMainFrame::ShowStitchEditContextMenu(CDrawingView*, CPoint screen) {
    CMenu menu;
    // This menu is loaded complete from the resources, so it does not use m_menuPopup, and
    // TrackAndEmpty is not needed.
    if (!menu.LoadMenu(kStitchEditMenu)) return;
    // A menu resource is a menu bar, which cannot be tracked itself; its first submenu is the
    // context menu. DestroyMenu below frees that submenu as well.
    if (CMenu* popup = menu.GetSubMenu(0)) {
        SetMenuTracking();
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
        ClearMenuTracking();
    }
    menu.DestroyMenu();
}

void CMainFrame::ShowObjectContextMenu(const CObjectPosArray& positions, CDrawingView* view, CPoint screen) {
    CDrawingDoc* doc = view->GetDrawingDoc();
    CObject* obj = doc->GetObjectAtPos(positions[0]);
    const ObjectType type = ObjectTypeOf(obj);
    const int category = GetObjectCategory(type);
    // Either a single selected object or a current object will do; several items further down
    // depend on this.
    const bool selected = view->m_nSelCount == 1 || view->HasCurrentObject();
    // The part is null for an object that has none, so each use below tests the pointer first.
    auto* stitchRun = static_cast<CStitchRun*>(GetObjectPart(obj, kPartStitchObject));
    CMenu& menu = m_menuPopup;
    // Remembered so that the separator after the type-specific items is added only if one of them
    // was.
    const int before = menu.GetMenuItemCount();

    if (type == ObjectType::EdCurve) AddItem(menu, LoadResString(5081, 1), 5081);
    if ((category == 0 && (type == ObjectType::EdCurve || type == ObjectType::Text)) ||
        (category == 1 && (type == ObjectType::DupFill || (stitchRun && stitchRun->HasTextGuide()))))
        AddItem(menu, Text(3762, "(&D)"), 5013);
    // These range tests depend on the order of the ObjectType values: a type inserted between two
    // of the limits would be taken in as well.
    const bool twoRailType = (type >= ObjectType::Satin && type <= ObjectType::CurveCeed) || (type >= ObjectType::MaltShape && type <= ObjectType::BirdShape) || type == ObjectType::HelicedShape || type == ObjectType::TwoLinksShape;
    if (twoRailType && stitchRun && stitchRun->SplitCompositeOutline(0)) AddItem(menu, Text(4278), 5077);
    if (type == ObjectType::Group) {
        AddItem(menu, Text(3763, "(&U)\tCtrl+U"), 2163);
        AddItem(menu, Text(3764, "(&A)"), 2164);
    }
    // Numeric type codes as ToTypeCode gives them, so they must be kept in step with that
    // numbering.
    static constexpr int kConvertibleShapes[] = {6, 7, 8, 11, 12, 13, 14, 15, 20};
    const bool convertible = std::find(std::begin(kConvertibleShapes), std::end(kConvertibleShapes), ToTypeCode(type)) !=
                             std::end(kConvertibleShapes);
    // A Curve never gets 5000 and an EdCurve never gets 5001; any other convertible shape gets
    // both.
    if (type != ObjectType::Curve && convertible) AddItem(menu, Text(3765, "\tCtrl+Q"), 5000);
    if (type != ObjectType::EdCurve && (type == ObjectType::Curve || convertible)) AddItem(menu, Text(3766), 5001);
    if (type == ObjectType::PolyLine || type == ObjectType::Arc3 || type == ObjectType::Circle) AddItem(menu, LoadResString(5003, 1), 5003);
    if (type == ObjectType::Image) {
        AddItem(menu, Text(3767), 32905);
        AddItem(menu, Text(3768), 32948);
    }
    if (selected) {
        if (type == ObjectType::Tape) AddItem(menu, Text(5067), 5067);
        // Needs at least three stitches: a count of 2 does not bring the item.
        if (GetStitchCountNoManual(obj) > 2) AddItem(menu, Text(5068), 5068);
        auto* fill = static_cast<CStitchFill*>(GetObjectPart(obj, kPartStitchFill));
        // The item appears only when the fill part exists and returns a non-zero result for this
        // adjustment.
        const RailAdjustment widthTest{1.0, 1.0, 0, 0};
        if (fill && fill->ApplyVectorToRails(&widthTest, 0, 1))
            AddItem(menu, Text(5070), 5070);
        // The view's own update handler decides, so the menu and the command agree on when it is
        // available.
        if (ViewEnables(view, 32968)) AddItem(menu, Text(3769, "(&D)"), 32968);
    }
    if (menu.GetMenuItemCount() > before) AddSeparator(menu);

    {
        Popup conversion;
        // Tells the capability query whether there is a current motif clip. The menu for several
        // objects passes 0 instead.
        const int motif = GetCurMotifClip() ? 1 : 0;
        // Both tests are needed: FillConversionMenu returns 1 for any non-zero mask, even if none
        // of its bits has an item.
        if (FillConversionMenu(&conversion.Menu(), doc->GetSelectionCapabilities(positions, motif)) &&
            conversion.Menu().GetMenuItemCount() > 0) {
            conversion.AppendTo(menu, Text(category == 0 ? 3770 : 3771));
            AddSeparator(menu);
        }
    }
    if (category == 1 && type != ObjectType::Tape) {
        AddItem(menu, Text(3772), 5050);
        AddSeparator(menu);
    }
    {
        Popup elements;
        // Here the result alone is enough, since FillAddElementMenu returns 1 only when the popup
        // has items.
        if (FillAddElementMenu(&elements.Menu(), GetObjectAddableGuideKinds(obj))) {
            elements.AppendTo(menu, Text(3773));
            AddSeparator(menu);
        }
    }
    if (selected && category == 0) {
        AddItem(menu, Text(3774), 5046);
        AddSeparator(menu);
    }
    if (selected && (category == 0 || category == 1)) {
        AddItem(menu, Text(3775), 5047);
        AddSeparator(menu);
    }
    AppendClipboardAndUndo(*this, menu, view);
    AddSeparator(menu);
    AppendMirrorPopup(*this, menu);
    // The item for reversing the order is offered here for a group alone; for a selection of
    // several objects it is always there.
    AppendSortPopup(menu, type == ObjectType::Group);
    {
        Popup state;
        // The sort popup above leaves no separator behind, so one goes in front of the state
        // popup, and only once that popup is known to have items.
        if (FillObjectStateMenu(positions, view, &state.Menu())) {
            AddSeparator(menu);
            state.AppendTo(menu, Text(3759));
        }
    }
    AddSeparator(menu);
    AddItem(menu, Text(5012, "(&A)"), 5012);
    if (type == ObjectType::Group) {
        AddSeparator(menu);
        AddItem(menu, Text(5069), 5069);
    }
    // No embedded-object servers exist here, so the object verbs of an
    // embedded object are never offered.
    TrackAndEmpty(*this, menu, screen);
}

void CMainFrame::ShowSelectionContextMenu(const CObjectPosArray& positions, CDrawingView* view, CPoint screen) {
    CDrawingDoc* doc = view->GetDrawingDoc();
    // Compared with 0 and 1 below, like the category of a single object; with any other value the
    // items 5046, 5047 and 5050 are left out.
    const int common = doc->GetCommonObjectInfo(positions);
    CMenu& menu = m_menuPopup;
    AddItem(menu, Text(3784, "(&G)\tCtrl+G"), 2162);
    if (HoldsGroup(doc, positions)) {
        AddItem(menu, Text(3763, "(&U)\tCtrl+U"), 2163);
        AddItem(menu, Text(3764, "(&A)"), 2164);
    }
    AddSeparator(menu);
    {
        Popup conversion;
        if (FillConversionMenu(&conversion.Menu(), doc->GetSelectionCapabilities(positions, 0)) &&
            conversion.Menu().GetMenuItemCount() > 0) {
            // Any non-zero value takes the title 3771, as a non-zero category does in the menu for
            // one object.
            conversion.AppendTo(menu, Text(common != 0 ? 3771 : 3770));
            AddSeparator(menu);
        }
    }
    if (common == 0) {
        AddItem(menu, Text(3774), 5046);
        AddSeparator(menu);
        AddItem(menu, Text(3775), 5047);
        AddSeparator(menu);
    } else if (common == 1) {
        AddItem(menu, Text(3775), 5047);
        AddSeparator(menu);
        AddItem(menu, Text(3772), 5050);
        AddSeparator(menu);
    }
    AppendClipboardAndUndo(*this, menu, view);
    AddSeparator(menu);
    AppendMirrorPopup(*this, menu);
    AppendSortPopup(menu, 1);
    {
        Popup state;
        if (FillObjectStateMenu(positions, view, &state.Menu())) {
            AddSeparator(menu);
            state.AppendTo(menu, Text(3759));
        }
    }
    AddSeparator(menu);
    AddItem(menu, Text(5069), 5069);
    TrackAndEmpty(*this, menu, screen);
}

// ---------------------------------------------------------------- popups

int CMainFrame::FillSortMenu(CMenu* popup, int withReverse) {
    if (!popup) return 0;
    // The popup may come in with items from an earlier call; they are dropped first.
    Empty(*popup);
    static constexpr MenuItem kOrder[] = {{3776, "(&F)\tShift+PgUp", 5002}, {3777, "(&B)\tShift+PgDn", 5004},
                                          {3778, "(&O)\tCtrl+PgUp", 5006},  {3779, "(&n)\tCtrl+PgDn", 5008},
                                          {0, nullptr, 0},                   {3780, "(&I)", 5009},
                                          {3781, "(&e)", 5010}};
    for (const MenuItem& m : kOrder) {
        // The command must be tested before Text is called, because the separator row has a null
        // suffix.
        if (m.command == 0) AddSeparator(*popup);
        else AddItem(*popup, Text(m.text, m.suffix), m.command);
    }
    if (withReverse) {
        AddSeparator(*popup);
        AddItem(*popup, Text(3782, "(&R)"), 5011);
    }
    return 1;
}

int CMainFrame::FillConversionMenu(CMenu* popup, int mask) {
    if (!popup) return 0;
    Empty(*popup);
    // The popup has been emptied by now, so a mask of 0 leaves no old items behind.
    if (mask == 0) return 0;
    // Each row is one block of the menu. Rows shorter than nine are filled with zeros, and the
    // loop skips those slots by their bit of 0.
    static constexpr MaskItem kGroups[][9] = {
        {{0x1, 3611, "(&M)", 5014}, {0x80000, 3630, "(&A)", 5079}},
        {{0x2, 3612, "(&R)", 5015}},
        {{0x4, 3613, "(&S)", 5016}, {0x8, 3614, "(&T)", 5017}, {0x10, 3615, "(&S)", 5018}, {0x20, 3616, "(&J)", 5019}},
        {{0x2000, 3624, "(&M)", 5071},
         {0x4000, 3625, "(&W)", 5072},
         {0x8000, 3626, "", 5073},
         {0x10000, 3627, "", 5074},
         {0x20000, 3628, "", 5075},
         {0x400000, 5151, "", 5152},
         {0x40000, 3629, "", 5076},
         {0x40, 3617, "(&E)", 5020},
         {0x200000, 4370, "(&H)", 5080}},
        {{0x80, 3618, "(&T)", 5021}, {0x100, 3619, "(&C)", 5022}, {0x200, 3620, "(&D)", 5023}},
        {{0x400, 3621, "(&U)", 5024}, {0x800, 3622, "(&M)", 5025}, {0x1000, 3623, "(&G)", 5053}},
        {{0x100000, 3631, "", 5078}},
    };
    // A block with at least one item is closed by a separator. The mask 0x5 gives 5014, a
    // separator, 5016 and another separator; the last of these is removed after the loop.
    for (const auto& group : kGroups) {
        bool added = false;
        for (const MaskItem& m : group) {
            if (m.bit == 0 || !(mask & m.bit)) continue;
            AddItem(*popup, Text(m.text, m.suffix), m.command);
            added = true;
        }
        if (added) AddSeparator(*popup);
    }
    // The last group that received an item leaves a separator behind.
    while (LastIsSeparator(*popup)) popup->DeleteMenu(static_cast<UINT>(popup->GetMenuItemCount() - 1), MF_BYPOSITION);
    return 1;
}

int CMainFrame::FillAddElementMenu(CMenu* popup, int mask) {
    // With a mask of 0 the popup is left as it came, not emptied.
    if (!popup || mask == 0) return 0;
    Empty(*popup);
    // The rows stand in menu order, not bit order: 0x40 comes between 0x4 and 0x8.
    static constexpr MaskItem kElements[] = {{0x1, 3785, "", 5038},  {0x2, 3786, "", 5039},  {0x4, 3787, "", 5066},
                                             {0x40, 3788, "", 5040}, {0x8, 3789, "", 5041},  {0x10, 3790, "", 5042},
                                             {0x20, 3791, "", 5043}};
    for (const MaskItem& m : kElements)
        if (mask & m.bit) AddItem(*popup, Text(m.text), m.command);
    return popup->GetMenuItemCount() > 0 ? 1 : 0;
}

int CMainFrame::FillObjectStateMenu(const CObjectPosArray& positions, CDrawingView* view, CMenu* popup) {
    if (!popup) return 0;
    Empty(*popup);
    constexpr int kAll = DrawObjectHeader::kVisible | DrawObjectHeader::kPrintable | DrawObjectHeader::kEditable |
                         DrawObjectHeader::kLocked;
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return 0;
    // sel: states the selected objects have (bit 8: not locked); doc:
    // states some object of the design lacks (bit 8: locked).
    int sel = 0;
    // The bits are joined over the selection, so one object with a state is enough. The loop stops
    // as soon as all four have been found.
    for (INT_PTR i = 0; i < positions.GetSize() && (sel & kAll) != kAll; ++i)
        if (CObject* obj = doc->GetObjectAtPos(positions[i])) sel |= TestObjectHeaderFlags(obj, obj, kAll);
    const int docStates = doc->QueryObjectFlags(nullptr, kAll);
    // Neither half of the menu would have an item from its table, so the caller is told to leave
    // the popup out.
    if (sel == 0 && docStates == 0) return 0;
    static constexpr MaskItem kSelection[] = {{DrawObjectHeader::kVisible, 3792, "(&H)", 5054},
                                              {DrawObjectHeader::kPrintable, 3793, "(&P)", 5055},
                                              {DrawObjectHeader::kEditable, 3794, "(&E)", 5056},
                                              {DrawObjectHeader::kLocked, 3795, "(&S)", 5057},
                                              {DrawObjectHeader::kEditable | DrawObjectHeader::kLocked, 3796, "", 5062}};
    // All bits of a row must be present, which matters for 5062: it needs both the editable and
    // the not-locked bit. With visible and editable alone, 5054 and 5056 appear but 5062 does not.
    for (const MaskItem& m : kSelection)
        if ((sel & m.bit) == m.bit) AddItem(*popup, Text(m.text, m.suffix), m.command);
    // True when not one of the selected objects has the state. If the loop above stopped early,
    // all bits are set and both values are false.
    const bool lacksPrintable = !(sel & DrawObjectHeader::kPrintable);
    const bool lacksUnlocked = !(sel & DrawObjectHeader::kLocked);
    // An empty selection also leaves sel at 0 and would look as if it lacked both states, hence
    // the first test.
    if (!positions.IsEmpty() && (lacksPrintable || lacksUnlocked)) {
        if (popup->GetMenuItemCount() > 0) AddSeparator(*popup);
        if (lacksPrintable) AddItem(*popup, Text(3797), 5063);
        if (lacksUnlocked) AddItem(*popup, Text(3798), 5064);
    }
    // The separator is added only between two halves that both have items.
    if (popup->GetMenuItemCount() > 0 && docStates != 0) AddSeparator(*popup);
    static constexpr MaskItem kDesign[] = {{DrawObjectHeader::kVisible, 3799, "", 5058},
                                           {DrawObjectHeader::kPrintable, 3800, "", 5059},
                                           {DrawObjectHeader::kEditable, 3801, "", 5060},
                                           {DrawObjectHeader::kLocked, 3802, "", 5061}};
    for (const MaskItem& m : kDesign)
        if (docStates & m.bit) AddItem(*popup, Text(m.text), m.command);
    return 1;
}

// ---------------------------------------------------------------- lookups

int CMainFrame::FindPopupWithCommand(CMenu* menu, const UINT* commands, int count) {
    // Looks one level down: commands standing directly in the menu or in deeper submenus are not
    // found. The result is the position of the first submenu holding any of the commands, or -1.
    if (!menu || !menu->GetSafeHmenu() || !commands || count <= 0) return -1;
    const int n = menu->GetMenuItemCount();
    for (int i = 0; i < n; ++i) {
        CMenu* sub = menu->GetSubMenu(i);
        if (!sub) continue;
        const int m = sub->GetMenuItemCount();
        for (int j = 0; j < m; ++j) {
            const UINT id = sub->GetMenuItemID(j);
            if (std::find(commands, commands + count, id) != commands + count) return i;
        }
    }
    return -1;
}

// Searches depth first through all levels. The position counts within the menu returned, which may
// be a submenu, and not within the one passed in.
CMenu* CMainFrame::FindMenuCommand(CMenu* menu, UINT command, int& position) {
    position = -1;
    if (!menu || !menu->GetSafeHmenu()) return nullptr;
    const int n = menu->GetMenuItemCount();
    for (int i = 0; i < n; ++i) {
        if (CMenu* sub = menu->GetSubMenu(i)) {
            // A failed search of a submenu sets position back to -1 before the loop goes on with
            // the next item.
            if (CMenu* found = FindMenuCommand(sub, command, position)) return found;
            continue;
        }
        if (menu->GetMenuItemID(i) == command) {
            position = i;
            return menu;
        }
    }
    position = -1;
    return nullptr;
}

int CMainFrame::GetMenuItemText(UINT command, CString& text, int strip) {
    // The cache is filled from the main menu at the first call, and later changes of the menu
    // texts do not reach it. If no text was found it stays empty and the next call searches again.
    if (m_menuTextCache.empty()) {
        for (UINT c : kCachedCommands) {
            int pos = -1;
            CMenu* holder = FindMenuCommand(GetMenu(), c, pos);
            if (!holder) continue;
            CString itemText;
            holder->GetMenuString(static_cast<UINT>(pos), itemText, MF_BYPOSITION);
            // Longer texts are cut to 1024 before they are stored.
            if (itemText.GetLength() > kMaxMenuText) itemText = itemText.Left(kMaxMenuText);
            if (!itemText.IsEmpty()) m_menuTextCache.push_back({static_cast<int>(c), itemText});
        }
        // The binary search below needs this order; kCachedCommands itself is not sorted.
        std::sort(m_menuTextCache.begin(), m_menuTextCache.end(),
                  [](const MenuTextEntry& a, const MenuTextEntry& b) { return a.nCommand < b.nCommand; });
    }
    const auto it = std::lower_bound(m_menuTextCache.begin(), m_menuTextCache.end(), static_cast<int>(command),
                                     [](const MenuTextEntry& e, int c) { return e.nCommand < c; });
    // lower_bound gives the first entry that is not smaller, which may be another command: with
    // all texts cached, 32903 lands on 32931 and is refused. The caller's text is then left
    // untouched.
    if (it == m_menuTextCache.end() || it->nCommand != static_cast<int>(command)) return 0;
    text = it->strText;
    // Shortcut and mnemonic are removed from the caller's copy, so the cached text keeps them for
    // the context menus.
    if (strip) {
        StripAccelerator(text);
        RemoveMnemonic(text);
    }
    return 1;
}
