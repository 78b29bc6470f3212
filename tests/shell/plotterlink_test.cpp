// The plotter and the cutter as a person reaches them in the real main
// window: 文件 › 绘图仪... sends a drawn square through a pseudo-terminal
// as COM1, 文件 › 切割机... hands a line to the cutter driver, whose job
// files and completion notice follow; the look of the cutter dialog.
#include <gtest/gtest.h>

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <QImage>
#include <QProgressBar>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "menudriving.h"
#include "objects/curves/curve.h"
#include "platform/win/docview.h"
#include "plot/plotterport.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/linkfakes.h"
#include "tests/support/uicheck.h"
#include "ui/dialogs/cutterdlg.h"
#include "ui/print/plottersheet.h"
#include "ui/print/portcompage.h"

namespace test_file_shell_plotterlink_test {

using namespace apptest;
using namespace testsupport;
using linktest::PtyPair;
using Bytes = std::vector<BYTE>;

// Control ids of the port page and, on the next line, of the cutter dialog. They are passed to
// GetDlgItem, so each has to match the id in the dialog it is used on.
constexpr int kIdProgress = 1006, kIdBits7 = 1022, kIdEven = 1025, kIdStop2 = 1297, kIdSendPlot = 1380;
constexpr int kIdSendCut = 1000, kIdGraphic = 1643, kIdModeOutline = 1631;
constexpr char kCutterSection[] = "CUTTER_PARA_DEFAULT";

// Binary mode keeps CR and LF as they are. A file that can't be opened gives an empty vector
// instead of an error, so a missing job file shows up later as a wrong size.
Bytes ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the title of every message box too.
class TitleDriver : public RecordingDriver {
public:
    // The caption is stored before the base class answers, in the order the boxes appear. The
    // cutter test relies on this when it reads titles[0] together with recorded[0].
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        titles.push_back(r.caption.c_str());
        return RecordingDriver::AnswerMessageBox(r);
    }
    std::vector<std::string> titles;
};

// The text the progress bar shows and how many of its pixels are painted
// in the outcome's blue.
struct BarText {
    CString text;
    int bluePixels = 0;
};
// Returns empty text and zero pixels when there is no bar, when its widget is not a QProgressBar
// or when its text is hidden. The tests then fail on the text comparison and not on a null
// pointer.
BarText ShownOverBar(CWnd* bar) {
    BarText shown;
    auto* widget = bar ? qobject_cast<QProgressBar*>(bar->Widget()) : nullptr;
    if (!widget || !widget->isTextVisible()) return shown;
    shown.text = CString(widget->text().toUtf8().constData());
    // grab() paints the widget into a pixmap, so the count covers what is really drawn, including
    // the text over the bar.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pure blue (0, 0, 255) counts. White (255, 255, 255) fails on red and green, and a
            // smoothed edge halfway between the two, about (128, 128, 255), fails as well, so only
            // strongly blue pixels add up.
            if (c.blue() > 160 && c.red() < 110 && c.green() < 110) ++shown.bluePixels;
        }
    return shown;
}

// Fixture that replaces three things shared by the whole process: XDG_RUNTIME_DIR, g_graphSettings
// and the test driver. SetUp saves or swaps them after the base has started the program, and
// TearDown puts them back before the base shuts it down, so no change reaches the next test.
class PlotterLinkWalk : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        // The exchange folder below the test's own folder.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) runtime = old;
        // The old value was copied into a string first, because the pointer from getenv may no
        // longer hold after setenv. The last argument makes setenv replace an existing value.
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        savedPlotter = g_graphSettings;
        // From here on the message boxes and dialogs are answered by titled, so tests push their
        // scripts to titled.scripts and not to those of the base's driver.
        stitchora::win::SetTestDriver(&titled);
    }
    void TearDown() override {
        // titled is a member of this class and is destroyed before the base's members, so the
        // driver must be switched back while titled still exists.
        stitchora::win::SetTestDriver(&driver);
        g_graphSettings = savedPlotter;
        // An empty string stands for a variable that was not set at the start. It is then removed
        // again, not set to an empty value.
        if (runtime.empty()) unsetenv("XDG_RUNTIME_DIR");
        else setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        StartedProgram::TearDown();
    }
    // An open or closed polyline in design units.
    void Draw(std::initializer_list<POINT> points, bool closed) {
        auto* curve = new CCurve;
        for (POINT p : points) curve->AppendNode(p.x, p.y, kNodeCorner, 0);
        curve->RecalcGeometry(TRUE);
        // With closed set, the four corners (0,0), (1000,0), (1000,1000), (0,1000) make a square.
        // Without it, two points stay a single open line, as the missing port and cutter tests use
        // it.
        if (closed) curve->Close(nullptr);
        doc->GetCurrentLayer()->AddObject(curve);
    }
    // The plot the design gives with the current settings, line ends gone.
    std::string PlotWithoutLineEnds() {
        const auto path = dir / "expected.plt";
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        // After a failed export the caller has to notice the empty text itself, as the square test
        // does.
        EXPECT_GT(doc->ExportVectorFile(path.c_str(), kFilePLT), 0);
        std::string text;
        for (BYTE b : ReadAll(path))
            if (b != '\r' && b != '\n') text += static_cast<char>(b);
        return text;
    }
    // Follows from XDG_RUNTIME_DIR being set to dir in SetUp; the cutter's job files are looked
    // for below this folder.
    std::filesystem::path Exchange() const { return dir / "stitchora" / "KTTemp"; }

    std::string runtime;
    GraphSettings savedPlotter;
    TitleDriver titled;
};

