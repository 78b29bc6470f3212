// The real program started for walks with the design view's tools: mouse
// input at window points of the view (buttons pressed and released as a
// person does), the objects of the design's drawing layers, the status
// bar's prompt pane, and a picture of the window for the look check.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace apptest {

class ToolWalk : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        if (HasFatalFailure()) return;
        // The window at the size it keeps, so that the view's centre and
        // zoom measured here hold through the walk.
        ShowMainWindowAtDesktopSize(frame->Widget());
        CRect client;
        view->GetClientRect(&client);
        cx = client.Width() / 2;
        cy = client.Height() / 2;
    }
    void Move(int x, int y, Qt::MouseButton held = Qt::NoButton) {
        testsupport::MouseAt(view, QEvent::MouseMove, QPoint(x, y), held);
    }
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        testsupport::MouseAt(view, QEvent::MouseButtonPress, QPoint(x, y), button);
    }
    void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        testsupport::MouseAt(view, QEvent::MouseButtonRelease, QPoint(x, y), button);
    }
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        Move(x, y);
        Press(x, y, button);
        Release(x, y, button);
    }
    void Drag(POINT from, POINT to) {
        Move(from.x, from.y);
        Press(from.x, from.y);
        Move((from.x + to.x) / 2, (from.y + to.y) / 2, Qt::LeftButton);
        Move(to.x, to.y, Qt::LeftButton);
        Release(to.x, to.y);
    }
    // A box-drawn shape dragged from one point to the other and finished by
    // the click there that the box tools wait for after the release.
    void DrawBox(POINT from, POINT to) {
        Drag(from, to);
        Click(to.x, to.y);
    }
    POINT Design(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    // The objects of the design's drawing layers, in drawing order.
    std::vector<CObject*> Objects() {
        std::vector<CObject*> all;
        for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
            auto* layer = static_cast<CLayer*>(doc->m_layers.GetNext(lp));
            if (layer->IsBuiltin()) continue;
            for (POSITION p = layer->m_objects.GetHeadPosition(); p;) all.push_back(layer->m_objects.GetNext(p));
        }
        return all;
    }
    template <class T>
    std::vector<T*> ObjectsOf() {
        std::vector<T*> found;
        for (CObject* obj : Objects())
            if (auto* t = dynamic_cast<T*>(obj)) found.push_back(t);
        return found;
    }
    std::string Pane0() { return frame->GetStatusBar().GetPaneText(0).c_str(); }
    // With $STITCHORA_UICHECK_DIR set, the main window as <name>.png there.
    void Picture(const std::string& name) {
        const char* folder = std::getenv("STITCHORA_UICHECK_DIR");
        if (!folder || !*folder) return;
        QCoreApplication::processEvents();
        frame->Widget()->grab().save(QString::fromUtf8(folder) + "/" + QString::fromStdString(name) + ".png");
    }

    int cx = 0, cy = 0;
};

}  // namespace apptest
