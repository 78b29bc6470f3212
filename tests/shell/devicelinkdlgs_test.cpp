// The device-link dialogs as a person uses them: the embroidery machine,
// the disk-drive device and the paper-tape reader chosen from the file
// menu of the real program, and the look of the three dialogs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "document/layer.h"
#include "foundation/restext.h"
#include "menudriving.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dlgtemplate.h"
#include "shell/devicelinkdlgs.h"
#include "stitchobjects/tape.h"
#include "tests/document/outputtestsupport.h"
#include "tests/support/linkfakes.h"
#include "tests/support/tempprofile.h"
#include "tests/support/uicheck.h"

namespace test_file_shell_devicelinkdlgs_test {

using namespace apptest;
using namespace testsupport;
using linktest::PtyPair;
using Bytes = std::vector<BYTE>;

constexpr int kIdSend = 1000;
constexpr int kIdPunch = 1298;
constexpr int kIdReadTape = 1299;
// A check box that RunLink clears before it presses Send; its saved state is later read back from
// the profile.
constexpr int kIdAutoDown = 1401;

class DeviceLinkWalk : public StartedProgram {
protected:
    // A design of one short run of stitches.
    void DrawStitches() {
        outputtest::AddTape(*doc, 0, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        // Clears what adding the stitches may have set, so a modified design later in the test
        // points to the link.
        doc->SetModifiedFlag(FALSE);
    }
    // Sums the object counts of all layers. GetNext returns the current layer and moves p on, and
    // p becomes null after the last one.
    int Objects() const {
        int n = 0;
        for (POSITION p = doc->m_layers.GetHeadPosition(); p;)
            n += static_cast<int>(static_cast<CLayer*>(doc->m_layers.GetNext(p))->m_objects.GetCount());
        return n;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const Box& b : driver.recorded) texts.push_back(b.text);
        return texts;
    }
    // The dialog a menu command opens: the script presses its button, then
    // closes it as a person would when it is still open.
    void RunLink(const char* item, int button) {
        // Queued before the menu command, because the dialog is modal: the command does not return
        // until the dialog is closed, so the script has to act from inside it.
        driver.scripts.push_back([button](CWnd* w) {
            if (button == kIdSend && w->GetDlgItem(kIdAutoDown)) {
                // Clicked only when checked, so the box ends up clear whatever the profile held.
                if (w->IsDlgButtonChecked(kIdAutoDown)) Click(w->GetDlgItem(kIdAutoDown));
            }
            Click(w->GetDlgItem(button));
            // The button may already have ended the dialog; its handle is then null and there is
            // nothing left to close.
            if (w->GetSafeHwnd()) w->SendMessage(WM_CLOSE);
        });
        // A failing ASSERT here leaves this helper and not the calling test.
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", item})) << item;
    }
};

TEST_F(DeviceLinkWalk, TheEmbroideryMachineGetsTheCompiledDesignOverCom1) {
    DrawStitches();
    PtyPair pty;
    // The profile maps the name COM1 to a device path, here the pseudo-terminal, whose other end
    // the test reads.
    app->WriteProfileText("PORT_DEVICES", "COM1", pty.path.c_str());
    // Port value 4 is the COM1 choice of this dialog.
    app->WriteProfileIntText("EMBMACHINE_PARA_DEFAULT", "m_iPort", 4);
    RunLink("绣花机...", kIdSend);
    int n = 0;
    // Compiles the same design again for format 2200 and takes that as the expected data. The test
    // therefore checks that the bytes arrive unchanged, not how stitches are encoded.
    const char* compiled = doc->CompileDeviceBytes(2200, &n);
    ASSERT_NE(compiled, nullptr);
    // Copied at once, so later work on the design cannot change the expected bytes.
    const Bytes expected(compiled, compiled + n);
    EXPECT_EQ(pty.ReadMaster(expected.size()), expected);
    // Two boxes in this order: the prompt before sending, then the report of success.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"数据准备完毕,按'确定'按扭开始发送", "已成功发送数据到绣花机!"}));
    EXPECT_EQ(Profile("EMBMACHINE_PARA_DEFAULT", "m_bAutoDown"), "0") << "the dialog keeps its settings";
}

TEST_F(DeviceLinkWalk, AMissingPortLeavesTheDesignAlone) {
    DrawStitches();
    // A path in the test's own directory at which nothing was created, so opening the port fails.
    app->WriteProfileText("PORT_DEVICES", "COM1", (dir / "no-such-port").c_str());
    app->WriteProfileIntText("EMBMACHINE_PARA_DEFAULT", "m_iPort", 4);
    const int before = Objects();
    RunLink("绣花机...", kIdSend);
    // Guards recorded[1]: the prompt comes first, and the failure follows as the second box.
    ASSERT_EQ(driver.recorded.size(), 2u);
    EXPECT_EQ(driver.recorded[1].text, "初始化通讯端口失败!");
    // The type also carries the button set and other flags, so the icon bits are masked out before
    // comparing.
    EXPECT_EQ(driver.recorded[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(Objects(), before);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DeviceLinkWalk, WithoutADesignEveryLinkHasNoData) {
    DrawStitches();
    // A send with the design open, then the design closed: nothing of the
    // earlier data goes out again.
    app->CloseAllDocuments(TRUE);
    QCoreApplication::processEvents();
    struct Link {
        UINT command;
        int button;
    };
    // Commands 33052 and 33051 open dialogs with a Send button, 33050 one with a Punch button; all
    // three must answer alike.
    for (const Link& l : {Link{33052, kIdSend}, Link{33051, kIdSend}, Link{33050, kIdPunch}}) {
        // Emptied on each round, so the count of two boxes below belongs to this command alone.
        driver.recorded.clear();
        driver.scripts.push_back([l](CWnd* w) {
            Click(w->GetDlgItem(l.button));
            w->SendMessage(WM_CLOSE);
        });
        // The commands' keys reach the links without a design window.
        frame->SendMessage(WM_COMMAND, l.command, 0);
        ASSERT_EQ(driver.recorded.size(), 2u) << l.command;
        EXPECT_EQ(driver.recorded[1].text, "无数据!") << l.command;
    }
}

TEST_F(DeviceLinkWalk, ATapeReadFromTheReaderOpensAsANewDesign) {
    PtyPair pty;
    app->WriteProfileText("PORT_DEVICES", "COM1", pty.path.c_str());
    CDrawingDoc* first = doc;
    // A DST tape: leader, a still stitch, three moves, the end, trailer.
    Bytes tape(5, 0x00);
    tape.insert(tape.end(), {0x00, 0x00, 0x03, 0x01, 0x00, 0x03, 0x04, 0x00, 0x03, 0x00, 0x04, 0x03, 0x00, 0x00, 0xF3});
    tape.insert(tape.end(), 6, 0x00);
    // The menu call below blocks this thread for as long as the dialog is open, so the tape has to
    // come from another one. The delay gives the dialog time to open the port before data arrives.
    std::thread feeder([&pty, &tape] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        pty.WriteMaster(tape);
    });
    // Sends no close, unlike RunLink: a completed read is expected to end the dialog.
    driver.scripts.push_back([](CWnd* w) { Click(w->GetDlgItem(kIdReadTape)); });
    const bool chosen = ChooseFromMenuBar(frame, {"文件(&F)", "纸带机..."});
    // Joined before the first ASSERT: leaving the test with a joinable thread would terminate the
    // program, and the thread uses pty and tape by reference.
    feeder.join();
    ASSERT_TRUE(chosen);
    // The text is streamed only when the check fails, which means the list has a front element.
    EXPECT_TRUE(driver.recorded.empty()) << driver.recorded.front().text;
    CDrawingView* now = frame->GetActiveDrawingView();
    ASSERT_NE(now, nullptr);
    CDrawingDoc* read = now->GetDrawingDoc();
    ASSERT_NE(read, first) << "a design of its own";
    CTape* got = nullptr;
    // Both loops test got as well as the position, so the search stops at the first tape in any
    // layer.
    for (POSITION p = read->m_layers.GetHeadPosition(); p && !got;) {
        CObList& objects = static_cast<CLayer*>(read->m_layers.GetNext(p))->m_objects;
        for (POSITION q = objects.GetHeadPosition(); q && !got;) got = dynamic_cast<CTape*>(objects.GetNext(q));
    }
    ASSERT_NE(got, nullptr);
    EXPECT_GE(got->m_stitch.CountPointsOfKind(kPointStitch, 0), 3);
    EXPECT_EQ(read->m_output.machine.nDataFormat, 2200);
}

// ---------------------------------------------------------------- the dialogs on their own

class DeviceLinkDialogs : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        // Pins the conversion from dialog units to pixels to 6 x 13, so sizes do not depend on the
        // fonts of the machine running the test.
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
    }
    void TearDown() override {
        // The units are global state, so the fixed value is withdrawn before the base class cleans
        // up.
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        TempProfileTest::TearDown();
    }
    // Reads the drop-down's entries in list order. The id must belong to a combo box, since the
    // cast is not checked.
    static std::vector<std::string> Items(CWnd* w, int id) {
        std::vector<std::string> items;
        auto* combo = static_cast<CComboBox*>(w->GetDlgItem(id));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            items.push_back(text.c_str());
        }
        return items;
    }
    // Dlg needs a static IDD and a constructor taking the app. The template is loaded separately,
    // so the open dialog is compared with its resource and not with itself.
    template <class Dlg>
    void CheckLook(const char* name, const std::vector<std::string>& makes) {
        stitchora::win::DialogTemplate t;
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(Dlg::IDD, t));
        Dlg dlg(app);
        DriverScope scope(&driver);
        // Capturing by reference works because the script runs inside DoModal, while dlg, t and
        // makes still exist.
        driver.scripts.push_back([&](CWnd* w) {
            CheckDialogLook(dlg, t.cx, t.cy, name);
            CheckControlsAtTemplateRects(dlg, t);
            EXPECT_EQ(Items(w, 1267), makes) << name;
            EXPECT_EQ(Items(w, 1260), std::vector<std::string>{GetMachineKindName(0).c_str()}) << name;
            const std::vector<std::string> formats = Items(w, 1261);
            EXPECT_FALSE(formats.empty()) << name;
            // Converts each offered name back to its code, so a format outside 2200 to 2202 fails
            // even if its name looks plausible.
            for (const std::string& f : formats) {
                const int code = MachineFilterToTypeCode(f.c_str());
                EXPECT_TRUE(code >= 2200 && code <= 2202) << f;
            }
            w->SendMessage(WM_CLOSE);
        });
        dlg.DoModal();
    }
    DialogDriver driver;
};

