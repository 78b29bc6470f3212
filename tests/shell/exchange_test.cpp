// Partner programs on the request connection: the command protocol as
// functions of its text, the design services behind it with their safety
// rules, and the whole path on a real frame with a socket client.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "machine/disks.h"
#include "machine/exchangearchives.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/messageboxcount.h"
#include "platform/win/singleinstance.h"
#include "print/printengine.h"
#include "shell/exchangeprotocol.h"
#include "shell/exchangeservices.h"
#include "shell/stitchoraapp.h"
#include "tests/image/bmpfixture.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/diskimages.h"

#include <QElapsedTimer>
#include <QLocalSocket>

namespace test_file_shell_exchange_test {

namespace {

using namespace mainframetest;
using Bytes = std::vector<uint8_t>;
using stitchora::win::ExchangeFrame;
namespace frames = stitchora::win::exchangeframe;

// Runs the Qt event loop until done answers true or five seconds have passed. A timeout is not
// reported, so each caller checks its condition again afterwards. Server, frame and client socket
// share this thread in the last test, so waiting without processing events would leave requests
// unanswered.
void PumpUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Fixture that points XDG_RUNTIME_DIR at the test's own directory before it asks for the exchange
// folder, and checks after each test that the services raised no message box.
class ExchangeTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The value is copied into a string at once, because the pointer from getenv may no longer
        // hold after the setenv below. An empty string stands for "was not set" in TearDown.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) runtime = old;
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        CString name;
        ASSERT_TRUE(CStitchoraApp::GetDriveTempFolder(name));
        folder = static_cast<const char*>(name);
        // Taken last, so boxes counted during the frame's own start do not weigh on the test;
        // TearDown compares against this number.
        shown = stitchora::win::MessageBoxCount();
    }
    void TearDown() override {
        // An EXPECT and not an ASSERT: a failed ASSERT would leave here and skip both the
        // restoring of the environment and the base class's TearDown.
        EXPECT_EQ(stitchora::win::MessageBoxCount(), shown) << "a service showed a message";
        if (runtime.empty()) unsetenv("XDG_RUNTIME_DIR");
        else setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        MainFrameTest::TearDown();
    }
    // Returns the full path in the test directory. The stream is a temporary that closes at the
    // end of its statement, so the file is complete before anyone gets the path. An existing file
    // of that name is overwritten.
    std::string Write(const char* name, const Bytes& bytes) {
        const std::string file = (dir / name).string();
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    // A missing file gives an empty vector just like an empty one, which is why callers check the
    // size before they index into the result.
    static Bytes Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string Exchange(const char* name) const { return folder + "/" + name; }
    // A DST of a square of 1 mm sides, stitch by stitch.
    std::string SquareDst() {
        // The header stays blank, so it carries no counts; the reader has the three-byte records
        // alone to go by. Ten records for each of the four rows make 40 stitches of 0.1 mm, and
        // opposite sides cancel, so the path ends where it began.
        Bytes dst(512, ' ');
        const BYTE steps[4][3] = {{0x01, 0x00, 0x03}, {0x80, 0x00, 0x03}, {0x02, 0x00, 0x03}, {0x40, 0x00, 0x03}};
        for (const auto& s : steps)
            for (int i = 0; i < 10; ++i) dst.insert(dst.end(), {s[0], s[1], s[2]});
        dst.insert(dst.end(), {0x00, 0x00, 0xF3});
        return Write("square.dst", dst);
    }
    // A design file holding the square, saved and closed.
    std::string SquareDesign() {
        // EXPECT is used here because gtest's ASSERT macros return without a value and cannot
        // stand in a function that returns a string.
        CDrawingDoc* doc = NewDesign();
        EXPECT_TRUE(doc->ImportFile(SquareDst().c_str(), -1, 0));
        const std::string file = (dir / "square.HVD").string();
        EXPECT_TRUE(doc->OnSaveDocument(file.c_str()));
        // Leaves only the file on disk. The print item test depends on the design being closed
        // until it opens it itself.
        winApp.CloseAllDocuments(TRUE);
        return file;
    }
    // Drive 0 is A and any other value is B. The program finds the image through the profile
    // entry, so this has to run before a command that reads the drive; a second image for the same
    // drive takes the place of the first.
    std::string PutImage(diskimage::Image& image, int drive) {
        const std::string file = (dir / (drive ? "b.img" : "a.img")).string();
        image.Write(file);
        app.WriteProfileText("MACHINE_DISK_DRIVES", drive ? "DriveB" : "DriveA", file.c_str());
        return file;
    }
    // Reads the low two bytes of the little-endian width at offset 18, or gives -1 when the file
    // is too short to hold the fields. The height below works alike at offset 22; a negative
    // height such as -60 would come out as 65476.
    static int BmpWidth(const Bytes& b) { return b.size() > 26 ? b[18] | (b[19] << 8) : -1; }
    static int BmpHeight(const Bytes& b) { return b.size() > 26 ? b[22] | (b[23] << 8) : -1; }

    std::string runtime;
    std::string folder;
    unsigned shown = 0;
};

// An NC disk holding the designs 57 and 1203.
void NcDisk(diskimage::Image& image) {
    image.ZskLabel("ZSK-DISK  NC");
    Bytes dir(1024, 0);
    diskimage::Image::PutWord(dir.data(), 0x4001);
    diskimage::Image::PutWord(dir.data() + 2, 2);
    // Directory entries keep the number times 32, so 57 is written as 1824 and 1203 as 38496.
    const uint32_t numbers[2] = {57 * 32, 1203 * 32};
    for (int i = 0; i < 2; ++i) {
        Bytes header(256, 0);
        header[0] = 10;
        // Each design takes two blocks, and this byte names the second: header 12 points to 13,
        // header 14 to 15. The block numbers here, in the ZskBlocks calls and in the directory
        // entry must be changed together.
        header[4] = static_cast<uint8_t>(13 + 2 * i);
        image.ZskBlocks({12 + 2 * i}, header);
        image.ZskBlocks({13 + 2 * i}, Bytes(40, 0));
        // 40-byte records: the header block, then the number times 32.
        diskimage::Image::PutWord(dir.data() + 4 + 40 * i, 12 + 2 * i);
        // The entries start at offsets 4 and 44, which puts the number at 6 and 46. Those offsets
        // are not multiples of four, so the bytes are copied instead of being stored through a
        // uint32_t pointer. The copy uses the byte order of the host.
        std::memcpy(dir.data() + 6 + 40 * i, &numbers[i], 4);
    }
    image.ZskDirectory({8}, dir);
}

}  // namespace

