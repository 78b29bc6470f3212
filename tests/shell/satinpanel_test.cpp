// The satin panel of the property bar along the whole path: a satin clicked
// with the pick tool in a design window of a real main frame, the satin
// tool's default, the values the panel refuses and takes, and its look in
// a first-run frame.
#include <gtest/gtest.h>

#include <string>

#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "stitchobjects/fillobjects.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/support/workbuffer.h"
#include "tests/view/viewframe.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/stitchparampanels.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>
#include <QImage>

namespace test_file_shell_satinpanel_test {

namespace {

// Ids of the panel's child controls. The tests find the controls by them, and a notification sent
// to the bar carries the id in its low word.
constexpr UINT kMaxStepEdit = 2528, kMinStepEdit = 2530, kRepeatEdit = 2571, kTextureList = 2805;
constexpr int kSatinTool = 28;

// Drives the bar the way the window would, by mouse clicks on the view and WM_COMMAND
// notifications, then reads the outcome from the object, the parameter set and the undo list.
class SatinPanel : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        OpenFrame();
        child->SetActiveView(view);
        main->MDIActivate(child);
    }
    void TearDown() override { CloseFrame(); }

    CPropertyBar* Bar() { return main->GetPropertyBar(); }
    // A column 60 mm long and 4 mm wide from (10, 10) mm, its stitches made.
    CSatin* AddColumn() {
        auto* satin = new CSatin;
        // Design units are 0.01 mm: the rails run from x 1000 to 7000, which is 60 mm, and lie at
        // y 1000 and 1400, 4 mm apart. Both run in the same direction.
        guidetest::WithGuides(*satin, {{guidetest::Outline({{1000, 1000}, {7000, 1000}}), kRoleOutline},
                                       {guidetest::Outline({{1000, 1400}, {7000, 1400}}), kRoleOutline}});
        satin->GenerateStitches();
        satin->RecalcBounds(1);
        return Add(satin);
    }
    void ClickOn(const CObject* obj) {
        RECT r{};
        GetObjectRect(obj, r);
        // The middle of the left edge of the bounds. DesignToDevice then converts the point in
        // place, so p holds window pixels from there on.
        POINT p{r.left, (r.top + r.bottom) / 2};
        view->Viewport().DesignToDevice(p);
        view->m_nTool = 1;
        testsupport::MoveAndClick(view, QPoint(p.x, p.y));
    }
    // Text typed into a control, then the control left: the bar hears of it.
    void Type(CWnd* control, const char* text) {
        // A failed ASSERT returns from this helper only; the calling test runs on with the text
        // untyped.
        ASSERT_NE(nullptr, control);
        control->SetWindowText(text);
        // The notification is sent by hand: the code in the high word, the control's id in the low
        // word and its handle as the other parameter.
        Bar()->SendMessage(WM_COMMAND, static_cast<WPARAM>((EN_KILLFOCUS << 16) | control->GetDlgCtrlID()),
                           reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    }
    std::string LastStepName() const {
        // m_nUndoDone counts the steps done, so the latest is at index m_nUndoDone - 1. With none
        // done the name is empty and the list is not touched.
        if (view->Editing().m_nUndoDone < 1) return "";
        const auto* r = static_cast<const CUndoRecord*>(
            view->Editing().m_undoList.GetAt(view->Editing().m_undoList.FindIndex(view->Editing().m_nUndoDone - 1)));
        return static_cast<const char*>(r->m_strName);
    }
    static std::string Entry(CComboBox* c, int i) {
        CString text;
        c->GetLBText(i, text);
        return static_cast<const char*>(text);
    }
    // A member, so the buffer exists before SetUp opens the frame and outlasts TearDown. Its size
    // is 4,194,304.
    ScopedWorkBuffer workBuffer{size_t{1} << 22};
};

}  // namespace

TEST_F(SatinPanel, AClickedSatinShowsItsPageAndTakesATypedStepAsOneUndoStep) {
    CSatin* satin = AddColumn();
    ClickOn(satin);
    ASSERT_EQ(1, view->m_nSelCount);
    auto* panel = dynamic_cast<CSatinBarPanel*>(Bar()->GetKindPanel(202));
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(std::string("属性条: 挨针"), std::string(Bar()->GetTitle()));
    ASSERT_EQ(35, Bar()->GetCount());
    // Index 34 is the last of the 35 items; the page button closes the bar.
    EXPECT_EQ(2610u, Bar()->GetItemID(34));
    EXPECT_EQ("12.10", std::string(panel->Edit(kMaxStepEdit)->GetWindowText()));
    EXPECT_EQ("0.50", std::string(panel->Edit(kMinStepEdit)->GetWindowText()));
    ASSERT_NE(nullptr, panel->IntEdit(kRepeatEdit));
    ASSERT_NE(nullptr, panel->Button(61703));
    EXPECT_FALSE(panel->Combo(kTextureList)->IsWindowEnabled()) << "an object of the design";

    // A minimum step above 12.7 is refused and changes nothing.
    const int before = view->Editing().m_nUndoDone;
    Type(panel->Edit(kMinStepEdit), "13");
    // The old pointer is good here because a refused value leaves the object as it was.
    EXPECT_DOUBLE_EQ(0.5, satin->m_params.minStep);
    EXPECT_EQ(before, view->Editing().m_nUndoDone);

    Type(panel->Edit(kMaxStepEdit), "9.5");
    // Fetched from the design again instead of read through satin, so the check holds even if the
    // undoable edit put another object in its place.
    auto* changed = dynamic_cast<CSatin*>(Objects().front());
    ASSERT_NE(nullptr, changed);
    EXPECT_DOUBLE_EQ(9.5, changed->m_params.maxStep);
    EXPECT_EQ(before + 1, view->Editing().m_nUndoDone);
    // rfind with position 0 can match only at the start, so this tests a prefix; the step's name
    // may go on after it.
    EXPECT_EQ(0u, LastStepName().rfind("修改参数", 0)) << LastStepName();
    Type(panel->IntEdit(kRepeatEdit), "3");
    EXPECT_EQ(3, dynamic_cast<CSatin*>(Objects().front())->m_params.repeat);
    EXPECT_EQ(before + 2, view->Editing().m_nUndoDone);
}

