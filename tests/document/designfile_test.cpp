// The design file: whole round trips, the header's stored bytes, clean
// failures on bad files, the repairs of the layer list, the old version-0
// layout, embedded objects and the object clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/archivebytes.h"
#include "../support/countingprogress.h"
#include "../support/workbuffer.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/viewsettings.h"
#include "document/wclipboard.h"
#include "foundation/objectlist.h"
#include "geometry/matrix.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/oleobj.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "platform/base/stringtable.h"
#include "platform/gdi/dib.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/fillobjects.h"
#include "view/drawingview.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "../support/dialog_driver.h"

namespace test_file_document_designfile_test {

using testsupport::Bytes;
using testsupport::StoreWith;
namespace fs = std::filesystem;

namespace {

// 4 bytes of version and 30 bytes of signature make 34.
constexpr int kHeaderAt = 34;  // version word and signature before it

// A private folder for the files of this run, removed at the end.
struct TempFolder {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("stitchora_designfile_" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(dir); }
    ~TempFolder() {
        // The overload with an error code does not throw, which matters inside a destructor; a
        // folder that cannot be removed is left behind.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

fs::path TempPath(const char* name) {
    // Created at the first call and removed when the program ends. Tests share the folder, and
    // names such as "good.hvd" occur more than once, so a test has to write its file before
    // reading it.
    static TempFolder folder;
    return folder.dir / name;
}

// Reads the raw bytes through stream buffer iterators, which skip no white space. A file that
// cannot be opened gives an empty result, not an error.
Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Copies the bytes because fields in the file are not aligned for an int. The caller must make
// sure that at + 4 stays within the data.
int Int32At(const Bytes& b, size_t at) {
    int v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void PutInt32(Bytes& b, size_t at, int v) { std::memcpy(b.data() + at, &v, 4); }

// A document with its view, as the program opens files into.
struct ViewedDoc {
    CDrawingDoc doc;
    CDrawingView view;
    ViewedDoc() { doc.AddView(&view); }
};

// Appends behind the layers that are already there; a new document has four, so the first one
// added gets index 4. The current layer does not change.
CLayer* AddLayer(CDrawingDoc& doc, const char* name) {
    auto* layer = new CLayer(CString(name));
    doc.m_layers.AddTail(layer);
    return layer;
}

// One of each simple shape: a line, a circle, a turned rectangle with round
// corners, a point and a trapezium.
void AddShapes(CLayer* layer) {
    layer->AddObject(new CLine(0, 0, 1000, 500));
    layer->AddObject(new CCircle(300, 300, 200.0));
    auto* rect = new CRectangle(0, 0, 2000, 1000);
    rect->SetCornerPercent(30);
    AffineMatrix turn;
    // Turns by 30 degrees about (1000, 500), the middle of the 2000 by 1000 rectangle.
    MatrixRotateAbout(turn, 30.0, 1000, 500);
    rect->Transform(turn, 1000, 500, TRUE);
    layer->AddObject(rect);
    layer->AddObject(new CPOINT(50, -60, 13));
    auto* trapezium = new CTrapezia;
    trapezium->SetFromCorners(-500, -500, 500, 200);
    layer->AddObject(trapezium);
}

// The byte ranges of a saved file, computed from the document's own parts.
struct FileLayout {
    // Sizes of the separate blocks plus the start of the layer list. The accessors add up the
    // blocks from the front of the file, whereas layersAt is counted from its end.
    size_t header = 0, threads = 0, output = 0, layersAt = 0, layers = 0, view = 0;
    size_t ThreadsAt() const { return kHeaderAt + header; }
    // The 8 bytes skipped after the output block are the two ints of the origin, which stand
    // before the index of the current layer.
    size_t CurrentLayerAt() const { return ThreadsAt() + threads + output + 8; }
};

// Measures each block by storing it alone. The numbers fit just as long as the document has not
// changed since the file was saved, so call it right after the save.
FileLayout LayoutOf(CDrawingDoc& doc, const Bytes& file) {
    FileLayout l;
    l.header = StoreWith([&](CArchive& ar) { doc.SerializeHeader(ar, doc.m_header); }).size();
    l.threads = StoreWith([&](CArchive& ar) { doc.SerializeThreadTable(ar, doc.m_threads, doc.m_threadColors); }).size();
    l.output = StoreWith([&](CArchive& ar) { OutputParams::Serialize(ar, doc.m_output); }).size();
    l.layers = StoreWith([&](CArchive& ar) { doc.m_layers.Serialize(ar, nullptr); }).size();
    l.view = StoreWith([&](CArchive& ar) { doc.GetViewSettings().Serialize(ar); }).size();
    // Counted back from the end: the view settings come last, a 4-byte int stands before them, and
    // the layer list ends in front of that int. The blocks between the current layer and the list
    // need not be known this way.
    l.layersAt = file.size() - l.view - 4 - l.layers;
    return l;
}

// The saved file with another layer list in place of the document's.
Bytes WithLayerList(const Bytes& file, const FileLayout& l, CObList& list) {
    // Copies what comes before the list, stores the crafted list and appends the rest. The header
    // keeps its old counts, so they may disagree with the new list. The list stays with the
    // caller, who has to empty it.
    Bytes out(file.begin(), file.begin() + static_cast<long>(l.layersAt));
    const Bytes crafted = StoreWith([&](CArchive& ar) { list.Serialize(ar, nullptr); });
    out.insert(out.end(), crafted.begin(), crafted.end());
    out.insert(out.end(), file.begin() + static_cast<long>(l.layersAt + l.layers), file.end());
    return out;
}

// Reads bytes as a design file into the document; false when it failed.
bool LoadBytes(CDrawingDoc& doc, Bytes bytes) {
    // Goes straight to Serialize(), past the file and message box handling of OnOpenDocument().
    // Archive errors become false; exceptions that are not CExceptions still reach the test.
    try {
        testsupport::LoadWith(std::move(bytes), [&](CArchive& ar) {
            ar.SetStrictSchema(true);
            // Set before Serialize(), so that objects read from the archive can find the document
            // they belong to.
            ar.m_pDocument = &doc;
            doc.Serialize(ar);
        });
    } catch (const CException&) {
        return false;
    }
    return true;
}

// Whether the text is one of the reasons the string table gives for a
// design that cannot be read.
bool IsTableText(const std::string& text) {
    constexpr UINT kBadDesign = 4400, kFirstArchiveCause = 61856, kLastArchiveCause = 61866;
    // The lookup can give null for an id without text, and comparing a string with a null pointer
    // is undefined, so t is tested first.
    if (const char* t = FindResourceString(kBadDesign); t && text == t) return true;
    for (UINT id = kFirstArchiveCause; id <= kLastArchiveCause; ++id)
        if (const char* t = FindResourceString(id); t && text == t) return true;
    return false;
}

// Writes into an archive of its own, so the class information is stored in full and the bytes do
// not depend on which objects were written before. Equal bytes therefore mean equal class and
// equal content.
Bytes ObjectBytes(CObject* obj) {
    return StoreWith([&](CArchive& ar) { ar.WriteObject(obj); });
}

}  // namespace

TEST(DesignFile, WholePathKeepsEveryPartAndSavesAgainByteForByte) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    ViewedDoc a;
    CLayer* layer = AddLayer(a.doc, "第2层");
    // The colour, flags, origin and parameters set from here on differ from a plain new document,
    // so a block that is not read back shows up as a difference.
    layer->m_colour = RGB(10, 20, 30);
    layer->m_flags[CLayer::kMonochrome] = 1;
    layer->m_flags[CLayer::kPrintable] = 0;
    layer->RecreatePen();
    AddShapes(layer);
    // The added layer is the fifth, so index 4 is expected after loading.
    a.doc.m_posCurrentLayer = a.doc.m_layers.GetTailPosition();
    a.doc.m_ptOrigin = {123, -45};
    a.doc.m_output.machine.dPrecision = 0.04;
    a.doc.m_inputMap.scaleAlong = 2.5;
    a.doc.m_compensation.bOn = 1;

    const fs::path first = TempPath("whole.hvd");
    ASSERT_TRUE(a.doc.OnSaveDocument(first.c_str()));
    ViewedDoc b;
    ASSERT_TRUE(b.doc.OnOpenDocument(first.c_str()));
    EXPECT_TRUE(driver.boxes.empty());

    // Four layers of a new document and the added one. The loop below stops at the end of the
    // shorter list, so equal counts must be established first, here and for the objects.
    ASSERT_EQ(b.doc.m_layers.GetCount(), 5);
    for (POSITION pa = a.doc.m_layers.GetHeadPosition(), pb = b.doc.m_layers.GetHeadPosition(); pa && pb;) {
        auto* la = static_cast<CLayer*>(a.doc.m_layers.GetNext(pa));
        auto* lb = static_cast<CLayer*>(b.doc.m_layers.GetNext(pb));
        EXPECT_EQ(la->m_strName, lb->m_strName);
        EXPECT_EQ(la->m_colour, lb->m_colour);
        EXPECT_EQ(0, std::memcmp(la->m_flags, lb->m_flags, sizeof la->m_flags)) << la->m_strName;
        ASSERT_EQ(la->m_objects.GetCount(), lb->m_objects.GetCount()) << la->m_strName;
        // The objects are compared as stored bytes, which covers their fields without naming them.
        for (POSITION oa = la->m_objects.GetHeadPosition(), ob = lb->m_objects.GetHeadPosition(); oa && ob;)
            EXPECT_EQ(ObjectBytes(la->m_objects.GetNext(oa)), ObjectBytes(lb->m_objects.GetNext(ob)));
    }
    EXPECT_EQ(a.doc.m_threads.count, b.doc.m_threads.count);
    EXPECT_EQ(a.doc.m_threads.current, b.doc.m_threads.current);
    for (int i = 0; i < DesignThreadTable::kSlots; ++i) EXPECT_TRUE(a.doc.m_threads.slots[i] == b.doc.m_threads.slots[i]) << i;
    EXPECT_EQ(StoreWith([&](CArchive& ar) { OutputParams::Serialize(ar, a.doc.m_output); }),
              StoreWith([&](CArchive& ar) { OutputParams::Serialize(ar, b.doc.m_output); }));
    EXPECT_DOUBLE_EQ(b.doc.m_output.machine.dPrecision, 0.04);
    EXPECT_EQ(b.doc.m_ptOrigin.x, 123);
    EXPECT_EQ(b.doc.m_ptOrigin.y, -45);
    EXPECT_EQ(testsupport::Store(SerializeInputMapping, a.doc.m_inputMap), testsupport::Store(SerializeInputMapping, b.doc.m_inputMap));
    EXPECT_EQ(testsupport::Store(SerializeCompensationParams, a.doc.m_compensation),
              testsupport::Store(SerializeCompensationParams, b.doc.m_compensation));
    EXPECT_EQ(b.doc.GetCurrentLayerIndex(), 4);
    // The three counts come from the header, apart from the layer list itself: five layers and the
    // five shapes of AddShapes().
    EXPECT_EQ(b.doc.m_header.m_nLayerCount, 5);
    EXPECT_EQ(b.doc.m_header.m_nObjectCount, 5);
    EXPECT_EQ(b.doc.m_header.m_nVectorCount, 5);
    EXPECT_EQ(b.doc.m_header.m_iconLarge.Width(), 80);

    const fs::path again = TempPath("again.hvd");
    const fs::path sibling = TempPath("again.KVD");
    // The loaded document is saved again, once with the other file extension. Both must equal the
    // first file, so loading loses nothing and the extension does not change the content.
    ASSERT_TRUE(b.doc.OnSaveDocument(again.c_str()));
    ASSERT_TRUE(b.doc.OnSaveDocument(sibling.c_str()));
    EXPECT_EQ(ReadAll(first), ReadAll(again));
    EXPECT_EQ(ReadAll(first), ReadAll(sibling));
}

TEST(DesignFile, ThreadTextsAreStoredAsGbk) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    ViewedDoc a;
    a.doc.m_threads.slots[0].explain = "缺省的绿色线";
    const fs::path path = TempPath("gbk.hvd");
    ASSERT_TRUE(a.doc.OnSaveDocument(path.c_str()));
    Bytes file = ReadAll(path);
    const FileLayout l = LayoutOf(a.doc, file);
    // Version, count, then the records; the first record's brand at 20.
    const size_t first = l.ThreadsAt() + 8;
    // The thread table holds 20 records; the count follows the 4-byte version, hence the offset 4
    // here and 8 for the first record.
    ASSERT_EQ(Int32At(file, l.ThreadsAt() + 4), 20);
    // The brand "缺省" takes two bytes per character in GBK, so four bytes and the closing zero are
    // compared. Stored as UTF-8 it would take six.
    EXPECT_EQ(Bytes(file.begin() + first + 20, file.begin() + first + 25), (Bytes{0xC8, 0xB1, 0xCA, 0xA1, 0}));
    // The explaining text has its field at 52 and begins with the same character as the brand,
    // hence the same two bytes.
    EXPECT_EQ(Bytes(file.begin() + first + 52, file.begin() + first + 54), (Bytes{0xC8, 0xB1}));

