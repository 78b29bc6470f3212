// The stage of the sheet-path tests: a design view in a frame with the pick
// tool, the work buffer the stitch generation borrows, a driver that runs
// the sheet's script, and a double click on an object as a person makes it.
#pragma once
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace testsupport {

class SheetPathTest : public TemplateTest, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        OpenFrame();
    }
    void TearDown() override {
        CloseFrame();
        TemplateTest::TearDown();
    }
    // A double click at a window point of the view.
    void DoubleClickAt(POINT at) { view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKEPOINTLPARAM(at.x, at.y)); }
    // On the middle of the object's window box.
    void DoubleClickOn(const CObject* obj) { DoubleClickAt(ObjectWindowBox(obj).CenterPoint()); }
    // Inset pixels inside the left side of its box, half way down.
    void DoubleClickNearLeft(const CObject* obj, int inset) {
        const CRect box = ObjectWindowBox(obj);
        DoubleClickAt(POINT{box.left + inset, (box.top + box.bottom) / 2});
    }
    static CWnd* Page(CWnd* sheet) { return static_cast<CPropertySheet*>(sheet)->GetActivePage(); }

    ScopedWorkBuffer buffer;
    DialogDriver driver;
};

}  // namespace testsupport
