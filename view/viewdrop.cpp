// Dropping onto the view: data dragged in from another program, and the
// menu after a right-button drag of the selection inside the view, whose
// items depend on the dragged object and the object it was released on.
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "objects/dropmask.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/menu.h"
#include "view/drawingview.h"
#include "view/viewdrop.h"

namespace {

constexpr int kPasteModeAfterStitch = 5;

struct DropItem {
    UINT command;
    UINT text;
    int bit;  // 0: always offered
};
constexpr UINT kIdCopyHere = 5027;
constexpr UINT kIdMoveHere = 5028;
constexpr UINT kIdCancelDrop = 5029;
constexpr DropItem kAlways[] = {{kIdCopyHere, 3964, 0}, {kIdMoveHere, 3965, 0}};
constexpr DropItem kCancel = {kIdCancelDrop, 4051, 0};
// In menu order.
constexpr DropItem kOptional[] = {
    {5037, 3966, kDropCopyProperties}, {5030, 3967, kDropVectorTexture},   {5032, 3969, kDropVectorPattern},
    {5033, 3969, kDropBitmapPattern},  {5031, 3968, kDropSatinTexture},    {5034, 3970, kDropStitchOutline},
    {5035, 3971, kDropTwillBoundary},  {5036, 3972, kDropPatternBoundary}, {5044, 5044, kDropDupFill},
    {5045, 4052, kDropMotifFill},      {5052, 3975, kDropJoinCurves},
};

void Append(CMenu& menu, const DropItem& item) {
    menu.AppendMenu(MF_STRING, item.command, LoadResString(item.text, 0));
}

}  // namespace

BOOL CViewDrop::OnDrop(COleDataObject* data, DROPEFFECT /*effect*/, CPoint /*point*/) {
    if (!data) return FALSE;
    return m_view.PasteOleObjectFromData(data, m_view.CommandGroups().Modify().m_pasteModes[kPasteModeAfterStitch]) ? TRUE : FALSE;
}

void CViewDrop::DeactivateInPlaceItem() {
    // No embedded item is ever activated in place in this program, so there
    // is never one to close.
}

int CViewDrop::FindDropTarget(POINT client, ObjectPos& out) {
    out = ObjectPos();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    POINT d = client;
    m_view.Viewport().DeviceToDesign(d);
    PickRequest request;
    m_view.Selection().PreparePickRequest(request, 0);
    // The document's pick finds without selecting, through its current
    // position, which the drag still needs afterwards.
    const ObjectPos kept = doc->m_curPos;
    ObjectPos found;
    if (doc->PickObject(d.x, d.y, nullptr, 0, -1, &request)) found = doc->m_curPos;
    doc->m_curPos = kept;
    // Released on the dragged object itself: no target.
    if (!found.object || doc->GetObjectIfValid(found.layer, found.object) == m_dropDrag.source) return 0;
    out = found;
    return 1;
}

UINT CViewDrop::ShowDropMenu(POINT release) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    POINT end = release;
    m_view.Viewport().DeviceToDesign(end);
    m_dropDrag.end = end;
    ObjectPos source;
    doc->GetCurrentPos(source);
    m_dropDrag.sourceLayerPos = source.layer;
    m_dropDrag.sourceObjectPos = source.object;
    m_dropDrag.source = doc->GetObjectIfValid(source.layer, source.object);
    ObjectPos target;
    FindDropTarget(release, target);
    m_dropDrag.targetLayerPos = target.layer;
    m_dropDrag.targetObjectPos = target.object;
    m_dropDrag.target = target.object ? doc->GetObjectIfValid(target.layer, target.object) : nullptr;

    CMenu menu;
    if (!menu.CreatePopupMenu()) return 0;
    for (const DropItem& item : kAlways) Append(menu, item);
    // Only a single dragged object dropped on another one can combine with
    // it; without a target no mask is asked for.
    const int mask = m_view.m_nSelCount == 1 && m_dropDrag.source && m_dropDrag.target
                         ? GetDropMask(m_dropDrag.source, m_dropDrag.target)
                         : 0;
    for (const DropItem& item : kOptional)
        if (mask & item.bit) Append(menu, item);
    if (!mask) Append(menu, kCancel);
    POINT screen = release;
    m_view.ClientToScreen(&screen);
    const auto chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, &m_view));
    // Cancel only closes the menu.
    if (chosen && chosen != kIdCancelDrop) m_view.SendMessage(WM_COMMAND, chosen, 0);
    return chosen;
}