TEST_F(ExchangeTest, CommandTextsAndTheirReplies) {
    CStringArray fields;
    // Empty fields vanish wherever they stand, so this text leaves just "1014", "0" and "0".
    SplitFields("|||1014||0|0|", fields);
    ASSERT_EQ(fields.GetSize(), 3);
    EXPECT_EQ(fields[0], CString("1014"));
    int index = 0;
    // The integer and the text reader share one index and each successful read moves it on by one.
    // After three reads the list is used up: the fourth gives its default 9 and leaves the index
    // at 3.
    EXPECT_EQ(NextIntField(fields, -1, index), 1014);
    EXPECT_EQ(NextTextField(fields, "", index), CString("0"));
    EXPECT_EQ(NextIntField(fields, 9, index), 0);
    EXPECT_EQ(NextIntField(fields, 9, index), 9);
    EXPECT_EQ(index, 3);

    // Both drives are filled before the table runs, since the 1014 rows are answered from these
    // images.
    diskimage::Image fmc;
    fmc.FmcLabel();
    PutImage(fmc, 1);
    diskimage::Image nc;
    NcDisk(nc);
    PutImage(nc, 0);
    // An answered code comes back one higher, as 1014 gives 1015. A known code with missing
    // arguments or an unreadable file still gets its bare reply code, while an unknown code or a
    // text without fields is not answered at all. In the listing the design number is padded to
    // ten characters before the index: "57" takes eight blanks, "1203" six.
    struct Row {
        const char* command;
        bool answered;
        std::string reply;
    } rows[] = {
        {"||1000|||", true, "1001"},
        {"1014|0|1", true, "1015|0|2"},
        {"1014|1|0|4", true, "1015|1|@ A:\\57        0.ZSS|@ A:\\1203      1.ZSS"},
        {"1014|2|0", true, "1015|2"},
        {"1014|1|0|7", true, "1015|1"},
        {"1002", false, ""},
        {"-3|x", false, ""},
        {"|||", false, ""},
        {"1012|/nowhere.104|/tmp/x.txt", true, "1013"},
    };
    for (const Row& r : rows) {
        CString reply;
        EXPECT_EQ(AnswerExchangeCommand(r.command, reply), r.answered) << r.command;
        if (r.answered) { EXPECT_EQ(std::string(reply), r.reply) << r.command; }
    }
    // Print items: code, path, direction and a data path for setting.
    for (const char* unanswered : {"1017|/a.HVD|-1|1", "1016", "1016|/a.HVD", "1016|/a.HVD|-1|0", "1016|/a.HVD|-1|-1"}) {
        // The five texts fail for different reasons: another code, no path, no direction, a
        // setting request (-1 last) without its data path, and a direction of 0, which is neither
        // reading nor setting.
        CString reply;
        EXPECT_FALSE(AnswerExchangeSheet(unanswered, reply)) << unanswered;
    }
}

