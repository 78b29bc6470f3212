// The archives partner programs read ("tempdoc.dat", "tempdoc.inf") and the
// text listing of format-2104 stitch files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "machine/exchangearchives.h"
#include "machine/machinestitchreaders.h"
#include "print/printparams.h"
#include "tests/support/tempprofile.h"
#include "tests/support/workbuffer.h"

namespace test_file_machine_exchangearchives_test {

namespace {

using Bytes = std::vector<uint8_t>;

// Supplies byte-level file access in the temporary directory, so that archives can be compared
// with literal bytes and hand-made ones fed to the readers.
class ExchangeArchiveTest : public TempProfileTest {
protected:
    Bytes ReadBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened gives an empty list, since the stream iterator is then at
        // its end from the start.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string WriteBytes(const char* name, const Bytes& bytes) {
        const std::string file = (dir / name).string();
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when its path is returned.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    // Lowest byte first, the order the archives use: 300 becomes 2C 01 00 00.
    static Bytes Int(int v) { return Bytes{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)}; }
};

}  // namespace

TEST_F(ExchangeArchiveTest, PrintItemsRecordIsWrittenAndReadByteForByte) {
    const std::string file = (dir / "tempdoc.dat").string();
    UserPrintItemsRecord record;
    record.flag = 1;
    record.select[0] = 1;
    record.text[0] = "a";
    ASSERT_EQ(record.Write(file.c_str()), 1);
    // Version 0, the flag, then six pairs of a 4-byte selection and a text with its length in
    // front. The first pair takes 6 bytes and the five empty ones 5 each: 8 + 6 + 25 = 39.
    Bytes expected = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0x61};
    for (int k = 0; k < 5; ++k) expected.insert(expected.end(), {0, 0, 0, 0, 0});
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_EQ(expected.size(), 39u);

    // Long texts carry the longer length forms.
    struct Row {
        int length;
        Bytes prefix;
    } rows[] = {{100, {0x64}}, {254, {0xFE}}, {256, {0xFF, 0x00, 0x01}}, {300, {0xFF, 0x2C, 0x01}}};
    for (const Row& r : rows) {
        UserPrintItemsRecord longText;
        longText.text[0] = CString(std::string(static_cast<size_t>(r.length), 'x').c_str());
        ASSERT_EQ(longText.Write(file.c_str()), 1);
        const Bytes bytes = ReadBytes(file);
        EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 12 + static_cast<long>(r.prefix.size())), r.prefix) << r.length;
        UserPrintItemsRecord back;
        ASSERT_EQ(back.Read(file.c_str()), 1);
        EXPECT_EQ(back.text[0].GetLength(), r.length);
    }

    // Read back: a record with flag -1 as a partner sends it.
    Bytes sent = Int(0);
    for (const Bytes& part : {Int(-1), Int(0), Bytes{1, 'q'}}) sent.insert(sent.end(), part.begin(), part.end());
    // Pair k + 1 gets selection k mod 2 and the letter k places after r, so selection 2 is 1 and
    // text 5 is v.
    for (int k = 0; k < 5; ++k) {
        const Bytes select = Int(k % 2);
        sent.insert(sent.end(), select.begin(), select.end());
        sent.insert(sent.end(), {1, static_cast<uint8_t>('r' + k)});
    }
    UserPrintItemsRecord read;
    ASSERT_EQ(read.Read(WriteBytes("sent.dat", sent).c_str()), 1);
    EXPECT_EQ(read.flag, -1);
    EXPECT_EQ(read.text[0], CString("q"));
    EXPECT_EQ(read.select[2], 1);
    EXPECT_EQ(read.text[5], CString("v"));
    CPrintParams params;
    read.ApplyTo(params);
    // Item i of the record goes to place 29 + i of the print parameters: text 0 to 29, selection 2
    // to 31. CopyFrom takes the same way back.
    EXPECT_EQ(params.strItemText[29], CString("q"));
    EXPECT_EQ(params.tp0_bSelect[31], 1);
    UserPrintItemsRecord copied;
    copied.CopyFrom(params);
    EXPECT_EQ(copied.text[5], CString("v"));

    // Version 1, a short file and a missing one are refused and change nothing.
    Bytes version1 = sent;
    version1[0] = 1;
    // Three bytes less end the file inside the last selection, after the flag and most texts have
    // been read. That the flag stays 7 shows that Read does not store values before the whole
    // record has proved readable.
    Bytes shortRecord(sent.begin(), sent.end() - 3);
    for (const std::string& bad : {WriteBytes("v1.dat", version1), WriteBytes("short.dat", shortRecord),
                                   (dir / "missing.dat").string()}) {
        UserPrintItemsRecord kept;
        kept.flag = 7;
        EXPECT_EQ(kept.Read(bad.c_str()), 0) << bad;
        EXPECT_EQ(kept.flag, 7);
    }
}