    // A brand that is not GBK reads as empty text; the load goes on.
    file[first + 20] = 0x81;
    file[first + 21] = 0x00;
    const fs::path changed = TempPath("gbk2.hvd");
    WriteAll(changed, file);
    ViewedDoc b;
    ASSERT_TRUE(b.doc.OnOpenDocument(changed.c_str()));
    // The damage stays within one field: the other text of the same record and the next record's
    // brand are read as usual.
    EXPECT_EQ(b.doc.m_threads.slots[0].brand, "");
    EXPECT_EQ(b.doc.m_threads.slots[0].explain, "缺省的绿色线");
    EXPECT_EQ(b.doc.m_threads.slots[1].brand, "缺省");
}

TEST(DesignFile, HeaderBytesOfANewDocumentWithOneLayer) {
    CDrawingDoc doc;
    AddLayer(doc, "第2层");
    const fs::path path = TempPath("header.hvd");
    ASSERT_TRUE(doc.SaveDesignFile(path.c_str()));
    const Bytes f = ReadAll(path);
    EXPECT_EQ(Int32At(f, 0), 426);
    EXPECT_EQ(0, std::memcmp(f.data() + 4, "CORVANTIS_EMBROIDERY_DATA_FILE", 30));
    // From here at walks through the header field by field. A field added to the header or resized
    // moves what follows it, and the checks after it fail.
    size_t at = kHeaderAt;
    EXPECT_EQ(Int32At(f, at), 3);
    EXPECT_EQ(Int32At(f, at + 4), static_cast<int>(doc.m_header.m_clrPreviewBack));
    EXPECT_EQ(Int32At(f, at + 8), 6);
    EXPECT_EQ(Int32At(f, at + 12), 4);
    at += 16;
    // The two pictures are stored alike: a version of 0, the length in bytes, then the bitmap with
    // its header. The length is needed to find the next field, so at moves on by 8 + n.
    for (const SIZE want : {SIZE{32, 32}, SIZE{80, 60}}) {
        EXPECT_EQ(Int32At(f, at), 0);
        const int n = Int32At(f, at + 4);
        BITMAPINFOHEADER h;
        ASSERT_TRUE(ReadDibHeader(f.data() + at + 8, static_cast<size_t>(n), h));
        EXPECT_EQ(h.biWidth, want.cx);
        EXPECT_EQ(h.biHeight, want.cy);
        at += 8 + static_cast<size_t>(n);
    }
    at += 16;  // extent
    EXPECT_EQ(f[at], 4);
    double w, h;
    // The doubles follow a single byte and so are unaligned, hence the copying.
    std::memcpy(&w, f.data() + at + 1, 8);
    std::memcpy(&h, f.data() + at + 9, 8);
    EXPECT_DOUBLE_EQ(w, 457.2);
    EXPECT_DOUBLE_EQ(h, 304.8);
    // One byte and two doubles take 1 + 8 + 8 = 17 bytes. With this byte, the 4-byte colour at 18
    // and the three bytes from 22 the block is 25 long.
    EXPECT_EQ(f[at + 17], 1);
    EXPECT_EQ(Int32At(f, at + 18), doc.m_header.m_window.color);
    EXPECT_EQ(Bytes(f.begin() + static_cast<long>(at + 22), f.begin() + static_cast<long>(at + 25)), (Bytes{1, 1, 1}));
    at += 25;
    // Eight counts of 4 bytes. The first is the layers, the four of a new document plus the added
    // one; the other seven are 0 because nothing has been drawn.
    EXPECT_EQ(Int32At(f, at), 5);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(Int32At(f, at + 4 * i), 0) << "count " << i;
    at += 32;
    EXPECT_EQ(f[at], 0);
    double precision;
    std::memcpy(&precision, f.data() + at + 1, 8);
    EXPECT_DOUBLE_EQ(precision, 0.1);
    // Passes over the byte and the double just checked (9) and 16 + 8 + 8 + 24 + 20 = 76 bytes
    // that are not compared here.
    at += 9 + 16 + 8 + 8 + 24 + 20;
    EXPECT_EQ(Bytes(f.begin() + static_cast<long>(at), f.begin() + static_cast<long>(at + 8)), Bytes(8, 0));
    const FileLayout l = LayoutOf(doc, f);
    // The walk must end where the stored header ends. This catches fields the steps above have
    // missed or counted twice.
    EXPECT_EQ(at + 8, kHeaderAt + l.header);
}

TEST(DesignFile, APreviewThatCannotBeShownIsReadPastAndLeftEmpty) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    ViewedDoc source;
    AddLayer(source.doc, "第2层");
    const fs::path good = TempPath("good.hvd");
    ASSERT_TRUE(source.doc.SaveDesignFile(good.c_str()));
    const Bytes file = ReadAll(good);
    // Both pictures must exist in the source, or an empty one after loading would prove nothing.
    ASSERT_FALSE(source.doc.m_header.m_iconSmall.IsEmpty());
    ASSERT_FALSE(source.doc.m_header.m_iconLarge.IsEmpty());
    // The small preview (version, size, bitmap) swapped for 4-bit run-length
    // rows of 1,793 x 65,531 pixels in 1.2 KB, which would be expanded to
    // be drawn.
    const size_t smallAt = kHeaderAt + 16;
    // The small picture follows four ints of the header, 16 bytes. What stands before it is copied
    // unchanged.
    Bytes withPreviewBomb(file.begin(), file.begin() + static_cast<long>(smallAt));
    {
        const Bytes bomb = ReadAll(fs::path(STITCHORA_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / "dibmp_fuzz" /
                                   "archive-run-length-bomb");
        ASSERT_GT(bomb.size(), 1000u);
        // The first byte of the corpus file is not part of the stored picture, so copying starts
        // behind it.
        withPreviewBomb.insert(withPreviewBomb.end(), bomb.begin() + 1, bomb.end());
        const size_t oldEnd = smallAt + 8 + source.doc.m_header.m_iconSmall.m_bytes.size();
        // Confirms that the length in the file matches the picture in memory; otherwise the cut at
        // oldEnd would fall in the wrong place.
        ASSERT_EQ(Int32At(file, smallAt + 4), static_cast<int>(oldEnd - smallAt - 8));
        withPreviewBomb.insert(withPreviewBomb.end(), file.begin() + static_cast<long>(oldEnd), file.end());
    }
    const fs::path path = TempPath("bomb.hvd");
    WriteAll(path, withPreviewBomb);
    ViewedDoc target;
    ASSERT_TRUE(target.doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(driver.boxes.empty());
    // The small picture is dropped while the large one behind it is complete. That works just if
    // the reader moves on by exactly the stated length of the refused picture.
    EXPECT_TRUE(target.doc.m_header.m_iconSmall.IsEmpty());
    EXPECT_EQ(target.doc.m_header.m_iconLarge.m_bytes, source.doc.m_header.m_iconLarge.m_bytes);
    EXPECT_EQ(target.doc.m_layers.GetCount(), source.doc.m_layers.GetCount());
    // Opening must not write to the file, not even to repair it.
    EXPECT_EQ(ReadAll(path), withPreviewBomb);
}

TEST(DesignFile, BadFilesFailCleanlyAndChangeNothing) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    testsupport::CountingProgress progress;
    testsupport::ProgressScope shown(&progress);
    ViewedDoc source;
    AddLayer(source.doc, "第2层");
    const fs::path good = TempPath("good.hvd");
    ASSERT_TRUE(source.doc.SaveDesignFile(good.c_str()));
    const Bytes file = ReadAll(good);
    const FileLayout l = LayoutOf(source.doc, file);

    // A row damages one place in a fresh copy of the good file, so a failure can be traced to that
    // field.
    struct Row {
        const char* name;
        std::function<void(Bytes&)> spoil;
    };
    CObList needle;
    needle.AddTail(new CLayer(CString("1")));
    // A needle block is an object the archive knows, but it has no business directly in the layer
    // list.
    needle.AddTail(new CNeedleStitch);
    const Bytes withNeedle = WithLayerList(file, l, needle);
    // The list owns its objects just for as long as the bytes are being made; they are deleted by
    // hand afterwards.
    DeleteAllObjects(needle);
    // Counted from the end of the file: 172 bytes come last, before them the 100 flags, and before
    // these their 4-byte count. The assertion ahead of the loop checks that the count really
    // stands there.
    const size_t flagCountAt = file.size() - 172 - 100 - 4;
    // The view's print record: version 7 and the default margins, its item
    // count just before item 0 (selected, "花样" twice, order 10).
    const auto find = [&](const Bytes& what, size_t from) {
        // Gives the size of the file when the pattern is not found, which the assertion on printAt
        // relies on.
        return static_cast<size_t>(std::search(file.begin() + static_cast<long>(from), file.end(), what.begin(),
                                               what.end()) - file.begin());
    };
    // The pattern is built from the known default values: 4 bytes of version and four doubles of 8
    // bytes make 36.
    Bytes printHead(36);
    PutInt32(printHead, 0, 7);
    const double margins[] = {15.0, 20.0, 10.0, 10.0};
    std::memcpy(printHead.data() + 4, margins, sizeof margins);
    const size_t printAt = find(printHead, 0);
    ASSERT_LT(printAt, file.size());
    // The pattern is the selected flag as an int, the text length 4 and the text in GBK. The count
    // of items stands in the 4 bytes before it.
    const size_t itemCountAt = find({0x01, 0x00, 0x00, 0x00, 0x04, 0xBB, 0xA8, 0xD1, 0xF9}, printAt) - 4;
    ASSERT_EQ(Int32At(file, itemCountAt), 35);
    // Several rows go just one past what is accepted, such as 36 items where the file has 35 and
    // 101 flags where it has 100. The signature row flips a bit in byte 33, the last one of the
    // signature.
    const Row rows[] = {
        {"print record version 9", [&](Bytes& b) { PutInt32(b, printAt, 9); }},
        {"print item count 36", [&](Bytes& b) { PutInt32(b, itemCountAt, 36); }},
        {"version 2", [](Bytes& b) { PutInt32(b, 0, 2); }},
        {"version 419", [](Bytes& b) { PutInt32(b, 0, 419); }},
        {"signature", [](Bytes& b) { b[33] ^= 1; }},
        {"header version 4", [](Bytes& b) { PutInt32(b, kHeaderAt, 4); }},
        {"CNeedleStitch in the layer list", [&](Bytes& b) { b = withNeedle; }},
        {"thread count -1", [&](Bytes& b) { PutInt32(b, l.ThreadsAt() + 4, -1); }},
        {"display flag count 101", [&](Bytes& b) { PutInt32(b, flagCountAt, 101); }},
        {"layer schema 1", [&](Bytes& b) { b[l.layersAt + 4] = 1; }},
    };
    ASSERT_EQ(Int32At(file, flagCountAt), 100);
    for (const Row& row : rows) {
        Bytes bad = file;
        row.spoil(bad);
        const fs::path path = TempPath("bad.hvd");
        WriteAll(path, bad);
        ViewedDoc target;
        CPrintParams& print = target.view.State().GetPrintEngine()->m_params;
        // A value set by hand that the file does not contain. If it is still there after the
        // failed load, the print record was not partly applied.
        print.nTop = 33.0;
        driver.boxes.clear();
        EXPECT_FALSE(target.doc.OnOpenDocument(path.c_str())) << row.name;
        EXPECT_EQ(print.nTop, 33.0) << row.name;
        // Exactly one message, so an error is neither swallowed nor reported twice on its way up.
        ASSERT_EQ(driver.boxes.size(), 1u) << row.name;
        EXPECT_NE(driver.boxes[0].find(path.string()), std::string::npos) << row.name << ": " << driver.boxes[0];
        // The reason is the string table's, and the loading progress is gone.
        const std::string reason = driver.boxes[0].substr(driver.boxes[0].find(": ") + 2);
        EXPECT_TRUE(IsTableText(reason)) << row.name << ": " << reason;
        // Progress that was begun must also be ended when the load breaks off with an exception.
        EXPECT_EQ(progress.begun, progress.ended) << row.name;
        // Still the four layers of a new document, although the file holds five.
        EXPECT_EQ(target.doc.m_layers.GetCount(), 4) << row.name;
        EXPECT_EQ(ReadAll(path), bad) << row.name;
    }

    // Cut anywhere: the load fails and the document keeps its four layers.
    // Every length in the header and the last blocks; inside the pictures
    // every 61st, between them every 5th (each cut reads all before it).
    const size_t picturesEnd = kHeaderAt + 16 + 8 + source.doc.m_header.m_iconSmall.m_bytes.size() + 8 +
                               source.doc.m_header.m_iconLarge.m_bytes.size();
    const size_t lastBlocks = file.size() - 400;
    // Picks the step to the next cut length. Around the fixed fields and in the last 400 bytes
    // each length is tried; in the long pictures bigger steps keep the running time down.
    auto stride = [&](size_t n) -> size_t {
        if (n > kHeaderAt + 24 && n < picturesEnd) return 61;
        return n >= picturesEnd && n < lastBlocks ? 5 : 1;
    };
    // One document takes all the cuts in turn, so anything a failed load left behind would add up
    // and show in the layer count.
    CDrawingDoc target;
    for (size_t n = 0; n < file.size(); n += stride(n)) {
        ASSERT_FALSE(LoadBytes(target, Bytes(file.begin(), file.begin() + static_cast<long>(n)))) << n;
        ASSERT_EQ(target.m_layers.GetCount(), 4) << n;
    }
    // The whole file loads into the same document after all the failures, and its five layers
    // replace the four.
    EXPECT_TRUE(LoadBytes(target, file));
    EXPECT_EQ(target.m_layers.GetCount(), 5);
}

TEST(DesignFile, LayerListRepairsAndCurrentLayer) {
    CDrawingDoc source;
    const fs::path good = TempPath("repair.hvd");
    ASSERT_TRUE(source.SaveDesignFile(good.c_str()));
    const Bytes file = ReadAll(good);
    const FileLayout l = LayoutOf(source, file);

    CObList list;
    list.AddTail(new CLine(0, 0, 10, 10));  // before any layer: dropped
    list.AddTail(new CLayer(CString("A")));
    list.AddTail(new CLine(5, 5, 50, 50));  // moves into "A"
    list.AddTail(new CLayer(CString("B")));
    const Bytes repaired = WithLayerList(file, l, list);
    // The bytes are already taken, so the crafted layers and lines can go.
    DeleteAllObjects(list);
    CDrawingDoc doc;
    ASSERT_TRUE(LoadBytes(doc, repaired));
    // The header still gives the counts of the original file; the layers actually read decide.
    ASSERT_EQ(doc.m_layers.GetCount(), 2);
    auto* first = static_cast<CLayer*>(doc.m_layers.GetHead());
    EXPECT_EQ(first->m_strName, "A");
    ASSERT_EQ(first->m_objects.GetCount(), 1);
    EXPECT_EQ(GetObjectType(first->m_objects.GetHead()), kTypeLine);

    for (int index : {-1, 9, 2}) {
        Bytes b = file;
        PutInt32(b, l.CurrentLayerAt(), index);
        CDrawingDoc d;
        ASSERT_TRUE(LoadBytes(d, b)) << index;
        // The file has four layers. Index 2 is valid and is kept, while -1 and 9 lie outside and
        // give 3, the last layer.
        EXPECT_EQ(d.GetCurrentLayerIndex(), index == 2 ? 2 : 3) << index;
    }
}

TEST(DesignFile, VersionZeroConvertsTheOldOutputRecord) {
    ViewedDoc source;
    const Bytes header = StoreWith([&](CArchive& ar) { source.doc.SerializeHeader(ar, source.doc.m_header); });
    // Four zero bytes are the version. The old layout has no signature, so the header follows
    // directly at offset 4.
    Bytes f(4, 0);
    f.insert(f.end(), header.begin(), header.end());
    Bytes tail = StoreWith([&](CArchive& ar) {
        // The count comes without the version that stands before it in the present layout.
        ar << 1;
        ThreadRecord t;
        t.color = RGB(1, 2, 3);
        BYTE rec[124] = {};
        // The old record is 124 bytes long, with the colour at 116.
        std::memcpy(rec + 116, &t.color, 4);
        ar.Write(rec, 124);
        ar << 0;
        // The old output record is 30 ints, 120 bytes. Word 1 arrives as bPaperTape.
        int old[30] = {};
        old[1] = 1;
        const double minStep = 0.3;
        // The double takes up words 4 and 5 and arrives as MinStep.
        std::memcpy(&old[4], &minStep, 8);
        for (int w : old) ar << w;
        // The origin (7, 8) and the index of the current layer, in that order.
        ar << 7 << 8 << 0;
        SerializeInputMapping(ar, source.doc.m_inputMap);
        SerializeCompensationParams(ar, source.doc.m_compensation);
        source.doc.m_layers.Serialize(ar, nullptr);
        // The int that stands between the layer list and the view settings; the order of the
        // writes in this block is the file's layout.
        ar << 0;
        source.doc.GetViewSettings().Serialize(ar);
    });
    f.insert(f.end(), tail.begin(), tail.end());
    const fs::path path = TempPath("old.hvd");
    WriteAll(path, f);
    ViewedDoc doc;
    ASSERT_TRUE(doc.doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.doc.m_output.embroidery.bPaperTape, 1);
    EXPECT_DOUBLE_EQ(doc.doc.m_output.embroidery.MinStep, 0.3);
    // No word of the old record holds 2200, so the conversion has to supply it.
    EXPECT_EQ(doc.doc.m_output.embroidery.nType, 2200);
    EXPECT_EQ(doc.doc.m_threads.count, 1);
    EXPECT_EQ(doc.doc.m_threadColors[0], RGB(1, 2, 3));
    EXPECT_EQ(doc.doc.m_ptOrigin.x, 7);
    // The document remembers the version it was read from.
    EXPECT_EQ(doc.doc.m_nVersion, 0);
}

TEST(DesignFile, EmbeddedObjectKeepsItsBytes) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    ViewedDoc a;
    auto* ole = new COleObj(RECT{0, 0, 2000, 1000});
    ole->m_header.bounds = ole->m_rcPosition;
    ole->m_pDocument = &a.doc;
    ole->m_pItem = new COleItem(&a.doc, ole);
    ole->m_pItem->m_leading = {2, 0, 0, 0, 1, 0};
    // Storage has to begin with this signature, as the loader refuses it otherwise; the three
    // bytes behind it stand for the content.
    ole->m_pItem->m_storage.assign(std::begin(COleItem::kStorageSignature), std::end(COleItem::kStorageSignature));
    for (BYTE b : {9, 8, 7}) ole->m_pItem->m_storage.push_back(b);
    // The object now belongs to the layer, and its item is counted in the document's embedded
    // items.
    static_cast<CLayer*>(a.doc.m_layers.GetTail())->AddObject(ole);
    EXPECT_EQ(a.doc.m_embeddedItems.GetCount(), 1);