TEST_F(DeviceLinkDialogs, LooksAsItsTemplateSays) {
    CheckLook<CEmbMachineDlg>("dialog_365", {"科瓦", "达美", "田岛", "百灵达"});
    CheckLook<CDiskReaderDlg>("dialog_364", {"科瓦", "达美", "田岛", "百灵达"});
    CheckLook<CPaperTapeDlg>("dialog_363", {"Facit N4000"});
}

TEST_F(DeviceLinkDialogs, TheDiskDriveDeviceShowsItsStoredPortAndKeepsReadingOff) {
    app.WriteProfileIntText("DISK_READER_PARA_DEFAULT", "m_iPort", 7);
    CDiskReaderDlg dlg(app);
    DriverScope scope(&driver);
    driver.scripts.push_back([](CWnd* w) {
        // The stored 7 shows as 1018, the last of the three port buttons, and closing the dialog
        // writes 3 to the profile, as the final check reads.
        EXPECT_EQ(w->GetCheckedRadioButton(1016, 1018), 1018) << "LPT3";
        EXPECT_FALSE(w->GetDlgItem(1299)->IsWindowEnabled());
        EXPECT_FALSE(w->GetDlgItem(1300)->IsWindowEnabled());
        w->SendMessage(WM_CLOSE);
    });
    dlg.DoModal();
    EXPECT_EQ(app.GetProfileIntText("DISK_READER_PARA_DEFAULT", "m_iPort", 0), 3);
}

}  // namespace test_file_shell_devicelinkdlgs_test
