/*
 * Writes satin letters into font library files, reads them back and checks the bytes, the refusals
 * and the sewing. A library is a 44-byte header followed by records, each a letter code, the
 * length of the rest and the data, so a lookup steps from one record to the next by these lengths.
 * CWord writes and loads the records, and a satin that takes a text as its guide switches the
 * letters to them. The tests share a scratch root with a user folder, where writes go, and a
 * shipped folder that is only read.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <vector>

#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "lettering/facelist.h"
#include "lettering/fontlib.h"
#include "lettering/text.h"
#include "lettering/stroke.h"
#include "lettering/word.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/file.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "tests/lettering/letteringtestsupport.h"

namespace test_file_lettering_fontlib_test {

namespace {

using namespace lettertest;

// Stored coordinates are relative to this point and have y upward: a node at (100, 200) is kept as
// (50, 1000).
constexpr int kRefX = 50;
constexpr int kRefY = 1200;
constexpr int kRefHeight = 1000;  // a cell of 10 mm comes out at the stored size

// Writes a one-stroke cell of the code into the library; the file's bytes.
Bytes WriteCell(const char* face, int code, int height, const std::string& file, bool expectOk = true) {
    CWord cell;
    MakeLibraryCell(cell, code, face, {MakeStroke(100, 200, 200 + height)});
    CString path;
    EXPECT_TRUE(UserFontLibPath(CString(face), path));
    // The values after the reference point are the reference width 600, the reference height and
    // the spacing 20, which the record keeps in this order.
    EXPECT_EQ(expectOk, cell.WriteToFontLibrary(path, kRefX, kRefY, 600, kRefHeight, 20)) << code;
    return ReadFile(file);
}

// A stroke of the offset curve alone: a shorter record.
CStroke* BareStroke(int x, int y0, int y1) {
    CStroke* s = MakeStroke(x, y0, y1);
    for (POSITION pos = s->m_objects.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the entry is removed, so the walk goes on from a position
        // that is still in the list. RemoveAt frees only the list entry, so the object itself is
        // deleted separately.
        const POSITION at = pos;
        CObject* obj = s->m_objects.GetNext(pos);
        if (GetObjectType(obj) != kTypeEdCurve) {
            s->m_objects.RemoveAt(at);
            delete obj;
        }
    }
    // The bounds may still include the objects just removed and are computed again.
    s->RecalcBounds(1);
    return s;
}

class FontLibTest : public LibraryTest {};

TEST_F(FontLibTest, WholePathWritesTheHeaderAndOneRecordAndLoadsTheNodesBack) {
    ASSERT_FALSE(std::filesystem::exists(Folder()));
    CWord cell;
    CStroke* stroke = MakeStroke(100, 200, 1100);
    // The nodes are copied before the write. They serve to show that writing leaves the cell as it
    // was and, at the end, that loading gives the same curve back.
    const auto nodes = NodesOf(*stroke->GetOffsetCurve());
    MakeLibraryCell(cell, 'A', "TestLib", {stroke});
    CString path;
    ASSERT_TRUE(cell.GetFontLibraryPath(path));
    ASSERT_TRUE(cell.WriteToFontLibrary(path, kRefX, kRefY, 600, kRefHeight, 20));
    EXPECT_TRUE(std::filesystem::is_directory(Folder()));
    // The cell is back where it was.
    EXPECT_EQ(nodes, NodesOf(*stroke->GetOffsetCurve()));

    const Bytes b = ReadFile(LibraryFile("TestLib"));
    ASSERT_GT(b.size(), 44u + 44u);
    // The header is a 14-byte tag, a 5-byte kind and zeros up to byte 43. The first record starts
    // at 44.
    EXPECT_EQ(0, std::memcmp(b.data(), "CORVANTIS_FONT", 14));
    EXPECT_EQ(0, std::memcmp(b.data() + 14, "SATIN", 5));
    for (int i = 19; i < 44; ++i) EXPECT_EQ(0, b[i]) << i;
    EXPECT_EQ('A', IntAt(b, 44));
    EXPECT_EQ(static_cast<int>(b.size()) - 44 - 8, IntAt(b, 48)) << "the length counts the bytes after it";
    EXPECT_EQ(0, IntAt(b, 52));
    const RECT& box = cell.m_header.bounds;
    EXPECT_EQ(box.right - box.left, IntAt(b, 56));
    EXPECT_EQ(box.bottom - box.top, IntAt(b, 60));
    EXPECT_EQ(box.left - kRefX, IntAt(b, 64));
    // The top is measured from the reference point and its sign turned, because y grows upward in
    // the file and downward in the design.
    EXPECT_EQ(-(box.top - kRefY), IntAt(b, 68));
    EXPECT_EQ(600, IntAt(b, 72));
    EXPECT_EQ(kRefHeight, IntAt(b, 76));
    EXPECT_EQ(20, IntAt(b, 80));
    EXPECT_EQ(1, IntAt(b, 84));
    // The first object record: the offset curve (type 5) with its three
    // nodes relative to the reference point, y upward.
    EXPECT_EQ(5, IntAt(b, 88));
    // An object is stored as its type, its node count and then nine bytes for each node, so the
    // first node's x is at 96 and its y at 100.
    EXPECT_EQ(3, IntAt(b, 92));
    EXPECT_EQ(100 - kRefX, IntAt(b, 96));
    EXPECT_EQ(-(200 - kRefY), IntAt(b, 100));
    EXPECT_EQ(-1, IntAt(b, static_cast<int>(b.size()) - 4)) << "the stroke ends with -1";

    TextFontSpec font;
    font.face = "TestLib";
    // A size of 10 mm equals the reference height of 1000 units, so the scale is 1. Placed at the
    // same reference point, the loaded nodes must match exactly, without rounding.
    font.size = kRefHeight * 0.01;
    CWord loaded('A', font, 1, kRefX, kRefY, 1);
    ASSERT_EQ(1, loaded.m_strokes.GetCount());
    auto* back = static_cast<CStroke*>(loaded.m_strokes.GetHead());
    ASSERT_NE(back->GetOffsetCurve(), nullptr);
    EXPECT_EQ(nodes, NodesOf(*back->GetOffsetCurve()));
    POINT entry{}, exit{};
    ASSERT_TRUE(back->GetEndPoints(&entry, &exit));
    EXPECT_TRUE(loaded.IsInFontLibrary());
    FontLibRecordHeader h;
    EXPECT_TRUE(loaded.ReadOwnRecordHeader(h));
    EXPECT_EQ(20, h.spacing);
}

TEST_F(FontLibTest, RewritesKeepGrowOrShrinkTheFileAndKeepLaterRecords) {
    const std::string file = LibraryFile("Lib");
    WriteCell("Lib", 'A', 900, file);
    const Bytes two = WriteCell("Lib", 'B', 900, file);
    // A whole record is its length field plus the 8 bytes of the code and the length itself, which
    // that field does not count.
    const int sizeA = 8 + IntAt(two, 48);
    const Bytes recordB(two.begin() + 44 + sizeA, two.end());

    // Same size: same file size, B untouched.
    const Bytes same = WriteCell("Lib", 'A', 700, file);
    // The lower stroke has other coordinates but as many nodes and objects, so its record has the
    // same length and is written in place.
    EXPECT_EQ(two.size(), same.size());
    EXPECT_EQ(recordB, Bytes(same.begin() + 44 + sizeA, same.end()));

    // A smaller record shrinks the file by the difference and keeps B whole.
    CWord small;
    MakeLibraryCell(small, 'A', "Lib", {BareStroke(100, 200, 900)});
    CString path;
    ASSERT_TRUE(UserFontLibPath(CString("Lib"), path));
    ASSERT_TRUE(small.WriteToFontLibrary(path, kRefX, kRefY, 600, kRefHeight, 20));
    const Bytes shrunk = ReadFile(file);
    const int newSizeA = 8 + IntAt(shrunk, 48);
    ASSERT_LT(newSizeA, sizeA);
    // The later record has to move forward by the difference, and the file has to be cut at its
    // new end. Otherwise the old tail would stay behind as a broken record.
    EXPECT_EQ(two.size() - static_cast<size_t>(sizeA - newSizeA), shrunk.size());
    EXPECT_EQ(recordB, Bytes(shrunk.begin() + 44 + newSizeA, shrunk.end()));

    // A larger one moves B behind it.
    CWord large;
    MakeLibraryCell(large, 'A', "Lib", {MakeStroke(100, 200, 1100), MakeStroke(400, 200, 1100)});
    ASSERT_TRUE(large.WriteToFontLibrary(path, kRefX, kRefY, 600, kRefHeight, 20));
    const Bytes grown = ReadFile(file);
    const int bigA = 8 + IntAt(grown, 48);
    EXPECT_GT(bigA, sizeA);
    EXPECT_EQ(recordB, Bytes(grown.begin() + 44 + bigA, grown.end()));

    // The last record replaced: the file ends at its end.
    CWord lastB;
    MakeLibraryCell(lastB, 'B', "Lib", {BareStroke(100, 200, 900)});
    ASSERT_TRUE(lastB.WriteToFontLibrary(path, kRefX, kRefY, 600, kRefHeight, 20));
    const Bytes last = ReadFile(file);
    // The record of B starts at 44 + bigA with its code; its length follows 4 bytes later.
    const int newB = 8 + IntAt(last, 44 + bigA + 4);
    EXPECT_EQ(static_cast<size_t>(44 + bigA + newB), last.size());
    EXPECT_EQ('B', IntAt(last, 44 + bigA));
}

TEST_F(FontLibTest, AStrokeWhoseOnlyRailIsACircleIsStoredAsTwoRails) {
    auto* stroke = new CStroke;
    auto* circle = new CCircle(500, 500, 200.0);
    // The outline role makes the circle a rail of the stroke. A satin column needs two rails, and
    // this stroke has no second one.
    circle->m_style.role = kRoleOutline;
    circle->RecalcBounds(1);
    stroke->m_objects.AddTail(circle);
    stroke->RecalcBounds(1);
    CWord cell;
    MakeLibraryCell(cell, 'O', "Circles", {stroke});
    CString path;
    ASSERT_TRUE(UserFontLibPath(CString("Circles"), path));
    ASSERT_TRUE(cell.WriteToFontLibrary(path, 0, 0, 400, kRefHeight, 0));
    const Bytes b = ReadFile(LibraryFile("Circles"));
    // Offset 88 is where the first object of a single-record library starts, after the 44-byte
    // header and the record's own fields.
    size_t at = 88;
    ASSERT_EQ(4, IntAt(b, at));
    const int n1 = IntAt(b, at + 4);
    // Steps over the type, the count and nine bytes a node to reach the second rail, which must
    // have the same type.
    at += 8 + static_cast<size_t>(n1) * 9;
    ASSERT_EQ(4, IntAt(b, at));
    const int n2 = IntAt(b, at + 4);
    at += 8 + static_cast<size_t>(n2) * 9;
    EXPECT_EQ(-1, IntAt(b, at));
    // The end mark of the stroke is also the end of the file, so nothing follows the two rails.
    EXPECT_EQ(b.size(), at + 4);
}

TEST_F(FontLibTest, ReferenceWidthOneKeepsTheStoredSizeAndZeroIsRefused) {
    const std::string file = LibraryFile("Ref");
    WriteCell("Ref", 'A', 900, file);
    Bytes b = ReadFile(file);
    TextFontSpec font;
    font.face = "Ref";
    font.size = 25.0;  // would scale by 2.5
    {
        // Offset 72 holds the reference width. At 1 the letter ignores the font size of 25 mm, and
        // its height stays that of the stored box at offset 60, within 2 units of rounding.
        PutIntAt(b, 72, 1);
        WriteFile(file, b);
        CWord cell('A', font, 1, 0, 0, 1);
        ASSERT_EQ(1, cell.m_strokes.GetCount());
        const RECT& r = cell.m_header.bounds;
        EXPECT_NEAR(IntAt(b, 60), r.bottom - r.top, 2) << "no scale";
    }
    {
        // A reference width of 0 gives no strokes at all, neither from the placing constructor nor
        // from a load asked for later.
        PutIntAt(b, 72, 0);
        WriteFile(file, b);
        CWord cell('A', font, 1, 0, 0, 1);
        EXPECT_EQ(0, cell.m_strokes.GetCount());
        EXPECT_FALSE(cell.LoadFromFontLibrary());
    }
}

TEST_F(FontLibTest, AnUnplacedCellWithoutAGlyphIsPlacedAtItsBoxsLeftBottom) {
    const std::string file = LibraryFile("Place");
    WriteCell("Place", 'A', 900, file);
    TextFontSpec font;
    font.face = "Place";
    font.size = kRefHeight * 0.01;
    CWord cell('A', font);
    // The box is empty but has a position. With y growing downward its left bottom corner is (300,
    // 400), which becomes the origin on loading.
    cell.m_header.bounds = RECT{300, 400, 300, 400};
    cell.SetModeValue(CWord::kLibraryMode);
    ASSERT_TRUE(cell.LoadFromFontLibrary());
    EXPECT_EQ(1, cell.m_bPlaced);
    EXPECT_EQ(300, cell.m_nOriginX);
    EXPECT_EQ(400, cell.m_nOriginY);
}

TEST_F(FontLibTest, HostileLibrariesEndLookupsAndLeaveWritesUntouched) {
    const std::string file = LibraryFile("Bad");
    WriteCell("Bad", 'A', 900, file);
    const Bytes good = WriteCell("Bad", 'B', 900, file);
    const int sizeA = 8 + IntAt(good, 48);

    struct Row {
        const char* name;
        Bytes bytes;
    };
    std::vector<Row> rows;
    rows.push_back({"43 bytes", Bytes(good.begin(), good.begin() + 43)});
    Bytes tag = good;
    tag[0] = 'X';
    rows.push_back({"another tag", tag});
    Bytes negative = good;
    // Offset 48 is the length of the first record. A negative one would lead the walk backward and
    // must end it.
    PutIntAt(negative, 48, -8);
    rows.push_back({"length -8", negative});
    Bytes past = good;
    // The length of the second record now points about a million bytes past the end of the file,
    // while the first record is intact.
    PutIntAt(past, 44 + sizeA + 4, 1 << 20);
    rows.push_back({"length past the end", past});
    // Cutting just after the first record is left out, because that leaves a whole library with
    // one letter, which a write may extend. The step of 7 keeps the number of files low.
    for (size_t cut = 45; cut < good.size(); cut += 7)
        if (cut != static_cast<size_t>(44 + sizeA)) rows.push_back({"truncated", Bytes(good.begin(), good.begin() + cut)});

    TextFontSpec font;
    font.face = "Bad";
    for (const Row& row : rows) {
        WriteFile(file, row.bytes);
        CWord a('A', font);
        a.SetModeValue(CWord::kLibraryMode);
        CWord b('B', font);
        b.SetModeValue(CWord::kLibraryMode);
        const bool foundA = a.IsInFontLibrary(), foundB = b.IsInFontLibrary();
        const bool loadedA = a.LoadFromFontLibrary(), loadedB = b.LoadFromFontLibrary();
        // Looking a letter up and loading it must agree. A letter reported as present that then
        // fails to load would leave a cell without strokes.
        EXPECT_EQ(foundA, loadedA) << row.name << " " << row.bytes.size();
        EXPECT_EQ(foundB, loadedB) << row.name << " " << row.bytes.size();
        // A write is refused and leaves the file byte for byte.
        CWord c;
        // C is in none of these files, so a write would have to append it. Appending after a
        // broken record would put it where no lookup arrives.
        MakeLibraryCell(c, 'C', "Bad", {MakeStroke(100, 200, 900)});
        CString path;
        ASSERT_TRUE(UserFontLibPath(CString("Bad"), path));
        EXPECT_FALSE(c.WriteToFontLibrary(path, 0, 0, 500, 1000, 0)) << row.name << " " << row.bytes.size();
        EXPECT_EQ(row.bytes, ReadFile(file)) << row.name << " " << row.bytes.size();
    }
    // Every truncation: lookups end at the cut record, and every whole
    // record before it is still found.
    for (size_t cut = 0; cut <= good.size(); ++cut) {
        WriteFile(file, Bytes(good.begin(), good.begin() + cut));
        CWord a('A', font), b('B', font);
        // A counts as present as soon as its whole record is there, B only when the file is
        // complete. The loop also covers cuts within the header and the empty file.
        const bool wholeA = cut >= static_cast<size_t>(44 + sizeA), wholeB = cut == good.size();
        EXPECT_EQ(wholeA, a.IsInFontLibrary()) << cut;
        EXPECT_EQ(wholeA, a.LoadFromFontLibrary()) << cut;
        EXPECT_EQ(wholeB, b.IsInFontLibrary()) << cut;
        EXPECT_EQ(wholeB, b.LoadFromFontLibrary()) << cut;
    }
    // A damaged length after the record leaves the record readable.
    WriteFile(file, past);
    // The lookup stops at the first record that matches, so the damaged length of B behind it does
    // not matter to A.
    CWord a('A', font);
    a.SetModeValue(CWord::kLibraryMode);
    EXPECT_TRUE(a.IsInFontLibrary());
    EXPECT_TRUE(a.LoadFromFontLibrary());
    FontLibRecordHeader header;
    EXPECT_TRUE(a.ReadOwnRecordHeader(header));
    EXPECT_EQ(1, a.m_strokes.GetCount());
}

TEST_F(FontLibTest, FaceNamesThatAreNotBareNamesNameNoLibrary) {
    // Each of these would lead out of the library folder, name a folder inside it or carry a
    // control character.
    const char* refused[] = {"../x", "/tmp/x", "a\\b", "..", "", "a\nb", "x/y"};
    for (const char* face : refused) {
        CString path;
        EXPECT_FALSE(UserFontLibPath(CString(face), path)) << face;
        EXPECT_TRUE(path.IsEmpty()) << face;
        CWord cell;
        MakeLibraryCell(cell, 'A', face, {MakeStroke(100, 200, 900)});
        EXPECT_FALSE(cell.IsInFontLibrary()) << face;
        EXPECT_FALSE(cell.GetFontLibraryPath(path)) << face;
        // A path built by hand outside the folder is refused too.
        EXPECT_FALSE(cell.WriteToFontLibrary(CString((m_root + "/" + face + ".CFL").c_str()), 0, 0, 500, 1000, 0)) << face;
    }
    EXPECT_FALSE(std::filesystem::exists(m_root + "/x.CFL"));
    // Nothing but the library folder is created.
    CWord ok;
    // A name in other letters than ASCII is still a bare name and must work as one.
    MakeLibraryCell(ok, 'A', "宋体", {MakeStroke(100, 200, 900)});
    CString path;
    ASSERT_TRUE(ok.GetFontLibraryPath(path));
    ASSERT_TRUE(ok.WriteToFontLibrary(path, 0, 0, 500, 1000, 0));
    size_t entries = 0;
    // The walk counts folders as well as files, so a temporary left by the save would appear as a
    // fourth entry.
    for (const auto& e : std::filesystem::recursive_directory_iterator(m_root + "/data")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(3u, entries) << "Stitchora, FontLib and the one library";
}

TEST_F(FontLibTest, ALinkLeadingOutOfTheFolderIsNoLibrary) {
    const std::string outside = m_root + "/outside.CFL";
    WriteFile(outside, Bytes{1, 2, 3});
    std::filesystem::create_directories(Folder());
    // The name itself is a bare one and passes as such. Only following the link shows that the
    // file lies outside the folder.
    std::filesystem::create_symlink(outside, LibraryFile("Evil"));
    CString path;
    EXPECT_FALSE(UserFontLibPath(CString("Evil"), path));
    CWord cell;
    MakeLibraryCell(cell, 'A', "Evil", {MakeStroke(100, 200, 900)});
    // The path is given directly here, so the write has to check it again and cannot rely on
    // UserFontLibPath having refused it.
    EXPECT_FALSE(cell.WriteToFontLibrary(CString(LibraryFile("Evil").c_str()), 0, 0, 500, 1000, 0));
    EXPECT_EQ((Bytes{1, 2, 3}), ReadFile(outside));
}

TEST_F(FontLibTest, AShippedLibraryIsReadAndAWriteGoesToTheUsersCopy) {
    const std::string file = LibraryFile("Ship");
    WriteCell("Ship", 'A', 900, file);
    const Bytes shipped = ReadFile(file);
    // The library is made in the user folder, as writes go nowhere else, and then moved to the
    // shipped one.
    std::filesystem::remove(file);
    WriteFile(m_root + "/shipped/Ship.CFL", shipped);
    TextFontSpec font;
    font.face = "Ship";
    CWord a('A', font);
    EXPECT_TRUE(a.IsInFontLibrary());
    const std::vector<CString> names = ListFontLibraries();
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ(CString("Ship"), names[0]);

    CWord b;
    MakeLibraryCell(b, 'B', "Ship", {MakeStroke(100, 200, 900)});
    CString path;
    ASSERT_TRUE(b.GetFontLibraryPath(path));
    ASSERT_TRUE(b.WriteToFontLibrary(path, 0, 0, 500, 1000, 0));
    EXPECT_EQ(shipped, ReadFile(m_root + "/shipped/Ship.CFL")) << "the shipped library stays";
    const Bytes user = ReadFile(file);
    ASSERT_GT(user.size(), shipped.size());
    // The user's file starts with the complete shipped library and has B after it. A file with B
    // alone would hide the shipped A.
    EXPECT_EQ(shipped, Bytes(user.begin(), user.begin() + static_cast<long>(shipped.size())));
}

// Typed lettering keeps a face that draws or stitches; a face that does
// neither gives way to the first library of an installed face.
TEST_F(FontLibTest, TypedLetteringTakesAFaceThatDrawsOrStitches) {
    const CString installed("Liberation Sans");
    if (FindInstalledFace(installed) < 0) GTEST_SKIP() << "the face of the shipped library is not installed";
    CString other;
    // Ends with the last installed face other than Liberation Sans. That face has no library here
    // and is kept because it can be drawn.
    for (const CString& face : InstalledFaces())
        if (face != installed) other = face;
    const CString missing("No Face Of This Name");
    ASSERT_LT(FindInstalledFace(missing), 0);
    // This face is not installed, and its name sorts before Liberation Sans. Taking simply the
    // first library in the list would therefore give the wrong answer.
    ASSERT_LT(FindInstalledFace(CString("Aaa Letters")), 0);
    EXPECT_EQ(missing, SatinLetterFaceFor(missing)) << "no library names an installed face";
    WriteCell("Aaa Letters", 'A', 900, LibraryFile("Aaa Letters"));
    EXPECT_EQ(missing, SatinLetterFaceFor(missing)) << "a library of a face that is not installed does not draw";
    WriteCell("Liberation Sans", 'A', 900, LibraryFile("Liberation Sans"));
    // Only the face that neither draws nor stitches is replaced. Aaa Letters stays although it is
    // not installed, because its library can be sewn.
    const struct {
        CString face, wanted;
    } cases[] = {{missing, installed}, {installed, installed}, {CString("Aaa Letters"), CString("Aaa Letters")},
                 {other, other}};
    for (const auto& c : cases) EXPECT_EQ(c.wanted, SatinLetterFaceFor(c.face)) << c.face.c_str();
}

// A satin whose rail is a text typed in outlines sews the strokes of the
// text's satin-letter library: the text switches to them and stays the
// object's text guide.
TEST_F(FontLibTest, ASatinOnAnOutlineTextSewsItsLibrarysStrokes) {
    WriteCell("Ship", 'A', 900, LibraryFile("Ship"));
    WriteCell("Ship", 'B', 700, LibraryFile("Ship"));
    CWord outline;
    outline.m_font.face = "Ship";
    auto* text = new CText;
    text->SetText(CString("AB"), &outline);
    ASSERT_EQ(text->GetCharCount(1), 2);
    // The letters must start as outlines; otherwise the switch to library mode below would prove
    // nothing.
    ASSERT_EQ(text->GetChar(0, 1)->GetMode(), CWord::kOutlineMode);
    CSatin satin;
    satin.AddGuide(text, kRoleOutline);
    ASSERT_EQ(satin.GetTextGuide(), text);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(text->GetChar(i, 1)->GetMode(), CWord::kLibraryMode);
        EXPECT_EQ(text->GetChar(i, 1)->m_strokes.GetCount(), 1);
    }
    ASSERT_EQ(satin.GenerateStitches(), 1);
    // More than ten stitches can only come from sewn columns, not from a lone start or end point.
    EXPECT_GT(satin.m_stitch.CountPointsOfKind(kPointStitch, 0), 10);
}

// The generic guide addition reaches the satin's own: a text given to a
// satin that way is laid out for it too.
TEST_F(FontLibTest, ATextAddedThroughTheDispatchIsLaidOutForTheSatin) {
    WriteCell("Ship", 'A', 900, LibraryFile("Ship"));
    CWord outline;
    outline.m_font.face = "Ship";
    auto* text = new CText;
    text->SetText(CString("A"), &outline);
    ASSERT_EQ(text->GetChar(0, 1)->GetMode(), CWord::kOutlineMode);
    CSatin satin;
    // This call knows the satin only as a stitch object. It must still end in the satin's own
    // guide addition, since that is what switches the letters.
    ASSERT_EQ(1, AddGuideToStitchObject(&satin, text, kRoleOutline, nullptr, nullptr, 0));
    ASSERT_EQ(satin.GetTextGuide(), text);
    EXPECT_EQ(text->GetChar(0, 1)->GetMode(), CWord::kLibraryMode);
}

// Answers for the user: it notes the letter it was shown, fills in fixed values and returns
// whether the dialog was confirmed. The reference values are in millimetres, so 6.0 is stored as
// 600 units and 10.0 as 1000.
class SaveDialogStandIn : public ISaveLetterDialog {
public:
    bool Run(CWord& cell, SaveLetterValues& values) override {
        seenCode = cell.m_nCode;
        values.face = "Saved";
        values.code = 'Z';
        values.refX = 0.5;
        values.refY = 10.0;
        values.refWidth = 6.0;
        values.refHeight = 10.0;
        values.spacing = 30;
        return confirm;
    }
    // Set to false, it plays a cancelled dialog.
    bool confirm = true;
    int seenCode = 0;
};

TEST_F(FontLibTest, TheSaveDialogNamesLibraryLetterAndReferenceValues) {
    SaveDialogStandIn dialog;
    // The program keeps the pointer to this local object, so it is reset to null before the test
    // ends.
    SetSaveLetterDialog(&dialog);
    CWord cell;
    MakeLibraryCell(cell, 'A', "Other", {MakeStroke(100, 200, 900)});
    ASSERT_TRUE(cell.SaveToFontLibraryDlg());
    EXPECT_EQ('A', dialog.seenCode);
    // The face and the letter code come from the dialog, not from the cell, which takes the new
    // face over.
    EXPECT_EQ(CString("Saved"), cell.m_font.face);
    const Bytes b = ReadFile(LibraryFile("Saved"));
    ASSERT_GT(b.size(), 88u);
    EXPECT_EQ('Z', IntAt(b, 44));
    EXPECT_EQ(600, IntAt(b, 72));
    EXPECT_EQ(1000, IntAt(b, 76));
    EXPECT_EQ(30, IntAt(b, 80));
    // The reference x of 0.5 mm counts from the left edge of the letter's box, so the stored left
    // is -50 wherever the letter stands.
    EXPECT_EQ(cell.m_header.bounds.left - (cell.m_header.bounds.left + 50), IntAt(b, 64));
    dialog.confirm = false;
    EXPECT_FALSE(cell.SaveToFontLibraryDlg());
    SetSaveLetterDialog(nullptr);
    EXPECT_FALSE(cell.SaveToFontLibraryDlg());
}

// ---- the shipped library -----------------------------------------------------------------

// The library the build makes from Liberation Sans (a copy; its SHA-256 is
// the golden one the build checks), in the shipped folder.
class ShippedLettersTest : public LibraryTest {
protected:
    void SetUp() override {
        // The base class prepares the scratch folders that the copy below needs, so it runs first.
        // A skip here also keeps the test body from running.
        LibraryTest::SetUp();
        if (FindInstalledFace(CString("Liberation Sans")) < 0) GTEST_SKIP() << "Liberation Sans is not installed";
        const std::string source = std::string(STITCHORA_TEST_DATA) + "/fontlib/Liberation Sans.CFL";
        std::filesystem::copy_file(source, m_root + "/shipped/Liberation Sans.CFL");
        font.face = "Liberation Sans";
        font.size = 10.0;
    }
    TextFontSpec font;
};

TEST_F(ShippedLettersTest, TheCopyIsTheLibraryTheBuildChecks) {
    std::ifstream golden(std::string(STITCHORA_TEST_DATA) + "/../../scripts/satin-letters.sha256");
    std::string hash;
    // Reading a word stops at the first blank, so a file name after the hash does not matter. The
    // hash must be in lower case, as toHex gives it.
    golden >> hash;
    const Bytes bytes = ReadFile(m_root + "/shipped/Liberation Sans.CFL");
    const QByteArray sum = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
    EXPECT_EQ(hash, sum.toHex().toStdString());
}

// Each letter sews its main strokes: a stem, bar or half bowl is a column.
TEST_F(ShippedLettersTest, LettersHaveTheirMainStrokes) {
    const struct {
        // The smallest number of strokes. A letter may have more, for instance where a bowl is
        // split.
        int code, strokes;
    } cases[] = {{'H', 3}, {'i', 2}, {'O', 2}, {'T', 2}, {'A', 3}, {'E', 3}, {'!', 2}, {'4', 3}, {'x', 2}, {'-', 1}};
    for (const auto& c : cases) {
        CWord cell(c.code, font, 1, 0, 1000, 1);
        EXPECT_EQ(cell.GetMode(), CWord::kLibraryMode) << char(c.code);
        EXPECT_GE(static_cast<int>(cell.m_strokes.GetCount()), c.strokes) << char(c.code);
    }
}

// The O's columns close on themselves: every end meets the end of another.
TEST_F(ShippedLettersTest, TheBowlOfOIsClosed) {
    CWord cell('O', font, 1, 0, 1000, 1);
    std::vector<POINT> ends;
    for (POSITION pos = cell.m_strokes.GetHeadPosition(); pos;) {
        const CEdCurve* centre = static_cast<CStroke*>(cell.m_strokes.GetNext(pos))->GetOffsetCurve();
        // A column without a centre curve or with a single node has no two ends to compare, so the
        // test stops here.
        ASSERT_NE(centre, nullptr);
        ASSERT_GE(centre->GetNodeCount(), 2);
        const CurveNode a = centre->m_nodes.GetHead(), b = centre->m_nodes.GetTail();
        ends.push_back(POINT{a.x, a.y});
        ends.push_back(POINT{b.x, b.y});
    }
    ASSERT_GE(ends.size(), 4u);
    for (size_t i = 0; i < ends.size(); ++i) {
        bool met = false;
        // Ends 2k and 2k + 1 belong to the same column, so j / 2 != i / 2 keeps a column from
        // meeting itself. Two ends meet when their x and y distances add up to less than 40 units,
        // 0.4 mm in a 10 mm letter.
        for (size_t j = 0; j < ends.size(); ++j)
            met |= j / 2 != i / 2 && std::abs(ends[i].x - ends[j].x) + std::abs(ends[i].y - ends[j].y) < 40;
        EXPECT_TRUE(met) << "end " << i << " at " << ends[i].x << "," << ends[i].y;
    }
}

// A typed word sewn as satin letters lies within the outline box of the
// word as typed, as high as the box; the letters keep the library's own
// spacing, a little closer than the face's.
TEST_F(ShippedLettersTest, ASatinWordStaysInItsTypedBox) {
    for (double size : {5.0, 10.0, 25.0}) {
        CWord templ;
        templ.m_font = font;
        templ.m_font.size = size;
        auto* text = new CText;
        text->SetText(CString("Stitch"), &templ);
        ASSERT_EQ(text->GetChar(0, 1)->GetMode(), CWord::kOutlineMode);
        // The box has to be taken before the satin gets the text, because AddGuide switches the
        // letters from outlines to library strokes.
        RECT box{0, 0, 0, 0};
        for (int i = 0; i < text->GetCharCount(1); ++i) UnionBoundsRect(box, text->GetChar(i, 1)->m_header.bounds);
        CSatin satin;
        satin.AddGuide(text, kRoleOutline);
        ASSERT_EQ(satin.GenerateStitches(), 1);
        // The sides start at the opposite extremes, so the first stitch sets all four. Without any
        // stitch the checks below fail.
        RECT sewn{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (POSITION pos = satin.m_stitch.Blocks().GetHeadPosition(); pos;) {
            const auto* block = static_cast<const CNeedleStitch*>(satin.m_stitch.Blocks().GetNext(pos));
            for (POSITION p = block->Points().GetHeadPosition(); p;) {
                const NeedlePoint& n = block->Points().GetNext(p);
                // Points of other kinds do not sew and could lie outside the letters.
                if (n.kind != kPointStitch) continue;
                sewn.left = std::min(sewn.left, LONG(n.x)), sewn.right = std::max(sewn.right, LONG(n.x));
                sewn.top = std::min(sewn.top, LONG(n.y)), sewn.bottom = std::max(sewn.bottom, LONG(n.y));
            }
        }
        // A tenth of the height: the typed outlines of a small size come from
        // a hinted glyph, the library letters are scaled exactly.
        const int margin = static_cast<int>(size / g_dDesignUnitMM * 0.1);
        EXPECT_GE(sewn.left, box.left - margin) << size;
        EXPECT_LE(sewn.right, box.right + margin) << size;
        EXPECT_GE(sewn.top, box.top - margin) << size;
        EXPECT_LE(sewn.bottom, box.bottom + margin) << size;
        // Together with the check above this holds the word's left edge to the box. The width may
        // fall to 70 per cent because of the closer spacing, the height only to 90.
        EXPECT_LE(sewn.left, box.left + margin) << size;
        EXPECT_GE(sewn.right - sewn.left, (box.right - box.left) * 7 / 10) << size;
        EXPECT_GE(sewn.bottom - sewn.top, (box.bottom - box.top) * 9 / 10) << size;
    }
}

// The satin columns of a letter grow and shrink with its size: a 2 mm
// letter's columns are a fifth as wide as the 10 mm letter's the library
// keeps, and each column's rails lie that far from its centre line, also in
// a turned letter that is built again at another size.
TEST_F(ShippedLettersTest, ColumnWidthsFollowTheLetterSize) {
    constexpr double kPi = 3.14159265358979323846;
    const struct {
        double size, degrees;
    } cases[] = {{2.0, 0.0}, {10.0, 0.0}, {40.0, 0.0}, {2.0, 30.0}};
    for (int code : {'A', 'B'}) {
        // The columns at 10 mm, the size the library keeps, give the widths that the other sizes
        // are measured against.
        CWord stored(code, font, 1, 0, 1000, 1);
        std::vector<double> widths;
        for (POSITION pos = stored.m_strokes.GetHeadPosition(); pos;)
            widths.push_back(static_cast<CStroke*>(stored.m_strokes.GetNext(pos))->GetOffsetCurve()->m_dWidth1);
        ASSERT_GE(widths.size(), 3u);
        for (const auto& c : cases) {
            CWord cell(code, font, 1, 0, 1000, 1);
            // The turn comes before the new size, so Rebuild has to keep the rotation and must not
            // scale the widths by the turned box.
            if (c.degrees != 0.0) {
                AffineMatrix turn;
                MatrixRotateAbout(turn, c.degrees * kPi / 180.0, 0, 0);
                cell.Transform(turn, 0, 0, 0);
            }
            cell.m_font.size = c.size;
            ASSERT_EQ(1, cell.Rebuild(nullptr));
            ASSERT_EQ(widths.size(), static_cast<size_t>(cell.m_strokes.GetCount())) << char(code) << " " << c.size;
            size_t i = 0;
            for (POSITION pos = cell.m_strokes.GetHeadPosition(); pos; ++i) {
                const CEdCurve* column = static_cast<CStroke*>(cell.m_strokes.GetNext(pos))->GetOffsetCurve();
                ASSERT_NE(column, nullptr);
                // A width of 60 at 10 mm should be 12 at 2 mm and 240 at 40 mm. The tolerance is
                // one unit for rounding plus 3 per cent.
                const double expected = widths[i] * c.size / 10.0;
                const double tolerance = 1.0 + expected * 0.03;
                const CurveNode head = column->m_nodes.GetHead();
                EXPECT_NEAR(expected, column->m_dWidth1, tolerance) << char(code) << " " << c.size << " " << c.degrees;
                EXPECT_NEAR(expected, column->m_dWidth2, tolerance) << char(code) << " " << c.size << " " << c.degrees;
                for (const CCurve* rail : {&column->m_Side1, &column->m_Side2}) {
                    ASSERT_FALSE(rail->m_nodes.IsEmpty());
                    const CurveNode r = rail->m_nodes.GetHead();
                    // The width is the distance from the centre line to a rail, so both rails are
                    // measured from the first centre node. One more unit is allowed because both
                    // nodes are rounded to whole units.
                    EXPECT_NEAR(expected, std::hypot(double(r.x - head.x), double(r.y - head.y)), tolerance + 1.0)
                        << char(code) << " " << c.size << " " << c.degrees;
                }
            }
        }
    }
}

}  // namespace

TEST_F(FontLibTest, AStrokeReachingNearlyTheWholeCoordinateRangeIsRefused) {
    const std::string file = LibraryFile("Far");
    Bytes b = WriteCell("Far", 'A', 900, file);
    // The offset curve's first two nodes (nine bytes each from offset 96):
    // one near the largest x, one left of zero.
    ASSERT_EQ(5, IntAt(b, 88));
    ASSERT_GE(IntAt(b, 92), 2);
    // 0x7FFFFE0C is 2147483148. With the next node at -600 the stroke would be 2147483748 units
    // wide, 101 more than a 32-bit int can hold, although each coordinate fits by itself.
    PutIntAt(b, 96, 0x7FFFFE0C);
    PutIntAt(b, 105, -600);
    WriteFile(file, b);
    TextFontSpec font;
    font.face = "Far";
    // Both ways of loading are tried: an unplaced cell told to load, and below a cell that its
    // constructor places and loads. Neither may keep a part of the refused stroke.
    CWord unplaced('A', font);
    unplaced.SetModeValue(CWord::kLibraryMode);
    EXPECT_FALSE(unplaced.LoadFromFontLibrary());
    EXPECT_EQ(0, unplaced.m_strokes.GetCount());
    CWord placed('A', font, 1, 0, 0, 1);
    EXPECT_EQ(0, placed.m_strokes.GetCount());
}

}  // namespace test_file_lettering_fontlib_test

