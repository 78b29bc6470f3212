// The view with a frame, a document and a layer in which the punching
// tools are driven with the mouse and the keys a person gives, offscreen.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/docview.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
#include "foundation/linkline.h"
#include "view/tools/input/inputmethods.h"
#include "view/tools/input/nodeinputtools.h"

namespace punchtest {

constexpr int kToolSatin = 28;
constexpr int kToolRaisedSatin = 25;
constexpr int kToolBird = 48;
constexpr int kToolRun = 23;

class PunchToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedGraph = g_graphSettings;
        savedSys = g_embroiderySysParams;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = MakeView();
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1));
        layer = doc.GetCurrentLayer();
        ASSERT_NE(layer, nullptr);
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
        view->ToolChoice().m_nCurveNodeKind = 0;
        view->ToolChoice().m_nTwoLineInput = 0;
    }
    // The view the test drives; a test may watch it through a subclass.
    virtual CDrawingView* MakeView() { return new CDrawingView; }
    void TearDown() override {
        ReleaseCapture();
        frame->DestroyWindow();
        g_graphSettings = savedGraph;
        g_embroiderySysParams = savedSys;
        g_embroiderySysParams.nPunchMode = 0;
    }
    void Click(int x, int y) {
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(x, y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(x, y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(x, y));
    }
    void Key(UINT vk) {
        view->SendMessage(WM_KEYDOWN, vk, 0);
        view->SendMessage(WM_KEYUP, vk, 0);
    }
    // Two presses and Enter: one rail from (x0, y) to (x1, y).
    void Rail(int x0, int x1, int y) {
        Click(x0, y);
        Click(x1, y);
        Key(VK_RETURN);
    }
    POINT Design(int x, int y) const {
        POINT p{x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    int Objects() const { return static_cast<int>(layer->m_objects.GetCount()); }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // Every object of every layer, in document order.
    std::vector<CObject*> AllObjects() const {
        std::vector<CObject*> all;
        for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
            const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetNext(lp))->m_objects;
            for (POSITION p = objects.GetHeadPosition(); p;) all.push_back(objects.GetNext(p));
        }
        return all;
    }
    // The one object of the type that is not among before, or null.
    CStitchRun* NewObjectOfType(int type, const std::vector<CObject*>& before) const {
        CStitchRun* found = nullptr;
        for (CObject* obj : AllObjects()) {
            if (GetObjectType(obj) != type || std::find(before.begin(), before.end(), obj) != before.end()) continue;
            if (found) return nullptr;
            found = dynamic_cast<CStitchRun*>(obj);
        }
        return found;
    }
    CStitchRun* Inserted() const {
        return layer->m_objects.IsEmpty() ? nullptr : dynamic_cast<CStitchRun*>(layer->m_objects.GetTail());
    }

    GraphSettings savedGraph;
    EmbroiderySysParams savedSys;
    ScopedWorkBuffer work{size_t{1} << 20};
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace punchtest
