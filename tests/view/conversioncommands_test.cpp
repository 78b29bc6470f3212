// The stitch-type conversion commands sent to the view: where the new
// object stands, its selection and the stitch cursor, the undo step each
// records, the rail pair, and the satin-lettering question. Offscreen.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_conversioncommands_test {

using guidetest::OptionGuard;
using guidetest::Outline;

// Client size handed to Create for the child view, in window coordinates.
constexpr int kClientW = 400;
constexpr int kClientH = 300;
// Command ids as Send passes them to the view. An undo step may record a different one: kIdTatami,
// kIdSatin and kIdStereo are recorded as 5014, while kIdStar and kIdTape are recorded as sent.
constexpr UINT kIdRun = 5015;
constexpr UINT kIdSatin = 5016;
constexpr UINT kIdStereo = 5018;
constexpr UINT kIdTatami = 5023;
constexpr UINT kIdStar = 5079;
constexpr UINT kIdTape = 5078;
// Numbers an undo step carries in m_nNumber. Here 1400 goes with a plain outline turned into
// stitches, and 1500 with an object that already was a stitch object, such as a tatami becoming a
// run.
constexpr int kFillStitchStep = 1400;
constexpr int kConvertStep = 1500;
// Value of m_nTool once interactive lettering has been accepted.
constexpr int kToolLetterLibrary = 41;

// Only x moves the square; y runs from 0 to size. Square(0), Square(2000) and Square(4000)
// therefore lie side by side with gaps of 1000. The caller gets a raw pointer and normally hands
// it to Add or AddGuide.
CPolygon* Square(int x, int size = 1000) {
    return Outline<CPolygon>({{x, 0}, {x + size, 0}, {x + size, size}, {x, size}}, true, 0);
}

// A two-node horizontal line from x 0 to 2000, so lines that differ in y are parallel and can
// serve as rails.
CPolyLine* Line(int y) {
    const POINT nodes[] = {{0, y}, {2000, y}};
    return new CPolyLine(nodes, 2);
}

// Each test gets a document with one current layer and a real view in a frame. Objects go in
// through Add, are chosen with Select or SetCurrentObject, and are converted with Send; At, Count,
// Steps and LastStep then read the outcome from the layer and the undo list.
class ConversionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is installed before any window exists, and the one it displaces is kept so
        // that TearDown can put it back.
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        // A result of 0.0 counts as a failed zoom and stops the set-up.
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        // The current layer is held as a list position, so it is taken after the layer has been
        // appended.
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
    }
    void TearDown() override {
        // The window goes first, while the driver is still installed and the document still
        // exists: doc is a member and is destroyed only after TearDown.
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(previous);
    }

    // Appends straight to the layer's list, past the undo list, so Steps() counts just what the
    // commands record. Because the list is changed directly, the document's extent is recalculated
    // here.
    CObject* Add(CObject* obj) {
        layer->m_objects.AddTail(obj);
        doc.RecalcExtent(nullptr, 1, 1);
        return obj;
    }
    // Replaces the selection instead of extending it. Objects are looked up by their position in
    // the document, so they must have been added before.
    void Select(std::initializer_list<CObject*> objects) {
        view->Selection().ClearSelection(0);
        for (CObject* obj : objects) {
            const ObjectPos pos = doc.FindObjectPos(obj);
            view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
        }
    }
    // SendMessage returns after the handler has run, message boxes included, so a test can check
    // the result on the next line. Any answer the driver is to give must be set beforehand.
    void Send(UINT id) { view->SendMessage(WM_COMMAND, id); }
    // An index past the end gives nullptr, which a following dynamic_cast passes on, so the test
    // fails on its assertion instead of reading a missing object.
    CObject* At(int i) const {
        const POSITION p = layer->m_objects.FindIndex(i);
        return p ? layer->m_objects.GetAt(p) : nullptr;
    }
    int Count() const { return static_cast<int>(layer->m_objects.GetCount()); }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // The newest step is at the tail. The result is nullptr on an empty list, so tests assert
    // Steps() before they dereference it.
    const CUndoRecord* LastStep() const {
        return view->Editing().m_undoList.IsEmpty() ? nullptr : static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    }
    // The call fills both flags; the editing flag is needed only as an argument.
    static bool IsSelected(const CObject* obj) {
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        return selected != 0;
    }

    // Members are destroyed in reverse order, so the document goes before the driver, the options
    // guard and the work buffer declared above it.
    ScopedWorkBuffer buffer;
    OptionGuard options;
    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