TEST_F(ExchangeTest, PictureRequestsTakeTheirOptions) {
    const std::string design = SquareDesign();
    // Hands a picture frame straight to the service, without a socket: the first text is the
    // design, the second its options separated by commas. The frame must count as answered even
    // when the request is refused; a refusal shows as an empty reply.
    const auto ask = [&](std::vector<std::string> texts) {
        ExchangeFrame f;
        f.message = frames::kImage;
        f.texts = std::move(texts);
        CString reply;
        EXPECT_TRUE(AnswerExchangeFrame(f, reply));
        return std::string(reply);
    };
    EXPECT_EQ(ask({design, ",0"}), "") << "width 0";
    // Without options the picture is 80 x 80 and goes to tempimage.dib.
    EXPECT_EQ(ask({design}), Exchange("tempimage.dib"));
    Bytes picture = Read(Exchange("tempimage.dib"));
    EXPECT_EQ(BmpWidth(picture), 80);
    EXPECT_EQ(BmpHeight(picture), 80);
    // 80 x 60 without further flags comes back as tempicon.dib, the size GetDesignIcon delivers
    // too. The same size with a fourth option goes to tempimage.dib instead, as the requests below
    // show.
    EXPECT_EQ(ask({design, "-1,80,60"}), Exchange("tempicon.dib"));
    picture = Read(Exchange("tempicon.dib"));
    ASSERT_GE(picture.size(), 2u);
    EXPECT_EQ(std::string(picture.begin(), picture.begin() + 2), "BM");
    EXPECT_EQ(BmpWidth(picture), 80);
    EXPECT_EQ(BmpHeight(picture), 60);
    // A width of 1 is raised to 2 and accepted, unlike the width of 0 above.
    EXPECT_EQ(ask({design, "-1,1,30"}), Exchange("tempimage.dib"));
    EXPECT_EQ(BmpWidth(Read(Exchange("tempimage.dib"))), 2);
    // The fourth option adds the information record and the fifth the print items. Only the first
    // name in the reply has its folder; the added ones are bare names in the same folder.
    EXPECT_EQ(ask({design, "-1,80,60,1"}), Exchange("tempimage.dib") + ",tempdoc.inf");
    EXPECT_EQ(ask({design, "0,80,60,1,1"}), Exchange("tempimage.dib") + ",tempdoc.inf,tempdoc.dat");
    UserPrintItemsRecord items;
    EXPECT_EQ(items.Read(Exchange("tempdoc.dat").c_str()), 1);
    EXPECT_EQ(items.flag, 1);

    // A picture design with the extended flag: the picture's header too.
    const std::string bmp = (dir / "p.bmp").string();
    bmpfixture::Spec spec;
    spec.width = 5;
    bmpfixture::Write(bmp, bmpfixture::Make(spec));
    EXPECT_EQ(ask({bmp, "-1,40,30,1"}), Exchange("tempimage.dib") + ",tempdoc.inf");
    const Bytes header = Read(Exchange("tempimage.bmi"));
    ASSERT_EQ(header.size(), 40u);
    // Offset 4 of a BITMAPINFOHEADER is the width. It is 5, the width of the source picture, and
    // not the 40 asked for, so the header describes the original.
    EXPECT_EQ(header[4], 5);
}

