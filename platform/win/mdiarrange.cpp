/*
 * Lines up the minimised sub-windows of a frame from the left along the bottom of its MDI
 * viewport, in order of creation, and leaves the others alone.
 */
#include "platform/win/mdiarrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/win/docview.h"

void MDIArrangeIcons(CMDIFrameWnd& frame) {
    QWidget* client = frame.ClientWidget();
    auto* area = client ? client->findChild<QMdiArea*>() : nullptr;
    if (!area) return;
    const int bottom = area->viewport()->height();
    int x = 0;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}
