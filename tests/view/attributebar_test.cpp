// The property bar along the whole path: objects clicked with the pick tool
// in a design window of a real main frame show their panels on the bar.
#include <gtest/gtest.h>

#include "objects/group.h"
#include "lettering/word.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "document/undorecord.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/view/viewframe.h"
#include "ui/bars/generalbarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/twopagepanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace test_file_view_attributebar_test {

namespace {

using guidetest::Outline;
using guidetest::WithGuides;

class AttributeBarPath : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    // The design window is the frame's active one, as a person's is.
    void SetUp() override {
        OpenFrame();
        child->SetActiveView(view);
        main->MDIActivate(child);
    }
    void TearDown() override { CloseFrame(); }

    // A column shape between two rails, its stitches made.
    template <class Shape>
    Shape* AddShape(int x, int y) {
        auto* shape = new Shape;
        WithGuides(*shape, {{Outline({{x, y}, {x + 3000, y}}), kRoleOutline},
                            {Outline({{x, y + 1000}, {x + 3000, y + 1000}}), kRoleOutline}});
        shape->GenerateStitches();
        shape->RecalcBounds(1);
        return Add(shape);
    }
    // A pick-tool click on the left rail's middle.
    void ClickOn(const CObject* obj) {
        RECT r{};
        GetObjectRect(obj, r);
        POINT p{r.left, (r.top + r.bottom) / 2};
        view->Viewport().DesignToDevice(p);
        view->m_nTool = 1;
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(p.x, p.y));
    }
    CPropertyBar* Bar() { return main->GetPropertyBar(); }
    CGeneralBarPanel* General() {
        return static_cast<CGeneralBarPanel*>(Bar()->GetGroupPanel(CPropertyBar::kGroupGeneral));
    }
    // Two outlines picked, the bar told.
    void SelectTwoOutlines() {
        CObject* first = Add(Outline({{1000, 1000}, {4000, 1000}}));
        CObject* second = Add(Outline({{1000, 3000}, {4000, 3000}}));
        Select({first, second});
        view->Status().UpdatePropertyBar();
    }
    int Panels() {
        int count = 0;
        for (int kind : {213, 214, 215, 216, 217, 218, 219, 220, 222, 223, 600, 17})
            count += Bar()->GetKindPanel(kind) ? 1 : 0;
        for (int group : {1, 2, 3}) count += Bar()->GetGroupPanel(group) ? 1 : 0;
        return count;
    }
};

TEST_F(AttributeBarPath, ClickedObjectsShowTheirPanelsOnOneBar) {
    CPropertyBar* bar = Bar();
    ASSERT_NE(nullptr, bar);
    const HWND window = bar->GetSafeHwnd();
    auto* bird = AddShape<CBirdShape>(1000, 1000);
    auto* other = AddShape<CBirdShape>(1000, 4000);
    auto* wave = AddShape<CWaveShape>(1000, 7000);

    ClickOn(bird);
    ASSERT_EQ(1, view->m_nSelCount) << "the bird is picked";
    int group = -1, kind = 0;
    EXPECT_NE(nullptr, bar->GetActivePanel(group, kind));
    EXPECT_EQ(218, kind);
    CBarPanelTarget* birdPanel = bar->GetKindPanel(218);
    ClickOn(other);
    EXPECT_EQ(birdPanel, bar->GetKindPanel(218)) << "the same kind keeps its panel";
    ClickOn(wave);
    EXPECT_EQ(1, Panels());
    EXPECT_NE(nullptr, bar->GetActivePanel(group, kind));
    EXPECT_EQ(0, group);
    EXPECT_EQ(214, kind);
    EXPECT_EQ(window, bar->GetSafeHwnd()) << "one bar window all along";
    EXPECT_EQ(bar, Bar());

    // A group: the general bar with the group's rectangle, grouping off.
    CObject* first = Outline({{20000, 1000}, {23000, 1000}});
    CObject* second = Outline({{20000, 3000}, {23000, 3000}});
    auto* groupObj = new CGroup;
    groupObj->AddObject(first);
    groupObj->AddObject(second);
    Add(groupObj);
    ClickOn(groupObj);
    auto* general = static_cast<CGeneralBarPanel*>(bar->GetGroupPanel(CPropertyBar::kGroupGeneral));
    ASSERT_NE(nullptr, general) << "a group shows the general bar";
    EXPECT_EQ(1, Panels());
    RECT groupRect{};
    GetObjectRect(groupObj, groupRect);
    EXPECT_EQ(CRect(groupRect), CRect(general->m_header.bounds));
    EXPECT_EQ(0, general->m_bCanGroup);
    EXPECT_EQ(1, general->m_bCanUngroup);
    EXPECT_EQ(1, general->m_bCanUngroupAll);
    EXPECT_EQ(CString("属性条: 多对象"), bar->GetTitle());

    // A character cell has no panel: the page bar shows.
    auto* cell = new CWord;
    EXPECT_EQ(0, bar->ShowObject(view, cell, main, 1));
    delete cell;
    view->Selection().ClearSelection(1);
    view->Status().UpdatePropertyBar();
    EXPECT_EQ(CString("属性条: 页面设置"), bar->GetTitle());
    EXPECT_NE(nullptr, bar->GetGroupPanel(CPropertyBar::kGroupPage));

    // The zoom tool shows the zoom bar.
    view->ToolChoice().m_nZoomToolMode = 2985;
    Command(32880);  // "缩放工具"
    EXPECT_TRUE(bar->HasZoomPanel());
    EXPECT_TRUE(bar->GetToolBarCtrl().IsButtonChecked(2985));
    EXPECT_FALSE(bar->GetToolBarCtrl().IsButtonChecked(2986));
    EXPECT_EQ(CString("属性条: 视图工具"), bar->GetTitle());
    EXPECT_EQ(window, bar->GetSafeHwnd());
}

