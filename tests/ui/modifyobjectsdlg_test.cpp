// The dialog that changes many objects at once, driven as a person would:
// its targets, its enable rules, and the requests its actions hand to the
// document as undo steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"
#include "ui/dialogs/chgmultiobjdlgs.h"
#include "ui/dialogs/modifyobjectsdlg.h"
#include "ui/dialogs/targetstitchcountdlg.h"
#include "ui/sheets/satinsheets.h"
#include "view/drawingview.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_modifyobjectsdlg_test {

using namespace guidetest;
using namespace testsupport;

namespace {

using Dlg = CModifyObjectsDlg;

// What a request carried when the dialog handed it on, with the undo
// context it ran in.
struct SentRequest {
    // The values of -1 cannot be mistaken for the flags 0 and 1 or for an operation of 0, so an
    // entry that was not filled in shows up.
    int op = -1;
    int flag = -1;
    double value = 0.0;
    int onSelection = -1;
    int undoType = 0;
    std::string undoName;
};

// Notes each request and then lets the dialog carry it out, so the objects and the undo steps
// change as they would without the recording. m_pDocForTest has to be set before the dialog runs.
class RecordingDlg : public CModifyObjectsDlg {
public:
    using CModifyObjectsDlg::CModifyObjectsDlg;
    std::vector<SentRequest> sent;

protected:
    int ExecuteRequest(DocOpRequest& r, int onSelection) override {
        SentRequest s;
        s.op = r.op;
        s.flag = r.count;
        // The pointer has no type of its own; it is read as a double just for these three
        // operations. For others the value stays 0.
        if (r.pointers[0] && (r.op == 1 || r.op == 100 || r.op == 101))
            s.value = *static_cast<const double*>(r.pointers[0]);
        s.onSelection = onSelection;
        UndoContext context;
        // Asked before the request is passed on, to catch the undo context that the dialog has
        // opened for it.
        m_pDocForTest->GetUndoContext(context);
        s.undoType = context.type;
        s.undoName = static_cast<const char*>(context.name);
        sent.push_back(s);
        return CModifyObjectsDlg::ExecuteRequest(r, onSelection);
    }

public:
    CDrawingDoc* m_pDocForTest = nullptr;
};

std::vector<std::string> Entries(CWnd* w, int id) {
    auto* combo = static_cast<CComboBox*>(w->GetDlgItem(id));
    std::vector<std::string> out;
    CString text;
    for (int i = 0; i < combo->GetCount(); ++i) {
        combo->GetLBText(i, text);
        out.push_back(static_cast<const char*>(text));
    }
    return out;
}

// Compares the start of each entry, since a type's entry goes on with its numbers of objects and
// stitches, which a test need not know. rfind with position 0 tries the match at the very start
// only. The first match wins; -1 means none.
int IndexOf(CWnd* w, int id, const std::string& start) {
    const auto entries = Entries(w, id);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].rfind(start, 0) == 0) return int(i);
    return -1;
}

