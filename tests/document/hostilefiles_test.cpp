// Small hostile inputs that once broke or misled a reader (tests/data/hostile/,
// each also a seed of its fuzz target): every one is refused with a message or
// read soundly, with no crash, no huge allocation and no changed setting. The
// file name's first word names the reader; a file no case knows fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "geometry/matrix.h"
#include "image/image.h"
#include "image/rasterimage.h"
#include "objects/shapes/circle.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/cstring.h"
#include "platform/base/profile.h"
#include "platform/base/stringtable.h"
#include "view/drawingview.h"
#include "../support/heappeak.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "../support/dialog_driver.h"

namespace test_file_document_hostilefiles_test {

namespace fs = std::filesystem;
using testsupport::HeapPeak;

namespace {

const fs::path kHostile = fs::path(STITCHORA_TEST_DATA) / "hostile";
constexpr double kPi = 3.14159265358979323846;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TempFolder {
    fs::path dir = fs::temp_directory_path() / ("stitchora_hostile_" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(dir); }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A design file: refused with a message naming the file, the document left
// empty. A file refused for what it holds says it is no sound design, not
// that the disk failed.
void CheckDesign(const fs::path& file) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    CDrawingDoc doc;
    CDrawingView view;
    doc.AddView(&view);
    EXPECT_FALSE(doc.OnOpenDocument(file.c_str()));
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_NE(driver.boxes[0].find(file.filename().string()), std::string::npos) << driver.boxes[0];
    EXPECT_NE(driver.boxes[0].find("非法HVD文件"), std::string::npos) << driver.boxes[0];
    EXPECT_EQ(driver.boxes[0].find("文件读写错误"), std::string::npos) << driver.boxes[0];
}

// A JPEG whose header declares a picture of 15,023 x 12,809 pixels over a
// few hundred bytes of data: refused with the library's reason before the
// picture is allocated, holding far less than the 577 MB it declares.
void CheckJpeg(const fs::path& file) {
    const std::string reason = "Premature end of JPEG file";
    {
        HeapPeak heap;
        CRasterImage raster;
        EXPECT_FALSE(raster.LoadFromFile(file.c_str(), kRasterJpeg));
        EXPECT_EQ(raster.GetLastError(), reason);
        EXPECT_FALSE(raster.IsValid());
        if (HeapPeak::Available()) {
            EXPECT_LT(heap.Peak(), 50LL << 20) << "bytes held at once";
        }
    }
    CImage picture;
    EXPECT_EQ(picture.LoadPictureFile(file.c_str()), 0);
    EXPECT_EQ(picture.LoadFailure(), reason.c_str());
    EXPECT_FALSE(picture.HasPicture());
}

// A GIF or TIFF file whose header declares 2^28 pixels over a few dozen
// bytes of data: refused before the picture is allocated, saying that the
// picture is far too large for its file.
void CheckPictureBomb(const fs::path& file) {
    HeapPeak heap;
    CImage picture;
    EXPECT_EQ(picture.LoadPictureFile(file.c_str()), 0);
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_EQ(picture.LoadFailure(), "图象太大: 文件中的数据远不足以构成这样大的图象");
    if (HeapPeak::Available()) {
        EXPECT_LT(heap.Peak(), 50LL << 20) << "bytes held at once";
    }
}

// An object-parameter library: a bad record is refused and leaves the
// default it would have replaced; a file that begins with no tag a library
// holds is refused with nothing changed.
void CheckObjectParams(const fs::path& file) {
    CObjectParamSet set;
    const double radius = set.GetCircleDefault()->m_radius;
    const int cx = set.GetCircleDefault()->m_cx;
    EXPECT_FALSE(set.LoadFromFile(file.c_str()));
    EXPECT_DOUBLE_EQ(set.GetCircleDefault()->m_radius, radius);
    EXPECT_EQ(set.GetCircleDefault()->m_cx, cx);
    const RECT& b = set.GetCircleDefault()->m_header.bounds;
    EXPECT_LE(b.left, b.right);
    EXPECT_LE(b.top, b.bottom);
}

// A picture: read with a sound resolution, so that a turn makes a copy of
// about the picture's own size.
void CheckPicture(const fs::path& file) {
    CImage picture;
    if (!picture.LoadPictureFile(file.c_str())) return;  // refused: nothing to turn
    BITMAPINFOHEADER h{};
    ASSERT_TRUE(picture.GetDibHeader(h));
    const double aspect = static_cast<double>(h.biXPelsPerMeter) / h.biYPelsPerMeter;
    EXPECT_GE(h.biXPelsPerMeter, 39);
    EXPECT_LE(h.biXPelsPerMeter, 3937008);
    EXPECT_TRUE(aspect >= 1.0 / 16 && aspect <= 16) << h.biXPelsPerMeter << " / " << h.biYPelsPerMeter;
    RotateObject(&picture, kPi / 4);
    const double side = static_cast<double>(h.biWidth) + h.biHeight;
    EXPECT_LE(static_cast<double>(picture.m_rotDib.size()), 40 + 1024 + 4 * side * side)
        << "a turned copy of " << picture.m_rotDib.size() << " bytes";
}

// A profile: each section keeps its name through a rewrite, so a setting
// written reads back as written, also after the file is read again.
void CheckProfile(const fs::path& file, const fs::path& temp) {
    const fs::path copy = temp / file.filename();
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    const std::vector<CString> before = GetPrivateProfileSectionNames(copy.c_str());
    ASSERT_FALSE(before.empty());
    for (const CString& section : before) ASSERT_TRUE(WritePrivateProfileString(section, "Probe", "7", copy.c_str()));
    CProfileStore again;
    again.Parse(ReadAll(copy));
    EXPECT_EQ(again.SectionNames(), before);
    for (const CString& section : before) {
        CString value;
        EXPECT_TRUE(again.Lookup(section, "Probe", value)) << section.c_str();
        EXPECT_EQ(value, "7") << section.c_str();
    }
}

// A language catalogue: its text for the count of found files asks for
// other arguments than the program passes, so the built-in text formats.
void CheckCatalogue(const fs::path& file) {
    ASSERT_TRUE(LoadLanguageStringTable(file.c_str()));
    CString report;
    report.Format(3457u, 12);
    ResetLanguageStringTable();
    EXPECT_EQ(report, "共搜索到 12个文件");
}

}  // namespace

TEST(HostileFiles, EveryOneIsRefusedOrReadSoundly) {
    TempFolder temp;
    std::set<std::string> seen;
    for (const auto& entry : fs::directory_iterator(kHostile)) {
        const fs::path& file = entry.path();
        const std::string name = file.filename().string();
        const std::string kind = name.substr(0, name.find('-'));
        SCOPED_TRACE(name);
        seen.insert(kind);
        if (kind == "design") CheckDesign(file);
        else if (kind == "objectparams") CheckObjectParams(file);
        else if (kind == "bmp") CheckPicture(file);
        else if (kind == "jpeg") CheckJpeg(file);
        else if (kind == "gif" || kind == "tiff") CheckPictureBomb(file);
        else if (kind == "profile") CheckProfile(file, temp.dir);
        else if (kind == "catalogue") CheckCatalogue(file);
        else ADD_FAILURE() << "no reader case for " << name;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"bmp", "catalogue", "design", "gif", "jpeg", "objectparams", "profile",
                                           "tiff"}));
}

