// Seeded random sequences of undoable edits driven through the view as a
// person would reach them (commands, the view's and the main frame's
// members, the polygon tool dragged with the mouse, and the document
// operations the layer window calls): undoing all of them gives back the
// stored bytes of the start, redoing all the bytes of the end, every move
// undone at once gives back the bytes from before it, no step reports an
// internal data error, and after every step the stitch cursor counts what
// the design holds. A failing sequence names its seed;
// UNDO_SEQUENCE_SEEDS=first:count runs other seeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/commandid.h"
#include "geometry/matrix.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/ellipse.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "tests/support/archivebytes.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"

namespace test_file_view_undosequence_test {

namespace {

constexpr UINT kUndo = 57643, kRedo = 57644, kCut = 57635, kCopy = 57634, kPaste = 57637, kDelete = 32902;
constexpr UINT kOrderCommands[] = {5002, 5004, 5006, 5008, 5011};
constexpr UINT kConvertCommands[] = {5014, 5015, 5016, 5023, 5050};
constexpr UINT kAlignCommands[] = {32986, 32987, 32994};
// Also one of kConvertCommands. It has a name of its own because PolygonToSatin needs this
// conversion alone.
constexpr UINT kToSatin = 5016;
constexpr int kClientW = 640;
constexpr int kClientH = 480;
// The step numbers handed to SetUndoContext around the layer operations, which LayerEdit calls on
// the document directly.
constexpr int kNewLayerStep = 1000;
constexpr int kDeleteLayerStep = 1004;
constexpr int kLayerMoveStep = 1100;
// Without the environment variable a run covers seeds 1 to 50 with 20 edits each.
constexpr int kSequences = 50;
constexpr int kEdits = 20;

// Every message box is answered and kept, so that a step that failed shows.
class NotingDriver : public stitchora::win::TestDriver {
public:
    // The answer is given at once, so a box cannot stop a sequence. The texts pile up until Check
    // reads and clears them after the step.
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& request) override {
        texts.push_back(std::string(request.text));
        return IDOK;
    }
    std::vector<std::string> texts;
};

// A small generator of its own, so that a seed gives the same sequence on
// every platform.
class Random {
public:
    // Seed 0 gives the state 1. The start must not be 0, since the shifts and exclusive-ors in
    // Below would turn a zero state into zero again for ever.
    explicit Random(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    // Moves the state on by three shift steps and takes the remainder, giving 0 to n - 1. From
    // state 1 it becomes 8193, stays so after the right shift, and then 270369, so Below(21) gives
    // 15. For n of 0 or less the result is 0, but the state still advances.
    int Below(int n) {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return n > 0 ? static_cast<int>(m_state % static_cast<uint32_t>(n)) : 0;
    }
    // Chance(5) holds for the draws 0 to 4 out of 100. It uses up one draw whatever the result.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint32_t m_state;
};

// Lays n stitches on a horizontal line, dx apart. StitchLine(10, 0, 0, 25, 1) runs from x 0 to x
// 225. The caller owns the block until it is added to an object.
CNeedleStitch* StitchLine(int n, int x0, int y0, int dx, int attr) {
    auto* block = new CNeedleStitch(attr);
    for (int i = 0; i < n; ++i) block->Points().AddTail(NeedlePoint(kPointStitch, kCodeNone, x0 + i * dx, y0));
    return block;
}

CTape* TapeOf(int n, int x0, int y0, int attr) {
    auto* tape = new CTape;
    // The block goes in directly, so the derived values have to be refreshed by hand: first flags
    // and bounds of the stitch data, then the object's own bounds.
    tape->m_stitch.Blocks().AddTail(StitchLine(n, x0, y0, 30, attr));
    tape->m_stitch.RecalcFlags();
    tape->m_stitch.RecalcBounds();
    tape->UpdateBounds(1);
    return tape;
}

CRun* RunOf(int n, int x0, int y0, int attr) {
    auto* run = new CRun;
    run->m_stitch.Blocks().AddTail(StitchLine(n, x0, y0, 25, attr));
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    // A run's header holds a copy of the bounds. It must be taken after RecalcBounds, or it would
    // describe the data before the block was added.
    run->m_header.bounds = run->m_stitch.GetBounds();
    return run;
}

CPolygon* PolygonAt(int x, int y) {
    auto* polygon = new CPolygon;
    // A five-vertex polygon, scaled by 400 and moved to x, y by a single matrix. The caller owns
    // it until a layer takes it.
    polygon->SetVertexCount(5);
    AffineMatrix m;
    MatrixIdentity(m);
    MatrixScale(m, 400, 400);
    MatrixOffset(m, x, y);
    TransformObject(polygon, &m, nullptr, 0, 0, 0, 0);
    return polygon;
}

// The main frame keeps the stitch pane's text.
class PaneFrame : public CMainFrame {
public:
    // Keeps the last text in place of showing it. The text has the form current/total, for
    // instance "20/20", which the tests search.
    void SetStitchText(const char* text) override { stitchPane = text; }
    std::string stitchPane;
};

// Holds one document with its windows, driver and generator for one seed. OpenEmpty or Open has to
// come first, as m_view and m_main are null before it. The rest of a sequence then runs through
// Run, or through single commands from a test.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : m_rng(seed) {}
    // Closing happens in the destructor's body, while the document, the driver and the application
    // are still alive, so the windows never outlast what they refer to.
    ~Sequence() { Close(); }

