// Machine floppies in the real main window: the KS disk in drive B:
// formatted from 文件(&F) › 格式化绣花磁盘, a design put on it opened through
// the disk browser's path and placed in the design, and a drive without its
// image leaving the design as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/layer.h"
#include "machine/disks.h"
#include "stitchobjects/tape.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/diskimages.h"
#include "ui/output/formatdiskdlg.h"
// Last: it brings Qt, whose keywords would clash with member names above.
#include "menudriving.h"

namespace test_file_shell_machinedisk_test {

using namespace testsupport;

namespace {

class MachineDiskWalk : public mainframetest::MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        stitchora::win::SetTestDriver(&dialogs);
    }
    void TearDown() override {
        stitchora::win::SetTestDriver(&driver);
        MainFrameTest::TearDown();
    }
    static int Objects(const CDrawingDoc& doc) {
        int n = 0;
        for (POSITION p = doc.m_layers.GetHeadPosition(); p;)
            n += static_cast<int>(static_cast<CLayer*>(doc.m_layers.GetNext(p))->m_objects.GetCount());
        return n;
    }
    static CTape* FindTape(const CDrawingDoc& doc) {
        for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
            const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetNext(lp))->m_objects;
            for (POSITION p = objects.GetHeadPosition(); p;)
                if (auto* tape = dynamic_cast<CTape*>(objects.GetNext(p))) return tape;
        }
        return nullptr;
    }

    DialogDriver dialogs;
};

}  // namespace

TEST_F(MachineDiskWalk, AFormattedKsDiskTakesADesignThatIsOpenedAndPlaced) {
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(doc, nullptr);
    const std::string image = (dir / "b.img").string();
    diskimage::Image blank(18, 0);
    blank.Write(image);
    app.WriteProfileText("MACHINE_DISK_DRIVES", "DriveB", image.c_str());

    // The person picks drive B:, "ZSK (绣花)" and quick, presses 开始.
    dialogs.scripts.push_back([](CWnd* w) {
        ChooseItem(dynamic_cast<CComboBox*>(w->GetDlgItem(CFormatDiskDlg::kIdDrive)), 0);
        ChooseItem(dynamic_cast<CComboBox*>(w->GetDlgItem(CFormatDiskDlg::kIdType)), CFormatDiskDlg::kTypeZskKs);
        Click(w->GetDlgItem(CFormatDiskDlg::kIdQuick));
        Click(w->GetDlgItem(IDOK));
        Click(w->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(apptest::ChooseFromMenuBar(frame, {"文件(&F)", "格式化绣花磁盘"}));
    EXPECT_EQ(dialogs.boxes, (std::vector<std::string>{"磁盘格式化已完成."}));
    {
        CZskKsDisk disk;
        disk.SetDrive(1);
        ASSERT_TRUE(disk.ReadDirectory());
        EXPECT_EQ(disk.GetFileCount(), 0);
        EXPECT_EQ(disk.GetKind(), kDiskKindZskKs);
    }

    // A design written onto the formatted disk: eight files on blocks 9
    // to 16, the eighth a 2-byte header and stitches of 1 mm.
    diskimage::Image written;
    {
        const std::vector<uint8_t> bytes = diskimage::ReadFile(image);
        std::memcpy(written.Bytes().data(), bytes.data(), bytes.size());
    }
    std::vector<std::vector<uint8_t>> records;
    std::vector<uint8_t> design = {0x00, 0x00};
    for (int i = 0; i < 100; ++i) design.insert(design.end(), {0x0A, 0x00, 0x80});
    design.resize(1024, 0);
    for (int n = 0; n < 8; ++n) {
        BYTE bcd[4];
        CZskKsDisk::TextToBcd(std::to_string(100 + n).c_str(), bcd);
        written.ZskBlocks({9 + n}, n == 7 ? design : std::vector<uint8_t>(1024, 0));
        records.push_back(diskimage::Image::KsRecord(1, 9 + n, 9 + n, bcd));
    }
    written.ZskDirectory({8}, diskimage::Image::KsDirectory(records));
    written.Write(image);

    dialogs.boxes.clear();
    ASSERT_TRUE(doc->OpenFromDiskBrowser("@ B:\\TULIP     7.ZSK"));
    CDrawingView* view = doc->GetFirstDrawingView();
    ASSERT_NE(view, nullptr);
    if (view->CommandGroups().Placement().m_bPlacementPending) MoveAndClick(view, QPoint(100, 100));
    EXPECT_FALSE(view->CommandGroups().Placement().m_bPlacementPending);
    CTape* tape = FindTape(*doc);
    ASSERT_NE(tape, nullptr);
    const RECT r = tape->UpdateBounds(1);
    EXPECT_EQ(std::max(r.right - r.left, r.bottom - r.top), 10000) << "100 stitches of 1 mm";
    EXPECT_EQ(doc->m_output.machine.nDataFormat, 2200);
    EXPECT_TRUE(dialogs.boxes.empty());

    // Without B:'s image nothing is placed and the design stays as it was.
    std::filesystem::remove(image);
    const int before = Objects(*doc);
    EXPECT_FALSE(doc->OpenFromDiskBrowser("@ B:\\TULIP     7.ZSK"));
    EXPECT_FALSE(view->CommandGroups().Placement().m_bPlacementPending);
    EXPECT_EQ(Objects(*doc), before);
}

}  // namespace test_file_shell_machinedisk_test
