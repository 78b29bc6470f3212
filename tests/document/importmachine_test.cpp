// Machine files opened into a design as tapes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "foundation/workbuffer.h"
#include "stitchobjects/tape.h"
#include "view/drawingview.h"
#include "document/filehandlers.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/workbuffer.h"

namespace test_file_document_importmachine_test {

namespace {

using Bytes = std::vector<unsigned char>;

// Gives a case a fresh folder for its machine files and puts the process-wide import settings back
// afterwards. A case usually builds the bytes with Dst, puts them on disk with Write and hands the
// returned path to the import.
class ImportMachineFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // NeedleLayersWhenAsked changes this global; without the copy, its setting would carry
        // over into the cases that run later in the same process.
        m_saved = g_ioSettings;
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder.
        m_dir = std::filesystem::temp_directory_path() / ("tape_import_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        g_ioSettings = m_saved;
        std::filesystem::remove_all(m_dir);
    }
    std::string Write(const char* name, const Bytes& bytes) {
        const auto path = m_dir / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to a reader.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // Adds up the objects of all layers, so one that lands outside the current layer is noticed
    // too. A group counts as one object, whatever it holds.
    static int CountObjects(const CDrawingDoc& doc) {
        int n = 0;
        for (POSITION p = doc.m_layers.GetHeadPosition(); p;)
            n += static_cast<int>(static_cast<CLayer*>(doc.m_layers.GetNext(p))->m_objects.GetCount());
        return n;
    }
    // Puts a 512-byte header of zeros before the records. Each record takes three bytes, so record
    // n, counted from 0, begins at byte 512 + 3n.
    static Bytes Dst(std::initializer_list<int> records) {
        Bytes b(512, 0);
        for (int v : records) b.push_back(static_cast<unsigned char>(v));
        return b;
    }

    IoSettings m_saved;
    std::filesystem::path m_dir;
};

TEST_F(ImportMachineFileTest, WholeFileBecomesATapeOfTheCurrentLayer) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    CDrawingDoc doc;
    // The records are a jump, two moves, a colour change, a move and the end. In x, a first byte
    // of 0x04 adds 9 tenths of a millimetre and 0x01 adds 1, so the tape ends 10 tenths to the
    // right: the 100 checked below, in hundredths.
    const std::string path = Write("a.dst", Dst({0x00, 0x00, 0x83, 0x04, 0x00, 0x03, 0x00, 0x80, 0x03, 0x00, 0x00,
                                                 0xC3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xF3}));
    ASSERT_EQ(doc.ImportMachineFile(path.c_str(), 2200), 1);
    EXPECT_TRUE(driver.boxes.empty());
    CLayer* layer = doc.GetCurrentLayer();
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    auto* tape = dynamic_cast<CTape*>(layer->m_objects.GetHead());
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->m_stitch.Blocks().GetCount(), 3);
    EXPECT_EQ(tape->m_header.bounds.right, 100);
}

TEST_F(ImportMachineFileTest, UnreadableOrEmptyFilesLeaveTheDesign) {
    struct Row {
        const char* name;
        const char* file;
        Bytes bytes;
        bool write;
    };
    const Row rows[] = {
        {"missing file", "missing.dst", {}, false},
        {"header and end record", "empty.dst", Dst({0x00, 0x00, 0xF3}), true},
        {"shorter than its header", "short.dst", Bytes(100, 0), true},
    };
    for (const Row& row : rows) {
        // A new driver and document for each row, so that the one box counted below can only come
        // from this row's file.
        testsupport::DialogDriver driver;
        testsupport::DriverScope scope(&driver);
        CDrawingDoc doc;
        const int before = CountObjects(doc);
        const std::string path = row.write ? Write(row.file, row.bytes) : (m_dir / row.file).string();
        EXPECT_EQ(doc.ImportMachineFile(path.c_str(), 2200), 0) << row.name;
        EXPECT_EQ(CountObjects(doc), before) << row.name;
        ASSERT_EQ(driver.boxes.size(), 1u) << row.name;
        EXPECT_NE(driver.boxes[0].find(row.file), std::string::npos) << row.name;
    }
}