    // The frame, the view and two empty layers "A" and "B".
    void OpenEmpty() {
        // The key table is shared by the whole process. It is reset here and again in Close, so a
        // key state left over from one sequence does not reach the next.
        stitchora::win::ResetKeyTable();
        m_oldDriver = stitchora::win::SetTestDriver(&m_driver);
        m_main = new PaneFrame;
        ASSERT_TRUE(m_main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        // Set before the child frame and the view are created, so that code which looks for the
        // main frame through the application finds it from the start.
        m_app.m_pMainWnd = m_main;
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, m_main));
        m_view = new CDrawingView;
        m_doc.AddView(m_view);
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                   AFX_IDW_PANE_FIRST));
        while (!m_doc.m_layers.IsEmpty()) delete m_doc.m_layers.RemoveHead();
        auto* a = new CLayer(CString("A"));
        auto* b = new CLayer(CString("B"));
        m_doc.m_layers.AddTail(a);
        m_doc.m_layers.AddTail(b);
        // The old layers are deleted, so the former current position would point to a list entry
        // that no longer exists. "A" becomes the current layer.
        m_doc.m_posCurrentLayer = m_doc.m_layers.GetHeadPosition();
        m_doc.m_dZoom = 1.0;
        m_view->Viewport().RefreshScrollSizes();
        m_view->m_nTool = 1;
        // Copy and paste need the number of this clipboard format. Registering the same name again
        // returns the same number, so doing it for each sequence does no harm.
        g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat("CF_KVD_DRAWING"));
    }

    void Open() {
        OpenEmpty();
        // A failed ASSERT in OpenEmpty leaves only that function. Without this check the code
        // would go on with a view that may not have been created.
        if (::testing::Test::HasFatalFailure()) return;
        CLayer* a = Layer(0);
        CLayer* b = Layer(1);
        // The mix of types matters: ParameterChange needs polygons, circles and rectangles, and
        // the tapes and the run supply stitches, 10 + 10 + 6 of them. Layer B gives the layer
        // edits something to move or delete.
        a->AddObject(new CLine(0, 0, 1000, 500));
        a->AddObject(TapeOf(10, 0, 2000, 1));
        a->AddObject(new CRectangle(1500, 0, 2500, 800));
        a->AddObject(new CCircle(4000, 1000, 600));
        a->AddObject(RunOf(10, 0, 3000, 2));
        a->AddObject(PolygonAt(3000, 3000));
        b->AddObject(new CLine(500, 4000, 1500, 4500));
        b->AddObject(TapeOf(6, 2000, 5000, 3));
        // The objects were added straight to the layers, without an undo step or an update of the
        // view. The extent and the stitch cursor must therefore be brought into line before the
        // first edit.
        m_doc.RecalcExtent(nullptr, 1, 0);
        m_view->m_cursor.Reset(0);
    }
    void Close() {
        // A null frame means that nothing was opened or that it is already closed, so a second
        // call does nothing.
        if (!m_main) return;
        // A sequence can stop in the middle of a drag. The mouse capture and the running operation
        // are dropped before the window that holds them is destroyed.
        if (m_view && CWnd::GetCapture() == m_view) ReleaseCapture();
        if (m_view) m_view->m_nToolState = 0;
        // The child frame and the view go with the main frame, so m_view must not be used after
        // this.
        m_main->DestroyWindow();
        m_main = nullptr;
        m_app.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(m_oldDriver);
        stitchora::win::ResetKeyTable();
    }

    // The stored bytes of the design that the view does not decide: every
    // layer with its objects, stored from a copy without the selection and
    // the stitch cursor's mark, the thread table and the origin.
    testsupport::Bytes Stored() {
        return testsupport::StoreWith([&](CArchive& ar) {
            // The layer count comes first, so a design with one empty layer more or less differs
            // in its bytes at once.
            ar << static_cast<int>(m_doc.m_layers.GetCount());
            for (POSITION p = m_doc.m_layers.GetHeadPosition(); p;) {
                // The selection is cleared on a copy that is thrown away after writing. Clearing
                // it in the design itself would change what the next edit works on.
                std::unique_ptr<CObject> copy(CloneObject(m_doc.m_layers.GetNext(p)));
                auto* layer = static_cast<CLayer*>(copy.get());
                for (POSITION q = layer->m_objects.GetHeadPosition(); q;) {
                    CObject* obj = layer->m_objects.GetNext(q);
                    SelectDrawObject(obj, 0, nullptr);
                    ClearGroupOrStitchPointSelection(obj);
                }
                layer->Serialize(ar);
            }
            // Colour edits can reach the thread table as well as the objects, so a colour that
            // undo left behind there shows as a difference.
            for (int i = 0; i < DesignThreadTable::kSlots; ++i) ar << static_cast<DWORD>(m_doc.m_threadColors[i]);
            ar << m_doc.m_ptOrigin.x << m_doc.m_ptOrigin.y;
        });
    }

    // What went wrong after the step, or empty.
    std::string Check(const char* when) {
        // Collects the complaints about the step just done into one text, so a step that breaks
        // several rules reports them together.
        std::ostringstream why;
        for (const std::string& text : m_driver.texts)
            if (text.find("内部数据错误") != std::string::npos) why << when << ": message \"" << text << "\"; ";
        // Cleared at each check, so a message is blamed on the step that raised it and not on
        // later ones. Boxes with another text are dropped without a complaint, as an edit may be
        // refused for a good reason.
        m_driver.texts.clear();
        const int count = m_doc.CountDesignStitches();
        if (m_view->m_cursor.GetTotal() != count)
            why << when << ": cursor total " << m_view->m_cursor.GetTotal() << " of " << count << " stitches; ";
        // CheckedMove can return only the edit's name, so it leaves its finding in this member, to
        // be reported and cleared here.
        if (!m_moveFailure.empty()) why << when << ": " << m_moveFailure << "; ";
        m_moveFailure.clear();
        const int current = m_view->m_cursor.GetCurrent();
        // Stitches are numbered from 1, so with 10 of them the current one must lie between 1 and
        // 10. An empty design has no valid number and is not checked.
        if (count > 0 && (current < 1 || current > count)) why << when << ": current stitch " << current << "; ";
        CObjectPosArray selected;
        // The view keeps a running count of selected objects. Walking the design afresh shows
        // whether an edit, undo or redo let that count drift.
        m_doc.CollectSelectedPositions(selected);
        if (m_view->m_nSelCount != selected.GetSize())
            why << when << ": " << m_view->m_nSelCount << " counted selected of " << selected.GetSize() << "; ";
        return why.str();
    }

    // One random edit; its name.
    std::string Edit() {
        // Back to the pick tool, whatever the last edit left, so that the selection and the
        // commands start from the same ground.
        m_view->m_nTool = 1;
        RandomSelection();
        // Each draw feeds the ones after it. A new case, a changed limit or an extra draw
        // therefore gives existing seeds other sequences, and a seed noted earlier no longer
        // repeats its failure.
        switch (m_rng.Below(21)) {
        case 0: {
            CObject* line = new CLine(m_rng.Below(3000), m_rng.Below(3000), 3000 + m_rng.Below(2000), 3000);
            m_view->CreateHelpers().InsertNewObject(line, 0);
            return "insert";
        }
        case 1: Command(kDelete); return "delete";
        case 2: Command(kCut); return "cut";
        case 3:
            Command(kCopy);
            Command(kPaste);
            return "paste";
        case 4: return CheckedMove(37, -12, "move");
        case 5: {
            AffineMatrix m;
            // Stretches x by 1.5 and shrinks y to 0.75 about 1000,1000, so a point at 2000,2000
            // goes to 2500,1750.
            MatrixScaleAbout(m, 1.5, 0.75, 1000, 1000);
            m_view->Editing().TransformSelection(m);
            return "scale";
        }
        case 6: {
            AffineMatrix m;
            MatrixRotateAbout(m, 0.5, 2000, 1000);
            m_view->Editing().TransformSelection(m);
            return "rotate";
        }
        case 7: {
            AffineMatrix m;
            MatrixIdentity(m);
            MatrixFlipHorizontal(m, 1500);
            m_view->Editing().TransformSelection(m);
            return "mirror";
        }
        case 8: m_main->SetCurrentColor(m_rng.Below(6)); return "colour";
        case 9: m_view->Editing().GroupSelection(); return "group";
        case 10:
            if (m_rng.Chance(50)) m_view->Editing().UngroupSelection();
            else m_view->Editing().UngroupAll();
            return "ungroup";
        case 11: Command(kOrderCommands[m_rng.Below(static_cast<int>(std::size(kOrderCommands)))]); return "order";
        case 12: return LayerEdit();
        case 13: Command(kConvertCommands[m_rng.Below(static_cast<int>(std::size(kConvertCommands)))]); return "conversion";
        case 14: return ParameterChange();
        case 15: Command(kAlignCommands[m_rng.Below(static_cast<int>(std::size(kAlignCommands)))]); return "align";
        case 16: return CheckedMove(-5, 9, "nudge");
        case 17: return DraggedPolygon();
        case 18: return PolygonToSatin();
        case 19: {
            AffineMatrix m;
            // The factors run from 0.50 to 1.99 in steps of a hundredth, drawn separately for the
            // two directions.
            const double sx = 0.5 + m_rng.Below(150) / 100.0, sy = 0.5 + m_rng.Below(150) / 100.0;
            MatrixScaleAbout(m, sx, sy, m_rng.Below(5000), m_rng.Below(5000));
            m_view->Editing().TransformSelection(m);
            // The move starts from coordinates the scaling has just produced, which rarely are as
            // even as those of the first design. CheckedMove then demands that undo restores them
            // to the byte.
            return CheckedMove(m_rng.Below(400) - 200, m_rng.Below(400) - 200, "scale about a point, move");
        }
        default: return MarkedStitchEdit();
        }
    }

    // Returns 1 when the sequence held and 0 otherwise, with the reason in failure. It stops at
    // the first step that breaks a rule, since later ones would only repeat the damage.
    int Run(uint32_t seed, std::string& failure) {
        Open();
        if (::testing::Test::HasFatalFailure()) return 0;
        const testsupport::Bytes start = Stored();
        std::ostringstream log;
        for (int i = 0; i < kEdits; ++i) {
            const std::string name = Edit();
            log << name << " ";
            const std::string why = Check(name.c_str());
            if (!why.empty()) {
                failure = "seed " + std::to_string(seed) + " after " + log.str() + ": " + why;
                return 0;
            }
        }
        const testsupport::Bytes end = Stored();
        // The number of steps is read from the view and not taken from kEdits. An edit that found
        // nothing to do may leave no step, and one with two parts may leave more than one.
        const int steps = m_view->Editing().m_nUndoDone;
        for (int i = 0; i < steps; ++i) {
            Command(kUndo);
            const std::string why = Check("undo");
            // Each undo must take back exactly one step: with 12 steps done, the first has to
            // leave 11. This also catches an undo command that did nothing.
            if (!why.empty() || m_view->Editing().m_nUndoDone != steps - i - 1) {
                failure = "seed " + std::to_string(seed) + " (" + log.str() + "), undo " + std::to_string(i + 1) +
                          " of " + std::to_string(steps) + ": " + why;
                return 0;
            }
        }
        // The bytes are compared once the last step is undone; in between, only the rules in Check
        // are tested. The log in the failure text names the edits in order.
        if (Stored() != start) {
            failure = "seed " + std::to_string(seed) + " (" + log.str() + "): undoing all differs from the start";
            return 0;
        }
        for (int i = 0; i < steps; ++i) {
            Command(kRedo);
            const std::string why = Check("redo");
            // The count has to climb by one for each redo, from 0 back to the number of steps.
            if (!why.empty() || m_view->Editing().m_nUndoDone != i + 1) {
                failure = "seed " + std::to_string(seed) + " (" + log.str() + "), redo " + std::to_string(i + 1) +
                          " of " + std::to_string(steps) + ": " + why;
                return 0;
            }
        }
        if (Stored() != end) {
            failure = "seed " + std::to_string(seed) + " (" + log.str() + "): redoing all differs from the end";
            return 0;
        }
        return 1;
    }

    // Counts from 0, so Layer(0) is "A" at the start. The index must exist, as the position found
    // is used unchecked.
    CLayer* Layer(int i) { return static_cast<CLayer*>(m_doc.m_layers.GetAt(m_doc.m_layers.FindIndex(i))); }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id); }
    // A command without an update handler counts as disabled, because OnCmdMsg then returns false.
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        return m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }

    CDrawingDoc m_doc;
    PaneFrame* m_main = nullptr;
    CDrawingView* m_view = nullptr;

