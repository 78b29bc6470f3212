// The format-disk dialog driven as a person would, over disk images in a
// temporary folder: machine disks and MS-DOS disks formatted, a
// write-protected or damaged disk reported, no drives without images, and
// its look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/profileaccess.h"
#include "machine/disks.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "platform/win/winmsg.h"
#include "tests/support/diskimages.h"
#include "tests/support/tempprofile.h"
#include "ui/output/formatdiskdlg.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_formatdiskdlg_test {

using namespace testsupport;

namespace {

using Dlg = CFormatDiskDlg;

// Notes the icon of every message box too.
class FormatDriver : public DialogDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        icons.push_back(r.type & MB_ICONMASK);
        return DialogDriver::AnswerMessageBox(r);
    }
    std::vector<UINT> icons;
};

class FormatDiskDlgTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
    }
    void TearDown() override {
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        TempProfileTest::TearDown();
    }
    std::string PutImage(diskimage::Image& image, const char* key = "DriveB") {
        const std::string file = (dir / (std::string(key) + ".img")).string();
        std::filesystem::remove(file);  // a write-protected one of an earlier row
        image.Write(file);
        app.WriteProfileText("MACHINE_DISK_DRIVES", key, file.c_str());
        return file;
    }
    static CComboBox* Combo(CWnd* w, int id) { return dynamic_cast<CComboBox*>(w->GetDlgItem(id)); }
    // Chooses the drive, the type and the mode, presses 开始, then 关闭.
    void FormatThrough(int driveIndex, int type, bool full, int capacity = -1) {
        driver.scripts.push_back([=](CWnd* w) {
            ChooseItem(Combo(w, Dlg::kIdDrive), driveIndex);
            ChooseItem(Combo(w, Dlg::kIdType), type);
            if (capacity >= 0) ChooseItem(Combo(w, Dlg::kIdCapacity), capacity);
            Click(w->GetDlgItem(full ? Dlg::kIdFull : Dlg::kIdQuick));
            Click(w->GetDlgItem(IDOK));
            EXPECT_TRUE(w->GetDlgItem(IDOK)->IsWindowEnabled()) << "the controls come back";
            Click(w->GetDlgItem(IDCANCEL));
        });
        Dlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }

    FormatDriver driver;
    DriverScope scope{&driver};
};

}  // namespace

TEST_F(FormatDiskDlgTest, MachineDisksAreFormattedAndTheResultTold) {
    struct Row {
        const char* name;
        int type;
        bool full;
        bool protect;
        bool damaged;  // the last track is missing
        const char* message;
        UINT icon;
    };
    const Row rows[] = {
        {"KS, quick", Dlg::kTypeZskKs, false, false, false, "磁盘格式化已完成.", 0},
        {"FDR, full", Dlg::kTypeFdr, true, false, false, "磁盘格式化已完成.", 0},
        {"write-protected", Dlg::kTypeZskKs, false, true, false, "磁盘写保护,无法格式化磁盘.", MB_ICONEXCLAMATION},
        {"full over a bad track", Dlg::kTypeFmc, true, false, true, "磁盘格式化失败.", MB_ICONEXCLAMATION},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        driver.boxes.clear();
        driver.icons.clear();
        diskimage::Image image(18, 0);
        const std::string file = PutImage(image);
        if (row.damaged) std::filesystem::resize_file(file, 737280 - 256);
        if (row.protect) diskimage::Image::Protect(file);
        const std::vector<uint8_t> before = diskimage::ReadFile(file);
        FormatThrough(0, row.type, row.full);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0], row.message);
        EXPECT_EQ(driver.icons[0], row.icon);
        if (row.protect) { EXPECT_EQ(diskimage::ReadFile(file), before); }
        if (row.icon == 0) {
            std::unique_ptr<CMachineDisk> disk;
            if (row.type == Dlg::kTypeZskKs) disk = std::make_unique<CZskKsDisk>();
            else disk = std::make_unique<CFdrDisk>();
            disk->SetDrive(1);
            ASSERT_TRUE(disk->ReadDirectory());
            EXPECT_EQ(disk->GetFileCount(), 0);
        }
    }
    CProfileAccess profile;
    EXPECT_EQ(profile.GetProfileIntText("DLG_FORMAT", "m_iDiskType", -1), Dlg::kTypeFmc);
    EXPECT_EQ(profile.GetProfileIntText("DLG_FORMAT", "m_FormatMode", -1), 1);
}

