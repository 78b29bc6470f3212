// The column shapes' panels of the property bar on the bar's test host.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <memory>
#include <type_traits>

// Before the Qt headers: their "slots" keyword would take a field's name.
#include "document/drawingdoc.h"
#include "document/undorecord.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include "foundation/restext.h"
#include "platform/win/docview.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/crossshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "ui/bars/runshapepanels.h"
#include "ui/bars/shapebarpanels.h"
#include "view/drawingview.h"
#include "view/objectlistview.h"
#include "tests/support/dialog_driver.h"

namespace test_file_ui_shapebarpanels_test {

namespace {

// Gives each test a live frame window to parent its property bars, plus helpers that read controls
// back from a bar by id. A bar or panel belongs to the test that builds it and has to be gone
// before TearDown destroys the frame, which holds because they are locals of the test body.
class ShapeBarPanelTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a loaded
    // frame.
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    }
    void TearDown() override {
        frame->DestroyWindow();
        // No event loop runs between tests, so widgets scheduled with deleteLater would stay alive
        // into the next test. The null receiver flushes the pending deletions for all objects at
        // once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The cast is unchecked: the caller must name the type the panel really put under this id. An
    // absent id yields null, so assert on the result, or on GetDlgItem, before relying on it.
    template <class T>
    T* Item(CPropertyBar& bar, UINT id) {
        return static_cast<T*>(bar.GetDlgItem(static_cast<int>(id)));
    }
    // Colours of the kind pictures.
    static constexpr QRgb kStitchStroke = qRgb(0, 90, 200);
    static constexpr QRgb kPointMark = qRgb(200, 0, 0);
    // Whether the colour is on the closed list as painted.
    static bool Shows(CComboBox& combo, QRgb colour) {
        // Grabbing renders the widget off its own paint code, so the test sees the pixels the list
        // draws and not just the bitmaps it stores. RGB32 gives one known layout to read.
        const QImage shot = combo.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
        return false;
    }
    // Reads the entries in list order. A null combo gives an empty vector, so a missing control
    // shows up as a failed comparison and not as a crash.
    static std::vector<CString> Items(CComboBox* combo) {
        std::vector<CString> out;
        for (int i = 0; combo && i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            out.push_back(text);
        }
        return out;
    }
    CFrameWnd* frame = nullptr;
};

TEST_F(ShapeBarPanelTest, BirdPanel) {
    CBirdShape bird;
    // Values set before Create, so that the readings below prove the controls were filled from
    // this object.
    bird.m_params.step = 2.5;
    bird.m_params.repeat = 3;
    bird.m_params.drops = 1;
    CPropertyBar bar(frame);
    CBirdShapeBarPanel panel(&bar);
    ASSERT_EQ(panel.Create(nullptr, &bird, frame, 1), 1);
    EXPECT_EQ(bar.GetTitle(), CString("属性条: 鸟针"));
    EXPECT_EQ(bar.GetCount(), 25);
    // Indices start at 0, so 24 is the last of the 25 items. Checking the count and the last id
    // together catches an item added, dropped or moved at the end.
    EXPECT_EQ(bar.GetItemID(24), 3330u);
    for (UINT id : {3331u, 3332u, 3333u, 3334u, 3335u, 3337u, 3339u, 3340u, 3341u, 3342u, 3343u})
        EXPECT_NE(bar.GetDlgItem(static_cast<int>(id)), nullptr) << id;
    EXPECT_DOUBLE_EQ(Item<CEditEx>(bar, 3331)->GetValue(), 12.1);
    EXPECT_DOUBLE_EQ(Item<CEditEx>(bar, 3333)->GetValue(), 0.5);
    auto* step = Item<CEditEx>(bar, 3335);
    EXPECT_DOUBLE_EQ(step->GetValue(), 2.5);
    // Limits are compared exactly, since they are plain constants handed to the edit; the values
    // above allow for rounding, having passed through the control.
    EXPECT_EQ(step->m_dMinimum, 0.1);
    EXPECT_EQ(step->m_dMaximum, 12.7);
    EXPECT_EQ(step->m_dSpinDivisor, 10.0);
    EXPECT_EQ(panel.m_editMax.m_dMinimum, 0.1);
    EXPECT_EQ(GetWindowInt(&panel.m_editRepeat), 3);
    EXPECT_EQ(panel.m_editRepeat.m_nMinimum, 1);
    EXPECT_EQ(panel.m_editRepeat.m_nMaximum, 100);
    EXPECT_EQ(Items(Item<CComboBox>(bar, 3339)), (std::vector<CString>{"单鸟", "双鸟"}));
    EXPECT_EQ(Items(Item<CComboBox>(bar, 3340)), (std::vector<CString>{"不落", "去时落", "回时落", "全部落"}));
    EXPECT_EQ(panel.m_comboDrop.GetCurSel(), 1);
    // Plain rails: the centre-line sheet has nothing to edit.
    EXPECT_FALSE(panel.m_centreButton.IsWindowEnabled());

    // Another bird shows its own drop mode.
    CBirdShape other;
    other.m_params.drops = 2;
    // Update rebinds the existing panel to another object of its type and returns 1; for an object
    // of the wrong type the tests below expect 0.
    ASSERT_EQ(panel.Update(nullptr, &other, frame, 1), 1);
    EXPECT_EQ(panel.m_comboDrop.GetCurSel(), 2);

    // The common page and back.
    ASSERT_EQ(panel.SwitchPage(1), 1);
    EXPECT_EQ(panel.IsOwnPageShown(), 0);
    EXPECT_EQ(panel.Common().IsShown(), 1);
    EXPECT_EQ(bar.GetItemID(0), 3305u);
    // The two pages share one bar, so the own page's controls must leave it when the common page
    // comes in. Item 0 now carries an id of the common page.
    EXPECT_EQ(bar.GetDlgItem(3331), nullptr);
    ASSERT_EQ(panel.SwitchPage(0), 1);
    EXPECT_EQ(panel.IsOwnPageShown(), 1);
    // Coming back refills the page from the object bound last: drop mode 2 is from the second
    // bird, where the first one had 1.
    EXPECT_EQ(panel.m_comboDrop.GetCurSel(), 2);
    EXPECT_EQ(bar.GetItemID(24), 3330u);
}

TEST_F(ShapeBarPanelTest, WaveAndTwoLinksPanels) {
    CWaveShape wave;
    CPropertyBar bar(frame);
    CWaveShapeBarPanel panel(&bar);
    ASSERT_EQ(panel.Create(nullptr, &wave, frame, 1), 1);
    EXPECT_EQ(bar.GetTitle(), CString("属性条: 波浪针"));
    // The shape was left as constructed, so 3 and 2 are its default parameters as seen through the
    // panel.
    EXPECT_EQ(GetWindowInt(&panel.m_editPasses), 3);
    EXPECT_EQ(GetWindowInt(&panel.m_editGap), 2);
    EXPECT_EQ(panel.m_editPasses.m_nMinimum, 0);
    EXPECT_EQ(panel.m_editGap.m_nMaximum, 100);
    // The control ids double as string resource ids. Each text has two parts split by a newline,
    // here the same words twice, and both parts must survive loading.
    EXPECT_EQ(CString(LoadResString(3178, 0)), CString("来回次数\n来回次数"));
    EXPECT_EQ(CString(LoadResString(3180, 0)), CString("间隔针数\n间隔针数"));
    EXPECT_EQ(panel.m_editMin.m_dMaximum, 12.7);
    EXPECT_EQ(panel.m_editMax.m_dSpinDivisor, 20.0);
    // Closed before the next panel is built, though that one gets a bar of its own; the frame is
    // shared by both.
    panel.Close();

    CTwoLinksShape links;
    CPropertyBar bar2(frame);
    CTwoLinksShapeBarPanel two(&bar2);
    ASSERT_EQ(two.Create(nullptr, &links, frame, 1), 1);
    EXPECT_EQ(bar2.GetTitle(), CString("属性条: 链接针2"));
    EXPECT_EQ(bar2.GetCount(), 19);
    // 18 is the last index of 19 items. The controls then take the eleven ids that follow the
    // item's own, 5140 to 5150.
    EXPECT_EQ(bar2.GetItemID(18), 5139u);
    for (UINT id = 5140; id <= 5150; ++id) EXPECT_NE(bar2.GetDlgItem(static_cast<int>(id)), nullptr) << id;
    // A links shape is not the two-links panel's object.
    CLinksShape plain;
    // Update must refuse with 0 here, so the panel has to tell the two link shapes apart by type.
    EXPECT_EQ(two.Update(nullptr, &plain, frame, 1), 0);
}


TEST_F(ShapeBarPanelTest, TriangleSquareAndMaltPanels) {
    CTriangleShape triangle;
    // The variant counts from 0 like the list's selection, so 1 must select the second entry,
    // 三角针2.
    triangle.m_params.variant = 1;
    CPropertyBar bar(frame);
    CTriangleShapeBarPanel panel(&bar);
    ASSERT_EQ(panel.Create(nullptr, &triangle, frame, 1), 1);
    EXPECT_EQ(bar.GetTitle(), CString("属性条: 三角针"));
    EXPECT_EQ(bar.GetCount(), 22);
    EXPECT_EQ(bar.GetItemID(21), 3251u);
    for (UINT id = 3252; id <= 3263; ++id) EXPECT_NE(bar.GetDlgItem(static_cast<int>(id)), nullptr) << id;
    EXPECT_EQ(Items(Item<CComboBox>(bar, 3260)), (std::vector<CString>{"三角针1", "三角针2"}));
    EXPECT_EQ(panel.m_comboType.GetCurSel(), 1);
    // A square is not the triangle panel's object.
    CSquareShape square;
    // The refused square is used again below as the valid object of its own panel.
    EXPECT_EQ(panel.Update(nullptr, &square, frame, 1), 0);
    panel.Close();

    CPropertyBar bar2(frame);
    CSquareShapeBarPanel squares(&bar2);
    ASSERT_EQ(squares.Create(nullptr, &square, frame, 1), 1);
    EXPECT_EQ(bar2.GetTitle(), CString("属性条: 四方针"));
    EXPECT_EQ(Items(Item<CComboBox>(bar2, 3300)), (std::vector<CString>{"四方针1", "四方针2"}));
    squares.Close();

    CMaltShape malt;
    CPropertyBar bar3(frame);
    CMaltShapeBarPanel malts(&bar3);
    ASSERT_EQ(malts.Create(nullptr, &malt, frame, 1), 1);
    EXPECT_EQ(bar3.GetTitle(), CString("属性条: 麦芽针"));
    EXPECT_EQ(bar3.GetItemID(24), 3125u);
    // Defaults of a freshly built malt shape, as no parameter was set on it.
    EXPECT_DOUBLE_EQ(Item<CEditEx>(bar3, 3134)->GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(Item<CEditEx>(bar3, 3136)->GetValue(), 0.4);
    EXPECT_EQ(malts.m_editDensityA.m_dMinimum, 0.1);
}

TEST_F(ShapeBarPanelTest, AstroidAndCrossPanels) {
    CAstroidShape astroid;
    astroid.m_params.repeat = 2;
    CPropertyBar bar(frame);
    CAstroidShapeBarPanel panel(&bar);
    ASSERT_EQ(panel.Create(nullptr, &astroid, frame, 1), 1);
    EXPECT_EQ(bar.GetTitle(), CString("属性条: 星状针"));
    EXPECT_EQ(bar.GetCount(), 23);
    EXPECT_EQ(bar.GetItemID(22), 4315u);
    CRect button;
    // Index 22 is the last item, the button with id 4315 checked just above.
    bar.GetItemRect(22, &button);
    EXPECT_EQ(button.Width(), 24);
    EXPECT_GE(button.Height(), 24);  // the row holds two lines of the small font
    auto* jump = Item<CButton>(bar, 4320);
    auto* whole = Item<CButton>(bar, 4367);
    // Fatal checks, because both pointers are dereferenced from here on.
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(whole, nullptr);
    CString text;
    jump->GetWindowText(text);
    EXPECT_EQ(text, CString("跳针"));
    whole->GetWindowText(text);
    EXPECT_EQ(text, CString("整体重复"));
    // The whole-repeat choice only for odd counts of at least three.
    struct Row {
        int repeat;
        bool enabled;
    };
    // 1 is odd but below three, 2 and 4 are even, 3 and 5 qualify. The order switches the box on,
    // off and on again, so a state left over from the previous count would be caught.
    for (const Row r : {Row{1, false}, Row{2, false}, Row{3, true}, Row{4, false}, Row{5, true}}) {
        astroid.m_params.repeat = r.repeat;
        ASSERT_EQ(panel.Update(nullptr, &astroid, frame, 1), 1);
        // The pointer was taken before the loop, so this also relies on Update refilling the
        // controls in place and not recreating them. IsWindowEnabled gives a number, hence the
        // comparison with 0.
        EXPECT_EQ(whole->IsWindowEnabled() != 0, r.enabled) << r.repeat;
    }
    panel.Close();

    CCrossShape cross;
    // Zero-based again: type 4 is the fifth entry, ZIGZAG.
    cross.m_params.type = 4;
    CPropertyBar bar2(frame);
    CCrossShapeBarPanel crosses(&bar2);
    ASSERT_EQ(crosses.Create(nullptr, &cross, frame, 1), 1);
    EXPECT_EQ(bar2.GetTitle(), CString("属性条: 十字针"));
    EXPECT_EQ(bar2.GetItemID(21), 3386u);
    EXPECT_EQ(Items(Item<CComboBox>(bar2, 3399)),
              (std::vector<CString>{"十字针 1", "十字针 2", "十字针 3", "十字针 4", "ZIGZAG"}));
    EXPECT_EQ(crosses.m_comboType.GetCurSel(), 4);
    EXPECT_EQ(crosses.m_editRefX.m_dMinimum, -9999);
    EXPECT_DOUBLE_EQ(crosses.m_editSize.GetValue(), 4.0);
    // The astroid is a valid object for the panel tested above, but the cross panel must turn it
    // down.
    EXPECT_EQ(crosses.Update(nullptr, &astroid, frame, 1), 0);
}

TEST_F(ShapeBarPanelTest, SpecialShapePanel) {
    CSpecialShape shape;
    shape.m_nStitchType = 213;
    CPropertyBar bar(frame);
    {
        CSpecialShapeBarPanel panel(&bar);
        // BuildPage is called directly, without Create, so this test covers the page alone, with
        // neither frame nor view passed in.
        ASSERT_EQ(panel.BuildPage(&shape), 1);
        EXPECT_EQ(bar.GetTitle(), CString("属性条: 特殊图形针法"));
        EXPECT_EQ(bar.GetCount(), 7);
        EXPECT_EQ(bar.GetItemID(6), 661u);
        const std::vector<CString> kinds = Items(Item<CComboBox>(bar, 662));
        ASSERT_EQ(kinds.size(), 8u);
        EXPECT_EQ(kinds[0], CString("输入圆点针(圆心、半径)"));
        EXPECT_EQ(panel.m_comboKind.GetCurSel(), 1);  // kind 101
        // Goes through the whole list, since the painted check below can only see the chosen
        // entry.
        for (int i = 0; i < 8; ++i) EXPECT_NE(panel.m_comboKind.ItemBitmap(i), nullptr) << kinds[i];
        // The closed list shows the chosen kind's picture: its blue stroke
        // and red point marks are on the screen.
        EXPECT_TRUE(Shows(panel.m_comboKind, kStitchStroke));
        EXPECT_TRUE(Shows(panel.m_comboKind, kPointMark));
        const std::vector<CString> types = Items(Item<CComboBox>(bar, 665));
        ASSERT_EQ(types.size(), 16u);
        EXPECT_EQ(types[5], CString("麦芽针"));
        EXPECT_EQ(types[15], CString("链接针2"));
        // Type 213 sits at index 5, 麦芽针. The pair below, index 10 and type 218, keeps the same
        // offset: 208 + 5 = 213 and 208 + 10 = 218.
        EXPECT_EQ(panel.m_comboType.GetCurSel(), 5);
        panel.m_comboType.SetCurSel(10);
        // The handler is called by hand after the selection is set, so the test does not depend on
        // a change notice being sent. It must write the type back into the shape.
        panel.OnStitchTypeChange();
        EXPECT_EQ(shape.m_nStitchType, 218);
        panel.Close();
    }
    // Reuses the bar after the first panel was closed and destroyed at the end of its block. The
    // count falling from 7 to 4 shows that no items of the earlier page stay behind.
    CSpecialShape vector;
    vector.m_nMode = CSpecialShape::kVectorMode;
    CSpecialShapeBarPanel panel(&bar);
    ASSERT_EQ(panel.BuildPage(&vector), 1);
    EXPECT_EQ(bar.GetCount(), 4);
    // Vector mode has no stitch type list, but offers ten kinds where the stitch mode has eight.
    EXPECT_EQ(bar.GetDlgItem(665), nullptr);
    EXPECT_EQ(Items(Item<CComboBox>(bar, 662)).size(), 10u);
    // The vector kinds are drawn in black, not in the stitch kinds' blue.
    EXPECT_TRUE(Shows(panel.m_comboKind, kPointMark));
    // An absent colour proves something only if the picture was painted at all; the red marks
    // found just before show that it was.
    EXPECT_FALSE(Shows(panel.m_comboKind, kStitchStroke));
}

// A value typed into an edit of the bar goes into the shown default when
// the person moves on to another field; lists and boxes take it at once.
TEST_F(ShapeBarPanelTest, EditedValuesGoBackIntoTheShownObject) {
    using namespace testsupport;
    CMaltShape malt;
    CTriangleShape triangle;
    CAstroidShape astroid;
    CCrossShape cross;
    // One row per control: which panel to build, what to do to the control, and which parameter
    // must change. The fields are read as double so that counts, flags and lengths share one
    // comparison.
    struct Row {
        const char* name;
        std::function<std::unique_ptr<CTwoPagePanel>(CPropertyBar*)> make;
        CObject* object;
        UINT control;
        const char* typed;  // null: a list's item or a box's click
        int item;
        // Reads the live parameter on each call, so the same row can be checked before and after
        // the edit is left.
        std::function<double()> field;
        double expected;
    };
    // The argument only carries a type: callers pass a null pointer cast to the panel class, and
    // decltype picks the class out of it. The pointer is never dereferenced.
    auto make = [](auto* tag) {
        using Panel = std::remove_pointer_t<decltype(tag)>;
        return [](CPropertyBar* b) -> std::unique_ptr<CTwoPagePanel> { return std::make_unique<Panel>(b); };
    };
    // The field lambdas capture the shapes by reference, so the shapes must be declared before the
    // table. Rows for the same shape share one instance, and edits pile up on it; this works
    // because no two rows touch the same field.
    const Row rows[] = {
        {"malt density A", make((CMaltShapeBarPanel*)nullptr), &malt, 3134, "1.5", 0,
         [&] { return malt.m_params.densityA; }, 1.5},
        {"malt spacing", make((CMaltShapeBarPanel*)nullptr), &malt, 3130, "3.5", 0,
         [&] { return malt.m_params.step; }, 3.5},
        {"triangle repeat", make((CTriangleShapeBarPanel*)nullptr), &triangle, 3258, "4", 0,
         [&] { return double(triangle.m_params.repeat); }, 4},
        {"triangle type", make((CTriangleShapeBarPanel*)nullptr), &triangle, 3260, nullptr, 1,
         [&] { return double(triangle.m_params.variant); }, 1},
        {"astroid density", make((CAstroidShapeBarPanel*)nullptr), &astroid, 4321, "2.5", 0,
         [&] { return astroid.m_params.density; }, 2.5},
        {"astroid jump", make((CAstroidShapeBarPanel*)nullptr), &astroid, 4320, nullptr, 0,
         [&] { return double(astroid.m_params.jump); }, 1},
        {"cross angle", make((CCrossShapeBarPanel*)nullptr), &cross, 3395, "30", 0,
         [&] { return cross.m_params.angle; }, 30},
        {"cross type", make((CCrossShapeBarPanel*)nullptr), &cross, 3399, nullptr, 4,
         [&] { return double(cross.m_params.type); }, 4},
    };
    for (const Row& row : rows) {
        CPropertyBar bar(frame);
        std::unique_ptr<CTwoPagePanel> panel = row.make(&bar);
        // No view is passed, so the panel edits the object directly and the rows can read the
        // result from it.
        ASSERT_EQ(panel->Create(nullptr, row.object, frame, 0), 1) << row.name;
        CWnd* control = bar.GetDlgItem(static_cast<int>(row.control));
        ASSERT_NE(control, nullptr) << row.name;
        if (row.typed) {
            TypeInto(control, row.typed);
            // Typing alone must not reach the object. This also requires an expected value that
            // differs from the one the shape starts with, otherwise the row fails here.
            EXPECT_NE(row.field(), row.expected) << row.name << ": taken before the edit was left";
            // Moving on to another field leaves the edit.
            CWnd* other = nullptr;
            // One id from each of the four panels in the table. The bar holds a single panel, so
            // the loop ends up with that panel's own field, for instance 3126 in the malt rows.
            for (UINT id : {3126u, 3252u, 4316u, 3387u})
                if (!other) other = bar.GetDlgItem(static_cast<int>(id));
            other->SetFocus();
        } else if (auto* combo = dynamic_cast<CComboBox*>(control)) {
            ChooseItem(combo, row.item);
        } else {
            // A single click, so the expected 1 for the jump box needs the flag to start at 0.
            Click(control);
        }
        EXPECT_DOUBLE_EQ(row.field(), row.expected) << row.name;
        panel->Close();
    }
}

TEST_F(ShapeBarPanelTest, RepeatCountEnablesWholeRepeatOnceTaken) {
    using namespace testsupport;
    CAstroidShape astroid;
    CPropertyBar bar(frame);
    CAstroidShapeBarPanel panel(&bar);
    ASSERT_EQ(panel.Create(nullptr, &astroid, frame, 0), 1);
    // The default repeat count does not qualify for whole repeat, so the box starts disabled.
    EXPECT_FALSE(panel.m_checkWhole.IsWindowEnabled());
    TypeInto(&panel.m_editRepeat, "3");
    // Leaving the edit is what commits the 3. The box must follow from that alone, as the test
    // never calls Update.
    panel.m_editMax.SetFocus();
    EXPECT_EQ(astroid.m_params.repeat, 3);
    EXPECT_TRUE(panel.m_checkWhole.IsWindowEnabled());
    // The way back: 4 is even, so committing it must disable the box again.
    TypeInto(&panel.m_editRepeat, "4");
    panel.m_editMax.SetFocus();
    EXPECT_FALSE(panel.m_checkWhole.IsWindowEnabled());
}

// Bound to the current object of a design, an edit is one undo step that
// brings the old value back; the value it already holds, typed again, is
// one more step, as on every stitch page.
TEST_F(ShapeBarPanelTest, EditOfTheCurrentObjectIsOneUndoStepEachTime) {
    using namespace testsupport;
    struct Row {
        const char* name;
        // Makes a new heap object for each row, because the shape is handed to the document and
        // the test does not delete it afterwards.
        std::function<CObject*()> make;
        std::function<std::unique_ptr<CTwoPagePanel>(CPropertyBar*)> panel;
        UINT edit;
    };
    auto make = [](auto* tag) {
        using Panel = std::remove_pointer_t<decltype(tag)>;
        return [](CPropertyBar* b) -> std::unique_ptr<CTwoPagePanel> { return std::make_unique<Panel>(b); };
    };
    const Row rows[] = {
        {"malt density A", [] { return new CMaltShape; }, make((CMaltShapeBarPanel*)nullptr), 3134},
        {"bird maximum step", [] { return new CBirdShape; }, make((CBirdShapeBarPanel*)nullptr), 3331},
        {"wave back and forth", [] { return new CWaveShape; }, make((CWaveShapeBarPanel*)nullptr), 3178},
        {"triangle repeat", [] { return new CTriangleShape; }, make((CTriangleShapeBarPanel*)nullptr), 3258},
        {"two links step", [] { return new CTwoLinksShape; }, make((CTwoLinksShapeBarPanel*)nullptr), 5144},
        {"astroid density", [] { return new CAstroidShape; }, make((CAstroidShapeBarPanel*)nullptr), 4321},
        {"cross angle", [] { return new CCrossShape; }, make((CCrossShapeBarPanel*)nullptr), 3395},
    };
    for (const Row& row : rows) {
        CDrawingDoc doc;
        auto* view = new CDrawingView;
        doc.AddView(view);
        CObject* shape = row.make();
        ObjectPos at;
        ASSERT_TRUE(doc.InsertObject(shape, at, 0, 0)) << row.name;
        // The panel is meant to edit the design's current object, so the inserted shape has to be
        // made current before the panel is created.
        doc.m_curPos = at;
        {
            // The inner block makes the panel and then the bar go away before the view they work
            // with is deleted below.
            CPropertyBar bar(frame);
            std::unique_ptr<CTwoPagePanel> panel = row.panel(&bar);
            ASSERT_EQ(panel->Create(view, shape, frame, 1), 1) << row.name;
            CWnd* edit = bar.GetDlgItem(static_cast<int>(row.edit));
            ASSERT_NE(edit, nullptr) << row.name;
            // Typing back the text the edit already shows keeps the value unchanged, so any undo
            // step counted below comes from committing and not from a difference.
            const CString held = edit->GetWindowText();
            for (int time = 1; time <= 2; ++time) {
                TypeInto(edit, held.c_str());
                // Enter gives the focus to the bar.
                bar.SetFocus();
                // After pass 1 the list must hold 1 record, after pass 2 it must hold 2: no step
                // is skipped as unchanged and none is recorded twice.
                ASSERT_EQ(view->Editing().m_undoList.GetCount(), time) << row.name;
                const CString name = static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_strName;
                // rfind limited to position 0 is a prefix test. The rest of the name varies with
                // the shape, as in 修改参数 (麦芽针) checked further down.
                EXPECT_EQ(0u, std::string(name.c_str()).rfind("修改参数", 0)) << row.name << ": " << name.c_str();
            }
            EXPECT_EQ(edit->GetWindowText(), held) << row.name;
            panel->Close();
        }
        // Detached first, so the document is not left with a pointer to a deleted view.
        doc.RemoveView(view);
        delete view;
    }

    // A changed value comes back with undo.
    CDrawingDoc doc;
    auto* view = new CDrawingView;
    doc.AddView(view);
    auto* malt = new CMaltShape;
    ObjectPos at;
    ASSERT_TRUE(doc.InsertObject(malt, at, 0, 0));
    doc.m_curPos = at;
    {
        CPropertyBar bar(frame);
        CMaltShapeBarPanel panel(&bar);
        ASSERT_EQ(panel.Create(view, malt, frame, 1), 1);
        TypeInto(&panel.m_editDensityA, "2.5");
        bar.SetFocus();
        EXPECT_DOUBLE_EQ(malt->m_params.densityA, 2.5);
        // One typed value, one step: the change and its record must come together, or the undo
        // below would restore something else.
        ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
        EXPECT_EQ(static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_strName, CString("修改参数 (麦芽针)"));
        panel.Close();
    }
    ASSERT_NE(view->Editing().UndoLastStep(), 0);
    // Fetched again by position, so the check does not count on undo keeping the same instance
    // alive; the earlier pointer should not be used after this step.
    malt = static_cast<CMaltShape*>(doc.GetObjectAtPos(at));
    // The shape went in with default parameters, so a freshly built parameter set gives the value
    // that undo must restore in place of 2.5.
    EXPECT_DOUBLE_EQ(malt->m_params.densityA, MaltShapeParams().densityA);
    doc.RemoveView(view);
    delete view;
}

}  // namespace

}  // namespace test_file_ui_shapebarpanels_test