TEST_F(ExchangeTest, ServicesOnASmallDesign) {
    const std::string design = SquareDesign();
    // The thread colours are kept before the first service runs and compared at the end: loading
    // other designs for a request must leave the frame's own colours as they were.
    COLORREF pens[CMainFrame::kThreadColours];
    for (int i = 0; i < CMainFrame::kThreadColours; ++i) pens[i] = frame->GetThreadPen(i)->Color();

    // Mode 0 writes a file and answers its path, mode 1 hands the result over in memory, and mode
    // 2 is refused further down. GetDesignInfo follows the same pattern.
    ExchangeAnswer icon = GetDesignIcon(design.c_str(), -1, 0);
    ASSERT_TRUE(icon.ok);
    EXPECT_EQ(std::string(icon.text), Exchange("tempicon.dib"));
    icon = GetDesignIcon(design.c_str(), -1, 1);
    ASSERT_TRUE(icon.ok && icon.picture);
    EXPECT_EQ(icon.picture->Width(), 80);
    EXPECT_EQ(icon.picture->Height(), 60);

    // Information: the stitches of the square.
    ExchangeAnswer info = GetDesignInfo(design.c_str(), -1, 1);
    ASSERT_TRUE(info.ok && info.info);
    const int stitches = info.info->statWords[DesignInfo::kStitches];
    // The lower bound is loose, for a file of 40 stitch records. The exact number is kept, and the
    // converted DST has to give it again, so a stitch lost or added on the way shows.
    EXPECT_GT(stitches, 30);
    EXPECT_EQ(std::string(GetDesignInfo(design.c_str(), -1, 0).text), Exchange("tempdoc.inf"));

    // Conversion to DST, read back by the DST reader.
    CString reply;
    ASSERT_TRUE(AnswerExchangeCommand(CString("1010|") + design.c_str() + "|-1|2200", reply));
    EXPECT_EQ(std::string(reply), "1011|" + Exchange("temp.DST"));
    CDrawingDoc back;
    ASSERT_TRUE(back.ImportFile(Exchange("temp.DST").c_str(), -1, 0));
    DesignInfo backInfo;
    back.CollectDesignInfo(backInfo);
    EXPECT_EQ(backInfo.statWords[DesignInfo::kStitches], stitches);

    // A metafile of 200 x 50 for the square: drawn into 50 x 50.
    EXPECT_EQ(CRect(ComputeMetafileRect(RECT{300, 300, 1300, 1300}, 200, 50)), CRect(0, 0, 50, 50));
    // The smaller of the two scales wins: 100/1000 against 100/500 gives 0.1, hence 100 x 50. In
    // the line above, 50/1000 beats 200/1000 and gives 50 x 50, and the source offset of 300 is
    // dropped.
    EXPECT_EQ(CRect(ComputeMetafileRect(RECT{0, 0, 1000, 500}, 100, 100)), CRect(0, 0, 100, 50));
    ASSERT_TRUE(AnswerExchangeCommand(CString("1008|") + design.c_str() + "|-1|200|50", reply));
    EXPECT_EQ(std::string(reply), "1009|" + Exchange("temp.emf"));
    const Bytes emf = Read(Exchange("temp.emf"));
    ASSERT_GT(emf.size(), 4u);
    // A metafile opens with its header record, whose type is 1 as a little-endian 32-bit number.
    EXPECT_EQ(Bytes(emf.begin(), emf.begin() + 4), (Bytes{1, 0, 0, 0}));

    // The simulated picture.
    ASSERT_TRUE(AnswerExchangeCommand(CString("1000|") + design.c_str() + "|-1|1", reply));
    // The command protocol joins the names with a bar, where the picture frame joins the same
    // names with a comma.
    EXPECT_EQ(std::string(reply), "1001|" + Exchange("tempimage.dib") + "|tempdoc.inf");

    // Failures: a missing or empty file, another mode.
    const std::string empty = Write("empty.HVD", {});
    EXPECT_FALSE(GetDesignIcon((dir / "missing.HVD").c_str(), -1, 0).ok);
    EXPECT_FALSE(GetDesignIcon(empty.c_str(), -1, 0).ok);
    EXPECT_FALSE(GetDesignIcon(design.c_str(), -1, 2).ok);
    EXPECT_FALSE(GetDesignInfo(design.c_str(), -1, 2).ok);
    EXPECT_FALSE(RenderDesignImage(design.c_str(), -1, 40, 40, 2, 0, 0, 0, 0).ok);
    EXPECT_FALSE(GetDesignIcon("relative.HVD", -1, 0).ok);

    for (int i = 0; i < CMainFrame::kThreadColours; ++i) ASSERT_EQ(frame->GetThreadPen(i)->Color(), pens[i]) << i;
}