    const fs::path first = TempPath("ole.hvd");
    ASSERT_TRUE(a.doc.OnSaveDocument(first.c_str()));
    ViewedDoc b;
    ASSERT_TRUE(b.doc.OnOpenDocument(first.c_str()));
    auto* read = static_cast<COleObj*>(static_cast<CLayer*>(b.doc.m_layers.GetTail())->m_objects.GetHead());
    ASSERT_TRUE(read->m_pItem);
    EXPECT_EQ(read->m_pItem->m_leading, ole->m_pItem->m_leading);
    EXPECT_EQ(read->m_pItem->m_storage, ole->m_pItem->m_storage);
    EXPECT_EQ(b.doc.m_embeddedItems.GetCount(), 1);
    const fs::path again = TempPath("ole2.hvd");
    ASSERT_TRUE(b.doc.OnSaveDocument(again.c_str()));
    // The item's bytes pass through load and save unchanged, so the files match completely.
    EXPECT_EQ(ReadAll(first), ReadAll(again));

    // A clone belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CObject> clone(CloneObject(read));
    ASSERT_TRUE(clone);
    EXPECT_EQ(static_cast<COleObj*>(clone.get())->m_pItem->m_storage, read->m_pItem->m_storage);
    AffineMatrix move;
    // The edges are rounded to the nearest unit: 0 + 10.6 gives 11, 0 - 3.4 gives -3 and 2000 +
    // 10.6 gives 2011.
    MatrixTranslateD(move, 10.6, -3.4);
    TransformObject(read, &move, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(read->m_rcPosition.left, 11);
    EXPECT_EQ(read->m_rcPosition.top, -3);
    EXPECT_EQ(read->m_header.bounds.right, 2011);

    // A count past the end, and storage bytes without the signature.
    const Bytes file = ReadAll(first);
    // The signature marks where the storage starts in the file, and the length of the storage
    // stands in the 4 bytes before it.
    const auto sig = std::search(file.begin(), file.end(), std::begin(COleItem::kStorageSignature),
                                 std::end(COleItem::kStorageSignature));
    ASSERT_NE(sig, file.end());
    const size_t at = static_cast<size_t>(sig - file.begin());
    for (int spoil = 0; spoil < 2; ++spoil) {
        Bytes bad = file;
        // Claims 2^30 bytes, far more than the file has. The load must fail on the claim with the
        // usual message. The second pass leaves the length alone and breaks the signature instead.
        if (spoil == 0) PutInt32(bad, at - 4, 1 << 30);
        else bad[at] = 0;
        const fs::path path = TempPath("badole.hvd");
        WriteAll(path, bad);
        ViewedDoc target;
        driver.boxes.clear();
        EXPECT_FALSE(target.doc.OnOpenDocument(path.c_str())) << spoil;
        ASSERT_EQ(driver.boxes.size(), 1u);
        // The reason in the user's words, from the string table.
        EXPECT_TRUE(IsTableText(driver.boxes[0].substr(driver.boxes[0].find(": ") + 2))) << driver.boxes[0];
        // Items read before the failure must not stay registered with the document.
        EXPECT_EQ(target.doc.m_embeddedItems.GetCount(), 0);
    }
}

TEST(DesignFile, ObjectClipboardAppendsAndRefusesLayers) {
    // Takes over the objects it is given: they are stored and then deleted, so callers must not
    // use them again. The second may be null for a list of one.
    auto listBytes = [](CObject* a, CObject* b) {
        CObList list;
        list.AddTail(a);
        if (b) list.AddTail(b);
        Bytes bytes = StoreWith([&](CArchive& ar) { list.Serialize(ar, nullptr); });
        DeleteAllObjects(list);
        return bytes;
    };
    WClipboard clip;
    const Bytes one = listBytes(new CLine(0, 0, 1, 1), nullptr);
    const Bytes two = listBytes(new CCircle(0, 0, 5.0), new CPOINT(1, 2));
    testsupport::LoadWith(one, [&](CArchive& ar) { clip.Serialize(ar); });
    // A second load adds to what is already there instead of replacing it, 1 + 2 = 3 objects.
    testsupport::LoadWith(two, [&](CArchive& ar) { clip.Serialize(ar); });
    EXPECT_EQ(clip.m_objects.GetCount(), 3);
    const Bytes layered = listBytes(new CLayer(CString("x")), nullptr);
    EXPECT_THROW(testsupport::LoadWith(layered, [&](CArchive& ar) { clip.Serialize(ar); }), CArchiveException);
    // The refused list must leave the three objects as they were, with no layer among them.
    EXPECT_EQ(clip.m_objects.GetCount(), 3);
}

// The main road: a tatami square generated, saved with its design and read
// back keeps its needle points and regenerates the same ones.
TEST(DesignFile, TatamiObjectKeepsAndRegeneratesItsStitches) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    ScopedWorkBuffer buffer(size_t{16} << 20);
    // Flattens the needle points of all blocks into one list in sewing order, so two fills can be
    // compared with a single ==. Just the coordinates are compared, not the block borders.
    const auto points = [](const CCeed& ceed) {
        std::vector<std::pair<int, int>> out;
        for (POSITION b = ceed.m_stitch.Blocks().GetHeadPosition(); b;) {
            // The block is fetched before GetNext() moves b on.
            const CNeedleStitch* block = CStitch::BlockAt(ceed.m_stitch.Blocks(), b);
            ceed.m_stitch.Blocks().GetNext(b);
            for (POSITION p = block->Points().GetHeadPosition(); p;) {
                const NeedlePoint& n = block->Points().GetNext(p);
                out.emplace_back(n.x, n.y);
            }
        }
        return out;
    };
    ViewedDoc a;
    auto* ceed = new CCeed;
    const POINT square[4] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    auto* outline = new CPolyLine(square, 4);
    outline->m_bClosed = 1;
    ceed->AddGuide(outline, kRoleOutline);
    ASSERT_EQ(ceed->GenerateStitches(), 1);
    const auto generated = points(*ceed);
    // Without this, two empty lists would compare equal and the test would pass on a fill that
    // produced nothing.
    ASSERT_GT(generated.size(), 40u);
    AddLayer(a.doc, "第2层")->AddObject(ceed);

