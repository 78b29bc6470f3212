// The view's members that other parts of the program call by name and that
// its command groups carry out.
#include "view/commands/commandgroups.h"
#include "view/drawingview.h"

int CDrawingView::PasteOleObjectFromData(COleDataObject* data, int insertAfter) {
    return m_pCommandGroups->Clipboard().PasteOleObjectFromData(data, insertAfter);
}