// A design whose name GBK cannot hold (Thai, or bytes that are no UTF-8)
// still gets its information record: the name in it has those characters
// replaced.
TEST_F(ExchangeTest, DesignInformationOfDesignsNamedOutsideGbk) {
    const std::string design = SquareDesign();
    struct Row {
        std::string name;
        std::string written;
    } rows[] = {{"ลาย.HVD", "???.HVD"}, {"a\xFF.HVD", "a?.HVD"}};
    for (const Row& r : rows) {
        const std::string named = (dir / r.name).string();
        std::filesystem::copy_file(design, named, std::filesystem::copy_options::overwrite_existing);
        const ExchangeAnswer info = GetDesignInfo(named.c_str(), -1, 0);
        ASSERT_TRUE(info.ok) << r.name;
        EXPECT_EQ(std::string(info.text), Exchange("tempdoc.inf"));
        const Bytes record = Read(Exchange("tempdoc.inf"));
        const std::string expected = dir.string() + "/" + r.written;
        // Bytes 5 onwards are the path and byte 4 is its length after the replacement. The size is
        // checked first because the next lines index that far. The length is a single byte, so the
        // test needs a directory with a short path.
        ASSERT_GT(record.size(), 5 + expected.size());
        EXPECT_EQ(record[4], expected.size());
        EXPECT_EQ(std::string(record.begin() + 5, record.begin() + 5 + static_cast<long>(expected.size())), expected);
    }
}

TEST_F(ExchangeTest, DktPicturesAreTakenOnlyWhenWhole) {
    // Builds a file of 168 zero bytes followed by a bitmap whose two size fields are set freely:
    // offset 2 is the size the bitmap claims for itself, offset 14 the size of its info header.
    const auto dkt = [&](const char* name, uint32_t sizeField, uint32_t infoSize, size_t bitmapBytes) {
        Bytes file(168, 0);
        Bytes bitmap = bmpfixture::Make(bmpfixture::Spec{});
        // At least 18 bytes remain, because the four-byte write at offset 14 reaches up to there.
        bitmap.resize(std::max<size_t>(bitmapBytes, 18));
        bmpfixture::Put32(bitmap, 2, sizeField);
        bmpfixture::Put32(bitmap, 14, infoSize);
        file.insert(file.end(), bitmap.begin(), bitmap.end());
        return Write(name, file);
    };
    const size_t whole = bmpfixture::Make(bmpfixture::Spec{}).size();
    // The whole picture comes first, to show that the layout is right; the refusals below then
    // come from the one value each of them changes.
    EXPECT_NE(ReadDktPicture(dkt("good.DKT", static_cast<uint32_t>(whole), 40, whole).c_str()), nullptr);
    EXPECT_EQ(ReadDktPicture(dkt("core.DKT", static_cast<uint32_t>(whole), 12, whole).c_str()), nullptr);
    // The claimed size must fit the file from both sides: 1 << 30 is far more than the file holds,
    // and 10 is less than the headers alone. The last case claims the full size but is cut off
    // after 20 bytes.
    EXPECT_EQ(ReadDktPicture(dkt("long.DKT", 1u << 30, 40, whole).c_str()), nullptr);
    EXPECT_EQ(ReadDktPicture(dkt("tiny.DKT", 10, 40, whole).c_str()), nullptr);
    EXPECT_EQ(ReadDktPicture(dkt("short.DKT", static_cast<uint32_t>(whole), 40, 20).c_str()), nullptr);
    // No reader loads a DKT file: the fallback answers 0 and shows nothing.
    EXPECT_FALSE(GetDesignIcon(dkt("core2.DKT", static_cast<uint32_t>(whole), 12, whole).c_str(), -1, 0).ok);
}