bool Enabled(CWnd* w, int id) { return w->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// Puts a document with one plain layer under the dialog. The scope member is declared after the
// driver it points to, so it is built later and destroyed earlier.
class ModifyObjectsDialog : public WithWorkBuffer {
protected:
    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
    DialogDriver driver;
    DriverScope scope{&driver};

    void SetUp() override {
        WithWorkBuffer::SetUp();
        doc.AddView(view);
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // The new document's own layers have just been deleted, and the current position would
        // still point at one of them. It is set again to the head, the one layer that Layer()
        // returns.
        doc.m_layers.AddTail(new CLayer(CString("A")));
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
    }
    void TearDown() override {
        // A test may have made this view the active one; the global pointer must not outlive it.
        if (GetActiveDrawingView() == view) SetActiveDrawingView(nullptr);
        delete view;
        WithWorkBuffer::TearDown();
    }
    CLayer* Layer() { return static_cast<CLayer*>(doc.m_layers.GetHead()); }

    // Builds an object on a straight guide with the given number of stitches, which step along x
    // and alternate between y 0 and 1: (0,0), (1,1), (2,0). The layer owns the object from
    // AddObject on, and the pointer returned is for looking at or extending it.
    template <class T>
    T* Add(int points, bool selected = true) {
        auto* obj = new T;
        obj->AddGuide(Outline({{0, 0}, {1000, 0}}, false, 0), kRoleOutline);
        for (int i = 0; i < points; ++i) AddStitches(*obj, {{i, i % 2}});
        if (selected) SelectDrawObject(obj, 1, nullptr);
        Layer()->AddObject(obj);
        return obj;
    }
    // Runs the dialog with the script; sub-dialogs answer from the scripts
    // queued after it.
    std::vector<SentRequest> Run(const std::function<void(CWnd*)>& script,
                                 std::vector<std::function<void(CWnd*)>> nested = {}) {
        RecordingDlg dlg(view, &doc);
        dlg.m_pDocForTest = &doc;
        // The closing OK is added here, so a test script ends with the dialog still open. It is
        // also clicked when an ASSERT has left the script early, which lets DoModal return.
        driver.scripts.push_back([&](CWnd* w) {
            script(w);
            Click(w->GetDlgItem(IDOK));
        });
        // Queued after the main script because sub-dialogs open while that one is still running;
        // they are answered in the order given.
        for (auto& n : nested) driver.scripts.push_back(n);
        dlg.DoModal();
        return dlg.sent;
    }
    static void Choose(CWnd* w, int id, const std::string& start) {
        const int at = IndexOf(w, id, start);
        // ASSERT leaves this helper alone and the calling script goes on; it keeps an entry that
        // was not found, index -1, from being chosen.
        ASSERT_GE(at, 0) << start;
        ChooseComboItem(w->GetDlgItem(id), at);
    }
    static void Execute(CWnd* w, const char* action) {
        // The action is chosen first, since it helps to decide whether the execute button is
        // enabled. The check tells a refused action apart from one that ran and sent nothing.
        Choose(w, Dlg::kIdAction, action);
        ASSERT_TRUE(Enabled(w, Dlg::kIdExecute)) << action;
        Click(w->GetDlgItem(Dlg::kIdExecute));
    }
};

}  // namespace

TEST_F(ModifyObjectsDialog, StitchCountBecomesAFactorOfTheAdjustableStitches) {
    // Satin stitches can be adjusted, manual ones cannot: 400 and 100 make the total of 500. For
    // 300 the manual 100 stay, so 200 must come from 400, a factor of 0.5. Asking for 500 changes
    // nothing and sends no request.
    struct Row {
        const char* answer;
        size_t requests;
        double factor;
    } rows[] = {{"300", 1, 0.5}, {"500", 0, 0.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        while (!Layer()->m_objects.IsEmpty()) delete Layer()->m_objects.RemoveHead();
        // The objects are made afresh for each row, because the request of the row before has
        // really been carried out on them.
        Add<CSatin>(400);
        Add<CManual>(100);
        const int undoBefore = view->Editing().m_nUndoDone;
        const auto sent = Run([](CWnd* w) { Execute(w, "调整针数"); },
                              {[&](CWnd* sub) {
                                  EXPECT_EQ(std::string(sub->GetDlgItem(CTargetStitchCountDlg::kIdTotal)->GetWindowText().c_str()), "500");
                                  TypeInto(sub->GetDlgItem(CTargetStitchCountDlg::kIdTotal), row.answer);
                                  Click(sub->GetDlgItem(IDOK));
                              }});
        ASSERT_EQ(sent.size(), row.requests);
        // An unchanged total has sent nothing, so there is no first request to look at.
        if (!row.requests) continue;
        EXPECT_EQ(sent[0].op, 1);
        EXPECT_EQ(sent[0].flag, 1);
        EXPECT_DOUBLE_EQ(sent[0].value, row.factor);
        EXPECT_EQ(sent[0].onSelection, 1);
        EXPECT_EQ(sent[0].undoType, 300);
        EXPECT_EQ(sent[0].undoName, "多对象修改[改针数]");
        EXPECT_EQ(view->Editing().m_nUndoDone - undoBefore, 1) << "one undo step";
    }
}

TEST_F(ModifyObjectsDialog, TooFewAdjustableStitchesAreRefused) {
    // Only the 5 satin stitches count as adjustable, and 6 are needed; the 100 manual ones do not
    // help. The message comes before the sub-dialog opens, so no script is queued for one.
    Add<CSatin>(5);
    Add<CManual>(100);
    const auto sent = Run([](CWnd* w) { Execute(w, "调整针数"); });
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "可修改针数少于6,不可改针数!");
}