    const fs::path file = TempPath("tatami.hvd");
    ASSERT_TRUE(a.doc.OnSaveDocument(file.c_str()));
    ViewedDoc b;
    ASSERT_TRUE(b.doc.OnOpenDocument(file.c_str()));
    CCeed* read = nullptr;
    // Looks through the layers from the front and stops at the first tatami; the document holds
    // just one.
    for (POSITION l = b.doc.m_layers.GetHeadPosition(); l && !read;) {
        const CObList& objects = static_cast<CLayer*>(b.doc.m_layers.GetNext(l))->m_objects;
        for (POSITION o = objects.GetHeadPosition(); o && !read;) read = dynamic_cast<CCeed*>(objects.GetNext(o));
    }
    ASSERT_NE(read, nullptr);
    // First the points as stored in the file, then the same points generated anew from the outline
    // and parameters that were read. The second comparison fails if a parameter that shapes the
    // fill is not saved.
    EXPECT_EQ(points(*read), generated);
    ASSERT_EQ(read->GenerateStitches(), 1);
    EXPECT_EQ(points(*read), generated);
    EXPECT_TRUE(driver.boxes.empty());
}

// The seeds of the design-file fuzz target are designs as this program saves
// them, so that the fuzzer starts from whole files (a saved design is more
// than 21 KB). With STITCHORA_WRITE_FUZZ_SEEDS=1 the test writes them afresh
// into fuzz/corpus/designfile_fuzz/ (the same designs, so the same bytes);
// otherwise each seed must open cleanly and hold its objects.
TEST(DesignFile, FuzzSeedsAreDesignsAsThisProgramSavesThem) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    ScopedWorkBuffer buffer(size_t{16} << 20);
    struct Seed {
        const char* name;
        int objects;
        std::function<void(CDrawingDoc&)> build;
    };
    const Seed seeds[] = {
        {"saved-empty.hvd", 0, [](CDrawingDoc& doc) { AddLayer(doc, "第2层"); }},
        {"saved-shapes.hvd", 5,
         [](CDrawingDoc& doc) { AddShapes(AddLayer(doc, "第2层")); }},
        {"saved-tatami.hvd", 1,
         [](CDrawingDoc& doc) {
             auto* ceed = new CCeed;
             const POINT square[4] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
             auto* outline = new CPolyLine(square, 4);
             outline->m_bClosed = 1;
             ceed->AddGuide(outline, kRoleOutline);
             ceed->GenerateStitches();
             AddLayer(doc, "第2层")->AddObject(ceed);
         }},
    };
    const fs::path corpus = fs::path(STITCHORA_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / "designfile_fuzz";
    const char* write = std::getenv("STITCHORA_WRITE_FUZZ_SEEDS");
    for (const Seed& seed : seeds) {
        const fs::path path = corpus / seed.name;
        // Just a value beginning with 1 writes the seeds; unset or empty leaves the corpus files
        // alone.
        if (write && *write == '1') {
            // The writing document lives in this block and is gone before the file is opened
            // again.
            ViewedDoc a;
            seed.build(a.doc);
            ASSERT_TRUE(a.doc.OnSaveDocument(path.c_str())) << path;
        }
        // Runs in both modes, so freshly written seeds are checked as well.
        ViewedDoc b;
        ASSERT_TRUE(b.doc.OnOpenDocument(path.c_str())) << path;
        // 21 * 1024 = 21504 bytes is the least a complete saved design takes; a shortened seed
        // would fall below it.
        EXPECT_GE(fs::file_size(path), 21u * 1024) << path;
        EXPECT_EQ(b.doc.m_header.m_nObjectCount, seed.objects) << path;
    }
    EXPECT_TRUE(driver.boxes.empty());
}

// Parameters no page accepts, stored by another program or damaged: read
// into the ranges the pages allow (a density of 1e11 mm becomes 12.7, a
// stitch length that is not a number the initial one), so the objects
// generate as usual.
TEST(DesignFile, ParametersOutOfTheirRangesAreBoundedWhenRead) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    ScopedWorkBuffer buffer(size_t{16} << 20);
    // Finite values outside a range move to its nearest end: density 1e-300 becomes 0.01, a
    // minimum step of -3 becomes 0 and one of 1e300 becomes 12.7. NaN and infinity have no nearest
    // end and give the initial value: 0.4 for the density, 12.1 for the maximum step.
    struct Row {
        const char* name;
        double density, maxStep, minStep;
        double expectedDensity, expectedMaxStep, expectedMinStep;
    } rows[] = {
        {"density 1e11", 1e11, 12.1, 0.5, 12.7, 12.1, 0.5},
        {"density 1e-300", 1e-300, 12.1, 0.5, 0.01, 12.1, 0.5},
        {"max step NaN", 0.4, std::nan(""), 0.5, 0.4, 12.1, 0.5},
        {"steps infinite and negative", 0.4, HUGE_VAL, -3.0, 0.4, 12.1, 0.0},
        {"density NaN, max step huge", std::nan(""), 1e300, 1e300, 0.4, 9999.0, 12.7},
    };
    for (const Row& r : rows) {
        ViewedDoc a;
        auto* ceed = new CCeed;
        const POINT square[4] = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}};
        auto* outline = new CPolyLine(square, 4);
        outline->m_bClosed = 1;
        ceed->AddGuide(outline, kRoleOutline);
        // The bad values are set after the guide and nothing is generated before saving, so the
        // generator does not meet them; they are meant for the file.
        ceed->m_params.density = r.density;
        ceed->m_params.maxStep = r.maxStep;
        ceed->m_params.minStep = r.minStep;
        AddLayer(a.doc, "第2层")->AddObject(ceed);
        const fs::path file = TempPath("bounded.hvd");
        ASSERT_TRUE(a.doc.OnSaveDocument(file.c_str())) << r.name;
        ViewedDoc b;
        ASSERT_TRUE(b.doc.OnOpenDocument(file.c_str())) << r.name;
        CCeed* read = nullptr;
        for (POSITION l = b.doc.m_layers.GetHeadPosition(); l && !read;) {
            const CObList& objects = static_cast<CLayer*>(b.doc.m_layers.GetNext(l))->m_objects;
            for (POSITION o = objects.GetHeadPosition(); o && !read;) read = dynamic_cast<CCeed*>(objects.GetNext(o));
        }
        ASSERT_NE(read, nullptr) << r.name;
        EXPECT_DOUBLE_EQ(read->m_params.density, r.expectedDensity) << r.name;
        EXPECT_DOUBLE_EQ(read->m_params.maxStep, r.expectedMaxStep) << r.name;
        EXPECT_DOUBLE_EQ(read->m_params.minStep, r.expectedMinStep) << r.name;
        // The bounded values must be usable and not just in range: the square of 30 mm has to fill
        // with more than two points.
        ASSERT_EQ(read->GenerateStitches(), 1) << r.name;
        EXPECT_GT(read->m_stitch.GetPointCount(), 2) << r.name;
    }
    EXPECT_TRUE(driver.boxes.empty());
}

}  // namespace test_file_document_designfile_test
