// Colour changes in a DST written from the real window: another writer's
// DST of several colours is opened and saved again as DST through the
// type list; the header's "CO:" counts exactly the colour-change records
// the file holds.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "document/drawingdoc.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_dstcolourchanges_test {

using namespace ::apptest;

namespace {

using Bytes = std::vector<unsigned char>;

// Position of DST in the Save As type list (1 the design type).
constexpr int kListDst = 3;

// A DST as other writers write it: per colour five stitches of +0.9 mm in
// x and five of +0.9 mm in y, one colour change between two colours, the
// end record.
Bytes OtherWritersDst(int colours) {
    Bytes dst(512, ' ');
    const std::string head = "LA:OTHER          \rST:";
    std::copy(head.begin(), head.end(), dst.begin());
    for (int c = 0; c < colours; ++c) {
        if (c > 0) dst.insert(dst.end(), {0x00, 0x00, 0xC3});
        for (int i = 0; i < 5; ++i) dst.insert(dst.end(), {0x04, 0x00, 0x03});  // x + 9
        for (int i = 0; i < 5; ++i) dst.insert(dst.end(), {0x20, 0x00, 0x03});  // y + 9
    }
    dst.insert(dst.end(), {0x00, 0x00, 0xF3});
    dst.push_back(0x1A);
    return dst;
}

class DstColourChanges : public WalkInTestFolder {
protected:
    void SetUp() override {
        WalkInTestFolder::SetUp();
        if (HasFatalFailure()) return;
        StartAtDesktopSize(app, view, doc);
    }
    void TearDown() override {
        ExitProgram(app);
        WalkInTestFolder::TearDown();
    }
    Bytes Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    CStitchoraApp app{0x0804};
    CDrawingView* view = nullptr;
    CDrawingDoc* doc = nullptr;
};

TEST_F(DstColourChanges, TheHeaderCountsTheColourChangeRecordsOfTheFile) {
    struct Row {
        int colours;
        const char* header;  // bytes 31 to 37
    };
    // The change back to the first colour at the end ("结尾换回第一针头",
    // on by default) is a record of the file, so the header counts it.
    const Row rows[] = {{2, "CO:  2\r"}, {10, "CO: 10\r"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.colours) + " colours");
        const std::string source = "other" + std::to_string(row.colours) + ".dst";
        const std::string written = "mine" + std::to_string(row.colours) + ".dst";
        const Bytes other = OtherWritersDst(row.colours);
        std::ofstream(dir / source, std::ios::binary)
            .write(reinterpret_cast<const char*>(other.data()), static_cast<std::streamsize>(other.size()));
        menus.scripts.push_back([source](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, source.c_str(), 1); });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "打开(&O)...\tCtrl+O"}));
        menus.scripts.push_back([written](CWnd* dlg) { testsupport::AnswerFileDialog(dlg, written.c_str(), kListDst); });
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "另存为(&A)..."}));
        for (const std::string& b : menus.boxes) ADD_FAILURE() << b;
        menus.boxes.clear();

        const Bytes dst = Read(dir / written);
        ASSERT_GT(dst.size(), 512u + 4u);
        ASSERT_EQ((dst.size() - 513) % 3, 0u) << "512 + 3n + 1 bytes";
        EXPECT_EQ(std::string(dst.begin() + 31, dst.begin() + 38), row.header);
        const size_t records = (dst.size() - 513) / 3;
        std::vector<size_t> changes;
        for (size_t i = 0; i < records; ++i)
            if (dst[512 + 3 * i + 2] == 0xC3) changes.push_back(i);
        EXPECT_EQ(changes.size(), static_cast<size_t>(row.colours)) << "one between two colours, one back at the end";
        const size_t end = records - 1;
        EXPECT_EQ(Bytes(dst.begin() + 512 + 3 * end, dst.begin() + 512 + 3 * end + 3), (Bytes{0x00, 0x00, 0xF3}));
        EXPECT_EQ(dst.back(), 0x1A);
    }
}

}  // namespace
}  // namespace test_file_shell_dstcolourchanges_test