TEST_F(ModifyObjectsDialog, DensityIsSentAsARatioOrAValue) {
    Add<CSatin>(20);
    Add<CSatin>(20);
    // The flag tells how the number is meant: 1 for a ratio, so 80 percent is sent as 0.8, and 0
    // for the value itself, sent as typed in millimetres. The second answer chooses no mode, which
    // shows that the dialog opens on the absolute value.
    struct Row {
        const char* name;
        std::function<void(CWnd*)> answer;
        int flag;
        double value;
    } rows[] = {
        {"relative 80 %",
         [](CWnd* sub) {
             Click(sub->GetDlgItem(CChgMultiObjValueDlg::kIdRelative));
             TypeInto(sub->GetDlgItem(CChgMultiObjValueDlg::kIdRatio), "80");
             Click(sub->GetDlgItem(IDOK));
         },
         1, 0.8},
        {"absolute 0.4 mm",
         [](CWnd* sub) {
             TypeInto(sub->GetDlgItem(CChgMultiObjDensityDlg::kIdValue), "0.4");
             Click(sub->GetDlgItem(IDOK));
         },
         0, 0.4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sent = Run([](CWnd* w) { Execute(w, "修改密度"); }, {row.answer});
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].op, 100);
        EXPECT_EQ(sent[0].flag, row.flag);
        EXPECT_DOUBLE_EQ(sent[0].value, row.value);
        EXPECT_EQ(sent[0].undoType, 300);
        EXPECT_EQ(sent[0].undoName, "多对象修改[修改密度]");
    }
}

