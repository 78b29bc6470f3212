// Align, equal size and even spacing of the selection: the reference taken
// in document order, the offsets and factors of each mode, the enable rules
// and the one undo step of each command.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/records_header.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/menu.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace test_file_view_aligncommands_test {

// Edges in the order left, top, right, bottom, the same for input and expected values, so a row
// can be read straight across.
struct Box {
    int left, top, right, bottom;
};

// A document with one view and its layers; the objects are two-node lines
// spanning their boxes.
struct Scene {
    // The layers the document starts with are deleted first, so index 0 in Add is surely layer
    // "A". The tool is set because AlignSelection records no step outside the pick tool.
    Scene() {
        doc.AddView(view);
        view->m_nTool = toolid::kPick;
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        AddLayer("A");
    }
    // The body runs before the members are destroyed, so the view goes while the document it was
    // added to still exists.
    ~Scene() { delete view; }
    // A copy would hold the same view pointer and delete it a second time.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // New layers go to the tail, which keeps earlier indices valid, and the current layer is set
    // back to the first one each time.
    void AddLayer(const char* name) {
        doc.m_layers.AddTail(new CLayer(CString(name)));
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
    }
    // Two opposite corners are enough for the line's rectangle to equal the box. The layer index
    // must belong to a layer already added. The returned pointer is also kept in objects, whose
    // order is the order of the calls, not the order of the layers.
    CObject* Add(Box b, int layer = 0) {
        const POINT nodes[] = {{b.left, b.top}, {b.right, b.bottom}};
        auto* line = new CPolyLine(nodes, 2);
        static_cast<CLayer*>(doc.m_layers.GetAt(doc.m_layers.FindIndex(layer)))->AddObject(line);
        objects.push_back(line);
        return line;
    }
    // Marks the first count objects and sets the view's counter by hand, since SelectDrawObject is
    // given only the object here. Nothing is deselected, so a later call may raise the count but
    // must not lower it.
    void Select(int count) {
        for (int i = 0; i < count; ++i) SelectDrawObject(objects[static_cast<size_t>(i)], 1, nullptr);
        view->m_nSelCount = count;
    }
    void SelectAll() { Select(static_cast<int>(objects.size())); }
    RECT RectOf(int i) const {
        RECT r = {};
        GetObjectRect(objects[static_cast<size_t>(i)], r);
        return r;
    }
    // Sends the id along the command route. The result is dropped, so a command that did nothing
    // shows only in Steps or RectOf.
    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // False both when no handler answers for the id and when the handler disables it.
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }
    int Steps() const { return view->Editing().m_nUndoDone; }
    // Reads the tail of the undo list, so call it only once a step is known to have been recorded.
    CUndoRecord* LastStep() const { return static_cast<CUndoRecord*>(view->Editing().m_undoList.GetTail()); }

    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    std::vector<CObject*> objects;
};

void ExpectBox(const RECT& r, Box b) {
    EXPECT_EQ(r.left, b.left);
    EXPECT_EQ(r.top, b.top);
    EXPECT_EQ(r.right, b.right);
    EXPECT_EQ(r.bottom, b.bottom);
}

// All rows share one scene, and each command is undone before the next, so every row starts from
// the same three boxes.
TEST(Align, EachCommandIsOneNamedStepUndoneWhole) {
    struct Row {
        UINT id;
        const char* name;
        int mode;
    };
    const Row rows[] = {
        {32986, "左对齐", 1},       {32987, "右对齐", 2},       {32988, "上方对齐", 3},
        {32989, "底部对齐", 4},     {32990, "水平中心对齐", 5}, {32991, "垂直中心对齐", 6},
        {32992, "中心对齐", 7},     {32993, "宽幅相等", 8},     {32994, "高度相等", 9},
        {32995, "尺寸相等", 10},    {32996, "横向间格相等", 11}, {32997, "纵向间格相等", 12},
        {33014, "横向左侧间格相等", 13}, {33015, "横向中心间格相等", 14}, {33016, "横向右侧间格相等", 15},
        {33017, "纵向上方间格相等", 16}, {33018, "纵向中心间格相等", 17}, {33019, "纵向底部间格相等", 18},
    };
    // The left edges 0, 500 and 1000 are already evenly spaced, so row 33014 expects a step even
    // though there is nothing to move.
    Scene s;
    s.Add({0, 0, 200, 100});
    s.Add({500, 300, 650, 350});
    s.Add({1000, 700, 1300, 1000});
    s.SelectAll();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Copies taken before the command, to compare with after the undo.
        const RECT b = s.RectOf(1), c = s.RectOf(2);
        const int steps = s.Steps();
        s.Command(row.id);
        ASSERT_EQ(s.Steps(), steps + 1);
        EXPECT_EQ(s.LastStep()->m_nNumber, 1);
        EXPECT_EQ(s.LastStep()->m_nCommand, static_cast<int>(row.id));
        EXPECT_EQ(std::string(s.LastStep()->m_strName), row.name);
        ASSERT_EQ(s.view->Editing().UndoLastStep(), 1);
        ExpectBox(s.RectOf(1), {b.left, b.top, b.right, b.bottom});
        ExpectBox(s.RectOf(2), {c.left, c.top, c.right, c.bottom});
        // After the command and its undo no recording may be left open.
        UndoContext context;
        s.doc.GetUndoContext(context);
        EXPECT_EQ(context.recording, 0);
    }
}

