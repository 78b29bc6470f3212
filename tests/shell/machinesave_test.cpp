// Saving a design as a machine file sets the document's machine and format;
// the machine toolbar of the main window then shows what the document holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/drawingdoc.h"
#include "document/filehandlers.h"
#include "foundation/helpers.h"
#include "machine/outputparams.h"
#include "ui/bars/ncmachinebar.h"
#include "tests/shell/mainframefixture.h"

namespace test_file_shell_machinesave_test {

namespace {

// Puts a design on a quilting machine with the PEX format, loads the machine bar from it, then
// saves to a .dst path and checks that the document and the bar have both moved to the embroidery
// machine and DST. The DST writer is swapped for one that only counts in g_writes and reports
// success.
int g_writes = 0;

int RecordWrite(CDrawingDoc&, const char*, int) {
    ++g_writes;
    return 1;
}

// With nothing selected GetCurSel is negative, so no text is fetched and the result is empty.
std::string Shown(const CComboBox& list) {
    CString text;
    if (list.GetCurSel() >= 0) list.GetLBText(list.GetCurSel(), text);
    return text.c_str();
}

class MachineSave : public mainframetest::MainFrameTest {};

}  // namespace

TEST_F(MachineSave, TheMachineBarFollowsTheSavedFormat) {
    CDrawingDoc* doc = NewDesign();
    ASSERT_NE(doc, nullptr);
    doc->m_output.machine.nType = kMachineQuilting;
    doc->m_output.machine.nDataFormat = kFilePEX;
    doc->m_output.machine.ValidateFormat();
    CNcMachineBar* bar = frame->GetMachineBar();
    ASSERT_NE(bar, nullptr);
    bar->LoadFromDoc(doc);
    ASSERT_EQ(Shown(bar->m_comboFormat), std::string(GetFileTypeFilterText(kFilePEX).c_str()));

    // The registration reaches beyond this test, so the old writer is put back right after the
    // save, before ASSERT_TRUE can leave the function.
    const DesignFileWriter kept = FindDesignFileWriter(kFileDST);
    RegisterDesignFileWriter(kFileDST, RecordWrite);
    g_writes = 0;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("stitchora_machinesave_" + std::to_string(::getpid()) + ".dst"))
            .string();
    const BOOL saved = doc->OnSaveDocument(path.c_str());
    RegisterDesignFileWriter(kFileDST, kept);
    ASSERT_TRUE(saved);
    EXPECT_EQ(g_writes, 1);
    EXPECT_EQ(doc->m_output.machine.nType, kMachineEmbroidery);
    EXPECT_EQ(doc->m_output.machine.nDataFormat, kFileDST);
    // LoadFromDoc is not called again here: the save itself must have refreshed the bar.
    EXPECT_EQ(bar->m_machine.nType, kMachineEmbroidery);
    EXPECT_EQ(Shown(bar->m_comboMachine), "绣花机");
    EXPECT_EQ(Shown(bar->m_comboFormat), std::string(GetFileTypeFilterText(kFileDST).c_str()));
}

}  // namespace test_file_shell_machinesave_test