private:
    // A move of the selection; when it made a step, undoing it at once must
    // give back the bytes from before it and redoing it those after it.
    std::string CheckedMove(int dx, int dy, const char* name) {
        // The bytes and the step count are taken before the move; the count shows afterwards
        // whether there is a step to test.
        const testsupport::Bytes before = Stored();
        const int done = m_view->Editing().m_nUndoDone;
        m_view->CommandGroups().Nudge().NudgeSelection(dx, dy);
        // With nothing selected, for instance, no step is added. An undo would then take back the
        // previous edit, so the check ends here.
        if (m_view->Editing().m_nUndoDone != done + 1) return name;
        const testsupport::Bytes after = Stored();
        Command(kUndo);
        // The redo below is carried out even after a difference, so the sequence goes on with the
        // move applied, as the log says.
        if (Stored() != before) m_moveFailure = "the move undone differs from before it";
        Command(kRedo);
        // A finding from the undo is kept and not overwritten, since the redo's difference would
        // usually be its consequence.
        if (m_moveFailure.empty() && Stored() != after) m_moveFailure = "the move redone differs from after it";
        return name;
    }

    // A polygon dragged out with the polygon tool and finished with a click
    // where the drag let go, as the mouse draws it.
    std::string DraggedPolygon() {
        m_view->Selection().ClearSelection(1);
        Command(CommandNumber(CommandId::ToolPolygon));
        // The limits keep the drag inside the window: x is at most 459 and w at most 169, so the
        // far corner reaches 628 of 640, and in the other direction 299 + 169 = 468 of 480.
        const int x = 20 + m_rng.Below(kClientW - 200), y = 20 + m_rng.Below(kClientH - 200);
        const int w = 20 + m_rng.Below(150), h = 20 + m_rng.Below(150);
        Mouse(WM_MOUSEMOVE, x, y, 0);
        Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, x + w / 2, y + h / 2, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, x + w, y + h, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x + w, y + h, 0);
        Mouse(WM_LBUTTONDOWN, x + w, y + h, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x + w, y + h, 0);
        // Choosing the pick tool again means that the next edit does not start with the polygon
        // tool active.
        Command(CommandNumber(CommandId::ToolPick));
        return "dragged polygon";
    }

    // A polygon of the active layer alone selected and converted to satin.
    std::string PolygonToSatin() {
        m_view->Selection().ClearSelection(1);
        CLayer* layer = m_doc.GetCurrentLayer();
        // The names in brackets go into the log, so a reader of a failing sequence sees that this
        // edit changed nothing and why.
        if (!layer) return "satin (no layer)";
        std::vector<POSITION> polygons;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            // GetNext moves p on to the following entry, so the position of the object being
            // tested is kept first.
            const POSITION at = p;
            if (DYNAMIC_DOWNCAST(CPolygon, layer->m_objects.GetNext(p))) polygons.push_back(at);
        }
        if (polygons.empty()) return "satin (no polygon)";
        const POSITION at = polygons[static_cast<size_t>(m_rng.Below(static_cast<int>(polygons.size())))];
        m_view->Selection().SelectObjectAtPosition(m_doc.m_posCurrentLayer, at, 0);
        Command(kToSatin);
        return "satin of a polygon";
    }

    void Mouse(UINT msg, int x, int y, UINT flags) { m_view->SendMessage(msg, flags, MAKEPOINTLPARAM(x, y)); }

    // One to three objects of the active layer, or none.
    void RandomSelection() {
        m_view->Selection().ClearSelection(1);
        CLayer* layer = m_doc.GetCurrentLayer();
        // In five of a hundred draws nothing is selected, so commands are also tried without a
        // selection. An empty layer gives the same case.
        if (!layer || layer->m_objects.IsEmpty() || m_rng.Chance(5)) return;
        const int n = static_cast<int>(layer->m_objects.GetCount());
        // Asks for one to three objects. The picks may hit the same object again, so fewer can end
        // up selected.
        const int want = 1 + m_rng.Below(3);
        bool first = true;
        for (int k = 0; k < want; ++k) {
            const POSITION pos = layer->m_objects.FindIndex(m_rng.Below(n));
            // The first pick uses mode 0, the later ones mode 3, so they join the selection
            // instead of starting a new one.
            m_view->Selection().SelectObjectAtPosition(m_doc.m_posCurrentLayer, pos, first ? 0 : 3);
            first = false;
        }
    }

    std::string LayerEdit() {
        const int layers = static_cast<int>(m_doc.m_layers.GetCount());
        switch (m_rng.Below(4)) {
        case 0:
            // The document is called directly here, so the step has to be announced first. The
            // context is set back to zeros right after, so that later changes are not recorded
            // under this number.
            m_doc.SetUndoContext(1, kNewLayerStep, 0);
            m_doc.AddNewLayer();
            m_doc.SetUndoContext(0, 0, 0);
            return "layer add";
        case 1:
            m_doc.SetUndoContext(1, kLayerMoveStep, 0);
            // The two indexes can be equal, which tries the move of a layer onto its own place.
            m_doc.MoveLayer(m_rng.Below(layers), m_rng.Below(layers));
            m_doc.SetUndoContext(0, 0, 0);
            return "layer move";
        case 2:
            // The last layer is kept, since the other edits need an active layer to work on. The
            // name is logged even when nothing was deleted.
            if (layers > 1) {
                m_doc.SetUndoContext(1, kDeleteLayerStep, 0);
                m_doc.DeleteLayer(m_rng.Below(layers));
                m_doc.SetUndoContext(0, 0, 0);
            }
            return "layer delete";
        default:
            // Choosing a layer is done without an undo context. Stored does not write the current
            // layer either, so the choice does not count as a difference.
            m_doc.SetCurrentLayerByIndex(m_rng.Below(layers));
            return "layer choice";
        }
    }

    std::string ParameterChange() {
        CObject* obj = m_doc.GetCurrentObject();
        // The setters below work on one object, so the change is tried only when exactly one is
        // selected.
        if (m_view->m_nSelCount != 1 || !obj) return "parameter (none)";
        // One draw of 3 to 7 serves the three types: as the number of vertices, as a radius of 450
        // to 650, or as a smoothness of 30 to 70 percent.
        const int value = 3 + m_rng.Below(5);
        if (auto* polygon = DYNAMIC_DOWNCAST(CPolygon, obj)) {
            m_view->Editing().SetPolygonParam(polygon, &value, 0, 1);
            return "polygon vertices";
        }
        if (auto* circle = DYNAMIC_DOWNCAST(CCircle, obj)) {
            const double radius = 300.0 + 50 * value;
            m_view->Editing().SetCircleParam(circle, &radius, 0);
            return "circle radius";
        }
        if (auto* rect = DYNAMIC_DOWNCAST(CRectangle, obj)) {
            const int percent = value * 10;
            m_view->Editing().SetRectangleCornerSmoothness(rect, &percent, 0, 1);
            return "corner smoothness";
        }
        return "parameter (other)";
    }

    // The stitches round a random one marked in the stitch-editing tool,
    // then deleted with the Delete key.
    std::string MarkedStitchEdit() {
        m_view->Selection().ClearSelection(1);
        CStitchCursor& cursor = m_view->m_cursor;
        const int total = cursor.GetTotal();
        if (total < 1) return "marked stitches (none)";
        ObjectPath path;
        // Stitch numbers start at 1, so the draw is 1 to total. The path leads from the number to
        // the object and the point, and the point's coordinates place the rectangle below.
        const NeedlePoint* point =
            m_doc.PathToStitchNumber(path, 1 + m_rng.Below(total)) ? m_doc.GetPointAtPath(path) : nullptr;
        if (!point) return "marked stitches (no point)";
        // In tool 33 the Delete key is meant for the marked stitches; in the pick tool it would be
        // aimed at selected objects.
        m_view->m_nTool = 33;
        const int reach = 10 + m_rng.Below(60);
        // The rectangle reaches 10 to 69 to each side but only 5 up and down, to follow the
        // horizontal stitch lines. In an unscaled run with stitches 25 apart, a reach of 40 takes
        // in the neighbours at 25 but not those at 50.
        cursor.PickInRect(RECT{point->x - reach, point->y - 5, point->x + reach, point->y + 5}, 0, nullptr);
        m_view->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
        // The marks are dropped before the pick tool comes back, so they do not carry over into
        // the next edit.
        cursor.ClearRange();
        m_view->m_nTool = 1;
        return "marked stitches";
    }