TEST_F(FormatDiskDlgTest, AnMsDosDiskOfEitherCapacity) {
    struct Row {
        int capacity;
        size_t bytes;
        int sectors;
    };
    for (const Row row : {Row{0, 1474560, 2880}, Row{1, 737280, 1440}}) {
        SCOPED_TRACE(row.bytes);
        driver.boxes.clear();
        diskimage::Image image;
        const std::string file = PutImage(image, "DriveA");
        FormatThrough(0, Dlg::kTypeDos, false, row.capacity);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0], "磁盘格式化已完成.");
        const std::vector<uint8_t> bytes = diskimage::ReadFile(file);
        ASSERT_EQ(bytes.size(), row.bytes);
        EXPECT_EQ(bytes[510], 0x55);
        EXPECT_EQ(bytes[511], 0xAA);
        EXPECT_EQ(bytes[19] | (bytes[20] << 8), row.sectors);
    }
    // Write-protected: the warning, the image as it was.
    driver.boxes.clear();
    diskimage::Image image;
    const std::string file = PutImage(image, "DriveA");
    diskimage::Image::Protect(file);
    FormatThrough(0, Dlg::kTypeDos, false, 0);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "磁盘写保护,无法格式化磁盘.");
    EXPECT_EQ(diskimage::ReadFile(file).size(), 737280u);
}

TEST_F(FormatDiskDlgTest, DrivesAndCapacitiesFollowTheProfileAndTheType) {
    // No image configured: no drive to choose.
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ(Combo(w, Dlg::kIdDrive)->GetCount(), 0);
        EXPECT_EQ(Combo(w, Dlg::kIdType)->GetCount(), 5);
        EXPECT_FALSE(w->GetDlgItem(Dlg::kIdStatus)->IsWindowVisible());
        Click(w->GetDlgItem(IDCANCEL));
    });
    Dlg first;
    EXPECT_EQ(first.DoModal(), IDCANCEL);

    diskimage::Image a, b;
    PutImage(a, "DriveA");
    PutImage(b, "DriveB");
    driver.scripts.push_back([&](CWnd* w) {
        CComboBox* drives = Combo(w, Dlg::kIdDrive);
        ASSERT_EQ(drives->GetCount(), 2);
        CString text;
        drives->GetLBText(1, text);
        EXPECT_EQ(text, CString("B:"));
        CComboBox* capacity = Combo(w, Dlg::kIdCapacity);
        // MS-DOS with 720 KB, to a machine type (one fixed capacity) and back.
        ChooseItem(Combo(w, Dlg::kIdType), Dlg::kTypeDos);
        ASSERT_EQ(capacity->GetCount(), 2);
        ChooseItem(capacity, 1);
        ChooseItem(Combo(w, Dlg::kIdType), Dlg::kTypeZskNc);
        EXPECT_EQ(capacity->GetCount(), 1);
        EXPECT_FALSE(capacity->IsWindowEnabled());
        ChooseItem(Combo(w, Dlg::kIdType), Dlg::kTypeDos);
        EXPECT_EQ(capacity->GetCurSel(), 1);
        EXPECT_TRUE(capacity->IsWindowEnabled());
        Click(w->GetDlgItem(IDCANCEL));
    });
    Dlg second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    CProfileAccess profile;
    EXPECT_EQ(profile.GetProfileIntText("DLG_FORMAT", "m_DosVolume", -1), 1);
    EXPECT_EQ(profile.GetProfileIntText("DLG_FORMAT", "m_iDiskType", -1), Dlg::kTypeDos);
}

TEST_F(FormatDiskDlgTest, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(Dlg::IDD, t));
    diskimage::Image image;
    PutImage(image);
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ(w->GetWindowText(), CString("格式化绣花磁盘"));
        CheckDialogLook(*static_cast<CDialog*>(w), t.cx, t.cy, "dialog_314");
        CheckControlsAtTemplateRects(*static_cast<CDialog*>(w), t);
        Click(w->GetDlgItem(IDCANCEL));
    });
    Dlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace test_file_ui_formatdiskdlg_test
