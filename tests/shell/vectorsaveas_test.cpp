// Save As with the type list on DXF or on the plotter file, as a person does
// it in the real window: shapes drawn with the drawing tools are written as
// curves and read back by the program's own DXF and plotter readers; a
// design with nothing to draw says so and leaves no file.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "exchange/vectorreaders.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/ellipse.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_vectorsaveas_test {

using namespace ::apptest;

namespace {

// Positions of the types in the Save As type list (1 the design type).
constexpr int kListDxf = 4;
constexpr int kListPlt = 7;

// Width over height of each object of the layers, left to right; the grid
// and guide-line layers of a design left out.
std::vector<double> AspectsLeftToRight(const CObList& layers) {
    std::vector<RECT> boxes;
    for (POSITION lp = layers.GetHeadPosition(); lp;) {
        const auto* layer = static_cast<const CLayer*>(layers.GetNext(lp));
        if (layer->IsBuiltin()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            RECT r{};
            if (GetObjectRect(layer->m_objects.GetNext(p), r) && r.right > r.left && r.bottom > r.top)
                boxes.push_back(r);
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
    std::vector<double> out;
    for (const RECT& r : boxes) out.push_back(double(r.right - r.left) / double(r.bottom - r.top));
    return out;
}

// The aspects of what the program's own reader makes of a file; none when
// it cannot read it.
template <class Reader>
std::vector<double> ReadBack(const std::filesystem::path& path) {
    CObList layers;
    RECT extent{};
    Reader reader(path.c_str());
    std::vector<double> aspects;
    if (reader.Read(layers, extent)) aspects = AspectsLeftToRight(layers);
    while (!layers.IsEmpty()) delete layers.RemoveHead();
    return aspects;
}

class VectorSaveAs : public WalkInTestFolder {
protected:
    void SetUp() override {
        WalkInTestFolder::SetUp();
        if (HasFatalFailure()) return;
        StartAtDesktopSize(app, view, doc);
        if (HasFatalFailure()) return;
        view->SetFocus();
        CRect client;
        view->GetClientRect(&client);
        cx = client.Width() / 2;
        cy = client.Height() / 2;
    }
    void TearDown() override {
        app.CloseAllDocuments(TRUE);
        if (frame) frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
        WalkInTestFolder::TearDown();
    }
    void Move(int x, int y, Qt::MouseButton held = Qt::NoButton) {
        testsupport::MouseAt(view, QEvent::MouseMove, QPoint(x, y), held);
    }
    void Drag(QPoint from, QPoint to) {
        Move(from.x(), from.y());
        testsupport::MouseAt(view, QEvent::MouseButtonPress, from);
        Move((from.x() + to.x()) / 2, (from.y() + to.y()) / 2, Qt::LeftButton);
        Move(to.x(), to.y(), Qt::LeftButton);
        testsupport::MouseAt(view, QEvent::MouseButtonRelease, to);
    }
    // The shape of a box tool: dragged, then finished by a click where the
    // drag let go.
    void DrawBox(QPoint from, QPoint to) {
        Drag(from, to);
        testsupport::MouseAt(view, QEvent::MouseButtonPress, to);
        testsupport::MouseAt(view, QEvent::MouseButtonRelease, to);
    }
    void DrawWith(const char* tool, QPoint from, QPoint to) {
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"画图(&D)", tool})) << tool;
        DrawBox(from, to);
    }
    void SaveAs(const char* name, int listPosition) {
        menus.scripts.push_back([=](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, name, listPosition); });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
    }
    template <class T>
    int CountOf() {
        int n = 0;
        for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
            const auto* layer = static_cast<const CLayer*>(doc->m_layers.GetNext(lp));
            for (POSITION p = layer->m_objects.GetHeadPosition(); p;) n += dynamic_cast<T*>(layer->m_objects.GetNext(p)) ? 1 : 0;
        }
        return n;
    }

    CStitchoraApp app{0x0804};
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
    int cx = 0, cy = 0;
};

TEST_F(VectorSaveAs, RectangleCircleAndEllipseReadBackFromDxfAndPlt) {
    // Left to right: a rectangle twice as wide as high, a circle, an
    // ellipse three times as wide as high; together shorter than the
    // plotter's page, so that the plot holds each outline whole (the
    // window shows the middle of the design page enlarged four times).
    view->Viewport().ZoomToRect(cx - cx / 4, cy - cy / 4, cx + cx / 4, cy + cy / 4, 1);
    DrawWith("矩形", {cx - 185, cy - 25}, {cx - 85, cy + 25});
    DrawWith("圆", {cx - 60, cy - 30}, {cx, cy + 30});
    // The ellipse-by-box command stays greyed; its handler chooses the tool.
    view->OnToolCommand(CommandNumber(CommandId::ToolEllipse));
    QCoreApplication::processEvents();
    DrawBox({cx + 30, cy - 20}, {cx + 150, cy + 20});
    ASSERT_EQ(CountOf<CRectangle>(), 1);
    ASSERT_EQ(CountOf<CCircle>(), 1);
    ASSERT_EQ(CountOf<CEllipse>(), 1);
    const std::vector<double> drawn = AspectsLeftToRight(doc->m_layers);
    ASSERT_EQ(drawn.size(), 3u);

    SaveAs("y.dxf", kListDxf);
    SaveAs("z.plt", kListPlt);
    for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
    ASSERT_TRUE(std::filesystem::exists(dir / "y.dxf"));
    ASSERT_TRUE(std::filesystem::exists(dir / "z.plt"));

    struct Read {
        const char* name;
        std::vector<double> aspects;
    } reads[2] = {{"y.dxf", ReadBack<CDxfReader>(dir / "y.dxf")}, {"z.plt", ReadBack<CPlotFileReader>(dir / "z.plt")}};
    for (const Read& r : reads) {
        ASSERT_EQ(r.aspects.size(), drawn.size()) << r.name;
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(r.aspects[i], drawn[i], drawn[i] * 0.03) << r.name << " " << i;
    }
}

TEST_F(VectorSaveAs, NothingToDrawIsSaidAndNoFileIsMade) {
    for (const auto& [name, position] : {std::pair{"e.dxf", kListDxf}, std::pair{"e.plt", kListPlt}}) {
        menus.boxes.clear();
        SaveAs(name, position);
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
        ASSERT_EQ(menus.boxes.size(), 1u) << name;
        EXPECT_NE(menus.boxes[0].find("无图形对象"), std::string::npos) << menus.boxes[0];
        EXPECT_NE(menus.boxes[0].find(name), std::string::npos) << menus.boxes[0];
    }
}

}  // namespace
}  // namespace test_file_shell_vectorsaveas_test