public:
    // Public so that the tests which drive single commands can check that no box appeared.
    NotingDriver m_driver;

private:
    Random m_rng;
    std::string m_moveFailure;
    stitchora::win::TestDriver* m_oldDriver = nullptr;
    CWinApp m_app;
};

// The seeds of a run: the fixed ones, or first:count from the environment.
std::vector<uint32_t> Seeds() {
    std::vector<uint32_t> seeds;
    uint32_t first = 1;
    int count = kSequences;
    if (const char* given = std::getenv("UNDO_SEQUENCE_SEEDS")) {
        std::string text(given);
        const size_t colon = text.find(':');
        // The number ends at the colon by itself. "7:3" gives the seeds 7, 8 and 9, while "7"
        // alone keeps the usual count and gives 7 to 56.
        first = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
        if (colon != std::string::npos) count = std::atoi(text.c_str() + colon + 1);
    }
    for (int i = 0; i < count; ++i) seeds.push_back(first + static_cast<uint32_t>(i));
    return seeds;
}

}  // namespace

TEST(UndoSequence, RandomEditsUndoAndRedoToTheSameBytes) {
    // One buffer serves the whole run. It is declared ahead of the loop, so it outlives each
    // sequence that uses it.
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    int failed = 0;
    const std::vector<uint32_t> seeds = Seeds();
    const bool named = std::getenv("UNDO_SEQUENCE_SEEDS") != nullptr;
    for (uint32_t seed : seeds) {
        // Seeds given by hand are named as they start: a crash names its own.
        if (named) std::fprintf(stderr, "seed %u\n", seed);
        std::string failure;
        // A new object for each seed means a new document and new windows, so a sequence that
        // failed leaves nothing behind for the next one.
        Sequence sequence(seed);
        if (!sequence.Run(seed, failure)) {
            ++failed;
            // Records the failure without ending the test, so one run lists each seed that breaks.
            ADD_FAILURE() << failure;
        }
    }
    std::printf("%d of %zu sequences failed\n", failed, seeds.size());
}