TEST_F(ExchangeTest, OutputsStayInsideTheExchangeFolder) {
    const std::string design = SquareDesign();
    // A link planted where a picture goes is replaced, not written through.
    const std::string victim = Write("victim.txt", {'k', 'e', 'e', 'p'});
    ::unlink(Exchange("tempicon.dib").c_str());
    // symlink fails when the name exists, so an earlier icon has to be removed before the link can
    // be made.
    ASSERT_EQ(::symlink(victim.c_str(), Exchange("tempicon.dib").c_str()), 0);
    ASSERT_TRUE(GetDesignIcon(design.c_str(), -1, 0).ok);
    EXPECT_EQ(Read(victim), (Bytes{'k', 'e', 'e', 'p'}));
    struct stat st {};
    // lstat looks at the entry itself; stat would follow a link to the victim and report a regular
    // file even if the link were still there.
    ASSERT_EQ(::lstat(Exchange("tempicon.dib").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    // The text listing goes only directly into the exchange folder.
    std::filesystem::create_directories(folder + "/sub");
    // The subfolder and the link really exist, so their rows are refused for where they lead and
    // not because a folder is missing.
    std::filesystem::create_symlink(dir, folder + "/away");
    struct Row {
        std::string output;
        bool accepted;
    } rows[] = {{(dir / "out.txt").string(), false},       {folder + "/../out.txt", false},
                {folder + "/sub/out.txt", false},          {folder + "/away/out.txt", false},
                {"list.txt", false},                       {folder + "/", false},
                {folder + "/list.txt", true},              {folder + "/./list.txt", true}};
    // Accepted names come back in one normal form, so "/./list.txt" gives the same path as
    // "/list.txt". A bare file name is refused too, as is the folder without a name.
    for (const Row& r : rows) {
        CString full;
        EXPECT_EQ(ResolveExchangeOutput(r.output.c_str(), full), r.accepted) << r.output;
        if (r.accepted) { EXPECT_EQ(std::string(full), folder + "/list.txt"); }
    }
    // A file that gives no stitches is answered with the bare code.
    Bytes schiffli(256, 0);
    // These twenty records come without the needle-in record that starts the file of the next
    // test.
    for (int i = 0; i < 20; ++i) schiffli.insert(schiffli.end(), {0x00, 0x05, 0x05});
    CString reply;
    ASSERT_TRUE(AnswerExchangeCommand(CString("1012|") + Write("s.104", schiffli).c_str() + "|" + folder.c_str() +
                                          "/list.txt",
                                      reply));
    EXPECT_EQ(std::string(reply), "1013");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
}

TEST_F(ExchangeTest, AMachineFileOfTheFirstSchiffliFormatIsListed) {
    // As the machine keeps it: a DAT file, the needle put in, three
    // stitches, the needle taken out.
    Bytes schiffli(256, 0);
    schiffli.insert(schiffli.end(), {0xC2, 0x00, 0x00});
    for (int i = 0; i < 3; ++i) schiffli.insert(schiffli.end(), {0x00, 0x05, 0x05});
    schiffli.insert(schiffli.end(), {0xE2, 0x00, 0x00});
    const std::string path = Write("ROSE.DAT", schiffli);
    // Its stitches count, whatever the machine the program is set for.
    const ExchangeAnswer info = GetDesignInfo(path.c_str(), 2104, 1);
    ASSERT_TRUE(info.ok);
    EXPECT_GE(info.info->statWords[DesignInfo::kStitches], 3);
    EXPECT_GT(info.info->upperThreadLength, 0.0);

    CString reply;
    ASSERT_TRUE(AnswerExchangeCommand(CString("1012|") + path.c_str() + "|" + folder.c_str() + "/list.txt", reply));
    EXPECT_EQ(std::string(reply), "1013|1");
    const Bytes listing = Read(folder + "/list.txt");
    // Four numbers for each of the five records. The needle going in and coming out both read "0 0
    // 0 4", and each stitch of 5 and 5 reads "-5 -5 0 0", with its signs turned. The whole text is
    // compared, so a trailing blank or line end would fail.
    EXPECT_EQ(std::string(listing.begin(), listing.end()), "0 0 0 4 -5 -5 0 0 -5 -5 0 0 -5 -5 0 0 0 0 0 4");
}

TEST_F(ExchangeTest, PrintItemsOfOpenAndClosedDesigns) {
    const std::string design = SquareDesign();
    CString reply;
    // Direction 1 reads the items of a design into tempdoc.dat and answers that path; direction -1
    // sets them from the file named last and answers "-1".
    ASSERT_TRUE(AnswerExchangeSheet(CString("1016|") + design.c_str() + "|-1|1", reply));
    EXPECT_EQ(std::string(reply), Exchange("tempdoc.dat"));

    UserPrintItemsRecord record;
    record.flag = -1;
    record.select[1] = 1;
    record.text[1] = "客户";
    const std::string data = (dir / "items.dat").string();
    ASSERT_EQ(record.Write(data.c_str()), 1);
    // The command names the data file and not its contents, so it is used again below once
    // items.dat has been rewritten with other items.
    const CString command = CString("1016|") + design.c_str() + "|-1|-1|" + data.c_str();

    // A record that is not meant to be applied changes nothing.
    UserPrintItemsRecord notMeant = record;
    // Only the flag differs from the record that is applied later. The request still counts as
    // answered, but its reply is empty.
    notMeant.flag = 1;
    const std::string other = (dir / "other.dat").string();
    ASSERT_EQ(notMeant.Write(other.c_str()), 1);
    const Bytes before = Read(design);
    ASSERT_TRUE(AnswerExchangeSheet(CString("1016|") + design.c_str() + "|-1|-1|" + other.c_str(), reply));
    EXPECT_EQ(std::string(reply), "");
    EXPECT_EQ(Read(design), before);

    // A closed design is rewritten with the items.
    ASSERT_TRUE(AnswerExchangeSheet(command, reply));
    EXPECT_EQ(std::string(reply), "-1");
    ASSERT_TRUE(AnswerExchangeSheet(CString("1016|") + design.c_str() + "|-1|1", reply));
    UserPrintItemsRecord got;
    ASSERT_EQ(got.Read(Exchange("tempdoc.dat").c_str()), 1);
    EXPECT_EQ(got.text[1], CString("客户"));
    EXPECT_EQ(got.select[1], 1);

    // An open, modified design takes them and stays modified and unsaved.
    auto* doc = dynamic_cast<CDrawingDoc*>(winApp.OpenDocumentFile(design.c_str()));
    ASSERT_NE(doc, nullptr);
    // Stands for unsaved edits. If the service saved the document, the flag or the bytes of the
    // file would give it away.
    doc->SetModifiedFlag(TRUE);
    record.text[1] = "新";
    ASSERT_EQ(record.Write(data.c_str()), 1);
    const Bytes saved = Read(design);
    ASSERT_TRUE(AnswerExchangeSheet(command, reply));
    EXPECT_EQ(std::string(reply), "-1");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Read(design), saved);
    // The file still holds the earlier text, as the line above proves, so the new text read here
    // can only come from the open document.
    ASSERT_TRUE(AnswerExchangeSheet(CString("1016|") + design.c_str() + "|-1|1", reply));
    ASSERT_EQ(got.Read(Exchange("tempdoc.dat").c_str()), 1);
    EXPECT_EQ(got.text[1], CString("新"));
}

// A partner program and a later start, as they would talk to the frame.
TEST_F(ExchangeTest, APartnerProgramOnTheRequestConnection) {
    const std::string design = SquareDesign();
    diskimage::Image ks;
    ks.ZskLabel("ZSK-DISK  KS");
    {
        std::vector<std::vector<uint8_t>> records;
        Bytes stitches;
        // 300 records of three bytes follow the 512-byte head, which makes a file of 1412 bytes.
        for (int i = 0; i < 300; ++i) stitches.insert(stitches.end(), {0x0A, 0x0A, 0x80});
        Bytes file = {0x12, 0x34};
        file.resize(512, 0);
        file.insert(file.end(), stitches.begin(), stitches.end());
        BYTE bcd[4];
        CZskKsDisk::TextToBcd("10", bcd);
        ks.ZskBlocks({9}, file);
        records.push_back(diskimage::Image::KsRecord(1, 9, 9, bcd));
        ks.ZskDirectory({8}, diskimage::Image::KsDirectory(records));
    }
    PutImage(ks, 0);

    const CString run = (dir / "run").c_str();
    // The socket belongs to a path inside the test directory, so a copy of the program already
    // running for the user is neither asked nor disturbed.
    stitchora::win::CSingleInstance server(run);
    ASSERT_EQ(server.Start(""), stitchora::win::CSingleInstance::Result::First);
    server.SetHandler([this](const ExchangeFrame& f, const std::shared_ptr<stitchora::win::CExchangeConnection>& c) {
        frame->OnExchangeRequest(f, c);
    });

    QLocalSocket client;
    client.connectToServer(QString(static_cast<const char*>(server.SocketPath())));
    ASSERT_TRUE(client.waitForConnected(1000));
    // Bytes received but not yet decoded. A frame may arrive in pieces, or together with the start
    // of the next one, so reply removes only what the decoded frame used.
    std::string pending;
    const auto ask = [&](WORD message, std::vector<std::string> texts, WORD w1 = 0, WORD w2 = 0) {
        ExchangeFrame f;
        f.message = message;
        f.word1 = w1;
        f.word2 = w2;
        f.texts = std::move(texts);
        const std::string bytes = frames::Encode(f);
        client.write(bytes.data(), static_cast<qint64>(bytes.size()));
        client.flush();
    };
    const auto reply = [&]() {
        ExchangeFrame got;
        size_t used = 0;
        PumpUntil([&] {
            const QByteArray b = client.readAll();
            pending.append(b.constData(), static_cast<size_t>(b.size()));
            // The wait ends on anything but NeedMore, a malformed frame included. Decoding once
            // more after the wait tells a proper frame from a broken one or a timeout.
            return frames::Decode(pending, true, got, used) != frames::Decoded::NeedMore;
        });
        EXPECT_EQ(frames::Decode(pending, true, got, used), frames::Decoded::Frame);
        pending.erase(0, used);
        return got;
    };

    ask(frames::kClient, {"PartnerMain"}, 7, 1);
    // The test expects no reply to the registration, so it waits on the frame's own list. The 7
    // sent as the first word is the key under which the window is found.
    PumpUntil([&] { return !frame->m_clientWindows.Entries().empty(); });
    ASSERT_NE(frame->FindRegisteredWindow(7), nullptr);
    EXPECT_EQ(frame->FindRegisteredWindow(7)->className, CString("PartnerMain"));

    ask(frames::kIcon, {design});
    ExchangeFrame got = reply();
    EXPECT_EQ(got.message, 0x411);
    ASSERT_EQ(got.texts.size(), 1u);
    EXPECT_EQ(got.texts[0], Exchange("tempicon.dib"));
    const Bytes icon = Read(got.texts[0]);
    ASSERT_GE(icon.size(), 2u);
    EXPECT_EQ(icon[0], 'B');

    ask(frames::kCommand, {"1014|1|0|3"});
    got = reply();
    EXPECT_EQ(got.message, 0x417);
    ASSERT_EQ(got.texts.size(), 1u);
    CStringArray fields;
    SplitFields(got.texts[0].c_str(), fields);
    ASSERT_EQ(fields.GetSize(), 3);
    // KS disks name their designs by eight digits.
    EXPECT_EQ(fields[2], CString("@ A:\\00000010  0.ZSK"));
    // The listed entry goes back unchanged, blanks included, as the name of the design: a partner
    // can pass on what it was given without taking it apart.
    ask(frames::kInfo, {static_cast<const char*>(fields[2]), "2205"});
    got = reply();
    EXPECT_EQ(got.message, 0x413);
    ASSERT_EQ(got.texts.size(), 1u);
    EXPECT_EQ(got.texts[0], Exchange("tempdoc.inf"));

    client.disconnectFromServer();
    PumpUntil([&] { return !frame->HasRegisteredWindow(false); });
    EXPECT_FALSE(frame->HasRegisteredWindow(false));
    // Called for its effect and not its answer: once the connection is gone, the call with true
    // must leave the list of windows empty.
    frame->HasRegisteredWindow(true);
    EXPECT_TRUE(frame->m_clientWindows.Entries().empty());

    // A second start naming a design hands it over; the window opens it.
    CDocTemplate* tmpl = winApp.GetFirstDocTemplate();
    const size_t open = tmpl->Documents().size();
    stitchora::win::CSingleInstance second(run);
    // The result says only that the name was passed on. The design opens when the first instance
    // handles the request, which is why the events are pumped before the documents are counted.
    EXPECT_EQ(second.Start(design.c_str()), stitchora::win::CSingleInstance::Result::HandedOver);
    PumpUntil([&] { return tmpl->Documents().size() > open; });
    // Exactly one more document, so the design was not opened twice, and the check also makes sure
    // that back() below has an element to return.
    ASSERT_EQ(tmpl->Documents().size(), open + 1);
    EXPECT_EQ(std::string(tmpl->Documents().back()->GetPathName()), design);
}

}  // namespace test_file_shell_exchange_test
