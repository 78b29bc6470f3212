// The stage of the view command tests: a drawing view in a child frame of a
// main frame, over a design whose only layer is "A", with the pick tool
// current, and the few steps every such test takes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QImage>

namespace viewtest {

class ViewInFrame {
public:
    static constexpr int kClientW = 640;
    static constexpr int kClientH = 480;

    // Fails the test (fatally) when a window cannot be made.
    void OpenFrame() {
        stitchora::win::ResetKeyTable();
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        doc.m_dZoom = 10.0;
        view->Viewport().RefreshScrollSizes();
        view->m_nTool = 1;
    }
    void CloseFrame() {
        if (view && CWnd::GetCapture() == view) ReleaseCapture();
        if (view) view->m_nToolState = 0;
        if (main) main->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }

    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }
    template <class T>
    T* Add(T* obj) {
        layer->AddObject(obj);
        doc.RecalcExtent(nullptr, 1, 0);
        return obj;
    }
    // The first object alone, the others added to the selection.
    void Select(std::initializer_list<CObject*> objects) {
        view->Selection().ClearSelection(1);
        bool first = true;
        for (CObject* obj : objects) {
            const ObjectPos pos = doc.FindObjectPos(obj);
            view->Selection().SelectObjectAtPosition(pos.layer, pos.object, first ? 0 : 3);
            first = false;
        }
    }
    std::vector<CObject*> Objects() const {
        std::vector<CObject*> out;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) out.push_back(layer->m_objects.GetNext(p));
        return out;
    }
    // The window pixels of an object's bounding box, two pixels wider all
    // round for its pen.
    CRect ObjectWindowBox(const CObject* obj) const {
        RECT r{};
        GetObjectRect(obj, r);
        view->Viewport().DesignRectToDevice(r);
        CRect box(NormalizedRect(r));
        box.InflateRect(2, 2);
        return box;
    }
    // Pixels inside r (clipped to the pictures) where two pictures differ.
    static int Differing(const QImage& a, const QImage& b, const CRect& r) {
        int n = 0;
        for (int y = std::max<int>(0, r.top); y <= std::min<int>(r.bottom, a.height() - 1); ++y)
            for (int x = std::max<int>(0, r.left); x <= std::min<int>(r.right, a.width() - 1); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    const CUndoRecord* LastStep() const {
        return view->Editing().m_undoList.IsEmpty() ? nullptr : static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    }

    CWinApp app;
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CChildFrame* child = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace viewtest