// For the odd sum, the reference centre is (-7 + 0) / 2 = -3 and the object's is 15, so it moves
// by -18 to -8..2. Rounding down would give -4 and end at -9..1.
TEST(Align, OffsetsAndFactorsOfTheModes) {
    struct Row {
        const char* name;
        UINT id;
        std::vector<Box> boxes;  // in document order
        int index;               // the object looked at
        Box expected;
    };
    // Equal width: 800 / 200 is a factor of 4 about centre 200, giving -200..600; a width of 0
    // allows no factor, so that object stays. Equal gaps: the span 1200 less the widths 500 leaves
    // two gaps of 350, so the middle starts at 200 + 350 = 550, in either direction. Left edges:
    // 600 / 3 puts them 200 apart. Bottom edges: halfway between 100 and 301 is 200.5, which
    // becomes 201.
    const Row rows[] = {
        {"left keeps the vertical place", 32986, {{100, 0, 200, 50}, {300, 70, 400, 90}, {-50, 5, 0, 9}}, 2,
         {100, 5, 150, 9}},
        {"centre of an odd sum truncates toward zero", 32990, {{-7, 0, 0, 10}, {10, 0, 20, 10}}, 1, {-8, 0, 2, 10}},
        {"equal width scales about the centre", 32993, {{0, 0, 800, 10}, {100, 0, 300, 40}, {500, 0, 500, 50}}, 1,
         {-200, 0, 600, 40}},
        {"equal width keeps an object without width", 32993,
         {{0, 0, 800, 10}, {100, 0, 300, 40}, {500, 0, 500, 50}}, 2, {500, 0, 500, 50}},
        {"equal size", 32995, {{0, 0, 800, 100}, {100, 0, 300, 40}}, 1, {-200, -30, 600, 70}},
        {"equal gaps rightwards", 32996, {{0, 0, 200, 10}, {500, 0, 600, 10}, {1000, 0, 1200, 10}}, 1,
         {550, 0, 650, 10}},
        {"equal gaps leftwards", 32996, {{1000, 0, 1200, 10}, {500, 0, 600, 10}, {0, 0, 200, 10}}, 1,
         {550, 0, 650, 10}},
        {"equal vertical gaps", 32997, {{0, 0, 10, 100}, {0, 300, 10, 400}, {0, 900, 10, 1000}}, 1,
         {0, 450, 10, 550}},
        {"left edges, second of four", 33014, {{0, 0, 10, 10}, {50, 0, 60, 10}, {70, 0, 80, 10}, {600, 0, 610, 10}},
         1, {200, 0, 210, 10}},
        {"left edges, third of four", 33014, {{0, 0, 10, 10}, {50, 0, 60, 10}, {70, 0, 80, 10}, {600, 0, 610, 10}},
         2, {400, 0, 410, 10}},
        {"bottom edges round half away", 33019, {{0, 0, 10, 100}, {0, 0, 10, 10}, {0, 290, 10, 301}}, 1,
         {0, 191, 10, 201}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new scene for each row, because the last object ends the span and leftovers would
        // shift the spacing.
        Scene s;
        for (const Box& b : row.boxes) s.Add(b);
        s.SelectAll();
        s.Command(row.id);
        ExpectBox(s.RectOf(row.index), row.expected);
    }
}

TEST(Align, TheObjectOfTheEarlierLayerIsTheReference) {
    Scene s;
    s.AddLayer("B");
    s.Add({300, 0, 400, 10}, 0);
    s.Add({0, 20, 50, 30}, 1);
    // The object of the second layer was picked first.
    SelectDrawObject(s.objects[1], 1, nullptr);
    SelectDrawObject(s.objects[0], 1, nullptr);
    // Set by hand because Select would pick in the order of Add, and this test needs the reverse.
    s.view->m_nSelCount = 2;
    s.Command(32986);
    ExpectBox(s.RectOf(0), {300, 0, 400, 10});
    // Moved by +300 to the first layer's object. Had the pick order decided, the other object
    // would have gone to 0..100 instead.
    ExpectBox(s.RectOf(1), {300, 20, 350, 30});
}

TEST(Align, TheSpacingsNeedThreeObjectsAndTheAlignmentsTwo) {
    struct Row {
        int selected;
        int toolState;
        bool align, spacing;
    };
    // In the last row three objects are selected, yet tool state 10006 disables both kinds of
    // command.
    const Row rows[] = {{1, 0, false, false}, {2, 0, true, false}, {3, 0, true, true}, {3, 10006, false, false}};
    for (const Row& row : rows) {
        // Packs both values into one number: 3 selected with state 10006 reads 310006.
        SCOPED_TRACE(row.selected * 100000 + row.toolState);
        Scene s;
        for (int i = 0; i < 3; ++i) s.Add({i * 100, 0, i * 100 + 50, 10});
        s.Select(row.selected);
        s.view->m_nToolState = row.toolState;
        for (UINT id : {32986u, 32992u, 32995u}) EXPECT_EQ(s.Enabled(id), row.align) << id;
        for (UINT id : {32996u, 32997u, 33014u, 33019u}) EXPECT_EQ(s.Enabled(id), row.spacing) << id;
        // Put back before the scene's destructor deletes the view.
        s.view->m_nToolState = 0;
    }
}

TEST(Align, NothingHappensWithOneObjectOrOutsideThePickTool) {
    Scene s;
    s.Add({0, 0, 50, 10});
    s.Add({100, 0, 150, 10});
    s.Select(1);
    // Called directly, past the command route, so the method's own refusal is tested and not the
    // enable rule. Mode 1 is the left alignment.
    s.view->CommandGroups().Align().AlignSelection(1);
    EXPECT_EQ(s.Steps(), 0);
    s.Select(2);
    s.view->m_nTool = 33;
    s.view->CommandGroups().Align().AlignSelection(1);
    EXPECT_EQ(s.Steps(), 0);
    // A left alignment would have put this object at 0..50.
    ExpectBox(s.RectOf(1), {100, 0, 150, 10});
}

// The menu texts differ from the step names, such as "左侧" for the step "左对齐", so they have a table
// of their own.
TEST(Align, TheModifyMenuHoldsTheAlignSizeAndSpacingPopups) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(129));
    CMenu* modify = nullptr;
    for (int i = 0; i < menu.GetMenuItemCount() && !modify; ++i) {
        CString text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        // The text must match whole, mnemonic included. The search ends at the first match that
        // has a submenu.
        if (text == CString("修改(&M)")) modify = menu.GetSubMenu(i);
    }
    ASSERT_NE(modify, nullptr);
    struct Item {
        UINT id;
        const char* text;
    };
    struct Popup {
        const char* name;
        std::vector<Item> items;
    };
    const Popup popups[] = {
        {"对齐",
         {{32986, "左侧"}, {32987, "右侧"}, {32988, "上方"}, {32989, "底部"}, {32990, "水平中心"},
          {32991, "垂直中心"}, {32992, "中心"}}},
        {"做成相同尺寸", {{32993, "宽幅"}, {32994, "高度"}, {32995, "宽高"}}},
        {"均匀间隔",
         {{32996, "横向"}, {32997, "纵向"}, {33014, "横向左侧"}, {33015, "横向中心"}, {33016, "横向右侧"},
          {33017, "垂向上方"}, {33018, "垂向中心"}, {33019, "垂向底部"}}},
    };
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.name);
        CMenu* sub = nullptr;
        for (int i = 0; i < modify->GetMenuItemCount() && !sub; ++i) {
            CString text;
            modify->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            if (text == CString(p.name)) sub = modify->GetSubMenu(i);
        }
        ASSERT_NE(sub, nullptr);
        // Checked before the loop, which indexes items by menu position; an added entry or
        // separator fails here.
        ASSERT_EQ(sub->GetMenuItemCount(), static_cast<int>(p.items.size()));
        for (int i = 0; i < sub->GetMenuItemCount(); ++i) {
            const Item& item = p.items[static_cast<size_t>(i)];
            EXPECT_EQ(sub->GetMenuItemID(i), item.id);
            CString text;
            sub->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            EXPECT_EQ(text, CString(item.text)) << item.id;
        }
    }
    menu.DestroyMenu();
}

}  // namespace test_file_view_aligncommands_test