// A translation that asks for the same arguments is used; one that asks for
// others, or that writes through an argument, never is.
TEST(HostileFiles, CatalogueTextsFormatOnlyWithTheArgumentsOfTheBuiltInText) {
    TempFolder temp;
    struct Row {
        const char* line;
        std::string expected;
    } rows[] = {
        {"3457\tFound %d files", "Found 12 files"},
        {"3457\t%i files found", "12 files found"},
        {"3457\tFound %5d files (100%%)", "Found    12 files (100%)"},
        {"3457\tFound %s files", "共搜索到 12个文件"},
        {"3457\tFound %d files%n", "共搜索到 12个文件"},
        {"3457\tFound %1$d files", "共搜索到 12个文件"},
        {"3457\tFound %d files in %d folders", "共搜索到 12个文件"},
        {"3457\tFound files", "共搜索到 12个文件"},
        {"3457\tFound %f files", "共搜索到 12个文件"},
        {"3457\tFound %ld files", "共搜索到 12个文件"},
        {"3457\tFound %*d files", "共搜索到 12个文件"},
        {"3457\tFound %d files %", "共搜索到 12个文件"},
        {"3457\tFound %0140180485o files", "共搜索到 12个文件"},
        {"3457\tFound %.99999d files", "共搜索到 12个文件"},
        {"3457\tFound %512d", "Found " + std::string(510, ' ') + "12"},
    };
    const fs::path path = temp.dir / "strings.txt";
    for (const Row& r : rows) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << r.line << "\n";
        ASSERT_TRUE(LoadLanguageStringTable(path.c_str())) << r.line;
        CString report;
        report.Format(3457u, 12);
        ResetLanguageStringTable();
        EXPECT_EQ(report, r.expected.c_str()) << r.line;
    }
}

}  // namespace test_file_document_hostilefiles_test