// Deleting, undoing and going to the last stitch: the pane and the cursor
// count what the design holds.
TEST(UndoSequence, TheStitchCursorFollowsADeletionAndItsUndo) {
    // No random edit is made here, so the seed plays no part; the class serves only for its
    // windows and its commands.
    Sequence s(0);
    s.OpenEmpty();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CRun* first = RunOf(10, 0, 0, 1);
    s.Layer(0)->AddObject(first);
    s.Layer(0)->AddObject(RunOf(10, 0, 500, 1));
    s.m_doc.RecalcExtent(nullptr, 1, 0);
    // The runs were added behind the cursor's back, so it has to count again before its total can
    // be 20.
    s.m_view->m_cursor.Reset(1);
    ASSERT_EQ(s.m_view->m_cursor.GetTotal(), 20);
    const ObjectPos pos = s.m_doc.FindObjectPos(first);
    s.m_view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
    s.Command(kDelete);
    EXPECT_EQ(s.m_view->m_cursor.GetTotal(), 10);
    // The pane is checked next to the cursor, because a correct count that never reached the main
    // frame would still show the person the old total.
    EXPECT_NE(s.m_main->stitchPane.find("/10"), std::string::npos) << s.m_main->stitchPane;
    s.Command(kUndo);
    EXPECT_EQ(s.m_view->m_cursor.GetTotal(), 20);
    EXPECT_NE(s.m_main->stitchPane.find("/20"), std::string::npos) << s.m_main->stitchPane;
    s.Command(32883);  // go to the last stitch
    EXPECT_EQ(s.m_view->m_cursor.GetCurrent(), 20);
    EXPECT_NE(s.m_main->stitchPane.find("20/20"), std::string::npos) << s.m_main->stitchPane;
    EXPECT_TRUE(s.m_driver.texts.empty());
}

