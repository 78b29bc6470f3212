// A click on the property bar where a person sees the item: a toolbar
// button in its rectangle, or the control standing in an item.
#pragma once
#include <QCoreApplication>
#include <QPoint>

#include "shell/mainframe.h"
#include "tests/support/dialog_driver.h"
#include "ui/bars/propertybar.h"

namespace testsupport {

// The idle update runs first, so the button's enabling is current.
inline void ClickPropertyBarItem(CMainFrame& main, CPropertyBar& bar, UINT id) {
    main.OnIdleUpdateCmdUI();
    const int index = bar.CommandToIndex(id);
    if (index >= 0) {
        UINT itemId = 0, style = 0;
        int image = 0;
        bar.GetButtonInfo(index, itemId, style, image);
        if (!(style & TBBS_SEPARATOR)) {
            CRect r;
            bar.GetItemRect(index, &r);
            Click(&bar, QPoint(r.CenterPoint().x, r.CenterPoint().y));
            QCoreApplication::processEvents();
            return;
        }
    }
    CWnd* control = bar.GetDlgItem(static_cast<int>(id));
    ASSERT_NE(nullptr, control) << id;
    ASSERT_TRUE(control->IsWindowEnabled()) << id;
    Click(control);
    QCoreApplication::processEvents();
}

}  // namespace testsupport
