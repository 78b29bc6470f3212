// The underlay pages and sheets of the satin and tatami objects, driven as a
// person would: the whole path of the bar's underlay button (a satin
// selected in a view, a kept copy, the sheet, the view applying the copy as
// one undo step), the list texts, which edits each type greys and what OK
// and Cancel leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/archivebytes.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/ui/satinfixturesheet.h"
#include "tests/view/firstlayer.h"
#include "ui/sheets/underlaypages.h"
#include "view/drawingview.h"

namespace test_file_ui_underlaypages_test {

using namespace testsupport;
using namespace satinfixture;

namespace {

CPropertyPage* Page(CWnd* sheet) { return ActivePage(sheet); }
// The index counts from zero and equals the type stored in the object: the fourth entry is type 3.
int Selected(CWnd* page, int id) { return static_cast<CComboBox*>(page->GetDlgItem(id))->GetCurSel(); }

// The satin page's controls: the list, then each edit with its label and
// unit.
constexpr int kSatinList = 1005;
constexpr int kSatinGreyed[] = {1233, 1232, 1102, 1001, 1000, 1103, 1231, 1234, 1104};
constexpr int kTatamiList = 1083;
constexpr int kTatamiGreyed[] = {1084, 1232, 1105, 1087, 1086, 1106, 1231, 1234, 1107};

// Gives a reference into the object itself, so assigning to it changes the object directly. After
// an apply or an undo the tests fetch the object from the layer again instead of relying on an
// earlier reference.
UnderlayParams& UnderlayOf(CObject* o) { return *static_cast<UnderlayParams*>(GetObjectPart(o, 2)); }

// A design with one satin in one layer and a view over it.
class UnderlaySheets : public TemplateTest {
protected:
    // Replaces the layers the new design starts with by a single known one, so that the satin is
    // object 0 of the first layer. The current layer position has to be set again, because the old
    // one pointed into the emptied list.
    void SetUp() override {
        TemplateTest::SetUp();
        doc.AddView(view);
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        // A static switch shared by the views; at 0, a change to the satin does not set off stitch
        // regeneration at once.
        CViewEditing::s_bImmediateStitchRegen = 0;
        satin = new CSatin;
        layer->AddObject(satin);
    }
    // The view goes while the design, a member of the fixture, still exists.
    void TearDown() override {
        delete view;
        TemplateTest::TearDown();
    }
    // The selection is kept in three places: the object's own mark, the view's count and the
    // design's current position. All three are set together so that the view has a consistent
    // selection to apply the underlay to.
    void SelectSatin() {
        SelectDrawObject(satin, 1, nullptr);
        view->m_nSelCount = 1;
        const ObjectPos pos = viewtest::PosInFirstLayer(doc, 0);
        doc.SetCurrentPos(pos.layer, pos.object);
    }
    // What the bar's underlay button does: a kept copy, the sheet on the
    // object, the view applying the copy after OK.
    INT_PTR OpenUnderlay(const std::function<void(CWnd*, CPropertyPage*)>& script) {
        DriverScope scope(&driver);
        // Cloned before the sheet opens, because the sheet writes into the satin itself on OK;
        // later the old values would be gone.
        std::unique_ptr<CStitchRun> before(satin->Clone());
        CSatinBackGrouSheet sheet(nullptr, satin);
        driver.scripts.push_back([&](CWnd* w) { script(w, Page(w)); });
        const INT_PTR result = sheet.DoModal();
        // Runs after OK only, so a cancelled sheet adds no undo step.
        if (result == IDOK) view->Editing().ApplyToSelection(before.get(), 1);
        return result;
    }
    CObject* Current() { return viewtest::ObjectInFirstLayer(doc, 0); }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }

    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    CLayer* layer = nullptr;
    CSatin* satin = nullptr;
    DialogDriver driver;
};

}  // namespace

