// Dropping onto the drawing view: data dragged in from another program, and
// the menu after a right-button drag of the selection inside the view,
// whose items depend on the dragged object and the object it was released
// on. The view owns one; callers reach it through CDrawingView::Drop(), and
// the view hands the window layer's OnDrop on to it. The drop commands read
// the drag record here.
#pragma once
#include "platform/base/rect.h"
#include "platform/win/clipboard.h"
#include "platform/win/oledata.h"
#include "view/selection.h"

class CDrawingView;
struct ObjectPos;

class CViewDrop {
public:
    explicit CViewDrop(CDrawingView& view) : m_view(view) {}
    CViewDrop(const CViewDrop&) = delete;
    CViewDrop& operator=(const CViewDrop&) = delete;

    // Data dropped from another program is pasted as an embedded object,
    // after the current stitch when paste mode 5 is on.
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
    void DeactivateInPlaceItem();
    // After a right-button drag of the selection: fills the drag record
    // from the release point (client px) and runs the drop menu; the
    // command chosen, 0 for none.
    UINT ShowDropMenu(POINT release);

    DropDragRecord m_dropDrag;
    // Offered by data that can be dropped here.
    UINT m_cfObjectDescriptor = RegisterClipboardFormat("Object Descriptor");

private:
    // The topmost object under the client point other than the dragged one.
    int FindDropTarget(POINT client, ObjectPos& out);

    CDrawingView& m_view;
};