TEST_F(SatinPanel, TheSatinToolsDefaultOffersTheTextureChoiceAndTakesStepsWithoutUndo) {
    // The texture choice is set to 2 before the bar is filled, which is why the list must open on
    // its third entry.
    CObjectParamSet& params = main->GetObjectParams();
    *params.GetMainTextTypeSlot(202) = 2;
    view->m_nTool = kSatinTool;
    view->Status().ShowToolDefaultOnBar();
    auto* panel = dynamic_cast<CSatinBarPanel*>(Bar()->GetKindPanel(202));
    ASSERT_NE(nullptr, panel);
    auto* def = dynamic_cast<CSatin*>(params.GetDefaultObject(202));
    ASSERT_NE(nullptr, def);
    // The panel works on the parameter set's own default object, not on a copy, so the typed step
    // can later be read through def.
    EXPECT_EQ(def, panel->ShownObject());
    CComboBox* texture = panel->Combo(kTextureList);
    ASSERT_NE(nullptr, texture);
    ASSERT_EQ(3, texture->GetCount());
    const char* names[] = {"无纹路", "斜纹", "图案"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(names[i], Entry(texture, i));
    EXPECT_EQ(2, texture->GetCurSel());
    EXPECT_TRUE(texture->IsWindowEnabled());
    // SetCurSel does not notify the parent, so the CBN_SELCHANGE a user's choice would cause is
    // sent separately.
    texture->SetCurSel(1);
    Bar()->SendMessage(WM_COMMAND, static_cast<WPARAM>((CBN_SELCHANGE << 16) | kTextureList),
                       reinterpret_cast<LPARAM>(texture->GetSafeHwnd()));
    EXPECT_EQ(1, *params.GetMainTextTypeSlot(202));
    Type(panel->Edit(kMaxStepEdit), "7");
    EXPECT_DOUBLE_EQ(7.0, def->m_params.maxStep);
    // Neither the texture nor the step touched an object of the design, so there is nothing to
    // undo.
    EXPECT_EQ(0, view->Editing().m_nUndoDone);
}

namespace {

class SatinBarFrame : public mainframetest::MainFrameTest {};

// True as soon as one pixel differs from the top left one; a null picture or one of a single
// colour counts as not drawn.
bool DrawnPicture(const QImage& picture) {
    if (picture.isNull()) return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0)) return true;
    return false;
}

// The satin's own page at the first run in a 1280 x 1024 frame: every
// control inside the bar with room for its text, the page button with its
// picture.
TEST_F(SatinBarFrame, FirstRunBarsLooksAsItsTemplateSays) {
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->ShowWindow(SW_SHOW);
    // Lives on the stack and is shown by address, so it has to outlast the panel that displays it.
    CSatin satin;
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, &satin, 1);
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(1, bar->ShowObject(nullptr, &satin, frame, 1));
    // Lets pending layout and paint events run before the controls are measured.
    QCoreApplication::processEvents();
    testsupport::CheckControlsApartAndWhole(bar->Widget(), "propertybar_satin");
    UINT id = 0, style = 0;
    int image = -1;
    bar->GetButtonInfo(bar->GetCount() - 1, id, style, image);
    EXPECT_EQ(2610u, id);
    EXPECT_TRUE(DrawnPicture(bar->GetButtonImage(image)));
    auto* panel = dynamic_cast<CStitchParamPanel*>(bar->GetKindPanel(202));
    ASSERT_NE(nullptr, panel);
    for (UINT button : {2491u, 2493u, 2495u, 2496u, 2821u, 2587u, 2348u, 2602u}) {
        ASSERT_NE(nullptr, panel->Button(button)) << button;
        EXPECT_NE(nullptr, panel->Button(button)->GetBitmap()) << button;
    }
    // Done while satin still exists, so that its panel does not outlive the object it shows.
    bar->DestroyOtherPanel(CPropertyBar::kGroupPage, -1);
}

}  // namespace

}  // namespace test_file_shell_satinpanel_test
