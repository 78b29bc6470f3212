// A newly punched object becomes the view's current object in the real
// window: after a typed text, a satin punched from 花版 > 输入针法 > 挨针
// is what the status pane names and what the property bar serves.
#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "shell/hystatusbar.h"
#include "shell/mainframe.h"
#include "stitchobjects/fillobjects.h"
#include "ui/bars/propertybar.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_punchedcurrent_test {

using namespace ::apptest;

namespace {

class PunchedCurrentWalk : public StartedProgram {
protected:
    void Click(int x, int y) {
        testsupport::MouseAt(view, QEvent::MouseMove, QPoint(x, y), Qt::NoButton);
        testsupport::MouseAt(view, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton);
        testsupport::MouseAt(view, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton);
    }
    std::string ObjectPane() { return frame->GetStatusBar().PaneKindText(kPaneObject).c_str(); }
    CObject* FindSatin() {
        for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
            const CObList& objects = static_cast<CLayer*>(doc->m_layers.GetNext(lp))->m_objects;
            for (POSITION p = objects.GetHeadPosition(); p;)
                if (CObject* obj = objects.GetNext(p); GetObjectType(obj) == CSatin::kType) return obj;
        }
        return nullptr;
    }
    int ShownKind(int& group) {
        int kind = -1;
        group = -1;
        frame->GetPropertyBar()->GetActivePanel(group, kind);
        return kind;
    }
};

TEST_F(PunchedCurrentWalk, APunchedSatinAfterATextIsWhatThePaneAndTheBarShow) {
    CRect client;
    view->GetClientRect(&client);
    const int cx = client.Width() / 2, cy = client.Height() / 2;

    // A word typed with the letter tool and put into the design (its
    // command stays greyed; the handler behind it chooses the tool).
    view->OnToolCommand(CommandNumber(CommandId::ToolText));
    QCoreApplication::processEvents();
    Click(cx - 60, cy + 60);
    testsupport::Type("Abc");
    testsupport::PressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    const std::string textName = LoadResString(3604, 0).c_str();
    ASSERT_NE(ObjectPane().find(textName), std::string::npos) << "the text is current first: " << ObjectPane();

    // 挨针: two rails of two clicks each, then Enter for the direction and
    // for the entry and exit points.
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"花版(&P)", "输入针法", "挨针"}));
    Click(cx - 60, cy - 50);
    Click(cx + 60, cy - 50);
    testsupport::PressKey(Qt::Key_Return);
    Click(cx - 60, cy - 30);
    Click(cx + 60, cy - 30);
    for (int i = 0; i < 4; ++i) testsupport::PressKey(Qt::Key_Return);
    QCoreApplication::processEvents();

    CObject* satin = FindSatin();
    ASSERT_NE(satin, nullptr) << "the satin is in the design";
    EXPECT_EQ(ObjectPane().find(textName), std::string::npos) << ObjectPane();
    CString name, detail;
    DescribeObject(satin, name, detail, frame->m_nObjIndicatorID, frame->m_nObjDetIndicatorID);
    EXPECT_EQ(ObjectPane(), std::string(name.c_str())) << "the pane names the satin";

    // The bar serves the satin: its panel, or the page bar for a kind
    // without one; never the text's panel kept from before.
    int group = -1;
    const int kind = ShownKind(group);
    EXPECT_NE(kind, kTypeText);
    if (CPropertyBar::HasKindPanel(CSatin::kType)) {
        EXPECT_EQ(group, CPropertyBar::kGroupNone);
        EXPECT_EQ(kind, CSatin::kType);
    } else {
        EXPECT_EQ(group, CPropertyBar::kGroupPage);
    }
}

}  // namespace

}  // namespace test_file_shell_punchedcurrent_test