// Two pastes undone leave no selection behind, and the shaded display (F5)
// still has stitches to show.
TEST(UndoSequence, UndonePastesLeaveNoSelection) {
    Sequence s(0);
    s.OpenEmpty();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CRun* run = RunOf(10, 0, 0, 1);
    s.Layer(0)->AddObject(run);
    s.Layer(0)->AddObject(new CLine(0, 300, 400, 300));
    s.m_doc.RecalcExtent(nullptr, 1, 0);
    s.m_view->m_cursor.Reset(1);
    const ObjectPos pos = s.m_doc.FindObjectPos(run);
    s.m_view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
    s.Command(kCopy);
    s.Command(kPaste);
    s.Command(kPaste);
    // The run's 10 stitches and two copies of them make 30. The line adds none, and it was not
    // selected when the copy was made.
    ASSERT_EQ(s.m_doc.CountDesignStitches(), 30);
    s.Command(kUndo);
    s.Command(kUndo);
    EXPECT_EQ(s.m_doc.CountDesignStitches(), 10);
    EXPECT_EQ(s.m_view->m_nSelCount, 0);
    // A count of 0 alone would not show a selection frame still standing where the pasted objects
    // were, so the rectangle is tested too.
    const RECT frame = s.m_view->m_rcSelection;
    EXPECT_TRUE(IsRectEmpty(&frame));
    EXPECT_EQ(s.m_view->m_cursor.GetTotal(), 10);
    // The command for the shaded display must be enabled, since the original run with its 10
    // stitches is still there.
    EXPECT_TRUE(s.Enabled(32876));
    EXPECT_TRUE(s.m_driver.texts.empty());
}

}  // namespace test_file_view_undosequence_test