TEST_F(UnderlaySheets, DoubleSideUnderlayThroughTheViewIsOneUndoStep) {
    SelectSatin();
    // Type 0 is no underlay, which is why the edits are expected to be disabled when the sheet
    // opens.
    UnderlayOf(satin).type = 0;
    std::vector<std::string> items;
    bool greyedAtFirst = false, enabledAfter = false;
    std::string caption;
    const INT_PTR result = OpenUnderlay([&](CWnd* w, CPropertyPage* p) {
        caption = w->GetWindowText().c_str();
        items = Items(p, kSatinList);
        greyedAtFirst = !Enabled(p, 1233) && !Enabled(p, 1001) && !Enabled(p, 1231);
        ChooseComboItem(p->GetDlgItem(kSatinList), 2);  // "双边"
        enabledAfter = Enabled(p, 1233) && Enabled(p, 1001) && Enabled(p, 1231);
        TypeInto(p->GetDlgItem(1233), "0.4");
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(caption, "打底");
    EXPECT_EQ(items, (std::vector<std::string>{"不打底", "单边", "双边", "ZIGZAG", "CROSS", "ZIGZAG+双边", "CROSS+双边",
                                               "网状"}));
    EXPECT_TRUE(greyedAtFirst);
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(driver.boxes.empty());
    // The list index is stored as the type, so the entry chosen at index 2 gives type 2. The
    // object is taken from the layer, as the design now holds it.
    EXPECT_EQ(UnderlayOf(Current()).type, 2);
    EXPECT_DOUBLE_EQ(UnderlayOf(Current()).inset, 0.4);
    // Must hold before the next line takes the last record from the list.
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_nNumber, 300);
    // Undo gives the satin's underlay back.
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(UnderlayOf(Current()).type, 0);
    // One undo reverts both changes together: the type from 2 to 0 and the inset from 0.4 to its
    // initial 0.2.
    EXPECT_DOUBLE_EQ(UnderlayOf(Current()).inset, 0.2);
}

TEST_F(UnderlaySheets, CancelLeavesTheSatinAndTheUndoListAlone) {
    SelectSatin();
    // The whole object is compared in its stored form, so a change to any stored field would be
    // noticed, not just one to the underlay.
    const Bytes stored = Store(*satin);
    const INT_PTR result = OpenUnderlay([&](CWnd* w, CPropertyPage* p) {
        ChooseComboItem(p->GetDlgItem(kSatinList), 5);
        // Zero is below the smallest permitted step of 0.10. Cancel must drop it without checking
        // it, so no message may appear.
        TypeInto(p->GetDlgItem(1001), "0");  // left half-typed and wrong
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(driver.boxes.empty());
    EXPECT_EQ(Store(*satin), stored);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(UnderlaySheets, NoUnderlayGreysTheLengthsButKeepsTheirValues) {
    // The values are type, inset, step and density, in that order. None equals another, so a
    // mix-up between fields would show.
    UnderlayOf(satin) = {3, 0.7, 1.5, 2.5};
    std::vector<int> stillOn;
    const INT_PTR result = OpenUnderlay([&](CWnd* w, CPropertyPage* p) {
        ChooseComboItem(p->GetDlgItem(kSatinList), 0);  // "不打底"
        for (int id : kSatinGreyed)
            if (Enabled(p, id)) stillOn.push_back(id);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(result, IDOK);
    // The streamed part is evaluated only when the expectation fails, that is when the list has an
    // entry, so front() is not called on an empty vector.
    EXPECT_TRUE(stillOn.empty()) << stillOn.front();
    // Choosing no underlay changes the type alone. The disabled lengths stay stored, so picking a
    // type again later finds them as they were.
    const UnderlayParams& u = UnderlayOf(satin);
    EXPECT_EQ(u.type, 0);
    EXPECT_DOUBLE_EQ(u.inset, 0.7);
    EXPECT_DOUBLE_EQ(u.step, 1.5);
    EXPECT_DOUBLE_EQ(u.density, 2.5);
}

TEST_F(UnderlaySheets, AZeroStepIsRefusedAndAZeroInsetTaken) {
    UnderlayOf(satin) = {1, 0.7, 1.5, 2.5};
    bool stayed = false;
    const INT_PTR result = OpenUnderlay([&](CWnd* w, CPropertyPage* p) {
        TypeInto(p->GetDlgItem(1001), "0");
        // The first Return has to be refused with a message and leave the sheet open, which lets
        // the same script correct the step and go on.
        PressKey(Qt::Key_Return);
        stayed = w->IsWindowVisible() != FALSE;
        TypeInto(p->GetDlgItem(1001), "1.2");
        // The step has a lower limit of 0.10 but the inset may be 0, so the second Return closes
        // the sheet.
        TypeInto(p->GetDlgItem(1233), "0");
        PressKey(Qt::Key_Return);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(stayed);
    // Exactly one message: the zero step caused it and the zero inset added none.
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "所 输 入 的 值 应 大 于 等 于 0.10 且 小 于 等 于 12.70 ！");
    EXPECT_DOUBLE_EQ(UnderlayOf(satin).step, 1.2);
    EXPECT_DOUBLE_EQ(UnderlayOf(satin).inset, 0.0);
}

TEST_F(UnderlaySheets, TatamiSheetListsItsTypesAndOpensOnTheStoredOne) {
    // OpenUnderlay is tied to the fixture's satin, so this test sets up the driver and the sheet
    // itself.
    DriverScope scope(&driver);
    auto ceed = std::make_unique<CCeed>();
    UnderlayOf(ceed.get()) = {3, 0.6, 1.1, 2.2};
    CTTMBackGroundSheet sheet(nullptr, ceed.get());
    std::vector<std::string> items;
    int selected = -1;
    std::vector<int> off;
    std::vector<int> onAfterNone;
    driver.scripts.push_back([&](CWnd* w) {
        CPropertyPage* p = Page(w);
        items = Items(p, kTatamiList);
        selected = Selected(p, kTatamiList);
        // The stored type 3 needs every length, so nothing may be disabled at first. The same
        // controls are gone through again after choosing entry 0, when none may be left enabled.
        for (int id : kTatamiGreyed)
            if (!Enabled(p, id)) off.push_back(id);
        ChooseComboItem(p->GetDlgItem(kTatamiList), 0);
        for (int id : kTatamiGreyed)
            if (Enabled(p, id)) onAfterNone.push_back(id);
        Click(w->GetDlgItem(IDOK));
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(items, (std::vector<std::string>{"不打底", "网格", "边界", "包裹", "包裹+边界", "网格+边界"}));
    EXPECT_EQ(selected, 3);
    EXPECT_TRUE(off.empty());
    EXPECT_TRUE(onAfterNone.empty());
    const UnderlayParams& u = UnderlayOf(ceed.get());
    EXPECT_EQ(u.type, 0);
    EXPECT_DOUBLE_EQ(u.inset, 0.6);
    EXPECT_DOUBLE_EQ(u.step, 1.1);
    EXPECT_DOUBLE_EQ(u.density, 2.2);
}

TEST_F(UnderlaySheets, LooksAsItsTemplateSays) {
    DriverScope scope(&driver);
    UnderlayOf(satin).type = 1;
    auto ceed = std::make_unique<CCeed>();
    UnderlayOf(ceed.get()).type = 1;
    CSatinBackGrouSheet satinSheet(nullptr, satin);
    CTTMBackGroundSheet tatamiSheet(nullptr, ceed.get());
    // Both sheets are handled through their common base, each with the number of the template its
    // page is laid out from.
    struct Row {
        CPropertySheet* sheet;
        UINT templateId;
        const char* name;
    } rows[] = {{&satinSheet, 164, "dialog_164"}, {&tatamiSheet, 171, "dialog_171"}};
    for (const Row& r : rows) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(r.templateId, t));
        driver.scripts.push_back([&](CWnd* w) {
            // The template describes the page, not the sheet around it, so size and controls are
            // checked on the active page. The cancel button belongs to the sheet and is therefore
            // looked up on w.
            CheckDialogLook(*Page(w), t.cx, t.cy, r.name);
            CheckControlsAtTemplateRects(*Page(w), t);
            Click(w->GetDlgItem(IDCANCEL));
        });
        r.sheet->DoModal();
    }
}

}  // namespace test_file_ui_underlaypages_test