// The polygon stands between two lines so that its place can be checked: a result appended at the
// end would be at index 2, not 1.
TEST_F(ConversionCommandsTest, TatamiTakesThePolygonsPlaceSelectedWithTheCursorOnItsLastStitch) {
    CObject* before = Add(Line(-500));
    CObject* polygon = Add(Square(0));
    CObject* after = Add(Line(3000));
    Select({polygon});
    Send(kIdTatami);

    ASSERT_EQ(3, Count());
    EXPECT_EQ(before, At(0));
    EXPECT_EQ(after, At(2));
    auto* tatami = dynamic_cast<CCeed*>(At(1));
    ASSERT_NE(nullptr, tatami);
    EXPECT_TRUE(IsSelected(tatami));
    EXPECT_EQ(1, view->m_nSelCount);
    NeedlePoint* last = tatami->m_stitch.GetLastPoint(0);
    ASSERT_NE(nullptr, last);
    // Compares pointers, not coordinates: the cursor must stand on the needle point held by the
    // new object.
    EXPECT_EQ(last, view->m_cursor.GetCurrentPoint());

    ASSERT_EQ(1, Steps());
    EXPECT_EQ(kFillStitchStep, LastStep()->m_nNumber);
    EXPECT_EQ(5014, LastStep()->m_nCommand);
    // rfind with position 0 yields 0 only when the name begins with this text, so whatever follows
    // the prefix is left open.
    EXPECT_EQ(0u, std::string(LastStep()->m_strName).rfind("填充针迹", 0));

    ASSERT_TRUE(view->Editing().UndoLastStep());
    ASSERT_EQ(3, Count());
    // Undo is judged by type, as the step has to bring back a polygon at the same index; redo then
    // has to put a tatami there again.
    EXPECT_EQ(kTypePolygon, GetObjectType(At(1)));
    ASSERT_TRUE(view->Editing().RedoNextStep());
    ASSERT_EQ(3, Count());
    EXPECT_NE(nullptr, dynamic_cast<CCeed*>(At(1)));
}

// Two conversions in a row: polygon to tatami, then tatami to run. The second starts from a stitch
// object, so its step is numbered 1500 instead of 1400.
TEST_F(ConversionCommandsTest, ATatamiBecomingARunIsAStitchTypeConversion) {
    Select({Add(Square(0))});
    Send(kIdTatami);
    ASSERT_NE(nullptr, dynamic_cast<CCeed*>(At(0)));
    Select({At(0)});
    Send(kIdRun);
    ASSERT_EQ(1, Count());
    EXPECT_EQ(kTypeRun, GetObjectType(At(0)));
    ASSERT_EQ(2, Steps());
    EXPECT_EQ(kConvertStep, LastStep()->m_nNumber);
    EXPECT_EQ(0u, std::string(LastStep()->m_strName).rfind("针法转化", 0));
}

// The layer goes from first, marker, second, tail to marker, satin, tail. Two lines leave and one
// satin enters, 4 - 2 + 1 = 3, and the satin's index 1 shows that it took the second line's place.
TEST_F(ConversionCommandsTest, TwoSelectedLinesBecomeTheRailsOfOneSatinAtTheSecondLinesPlace) {
    CObject* first = Add(Line(0));
    CObject* marker = Add(Square(5000));
    CObject* second = Add(Line(800));
    CObject* tail = Add(Square(8000));
    Select({first, second});
    Send(kIdSatin);

    ASSERT_EQ(3, Count());
    EXPECT_EQ(marker, At(0));
    auto* satin = dynamic_cast<CSatin*>(At(1));
    ASSERT_NE(nullptr, satin);
    EXPECT_EQ(tail, At(2));
    EXPECT_EQ(2, satin->CountGuidesOfRole(kRoleOutline));
    EXPECT_TRUE(IsSelected(satin));
    EXPECT_EQ(1, Steps());
}

TEST_F(ConversionCommandsTest, SeveralClosedOutlinesBecomeOneTatamiAtTheLastOnesPlace) {
    CObject* outlines[3] = {Add(Square(0)), Add(Square(2000)), Add(Square(4000))};
    CObject* tail = Add(Line(5000));
    Select({outlines[0], outlines[1], outlines[2]});
    // Satin does not accept three outlines. The refusal must also leave the selection intact,
    // since the tatami command below works on it without selecting again.
    Send(kIdSatin);
    ASSERT_EQ(4, Count());
    EXPECT_EQ(0, Steps());

    Send(kIdTatami);
    // Three outlines leave and one tatami enters: 4 - 3 + 1 = 2.
    ASSERT_EQ(2, Count());
    auto* tatami = dynamic_cast<CCeed*>(At(0));
    ASSERT_NE(nullptr, tatami);
    EXPECT_EQ(tail, At(1));
    EXPECT_EQ(3, tatami->CountGuidesOfRole(kRoleOutline));
    ASSERT_EQ(1, Steps());
    EXPECT_EQ(kFillStitchStep, LastStep()->m_nNumber);
    EXPECT_EQ(1, view->m_nSelCount);
}

