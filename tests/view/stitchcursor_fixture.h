// A drawing view in a frame, offscreen, with a main frame that keeps the
// status texts, and small builders of stitch designs for the stitch
// cursor's tests. At zoom 1 ten design units make one pixel.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/group.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
#include "view/drawingview.h"

namespace cursortest {

// Sets up a document, a view and a frame for each test, so that the cursor works on a real design
// and paints into a window of 500 by 300 pixels. Points are gathered into blocks, blocks into a
// run or tape, and Add hands that object to a layer. None of these steps tells the cursor, so a
// test calls Cur().Reset after building its design and before using numbers.
constexpr int kClientW = 500;
constexpr int kClientH = 300;

// Keeps the last message until another replaces it, so a test clears pane0 before the action whose
// message it checks.
class StatusFrame : public CMainFrame {
public:
    LRESULT SendMessageString(const char* text) override {
        pane0 = text;
        return 1;
    }
    void SetStitchText(const char* text) override { stitchPane = text; }
    std::string pane0;
    std::string stitchPane;
};

inline NeedlePoint Pt(int kind, int code, int x, int y) { return NeedlePoint(kind, code, x, y); }
inline NeedlePoint St(int x, int y) { return NeedlePoint(kPointStitch, kCodeNone, x, y); }

// A block of the given points in the attribute.
inline CNeedleStitch* Block(std::initializer_list<NeedlePoint> points, int attr = 0) {
    auto* block = new CNeedleStitch(attr);
    for (const NeedlePoint& p : points) block->Points().AddTail(p);
    return block;
}

// n stitches along y = y0 from x0, dx apart.
inline CNeedleStitch* Line(int n, int x0, int y0, int dx, int attr = 0) {
    auto* block = new CNeedleStitch(attr);
    for (int i = 0; i < n; ++i) block->Points().AddTail(St(x0 + i * dx, y0));
    return block;
}

// Flags and bounds are summaries of the points. Code that changes points directly has to call this
// again, or the object goes on reporting its old state.
inline void Finish(CStitch& stitch) {
    stitch.RecalcFlags();
    stitch.RecalcBounds();
}

inline CRun* MakeRun(std::initializer_list<CNeedleStitch*> blocks) {
    auto* run = new CRun;
    // The run takes the block pointers themselves, so a block may be passed to one object only.
    for (CNeedleStitch* b : blocks) run->m_stitch.Blocks().AddTail(b);
    Finish(run->m_stitch);
    // The header keeps its own copy of the bounds, which is why it is filled after Finish has
    // worked them out.
    run->m_header.bounds = run->m_stitch.GetBounds();
    return run;
}

inline CTape* MakeTape(std::initializer_list<CNeedleStitch*> blocks) {
    auto* tape = new CTape;
    for (CNeedleStitch* b : blocks) tape->m_stitch.Blocks().AddTail(b);
    Finish(tape->m_stitch);
    tape->UpdateBounds(1);
    return tape;
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.m_pMainWnd = &main;
        window = new CFrameWnd;
        ASSERT_TRUE(window->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        // The view is attached before its window is created, so it already has a document when the
        // first window messages reach it.
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), window, 1));
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = AddLayer(true);
        // The layer this position referred to was deleted above, so it must be set to the new one.
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
    }
    void TearDown() override {
        // The window goes while the document and the main frame, both members of the fixture,
        // still exist. A frame window and its view delete themselves when destroyed, so neither is
        // deleted here.
        window->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }

    CLayer* AddLayer(bool visible) {
        auto* l = new CLayer(CString("L"));
        l->m_flags[CLayer::kVisible] = visible ? 1 : 0;
        doc.m_layers.AddTail(l);
        return l;
    }
    template <class T>
    T* Add(T* obj, CLayer* into = nullptr) {
        (into ? into : layer)->AddObject(obj);
        return obj;
    }
    CStitchCursor& Cur() { return view->m_cursor; }
    int Number() const { return view->m_cursor.m_state.current; }
    int Total() const { return view->m_cursor.m_state.total; }
    // The needle point with that number in the design.
    NeedlePoint* PointNo(int n) {
        // The path is looked up afresh on each call, so the result reflects the design as it is
        // now. Numbers outside the design give null.
        ObjectPath path;
        if (!doc.PathToStitchNumber(path, n)) return nullptr;
        return doc.GetPointAtPath(path);
    }
    // Points carrying the current-stitch mark / the picked flag.
    int CountFlagged(BYTE bit) {
        int n = 0;
        // Goes by stitch number, from 1, so a flag left on a deleted point is not seen.
        for (int i = 1; i <= doc.CountDesignStitches(); ++i)
            if (PointNo(i)->flags & bit) ++n;
        return n;
    }
    void Paint() {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    }
    POINT Device(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DesignToDevice(p);
        return p;
    }

    CWinApp app;
    StatusFrame main;
    CDrawingDoc doc;
    CFrameWnd* window = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace cursortest