// A guide picked in a clicked bird moves the common part's element list, and
// the design window keeps the guide for its node editing.
TEST_F(AttributeBarPath, APickedGuideIsKeptByTheViewAndShownOnTheBar) {
    auto* bird = AddShape<CBirdShape>(1000, 1000);
    ClickOn(bird);
    ASSERT_EQ(1, view->m_nSelCount);
    auto* panel = dynamic_cast<CTwoPagePanel*>(Bar()->GetKindPanel(218));
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(1, panel->SwitchPage(1));
    const POSITION second = [&] {
        POSITION pos = bird->m_guides.GetHeadPosition();
        bird->m_guides.GetNext(pos);
        return pos;
    }();
    EXPECT_EQ(nullptr, view->Selection().m_posPickedGuide);
    EXPECT_EQ(1, Bar()->SyncElementFromHit(bird, second, 1));
    EXPECT_EQ(second, view->Selection().m_posPickedGuide);
    EXPECT_EQ(1, panel->Common().m_cmbElement.GetCurSel());
    // Another bird's guide: the view keeps it, the list stays on the shown
    // bird's element.
    auto* other = AddShape<CBirdShape>(1000, 4000);
    EXPECT_EQ(0, Bar()->SyncElementFromPosition(other, other->m_guides.GetHeadPosition()));
    EXPECT_EQ(other->m_guides.GetHeadPosition(), view->Selection().m_posPickedGuide);
    EXPECT_EQ(1, panel->Common().m_cmbElement.GetCurSel());
    // A position in no guide list of the object is not kept.
    EXPECT_EQ(0, Bar()->SyncElementFromPosition(bird, other->m_guides.GetTailPosition()));
    EXPECT_EQ(other->m_guides.GetHeadPosition(), view->Selection().m_posPickedGuide);
}

// The node-edit tool on a bird: a click on a node of the second rail moves
// the bar's element list to that rail; with the list put back on the first
// rail, Tab steps through the first rail's nodes, not the second's where the
// selected node is.
TEST_F(AttributeBarPath, NodeEditClicksMoveTheBarsElementAndTabStepsFromItShownOnTheScreen) {
    auto* bird = AddShape<CBirdShape>(1000, 1000);
    ClickOn(bird);
    ASSERT_EQ(1, view->m_nSelCount);
    Command(32841);  // "形状工具"
    ASSERT_EQ(6, view->m_nTool);
    ASSERT_TRUE(view->HasCurrentObject());
    auto* panel = dynamic_cast<CTwoPagePanel*>(Bar()->GetKindPanel(218));
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(1, panel->SwitchPage(1));
    CComboBox& elements = panel->Common().m_cmbElement;
    ASSERT_EQ(0, elements.GetCurSel());
    POINT node{1000 + 3000, 2000};  // the second rail's end
    view->Viewport().DesignToDevice(node);
    testsupport::MoveAndClick(view, QPoint(node.x, node.y));
    EXPECT_EQ(1, elements.GetCurSel()) << "the list follows the clicked rail";
    QCoreApplication::processEvents();
    QDir().mkpath(testsupport::UiCheckFolder());
    EXPECT_TRUE(main->Widget()->grab().toImage().save(testsupport::UiCheckFolder() + "/nodeedit_bar_element.png", "PNG"));
    auto* first = static_cast<CCurve*>(bird->m_guides.GetHead());
    auto* second = static_cast<CCurve*>(bird->m_guides.GetTail());
    const auto selected = [](const CCurve* c) {
        int n = 0;
        for (POSITION p = c->m_nodes.GetHeadPosition(); p;) n += c->m_nodes.GetNext(p).code3 ? 1 : 0;
        return n;
    };
    ASSERT_EQ(1, selected(second));
    ASSERT_EQ(0, selected(first));

    testsupport::ChooseComboItem(&elements, 0);
    ASSERT_EQ(first, panel->Common().m_pElement);
    view->SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(1, selected(first)) << "Tab starts from the bar's element";
    EXPECT_EQ(1000, view->Input().m_nKeyResult);
}

// Two objects picked: the general bar; its "成   组" button, clicked as a
// person clicks it, groups them in one step and the bar then shows the group.
TEST_F(AttributeBarPath, TheGeneralBarsGroupButtonGroupsTheSelection) {
    SelectTwoOutlines();
    auto* general = General();
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(1, general->m_bCanGroup);
    const INT_PTR steps = view->Editing().m_undoList.GetCount();
    testsupport::Click(&general->m_btnGroup);
    ASSERT_EQ(1u, Objects().size());
    EXPECT_EQ(kTypeGroup, GetObjectType(Objects()[0]));
    EXPECT_EQ(steps + 1, view->Editing().m_undoList.GetCount());
    EXPECT_EQ(CString("成组"), LastStep()->m_strName);
    general = General();
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(0, general->m_bCanGroup);
    EXPECT_EQ(1, general->m_bCanUngroup);
}

// A switch of the language builds the shown panel again (its texts are the
// new language's); a refresh alone would keep a typed scale.
TEST_F(AttributeBarPath, ALanguageSwitchBuildsTheShownPanelAgain) {
    SelectTwoOutlines();
    auto* general = General();
    ASSERT_NE(nullptr, general);
    general->m_common.m_editScaleX.SetWindowText("150");
    view->Status().UpdatePropertyBar();
    EXPECT_EQ(CString("150"), general->m_common.m_editScaleX.GetWindowText()) << "a refresh keeps it";
    ASSERT_TRUE(main->RefreshLanguage());
    general = General();
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(CString("100.00"), general->m_common.m_editScaleX.GetWindowText());
}

}  // namespace

}  // namespace test_file_view_attributebar_test