TEST_F(ConversionCommandsTest, TheCurrentObjectOfNodeEditingIsReplacedByTheResult) {
    CObject* polygon = Add(Square(0));
    // The object is made current without being selected, which is why the selection count is still
    // 0 after the conversion.
    view->Selection().SetCurrentObject(polygon, 0);
    Send(kIdTatami);
    ASSERT_EQ(1, Count());
    auto* tatami = dynamic_cast<CCeed*>(At(0));
    ASSERT_NE(nullptr, tatami);
    EXPECT_EQ(1, view->HasCurrentObject());
    // m_curObject is a position, so it is resolved through the document; it must lead to the new
    // object and not to the replaced polygon.
    EXPECT_EQ(tatami, doc.GetObjectAtPos(view->m_curObject));
    EXPECT_EQ(0, view->m_nSelCount);
    EXPECT_EQ(tatami->m_stitch.GetLastPoint(0), view->m_cursor.GetCurrentPoint());
}

TEST_F(ConversionCommandsTest, TheCurrentStitchObjectBecomesATapeUnderTheTapeCommand) {
    auto* run = new CRun;
    run->AddGuide(Line(0), kRoleOutline);
    // The run gets its stitches by hand, so the conversion has a stitch object with three known
    // points to start from.
    guidetest::AddStitches(*run, {{0, 0}, {300, 0}, {300, 300}});
    Add(run);
    view->Selection().SetCurrentObject(run, 0);
    Send(kIdTape);
    ASSERT_EQ(1, Count());
    EXPECT_EQ(kTypeTape, GetObjectType(At(0)));
    ASSERT_EQ(1, Steps());
    EXPECT_EQ(kConvertStep, LastStep()->m_nNumber);
    EXPECT_EQ(5078, LastStep()->m_nCommand);
}

// A selection of stitch objects of both families becomes tapes in one step.
TEST_F(ConversionCommandsTest, SelectedStitchObjectsOfBothFamiliesBecomeTapesUnderTheTapeCommand) {
    auto* run = new CRun;
    run->AddGuide(Line(0), kRoleOutline);
    guidetest::AddStitches(*run, {{0, 0}, {300, 0}, {300, 300}});
    auto* tatami = new CCeed;
    tatami->AddGuide(Square(3000), kRoleOutline);
    // The tatami's stitches are generated from its square outline; without them the test would not
    // start from two stitched objects.
    ASSERT_EQ(1, tatami->GenerateStitches());
    Add(run);
    Add(tatami);
    Select({run, tatami});
    ASSERT_EQ(2, view->m_nSelCount);
    Send(kIdTape);
    ASSERT_EQ(2, Count());
    EXPECT_EQ(kTypeTape, GetObjectType(At(0)));
    EXPECT_EQ(kTypeTape, GetObjectType(At(1)));
    // Two objects are converted but one step is recorded, so a single undo has to restore both.
    ASSERT_EQ(1, Steps());
    EXPECT_EQ(5078, LastStep()->m_nCommand);
    // Undo gives both objects back.
    Send(57643);
    // The pointers are compared: undo must return the original objects in their old order, not
    // merely objects of the same type.
    ASSERT_EQ(2, Count());
    EXPECT_EQ(run, At(0));
    EXPECT_EQ(tatami, At(1));
}

// The conversion items of the menu bar stay enabled whatever is selected;
// the commands themselves refuse what they cannot convert.
TEST_F(ConversionCommandsTest, EveryConversionCommandIsHandledAndEnabledWithNothingSelected) {
    const UINT commands[] = {5014, 5015, 5016, 5017, 5018, 5019, 5020, 5021, 5022, 5023, 5024, 5025,
                             5053, 5071, 5072, 5073, 5074, 5075, 5076, 5078, 5079, 5080, 5152};
    for (UINT id : commands) {
        SCOPED_TRACE(id);
        // A new state for each id, so that no enabled flag carries over from the previous command.
        CTestCmdUI state;
        state.m_nID = id;
        // Both parts count: the view must handle the update request, and the handler must leave
        // the item enabled.
        EXPECT_TRUE(view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled);
        Send(id);
    }
    EXPECT_EQ(0, Count());
    EXPECT_EQ(0, Steps());
}

