// A schiffli MIG file opened with 文件 > 打开 becomes a design holding one
// tape with the file's stitches in design units.
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "platform/win/dialogs/filedialog.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/tape.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_micopen_test {

using namespace ::apptest;

namespace {

constexpr UINT kFileOpen = 57601;

// Answers the open dialog with one file.
class OpenDriver : public RecordingDriver {
public:
    int ChooseFile(CFileDialog& dlg) override {
        dlg.m_ofn.lpstrFile = path.c_str();
        return IDOK;
    }
    std::string path;
};

class MicOpenTest : public StartedProgram {};

TEST_F(MicOpenTest, AMigFileOpensAsATape) {
    std::string bytes(300, '\0');
    for (const char* rec : {"\x30\x00\x00\x00\x00", "\x00\x06\x06\x08\x00", "\x00\x06\x06\x08\x00"})
        bytes.append(rec, 5);
    OpenDriver files;
    files.path = Write("frame.MIG", bytes);
    testsupport::DriverScope scope(&files);
    frame->SendMessage(WM_COMMAND, kFileOpen);
    QCoreApplication::processEvents();
    EXPECT_TRUE(files.recorded.empty()) << (files.recorded.empty() ? "" : files.recorded[0].text);

    CDrawingView* opened = frame->GetActiveDrawingView();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->GetDrawingDoc(), doc) << "the file opened as a design of its own";
    const CTape* tape = nullptr;
    for (POSITION lp = opened->GetDrawingDoc()->m_layers.GetHeadPosition(); lp && !tape;) {
        const CObList& objects = static_cast<CLayer*>(opened->GetDrawingDoc()->m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p && !tape;) tape = dynamic_cast<const CTape*>(objects.GetNext(p));
    }
    ASSERT_NE(tape, nullptr);
    std::vector<std::pair<int, int>> stitches;
    const CObList& blocks = tape->m_stitch.Blocks();
    for (POSITION b = blocks.GetHeadPosition(); b;) {
        const CNeedleStitch* block = CStitch::BlockAt(blocks, b);
        blocks.GetNext(b);
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& pt = block->Points().GetNext(p);
            if (pt.kind == 0) stitches.emplace_back(pt.x, pt.y);
        }
    }
    // The tape's start point, then the file's stitches: 6 units of 1/6 mm
    // are 1 mm, 100 design units.
    EXPECT_EQ(stitches, (std::vector<std::pair<int, int>>{{0, 0}, {100, 100}, {200, 200}}));
}

}  // namespace

}  // namespace test_file_shell_micopen_test