TEST_F(ExchangeArchiveTest, DesignInformationOfADesignWithoutStitches) {
    // Declared before the document so that it is destroyed after it.
    ScopedWorkBuffer buffer;
    CDrawingDoc doc;
    DesignInfo info;
    doc.CollectDesignInfo(info);
    info.fileName = "a.HVD";
    const std::string file = (dir / "tempdoc.inf").string();
    ASSERT_EQ(WriteDesignInfoArchive(file.c_str(), info), 1);
    const Bytes bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Int(4));
    EXPECT_EQ(bytes[4], 5);
    EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 10), "a.HVD");
    // Version, path, extent, page, two header words, layer count, 24
    // counters, the two empty lists, one value, the text, precision, stitch
    // extent, first and last stitch, three lengths.
    const size_t text = 1 + static_cast<size_t>(info.text.GetLength());
    const size_t colours = 4 + 6 + 16 + 32 + 8 + 4 + 96 + 4 + 4 + 4 + text + 8 + 16 + 16 + 24;
    // The size is asserted before the slice below is taken, because iterators past the end would
    // be undefined. The 1208 bytes are 100 x 8 + 100 x 4 + 8.
    ASSERT_EQ(bytes.size(), colours + 800 + 400 + 8 + 176 + 68 + 6);
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(colours), bytes.begin() + static_cast<long>(colours + 1208)),
              Bytes(1208, 0))
        << "100 zero lengths, 100 zero counts, the empty list";
}

TEST_F(ExchangeArchiveTest, StitchListingOfFormat2104) {
    struct Row {
        Bytes records;
        const char* text;
    } rows[] = {
        {{0xC2, 0x00, 0x00, 0x00, 0x80, 0x7F, 0xE7, 0x01, 0xFF}, "0 0 0 4 -128 -127 16 0 -1 1 8 16"},
        {{0x00, 0x05, 0xFB}, "-5 5 0 16"},
        {{0xC9, 0x00, 0x00}, "0 0 32 8"},
        {{0xCE, 0x80, 0x01}, "-128 -1 52 4"},
        {{0x00, 0x05, 0xFB, 0xC9, 0x00}, "-5 5 0 16"},  // a broken last record is left out
    };
    for (const Row& r : rows) {
        // The 256 header bytes are skipped. A filling other than zero would show up in the text if
        // they were read as records.
        Bytes file(256, 0xAA);
        file.insert(file.end(), r.records.begin(), r.records.end());
        CString text;
        ThreeByteStitchReader::StitchFileToText(file.data(), file.size(), text);
        EXPECT_EQ(text, CString(r.text));
        const std::string in = WriteBytes("s.104", file), out = (dir / "s.txt").string();
        ASSERT_TRUE(ThreeByteStitchReader::DumpStitchFileAsText(in.c_str(), out.c_str()));
        // The file holds exactly the characters of the text, with no line end or terminating zero.
        EXPECT_EQ(ReadBytes(out), Bytes(r.text, r.text + std::strlen(r.text)));
    }
    const std::string out = (dir / "none.txt").string();
    // 258 bytes are the header and two bytes more, one short of a record. Such a file is refused
    // before the output is created, which the next check relies on.
    EXPECT_FALSE(ThreeByteStitchReader::DumpStitchFileAsText(WriteBytes("short.104", Bytes(258, 0)).c_str(), out.c_str()));
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(ThreeByteStitchReader::DumpStitchFileAsText((dir / "missing.104").c_str(), out.c_str()));
}

}  // namespace test_file_machine_exchangearchives_test