TEST_F(ImportMachineFileTest, AFileEndingEarlyIsReported) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    CDrawingDoc doc;
    // Eight bytes make two whole records and two bytes of a third. The third begins at 512 + 2 * 3
    // = 518, the position looked for in the message. What was read before the break is still
    // imported, hence the result 1.
    const std::string path = Write("cut.dst", Dst({0x04, 0x00, 0x03, 0x04, 0x00, 0x03, 0x04, 0x00}));
    ASSERT_EQ(doc.ImportMachineFile(path.c_str(), 2200), 1);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_NE(driver.boxes[0].find("cut.dst"), std::string::npos);
    EXPECT_NE(driver.boxes[0].find("518"), std::string::npos);
    EXPECT_NE(driver.boxes[0].find("3"), std::string::npos);

    testsupport::DialogDriver second;
    testsupport::DriverScope secondScope(&second);
    // The second record's first byte, 0x03, sets the bits for x + 1 and x - 1 together. The import
    // still succeeds, and its one message goes to the inner driver.
    const std::string invalid = Write("bad.dst", Dst({0x04, 0x00, 0x03, 0x03, 0x00, 0x03}));
    ASSERT_EQ(doc.ImportMachineFile(invalid.c_str(), 2200), 1);
    ASSERT_EQ(second.boxes.size(), 1u);
    EXPECT_NE(second.boxes[0].find("无效"), std::string::npos);
}

TEST_F(ImportMachineFileTest, NeedleLayersWhenAsked) {
    g_ioSettings.bColorLayer = 1;
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    CDrawingDoc doc;
    const int layers = static_cast<int>(doc.m_layers.GetCount());
    // One colour change (0xC3) splits the stitches into two needle runs, so two layers are added
    // and the last is named for needle 2.
    const std::string path =
        Write("two.dst", Dst({0x04, 0x00, 0x03, 0x04, 0x00, 0x03, 0x00, 0x00, 0xC3, 0x04, 0x00, 0x03, 0x00, 0x00, 0xF3}));
    ASSERT_EQ(doc.ImportMachineFile(path.c_str(), 2200), 1);
    ASSERT_EQ(static_cast<int>(doc.m_layers.GetCount()), layers + 2);
    EXPECT_EQ(static_cast<CLayer*>(doc.m_layers.GetTail())->m_strName, CString("针头 2 层"));
}

}  // namespace

TEST_F(ImportMachineFileTest, AnOpenedMachineFileBecomesTheViewsPendingPlacement) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    ScopedWorkBuffer buffer;
    CDrawingDoc doc;
    CDrawingView view;
    doc.AddView(&view);
    view.m_nTool = 16;
    const std::string path = Write("b.dst", Dst({0x00, 0x00, 0x83, 0x04, 0x00, 0x03, 0x04, 0x00, 0x03, 0x80, 0x00,
                                                 0x03, 0x00, 0x00, 0xF3}));
    const int before = CountObjects(doc);
    // Unlike ImportMachineFile, this path adds nothing to the document: the tape waits in the
    // view's pending slot and the tool changes from 16 to 39.
    ASSERT_EQ(ReadDesignFileAs(view, path.c_str(), 2200, 0), 1);
    EXPECT_EQ(CountObjects(doc), before) << "put down by the user";
    EXPECT_NE(dynamic_cast<CTape*>(view.Editing().m_pending.tape.get()), nullptr);
    EXPECT_EQ(view.m_nTool, 39);
    EXPECT_EQ(view.CommandGroups().Placement().m_bPlacementOpened, 1);
    // The view is declared after the document and so destroyed before it; detached here, it leaves
    // no dangling pointer in the document.
    doc.RemoveView(&view);
}

TEST_F(ImportMachineFileTest, AnOpenedFileLargerThanTheWorkBufferMakesItLarger) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    // Keeps the program's own buffer aside, because CreateWorkBuffer puts the small one in the
    // same global.
    const MainFrameBuffer saved = g_mainWorkBuffer;
    ASSERT_TRUE(CreateWorkBuffer(4096));
    CDrawingDoc doc;
    CDrawingView view;
    doc.AddView(&view);
    // 3,000 stitches of 0.4 mm to the right: 9,000 bytes of records.
    Bytes file(512, 0);
    for (int i = 0; i < 3000; ++i) file.insert(file.end(), {0x04, 0x00, 0x03});
    file.insert(file.end(), {0x00, 0x00, 0xF3});
    const std::string path = Write("long.dst", file);
    ASSERT_EQ(ReadDesignFileAs(view, path.c_str(), 2200, 0), 1);
    // The file takes 512 + 9,000 + 3 = 9,515 bytes, more than twice the 4,096 the buffer began
    // with.
    EXPECT_GE(g_mainWorkBuffer.nSize, file.size());
    auto* tape = dynamic_cast<CTape*>(view.Editing().m_pending.tape.get());
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->m_stitch.CountPointsOfKind(kPointStitch, 0), 3001) << "the start and every move";
    EXPECT_TRUE(driver.boxes.empty());
    view.Editing().m_pending.tape.reset();
    doc.RemoveView(&view);
    // The test's buffer must be released before the saved one is put back; the other way round,
    // the saved buffer would be the one destroyed.
    DestroyWorkBuffer();
    g_mainWorkBuffer = saved;
}

}  // namespace test_file_document_importmachine_test