TEST_F(PlotterLinkWalk, TheFileMenuOffersThePlotterAndTheCutter) {
    auto* window = qobject_cast<QMainWindow*>(frame->Widget());
    ASSERT_NE(window, nullptr);
    // Both start as false, so an entry that is missing fails the test just like one that is
    // disabled.
    bool plotter = false, cutter = false;
    for (QAction* a : window->menuBar()->actions()) {
        if (a->text() != QString::fromUtf8("文件(&F)")) continue;
        // Emitting aboutToShow runs whatever is connected to the opening of the menu, so the
        // enabled states are read as a person would find them, without the menu being shown.
        Q_EMIT a->menu()->aboutToShow();
        for (QAction* item : a->menu()->actions()) {
            if (item->text() == QString::fromUtf8("绘图仪...")) plotter = item->isEnabled();
            if (item->text() == QString::fromUtf8("切割机...")) cutter = item->isEnabled();
        }
    }
    EXPECT_TRUE(plotter);
    EXPECT_TRUE(cutter);
}

TEST_F(PlotterLinkWalk, ASquareReachesThePlotterOnCom1WithTheChosenLine) {
    Draw({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true);
    // The expected plot is exported with PLT_iw_ori at 0, then the setting goes to 1. The bytes
    // sent must equal the plot made at 0 although the setting stands at 1, and the last checks
    // want the 1 back.
    g_graphSettings.plotter.PLT_iw_ori = 0;
    const std::string expected = PlotWithoutLineEnds();
    ASSERT_FALSE(expected.empty());
    g_graphSettings.plotter.PLT_iw_ori = 1;

    PtyPair pty;
    // Maps COM1 to the slave side of the pseudo-terminal. It has to be stored before the port is
    // opened, which happens at the click on send.
    app->WriteProfileText("PORT_DEVICES", "COM1", pty.path.c_str());
    // What the kernel keeps of a pseudo-terminal's character format.
    PtyPair probe;
    termios t = probe.SlaveSettings();
    // CSIZE is a mask over a field of several bits, so it is cleared first. On Linux CS8 fills the
    // whole mask, and adding CS7 to it would leave CS8.
    t.c_cflag = (t.c_cflag & ~CSIZE) | CS7 | PARENB;
    ::tcsetattr(probe.slave, TCSANOW, &t);
    // The settings are read back because tcsetattr reports success when it could make just some of
    // the changes. If the kernel forces 8 bits without parity on a pseudo-terminal, kept holds CS8
    // and the later check expects exactly that.
    const tcflag_t kept = probe.SlaveSettings().c_cflag & (CSIZE | PARENB);

    CString caption, shown;
    BarText overBar;
    // The start value -1 differs from the expected 0, so a script that never ran can't pass the
    // checks after the dialog.
    int activeIndex = -1, position = -1;
    termios during{};
    std::vector<BYTE> received;
    // The script is queued before the menu entry is chosen, because it runs while the dialog is
    // open inside ChooseFromMenuBar. It stores its findings in the locals above, which are checked
    // once the dialog is gone.
    titled.scripts.push_back([&](CWnd* w) {
        auto* sheet = dynamic_cast<CPlotterSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        w->GetWindowText(caption);
        activeIndex = sheet->GetActiveIndex();
        CPortComPage& page = *sheet->m_pPortPage;
        for (int id : {kIdBits7, kIdEven, kIdStop2}) Click(page.GetDlgItem(id));
        // The line settings as the open port has them.
        page.m_port.openDevice = [&](const PlotterDeviceRequest& r) {
            // Opens the real device first and then reads the terminal's settings. They belong to
            // the terminal and not to one descriptor, so the pty object sees what the port has
            // just set.
            auto device = OpenSystemPlotterDevice(r);
            during = pty.SlaveSettings();
            return device;
        };
        // The reader starts before the click, since a pseudo-terminal buffers only a limited
        // amount and a long plot could stall with nobody reading. The join must come before
        // received is used in this thread.
        std::thread reader([&] { received = pty.ReadMaster(expected.size()); });
        Click(page.GetDlgItem(kIdSendPlot));
        reader.join();
        shown = page.m_strShownText;
        position = static_cast<CProgressCtrl*>(page.GetDlgItem(kIdProgress))->GetPos();
        overBar = ShownOverBar(page.GetDlgItem(kIdProgress));
        Click(sheet->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "绘图仪..."}));
    EXPECT_EQ(caption, CString("连接绘图仪"));
    EXPECT_EQ(activeIndex, 0) << "the port page";
    // expected had its CR and LF taken out, so this also shows that no line ends go down the line.
    EXPECT_EQ(std::string(received.begin(), received.end()), expected);
    EXPECT_EQ(cfgetospeed(&during), static_cast<speed_t>(B9600));
    EXPECT_EQ(during.c_cflag & (CSIZE | PARENB), kept & (CSIZE | PARENB)) << "CS7 with parity where kept";
    // PARODD clear means even parity. It is checked apart from PARENB, which the kernel may not
    // keep here.
    EXPECT_EQ(during.c_cflag & PARODD, 0u) << "even";
    EXPECT_NE(during.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(position, 0) << "the bar is emptied after the transfer";
    EXPECT_EQ(shown, CString("发送完毕"));
    EXPECT_EQ(overBar.text, CString("发送完毕")) << "the outcome shows over the bar";
    EXPECT_GT(overBar.bluePixels, 0) << "in blue";
    EXPECT_EQ(g_graphSettings.plotter.PLT_iw_ori, 1) << "the initial point comes back";
    EXPECT_TRUE(titled.recorded.empty()) << "no message box";
}

TEST_F(PlotterLinkWalk, AMissingPortIsToldOverTheProgressBar) {
    Draw({{0, 0}, {1000, 0}}, false);
    app->WriteProfileText("PORT_DEVICES", "COM3", (dir / "no-such-port").c_str());
    // The stored port counts from zero: 2 selects COM3, the name mapped just above to a path that
    // does not exist.
    app->WriteProfileIntText("COMMIUCATE_PORT_PARA_DEFAULT", "m_iPort", 2);
    CString shown;
    BarText overBar;
    int position = -1;
    titled.scripts.push_back([&](CWnd* w) {
        auto* sheet = dynamic_cast<CPlotterSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        CPortComPage& page = *sheet->m_pPortPage;
        Click(page.GetDlgItem(kIdSendPlot));
        shown = page.m_strShownText;
        position = static_cast<CProgressCtrl*>(page.GetDlgItem(kIdProgress))->GetPos();
        overBar = ShownOverBar(page.GetDlgItem(kIdProgress));
        Click(sheet->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "绘图仪..."}));
    EXPECT_EQ(shown, CString("发送失败: 打不开通讯口"));
    EXPECT_EQ(overBar.text, shown);
    EXPECT_EQ(position, 0);
}

TEST_F(PlotterLinkWalk, TheCutterGetsTheLineAsAJobAndTellsWhenItIsDone) {
    Draw({{0, 0}, {1000, 0}}, false);
    // The stored values are deliberately not in their final form: mode 2 is expected back as 0,
    // compensation -0.8 as 0.50 and precision 254.9 as 254. They must be in the profile before the
    // dialog opens.
    app->WriteProfileIntText(kCutterSection, "m_iScanMode", 2);
    app->WriteProfileIntText(kCutterSection, "m_iPort", 7);
    app->WriteProfileDouble(kCutterSection, "m_dPrecision", 254.9, 6);
    app->WriteProfileDouble(kCutterSection, "m_dLightness", 37.8, 6);
    app->WriteProfileDouble(kCutterSection, "m_dSpeed1", 80.9, 6);
    app->WriteProfileDouble(kCutterSection, "m_dSpeed2", 12.2, 6);
    app->WriteProfileIntText(kCutterSection, "m_iMode", 2);
    app->WriteProfileDouble(kCutterSection, "m_dCompensate", -0.8, 6);
    // A copy taken before the dialog opens, for comparing the plotter settings field by field at
    // the end.
    const GraphSettings before = g_graphSettings;

    CString caption, compensation;
    std::vector<int> enabled;
    int outlineChecked = 0, opened = 0;
    // 99 can't be mistaken for the expected 0 if the script stops early.
    size_t boxesRightAfterSend = 99;
    bool openAfterNotice = true, openAfterSecond = false;
    titled.scripts.push_back([&](CWnd* w) {
        auto* dlg = dynamic_cast<CCutterDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        w->GetWindowText(caption);
        outlineChecked = dlg->IsDlgButtonChecked(kIdModeOutline);
        for (int id : {1632, 1633, 1634}) enabled.push_back(dlg->GetDlgItem(id)->IsWindowEnabled());
        dlg->GetDlgItem(1639)->GetWindowText(compensation);
        // The original function is copied and the wrapper calls that copy. If it called
        // dlg->openDriver instead, it would call itself without end.
        const auto open = dlg->openDriver;
        dlg->openDriver = [&opened, open] {
            ++opened;
            return open();
        };
        Click(dlg->GetDlgItem(kIdSendCut));
        // Counted before any event is processed. Zero here and a box after processEvents show that
        // the notice is queued and not given inside the send itself.
        boxesRightAfterSend = titled.recorded.size();
        QCoreApplication::processEvents();
        openAfterNotice = dlg->IsDriverOpen();
        // Two sends before the notices: the second reuses the open driver.
        Click(dlg->GetDlgItem(kIdSendCut));
        Click(dlg->GetDlgItem(kIdSendCut));
        openAfterSecond = dlg->IsDriverOpen();
        // Delivers the two notices still waiting, so that all three boxes are recorded before the
        // dialog is cancelled.
        QCoreApplication::processEvents();
        Click(dlg->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "切割机..."}));
    EXPECT_EQ(caption, CString("连接切割机"));
    EXPECT_EQ(outlineChecked, 1);
    EXPECT_EQ(enabled, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(compensation, CString("0.50"));
    EXPECT_EQ(boxesRightAfterSend, 0u) << "the notice comes after the call returned";
    EXPECT_FALSE(openAfterNotice) << "the notice closes the driver";
    EXPECT_TRUE(openAfterSecond);
    // Three sends but two opens: the first notice closed the driver, the second send opened it
    // again and the third found it still open.
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(titled.recorded.size(), 3u);
    EXPECT_EQ(titled.recorded[0].text, "发送完毕");
    EXPECT_EQ(titled.titles[0], "连接切割机");

    const auto folder = Exchange() / "cutter";
    const Bytes job = ReadAll(folder / "job-1.job");
    const Bytes expected = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0x00, 0x00, 0x00,
                            0x25, 0x00, 0x21, 0x0C, 0x50, 0x25, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00};
    // The 32 fixed bytes are followed by four more, so the file must be 36 bytes long.
    ASSERT_EQ(job.size(), expected.size() + 4);
    EXPECT_EQ(Bytes(job.begin(), job.begin() + static_cast<long>(expected.size())), expected);
    const Bytes plot = ReadAll(folder / "job-1.plt");
    const std::string text(plot.begin(), plot.end());
    // Index 32 is the first byte after the fixed part, and only the low byte of the plot's size is
    // compared. A plot of 300 bytes would give 300 & 0xFF = 44.
    EXPECT_EQ(job[32], plot.size() & 0xFF);
    // The line drawn to 1000 design units comes out as 100 in the plot, as PD100 0 shows.
    for (const char* command : {"LT;", "PU0 0;", "PD100 0;", "SP0;"})
        EXPECT_NE(text.find(command), std::string::npos) << command << " in " << text;
    // The last SP0, which puts the pen away, must come after the last drawing move. The loop above
    // has already made sure that both are present.
    EXPECT_GT(text.rfind("SP0;"), text.rfind("PD100 0;"));
    EXPECT_TRUE(std::filesystem::exists(folder / "job-3.job"));
    const PlotterFileSettings& a = g_graphSettings.plotter;
    const PlotterFileSettings& b = before.plotter;
    EXPECT_TRUE(a.PLT_ir_mvori == b.PLT_ir_mvori && a.PLT_ir_zmmax == b.PLT_ir_zmmax && a.PLT_ir_unit == b.PLT_ir_unit &&
                a.PLT_ir_cdtype == b.PLT_ir_cdtype && a.PLT_iw_Plotter == b.PLT_iw_Plotter &&
                a.PLT_iw_unit == b.PLT_iw_unit && a.PLT_iw_ori == b.PLT_iw_ori && a.PLT_iw_end == b.PLT_iw_end &&
                a.PLT_dw_xOff == b.PLT_dw_xOff && a.PLT_dw_yOff == b.PLT_dw_yOff && a.PLT_dw_xPage == b.PLT_dw_xPage &&
                a.PLT_iw_type == b.PLT_iw_type && a.PLT_iw_cdtype == b.PLT_iw_cdtype && a.PLT_bw_rpCmd == b.PLT_bw_rpCmd)
        << "the plotter settings are as they were";
    // Closing kept the ten settings, corrected.
    EXPECT_EQ(Profile(kCutterSection, "m_iMode"), "0");
    // The dialog was left with IDCANCEL, and still the corrected value is in the profile: -0.8 was
    // stored and +0.5 is kept.
    EXPECT_EQ(Profile(kCutterSection, "m_dCompensate"), "0.500000");
    // The test itself never wrote this key or the next one.
    EXPECT_EQ(Profile(kCutterSection, "m_iCutterType"), "0");
    EXPECT_EQ(Profile(kCutterSection, "m_iOutPointMethod"), "0");
    // The resolution edit shows whole dots; what it shows is kept.
    EXPECT_EQ(Profile(kCutterSection, "m_dPrecision"), "254.000000");
}

TEST(CutterSettings, ACompensationOutsideItsRangeBecomesPlusAHalfOnEitherSide) {
    struct Row {
        double stored, corrected;
        int valid;
    } const rows[] = {{-0.8, 0.5, 0}, {0.8, 0.5, 0}, {0.3, 0.3, 1}, {-0.5, -0.5, 1}};
    CProfileAccess profile;
    for (const Row& r : rows) {
        CCutterDlg dlg(profile);
        dlg.m_dCompensate = r.stored;
        // The call without correction comes first, because the call with TRUE overwrites the
        // stored value.
        EXPECT_EQ(dlg.Validate(FALSE), r.valid) << r.stored;
        EXPECT_DOUBLE_EQ(dlg.m_dCompensate, r.stored) << "without correction nothing changes";
        EXPECT_EQ(dlg.Validate(TRUE), r.valid) << r.stored;
        EXPECT_DOUBLE_EQ(dlg.m_dCompensate, r.corrected) << r.stored;
    }
}

TEST_F(PlotterLinkWalk, TheCuttersGraphicButtonShowsTheGraphicPageAlone) {
    CString sheetCaption, pageCaption;
    int pages = 0;
    titled.scripts.push_back([&](CWnd* w) {
        // The inner script is queued while the outer one runs and before the click on the graphic
        // button, because the sheet opens inside that click. After the sheet is cancelled the
        // click returns and the outer script closes the cutter dialog.
        titled.scripts.push_back([&](CWnd* s) {
            auto* sheet = dynamic_cast<CPlotterSheet*>(s);
            ASSERT_NE(sheet, nullptr);
            pages = sheet->GetPageCount();
            sheet->GetActivePage()->GetWindowText(pageCaption);
            s->GetWindowText(sheetCaption);
            Click(sheet->GetDlgItem(IDCANCEL));
        });
        Click(w->GetDlgItem(kIdGraphic));
        Click(w->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "切割机..."}));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(pageCaption, CString("图形"));
    // Opened from the cutter, the sheet carries the name of file type 0 as its title, not the
    // title 连接绘图仪 it has from the file menu.
    EXPECT_EQ(sheetCaption, GetFileTypeName(0));
}

TEST_F(PlotterLinkWalk, TheCutterDialogLooksAsItsTemplateSays) {
    titled.scripts.push_back([&](CWnd* w) {
        // The look is checked from inside the script, the time at which the dialog is open. The
        // cancel afterwards lets ChooseFromMenuBar return.
        CheckDialogLook(*static_cast<CDialog*>(w), 280, 200, "dialog_385");
        Click(w->GetDlgItem(IDCANCEL));
    });
    ASSERT_TRUE(ChooseFromMenuBar(frame, {"文件(&F)", "切割机..."}));
}

}  // namespace test_file_shell_plotterlink_test