TEST_F(ModifyObjectsDialog, GeneralAndLinkLineOpenTheirSheetsOnce) {
    Add<CSatin>(20);
    Add<CSatin>(20);
    // The two differ in the undo context as well: the general transform runs under type 1, the
    // link line under 300 like the other actions.
    struct Row {
        const char* name;
        std::function<void(CWnd*)> open;
        const char* caption;
        int op;
        int undoType;
        const char* undoName;
    } rows[] = {
        {"general", [](CWnd* w) { Click(w->GetDlgItem(Dlg::kIdGeneral)); }, "通用", 0, 1, "多对象修改[通用变换]"},
        {"link line", [](CWnd* w) { Execute(w, "修改连接线"); }, "连接线", 3, 300, "多对象修改[改连接线]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int sheets = 0;
        std::string caption;
        bool generalEnabled = false;
        const auto sent = Run(
            [&](CWnd* w) {
                // Read before anything is chosen, so it describes the dialog as it opens on two
                // selected objects.
                generalEnabled = Enabled(w, Dlg::kIdGeneral);
                row.open(w);
            },
            {[&](CWnd* sheet) {
                ++sheets;
                caption = sheet->GetWindowText().c_str();
                Click(sheet->GetDlgItem(IDOK));
            }});
        EXPECT_TRUE(generalEnabled);
        EXPECT_EQ(1, sheets);
        EXPECT_EQ(row.caption, caption);
        // At least one request, not exactly one: the sheet must open once, but only the first
        // request that follows from it is examined.
        ASSERT_GE(sent.size(), 1u);
        EXPECT_EQ(row.op, sent[0].op);
        EXPECT_EQ(row.undoType, sent[0].undoType);
        EXPECT_EQ(row.undoName, sent[0].undoName);
    }
}

TEST_F(ModifyObjectsDialog, TargetListFollowsTheSelection) {
    CString manual, satin;
    // The type names are looked up instead of written out, so the expected entries follow the
    // program's own string table.
    GetObjectTypeNameString(manual, CManual::kType);
    GetObjectTypeNameString(satin, CSatin::kType);
    // A type's entry counts its objects and their stitches: two manual objects of 3 stitches read
    // ":2 (6 针)". Browsing single objects is offered in the case with three selected, not with
    // one. The manual type is listed first although the satin was added first.
    struct Row {
        const char* name;
        int satins, manuals;
        std::vector<std::string> entries;
    } rows[] = {
        {"nothing selected", 0, 0, {"整个文档"}},
        {"one object", 1, 0, {"整个文档", "全部选中对象", std::string(satin) + ":1 (3 针)"}},
        {"two kinds",
         1,
         2,
         {"整个文档", "全部选中对象", "单个对象", std::string(manual) + ":2 (6 针)", std::string(satin) + ":1 (3 针)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        while (!Layer()->m_objects.IsEmpty()) delete Layer()->m_objects.RemoveHead();
        for (int i = 0; i < row.satins; ++i) Add<CSatin>(3);
        for (int i = 0; i < row.manuals; ++i) Add<CManual>(3);
        // An unselected object keeps the document from being empty, so this case differs from the
        // others by the selection alone.
        if (!row.satins && !row.manuals) Add<CSatin>(3, false);
        Run([&](CWnd* w) {
            EXPECT_EQ(Entries(w, Dlg::kIdTarget), row.entries);
            const int current = static_cast<CComboBox*>(w->GetDlgItem(Dlg::kIdTarget))->GetCurSel();
            // Entry 1 is the whole selection and is the starting target as soon as anything is
            // selected; otherwise it is entry 0, the whole document.
            EXPECT_EQ(current, row.entries.size() > 1 ? 1 : 0);
        });
    }
}

TEST_F(ModifyObjectsDialog, BrowsingEnablesTheStepsThatLeadSomewhere) {
    Add<CSatin>(3);
    Add<CManual>(4);
    Add<CManual>(5);
    Run([](CWnd* w) {
        Choose(w, Dlg::kIdTarget, "单个对象");
        // The steps build on each other, each starting at the object the one before reached: 1, 2,
        // 3, 2, 1 of 3. At either end the two buttons that would lead no further are disabled.
        struct Step {
            int button;  // 0: none, the state on entering
            bool first, next, last, previous;
            const char* label;
        } steps[] = {
            {0, false, true, true, false, ",1/3"},
            {Dlg::kIdNext, true, true, true, true, ",2/3"},
            {Dlg::kIdLast, true, false, false, true, ",3/3"},
            {Dlg::kIdPrevious, true, true, true, true, ",2/3"},
            {Dlg::kIdFirst, false, true, true, false, ",1/3"},
        };
        for (const Step& s : steps) {
            if (s.button) Click(w->GetDlgItem(s.button));
            SCOPED_TRACE(s.label);
            EXPECT_EQ(Enabled(w, Dlg::kIdFirst), s.first);
            EXPECT_EQ(Enabled(w, Dlg::kIdNext), s.next);
            EXPECT_EQ(Enabled(w, Dlg::kIdLast), s.last);
            EXPECT_EQ(Enabled(w, Dlg::kIdPrevious), s.previous);
            const std::string label = w->GetDlgItem(Dlg::kIdName)->GetWindowText().c_str();
            EXPECT_NE(label.find(s.label), std::string::npos) << label;
        }
        // The general transform needs a sheet the program does not have.
        EXPECT_FALSE(Enabled(w, Dlg::kIdGeneral));
    });
}

TEST_F(ModifyObjectsDialog, ForeignTapeNeedsASingleStitchTypeOfTwoObjects) {
    Add<CSatin>(3);
    Add<CManual>(4);
    Add<CManual>(5);
    CString manual;
    GetObjectTypeNameString(manual, CManual::kType);
    Run([&](CWnd* w) {
        // The action stays chosen while the target changes, so the execute button has to be
        // decided anew with each target. The selection and the document mix satin and manual
        // objects; the manual entry holds two of one type and is the one that passes.
        Choose(w, Dlg::kIdAction, "外来纸带");
        struct Row {
            std::string target;
            bool enabled;
        } rows[] = {{"全部选中对象", false}, {std::string(manual) + ":", true}, {"整个文档", false}};
        for (const Row& r : rows) {
            Choose(w, Dlg::kIdTarget, r.target);
            EXPECT_EQ(Enabled(w, Dlg::kIdExecute), r.enabled) << r.target;
        }
    });
}

TEST_F(ModifyObjectsDialog, AfterAnActionTheSameTargetStaysChosen) {
    Add<CSatin>(20);
    Add<CSatin>(20);
    Add<CManual>(20);
    CString satin;
    GetObjectTypeNameString(satin, CSatin::kType);
    const std::string typeEntry = std::string(satin) + ":";
    const auto sent = Run(
        [&](CWnd* w) {
            // Not the entry the dialog starts on, so finding it again afterwards shows that the
            // target was kept and not merely reset to the default.
            Choose(w, Dlg::kIdTarget, typeEntry);
            Execute(w, "修改密度");
            auto* combo = static_cast<CComboBox*>(w->GetDlgItem(Dlg::kIdTarget));
            CString text;
            combo->GetLBText(combo->GetCurSel(), text);
            // Compares the type name alone, because the numbers after it may change with the
            // density.
            EXPECT_EQ(std::string(static_cast<const char*>(text)).rfind(typeEntry, 0), 0u) << text;
        },
        {[](CWnd* sub) {
            Click(sub->GetDlgItem(CChgMultiObjValueDlg::kIdRelative));
            TypeInto(sub->GetDlgItem(CChgMultiObjValueDlg::kIdRatio), "150");
            Click(sub->GetDlgItem(IDOK));
        }});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(sent[0].value, 1.5);
}

TEST_F(ModifyObjectsDialog, ObjectParametersOpenTheWholeSheetForOneBrowsedObject) {
    Add<CSatin>(20);
    Add<CSatin>(20);
    Add<CManual>(20);
    CString satin;
    GetObjectTypeNameString(satin, CSatin::kType);
    // The browsed object is an object of the design: its sheet with every
    // page; a type's sample stands for many objects: the reduced sheet.
    CSatin sample;
    // The page counts are taken from real sheets, where the last argument decides between the
    // whole and the reduced one. They must differ, or the rows below could not tell which sheet
    // was opened.
    const int wholeSheet = CSatinSheet(nullptr, &sample, 1, 0).GetPageCount();
    const int sampleSheet = CSatinSheet(nullptr, &sample, 1, 1).GetPageCount();
    ASSERT_NE(wholeSheet, sampleSheet);
    struct Row {
        std::string target;
        int pages;
    } rows[] = {{"单个对象", wholeSheet}, {std::string(satin) + ":", sampleSheet}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        // Stays -1 if no property sheet opens, which matches neither expected count.
        int pages = -1;
        Run(
            [&](CWnd* w) {
                Choose(w, Dlg::kIdTarget, row.target);
                ASSERT_TRUE(Enabled(w, Dlg::kIdParameters));
                Click(w->GetDlgItem(Dlg::kIdParameters));
            },
            {[&](CWnd* sheet) {
                if (auto* s = dynamic_cast<CPropertySheet*>(sheet)) pages = s->GetPageCount();
                Click(sheet->GetDlgItem(IDCANCEL));
            }});
        EXPECT_EQ(pages, row.pages);
    }
}

TEST_F(ModifyObjectsDialog, PreviewShowsTheTargetOnItsGround) {
    // The dialog is opened on the design being edited.
    SetActiveDrawingView(view);
    // The stitches from Add rise by one unit only; these reach over 1000 by 600 units and give the
    // preview an area to show.
    for (CSatin* satin : {Add<CSatin>(20), Add<CSatin>(20)}) AddStitches(*satin, {{0, 0}, {1000, 300}, {0, 600}});
    // The whole design is drawn on colour 255 (red), the selected objects,
    // alone or one set off among them, on black. Every preview shows the
    // stitch objects.
    struct Row {
        const char* target;
        // A QRgb has red in its high byte and a COLORREF in its low one, so colour 255 appears
        // here as 0xFF0000. The mask in the checks removes the alpha byte.
        QRgb ground;
    } rows[] = {{"整个文档", 0xFF0000}, {"全部选中对象", 0x000000}, {"单个对象", 0x000000}};
    Run([&](CWnd* w) {
        for (const Row& row : rows) {
            Choose(w, Dlg::kIdTarget, row.target);
            auto* preview = static_cast<CStatic*>(w->GetDlgItem(Dlg::kIdPreview));
            ASSERT_NE(preview->GetBitmap(), nullptr) << row.target;
            const QImage* image = preview->GetBitmap()->Image();
            ASSERT_TRUE(image && !image->isNull()) << row.target;
            // The corner pixel is taken as ground.
            EXPECT_EQ(image->pixel(0, 0) & 0xFFFFFF, row.ground) << row.target;
            // Counts the pixels that differ from the ground. One is enough: the test asks that
            // something is drawn, not how it looks.
            int drawn = 0;
            for (int y = 0; y < image->height(); ++y)
                for (int x = 0; x < image->width(); ++x)
                    if ((image->pixel(x, y) & 0xFFFFFF) != row.ground) ++drawn;
            EXPECT_GT(drawn, 0) << row.target << ": nothing drawn";
        }
    });
}

TEST_F(ModifyObjectsDialog, LooksAsItsTemplateSays) {
    Add<CSatin>(3);
    Add<CManual>(3);
    // Size and look are checked inside the script, while the dialog is open.
    Run([](CWnd* w) { CheckDialogLook(*static_cast<CDialog*>(w), 424, 191, "dialog_296"); });
}

}  // namespace test_file_ui_modifyobjectsdlg_test