// Commands whose selection rule the selection breaks change nothing and
// record nothing.
TEST_F(ConversionCommandsTest, ASelectionTheCommandDoesNotTakeChangesNothing) {
    struct Case {
        const char* name;
        UINT command;
        // How many of the three lines on the layer are selected; with 2, the lines at y 0 and 500
        // are selected and the one at 1000 is not.
        int lines;
    } const cases[] = {
        {"satin on three lines", kIdSatin, 3},
        {"stereo on three lines", kIdStereo, 3},
        {"star on two lines", kIdStar, 2},
        {"satin with nothing selected", kIdSatin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        view->Selection().ClearSelection(0);
        CObject* objects[3] = {};
        for (int i = 0; i < 3; ++i) objects[i] = Add(Line(i * 500));
        for (int i = 0; i < c.lines; ++i) {
            const ObjectPos pos = doc.FindObjectPos(objects[i]);
            view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
        }
        // The document and its undo list are shared by all rows, so the count is compared with its
        // value just before the command.
        const int steps = Steps();
        Send(c.command);
        ASSERT_EQ(3, Count());
        // Same pointers at the same indices: no line was replaced or moved.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(objects[i], At(i));
        EXPECT_EQ(steps, Steps());
    }
}

TEST_F(ConversionCommandsTest, EachConversionRecordsTheCommandOfItsStep) {
    struct Case {
        const char* name;
        UINT command;
        // The command id expected in the undo record, which differs from the one sent for stereo
        // and satin.
        int recorded;
    } const cases[] = {
        {"stereo", kIdStereo, 5014},
        {"satin", kIdSatin, 5014},
        {"star", kIdStar, 5079},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        Select({Add(Square(0))});
        // Steps pile up from row to row, 0 to 1, 1 to 2 and 2 to 3, so each row checks for one
        // more than before.
        const int steps = Steps();
        Send(c.command);
        ASSERT_EQ(steps + 1, Steps());
        EXPECT_EQ(c.recorded, LastStep()->m_nCommand);
        EXPECT_EQ(kFillStitchStep, LastStep()->m_nNumber);
        EXPECT_EQ(1, view->m_nSelCount);
    }
}

// A text of four letters of which the first three are in the satin-letter
// library.
class SatinLetteringTest : public ConversionCommandsTest {
protected:
    // Marks the first inLibrary letters of ABCD as library letters: 3 marks A, B and C and leaves
    // D out, 0 marks none. The text ends up as the sole selected object, ready for the satin
    // command.
    CText* AddText(int inLibrary) {
        CWord cell;
        auto* text = new CText(CString("ABCD"), nullptr, &cell, 0);
        for (int i = 0; i < inLibrary; ++i) text->GetChar(i, 1)->SetModeValue(CWord::kLibraryMode);
        Add(text);
        Select({text});
        return text;
    }
};

TEST_F(SatinLetteringTest, MissingLettersAreListedAndNoLeavesDesignAndUndoAlone) {
    CText* text = AddText(3);
    ASSERT_EQ(4, text->GetCharCount(1));
    // Set before Send, because the box opens and is answered inside that call.
    driver.boxAnswer = IDNO;
    Send(kIdSatin);
    ASSERT_EQ(1u, driver.boxes.size());
    // The question lists just the unmarked letter, D.
    EXPECT_EQ(std::string("以下字不能产生针迹(在挨针字母库中不存在): \nD\n是否继续执行?"), driver.boxes[0]);
    ASSERT_EQ(1, Count());
    EXPECT_EQ(text, At(0));
    EXPECT_EQ(0, Steps());
}

TEST_F(SatinLetteringTest, NoLetterInTheLibraryOffersInteractiveLetteringInstead) {
    CText* text = AddText(0);
    driver.boxAnswer = IDYES;
    Send(kIdSatin);
    ASSERT_EQ(1u, driver.boxes.size());
    EXPECT_EQ(std::string("不存在相应的挨针字母库,是否执行交换式挨针字母打版?"), driver.boxes[0]);
    EXPECT_EQ(text, At(0));
    EXPECT_EQ(0, Steps());
    // Yes switches the tool and does no conversion: the text stays where it was and no undo step
    // is recorded.
    EXPECT_EQ(kToolLetterLibrary, view->m_nTool);
}

}  // namespace test_file_view_conversioncommands_test
