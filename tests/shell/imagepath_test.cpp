// The picture's whole path on a real main frame, and the file dialogs with
// type-following names, preview and design information.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/designinfo.h"
#include "foundation/restext.h"
#include "image/image.h"
#include "tests/image/bmpfixture.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/dialogs/ownfileopendlg.h"
#include "ui/bars/propertybar.h"
#include "platform/win/dialogs/propsheet.h"
#include "document/layer.h"

#include <QLabel>
#include <QPixmap>

namespace test_file_shell_imagepath_test {

using namespace mainframetest;
using namespace testsupport;

namespace {

// Fixture for the tests that drive real dialogs over a main frame. It adds template dialogs with
// repeatable sizes, helpers that write input files under the fixture's folder, and the driver
// whose scripts act while a dialog is open.
class ImagePathTest : public MainFrameTest {
protected:
    static void SetUpTestSuite() { stitchora::win::AddDialogTemplateFolder(STITCHORA_TEST_DATA "/dialogs"); }
    // The base sets up first and is torn down last. Fixed base units of 6 x 13 make a template's
    // pixel size repeatable: four horizontal units give 6 pixels and eight vertical units give 13,
    // whatever the font.
    void SetUp() override {
        MainFrameTest::SetUp();
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
    }
    void TearDown() override {
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        MainFrameTest::TearDown();
    }
    // Writes the bytes under the fixture's folder and returns the full path. The stream is a
    // temporary, so it is flushed and closed at the end of its statement, before a caller can open
    // the file. Binary mode keeps the bytes free of newline translation.
    std::string Write(const char* name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // A design 25.4 x 12.7 mm: stitches of a DST file out to (254, 127)
    // tenths of a millimetre and back, saved as a design file.
    std::string WideDesign() {
        // A DST file starts with a header of 512 bytes, here left blank; the stitch records follow
        // it.
        std::vector<std::uint8_t> dst(512, ' ');
        const std::uint8_t out[][3] = {{0x00, 0x00, 0x07}, {0x00, 0x00, 0x07}, {0x00, 0x00, 0x07},
                                       {0x04, 0x00, 0x03}, {0x01, 0x00, 0x03}, {0x01, 0x00, 0x03},
                                       {0x00, 0x00, 0x23}, {0x00, 0x20, 0x03}, {0x20, 0x00, 0x03},
                                       {0x20, 0x00, 0x03}, {0x80, 0x00, 0x03}};
        for (const auto& s : out) dst.insert(dst.end(), {s[0], s[1], s[2]});
        dst.insert(dst.end(), {0x00, 0x00, 0xF3});
        CDrawingDoc* doc = NewDesign();
        EXPECT_TRUE(doc->ImportFile(Write("wide.dst", dst).c_str(), -1, 0));
        // The figures are collected while the document is still open, because closing all
        // documents below ends its life. They stay in the fixture for comparison with what the
        // dialog shows.
        doc->CollectDesignInfo(info);
        const std::string file = (dir / "wide.HVD").string();
        EXPECT_TRUE(doc->OnSaveDocument(file.c_str()));
        winApp.CloseAllDocuments(TRUE);
        return file;
    }
    // A script must be queued before the action that opens its dialog: a modal call does not
    // return until the script has closed the dialog.
    DialogDriver dialogs;
    // Holds meaningful figures only after WideDesign has run.
    DesignInfo info;
};

// Scripts receive the inner pane with the preview and design details. The file name, type list,
// file list and Cancel button belong to its parent, so the helpers for those go through here.
CWnd* Box(CWnd* dlg) { return dlg->GetParent(); }
std::string NameOf(CWnd* dlg) { return Box(dlg)->GetDlgItem(IDC_FILE_NAME)->GetWindowText().c_str(); }
QImage Preview(CWnd* dlg) { return qobject_cast<QLabel*>(dlg->GetDlgItem(1081)->Widget())->pixmap().toImage(); }
std::string Text(CWnd* dlg, int id) { return dlg->GetDlgItem(id)->GetWindowText().c_str(); }
// Picks a file type from the open list with the pointer.
void ChooseType(CWnd* dlg, int i) {
    auto* types = static_cast<CComboBox*>(Box(dlg)->GetDlgItem(IDC_FILE_TYPES));
    types->SetCurSel(i);
    // SetCurSel changes the selection without notifying the parent, so the notification is sent by
    // hand, with its code in the high word and the control's id in the low word.
    Box(dlg)->SendMessage(WM_COMMAND, static_cast<WPARAM>((CBN_SELCHANGE << 16) | IDC_FILE_TYPES), 0);
}
// The name must be listed under the file type chosen at that moment, so ChooseType comes first
// where the type matters.
void Pick(CWnd* dlg, const char* name) {
    auto* list = static_cast<CListBox*>(Box(dlg)->GetDlgItem(IDC_FILE_LIST));
    ClickListItem(list, list->FindStringExact(-1, name));
}

}  // namespace

TEST_F(ImagePathTest, TypedNamesFollowTheChosenType) {
    DriverScope scope(&dialogs);
    const CString filter = GetFileTypeFilterEntry(kFileDesign, false) + "|" + GetFileTypeFilterEntry(202, false) +
                           "|(*.*) All Files|*.*||";
    std::vector<std::string> names;
    // The names are only gathered here and compared after DoModal returns. Choosing type 0 turns
    // "a.dxf" into "a.HVD"; all files, type 2, leaves that name alone; and "b", typed without an
    // extension, gains none from type 1.
    dialogs.scripts.push_back([&](CWnd* w) {
        ChooseType(w, 1);
        TypeInto(Box(w)->GetDlgItem(IDC_FILE_NAME), "a.dxf");
        ChooseType(w, 0);
        names.push_back(NameOf(w));
        ChooseType(w, 2);
        names.push_back(NameOf(w));
        TypeInto(Box(w)->GetDlgItem(IDC_FILE_NAME), "b");
        ChooseType(w, 1);
        names.push_back(NameOf(w));
        Click(Box(w)->GetDlgItem(IDCANCEL));
    });
    COwnFileDlg save(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, filter);
    EXPECT_EQ(IDCANCEL, save.DoModal());
    EXPECT_EQ((std::vector<std::string>{"a.HVD", "a.HVD", "b"}), names);
}

TEST_F(ImagePathTest, OpenDialogPreviewsAndTellsTheDesign) {
    const std::string design = WideDesign();
    // An icon: read by the picture fallback, previewed under all files.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(QString::fromStdString((dir / "mark.ico").string()), "ICO"));
    DriverScope scope(&dialogs);
    std::vector<int> codes;
    const CString filter = GetFileTypeFilterEntry(kFileDesign, false) + "|(*.*) All Files|*.*||";
    COwnFileOpenDlg dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    dlg.m_ofn.lpstrInitialDir = dir.string().c_str();
    // The two options start in opposite states, and the script clicks each once, so switching on
    // and switching off are both covered. The final values are checked on the dialog object after
    // it closes.
    dlg.m_bPreview = 0;
    dlg.m_bDocInfo = 1;
    QImage placeholder, designPreview, iconPreview;
    std::string sizes[4], cleared, path;
    dialogs.scripts.push_back([&](CWnd* w) {
        path = Text(w, 1288);
        Pick(w, "wide.HVD");
        placeholder = Preview(w);
        // The order of the ids fixes the meaning of the slots: 0 is the size, 2 the colour changes
        // and 3 the record count.
        for (int i = 0; i < 4; ++i) sizes[i] = Text(w, static_cast<int>((UINT[]){1292, 1289, 1290, 1291}[i]));
        Click(w->GetDlgItem(1286));
        designPreview = Preview(w);
        Click(w->GetDlgItem(1287));
        // Joining the four texts lets one comparison with an empty string show that none of them
        // kept its value.
        cleared = Text(w, 1292) + Text(w, 1289) + Text(w, 1290) + Text(w, 1291);
        CheckDialogLook(*static_cast<CDialog*>(w), 220, 119, "dialog_361");
        // This filter has two entries, so all files is index 1 here.
        ChooseType(w, 1);
        Pick(w, "mark.ico");
        iconPreview = Preview(w);
        Click(Box(w)->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // The folder's path, its start cut to "..." when it is longer than the
    // label.
    const std::string shown = path.rfind("...", 0) == 0 ? path.substr(3) : path;
    // An empty text would match an empty tail of the folder's path and pass the next check without
    // proving anything.
    ASSERT_FALSE(shown.empty());
    // Compares only as many trailing characters as the label shows. The minimum keeps the unsigned
    // subtraction from wrapping if the label's text is longer than the path.
    EXPECT_EQ(shown, dir.string().substr(dir.string().size() - std::min(dir.string().size(), shown.size()))) << path;
    // Preview off: white with both diagonals in black.
    ASSERT_EQ(QSize(80, 60), placeholder.size());
    // The mask replaces the alpha with opaque, so only colour counts. Two corners and the centre
    // lie on the diagonals; (40, 5) lies well off both.
    EXPECT_EQ(qRgb(0, 0, 0), (placeholder.pixel(0, 0) & 0xFFFFFF) | 0xFF000000);
    EXPECT_EQ(qRgb(0, 0, 0), (placeholder.pixel(40, 30) & 0xFFFFFF) | 0xFF000000);
    EXPECT_EQ(qRgb(0, 0, 0), (placeholder.pixel(79, 0) & 0xFFFFFF) | 0xFF000000);
    EXPECT_EQ(qRgb(255, 255, 255), (placeholder.pixel(40, 5) & 0xFFFFFF) | 0xFF000000);
    EXPECT_EQ("25.40x12.70mm", sizes[0]);
    EXPECT_EQ(std::to_string(info.statWords[DesignInfo::kColourChanges]), sizes[2]);
    // "针数": the machine's records, as the design information counts them.
    EXPECT_EQ(std::to_string(info.recordCount), sizes[3]);
    // Keeps the equality above from being met by two counts of zero.
    EXPECT_GT(info.recordCount, 5);
    EXPECT_EQ(QSize(80, 60), designPreview.size());
    EXPECT_NE(placeholder, designPreview);
    EXPECT_EQ("", cleared);
    EXPECT_EQ(QSize(80, 60), iconPreview.size());
    EXPECT_NE(placeholder, iconPreview);
    EXPECT_EQ(0, dlg.m_bDocInfo);
    EXPECT_EQ(1, dlg.m_bPreview);
}

TEST_F(ImagePathTest, APictureReadInOpensItsSheetOnADoubleClickAndShowsItsPanel) {
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(doc, nullptr);
    POSITION vp = doc->GetFirstViewPosition();
    auto* view = dynamic_cast<CDrawingView*>(doc->GetNextView(vp));
    ASSERT_NE(view, nullptr);
    // At 1000 pixels per metre a pixel is 1 mm, so 40 x 28 pixels give 40 x 28 mm. Bounds are in
    // hundredths of a millimetre, hence the width of 4000 expected below.
    bmpfixture::Spec spec{40, 28, 24, 0};
    spec.pelsPerMetre = 1000;
    const std::string file = Write("read.bmp", bmpfixture::Make(spec));
    DriverScope scope(&dialogs);
    // 图象 › 读入: the file chosen, the picture put down with a click.
    dialogs.scripts.push_back([&](CWnd* w) { AnswerFileDialog(w, file.c_str()); });
    view->SendMessage(WM_COMMAND, 32903, 0);
    MoveAndClick(view, QPoint(150, 120));
    CLayer* layer = doc->GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(1, layer->m_objects.GetCount());
    auto* picture = dynamic_cast<CImage*>(layer->m_objects.GetHead());
    ASSERT_NE(picture, nullptr);
    // A copy, not a reference: the sheet changes these bounds, and the old ones are needed for the
    // undo check.
    const RECT first = picture->m_header.bounds;
    ASSERT_NEAR(4000, first.right - first.left, 2);
    // Selected, the picture has its panel on the property bar.
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(nullptr, bar->GetKindPanel(CImage::kTypeCode));
    EXPECT_EQ(CString("属性条: 图象"), bar->GetTitle());

    // A double click on it opens its sheet; width doubled keeping the ratio.
    int pages = 0;
    std::string caption;
    dialogs.scripts.push_back([&](CWnd* w) {
        auto* sheet = static_cast<CPropertySheet*>(w);
        pages = sheet->GetPageCount();
        caption = w->GetWindowText().c_str();
        CWnd* page = sheet->GetActivePage();
        Click(page->GetDlgItem(1257));
        // Only the width is typed. 80 mm is twice the 40 mm read in, and the height follows from
        // 28 to 56 mm, giving bounds of 8000 x 5600.
        TypeInto(page->GetDlgItem(1103), "80");
        Click(w->GetDlgItem(IDOK));
    });
    // Taken before the sheet opens, so the later check proves that width and height together cost
    // a single undo step.
    const int steps = view->Editing().m_nUndoDone;
    POINT c = {(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    // The centre is computed in design units and converted in place, since mouse messages carry
    // device pixels.
    view->Viewport().DesignToDevice(c);
    view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKEPOINTLPARAM(c.x, c.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(c.x, c.y));
    EXPECT_EQ(1, pages);
    EXPECT_EQ("图象", caption);
    const RECT& b = picture->m_header.bounds;
    EXPECT_NEAR(8000, b.right - b.left, 2);
    EXPECT_NEAR(5600, b.bottom - b.top, 2);
    EXPECT_EQ(steps + 1, view->Editing().m_nUndoDone);
    ASSERT_EQ(1, view->Editing().UndoLastStep());
    // Fetched from the layer again, so the check does not depend on undo keeping the same object.
    auto* back = dynamic_cast<CImage*>(layer->m_objects.GetHead());
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(first.right - first.left, back->m_header.bounds.right - back->m_header.bounds.left, 1);
    EXPECT_NEAR(first.left, back->m_header.bounds.left, 1);
}

}  // namespace test_file_shell_imagepath_test
