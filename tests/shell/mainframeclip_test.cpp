// The main frame's pattern, motif and object clipboards: the files across a
// restart with their current items, their bytes, damaged files set aside,
// a failed save that keeps the old file, and the lookups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/layer.h"
#include "document/objectparamset.h"
#include "library/motif.h"
#include "objects/fillpatterns.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempprofile.h"

namespace test_file_shell_mainframeclip_test {

namespace {

using Bytes = std::vector<unsigned char>;

// Answers each message box with IDOK at once, so no test waits for a user, and keeps the text. The
// tests count the texts to tell a load or save that reported a failure from one that passed in
// silence.
class NotingDriver : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& request) override {
        texts.push_back(request.text.c_str());
        return IDOK;
    }
    std::vector<std::string> texts;
};

// Gives each test its own data directory, message box driver and frames. A restart is played by
// asking NewFrame for a second frame: both share the profile and the clip files, but the lists in
// memory start afresh.
class ClipboardTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        // When the variable is unset, oldData stays empty, which TearDown takes as the sign to
        // unset it again.
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldData = old;
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        oldDriver = stitchora::win::SetTestDriver(&driver);
    }
    void TearDown() override {
        // The frames go first, so their destructors still run with the test's driver, data
        // directory and profile in place.
        frames.clear();
        stitchora::win::SetTestDriver(oldDriver);
        if (oldData.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        TempProfileTest::TearDown();
    }
    // A frame of a new run of the program on the test's profile.
    CMainFrame& NewFrame() {
        // The vector owns the frames through pointers, so a reference handed out earlier stays
        // valid when the vector grows. Earlier frames live on beside later ones until TearDown.
        frames.push_back(std::make_unique<CMainFrame>());
        frames.back()->SetProfile(&app);
        return *frames.back();
    }
    // The caller owns the result; the tests pass it on to a list of the frame or to ListBytes,
    // which deletes it.
    static CVectorPattern* Pattern(const char* name) {
        auto* p = new CVectorPattern;
        p->m_params.name = name;
        return p;
    }
    static std::vector<std::string> PatternNames(const CMainFrame& f) {
        std::vector<std::string> out;
        // GetNext returns the element at p and moves p on, to null after the last. The cast is
        // unchecked, so the list must hold vector patterns and nothing else.
        for (POSITION p = f.m_patternClips.GetHeadPosition(); p;)
            out.push_back(static_cast<CVectorPattern*>(f.m_patternClips.GetNext(p))->m_params.name.c_str());
        return out;
    }
    // Asks a fresh frame for the path. That frame loads nothing, so calling this between a save
    // and a load disturbs neither.
    std::string ClipPath(int kind) {
        CString path;
        NewFrame().GetClipFilePath(path, kind);
        return path.c_str();
    }
    // A file that cannot be opened gives an empty result, just like a file of no bytes, so tests
    // that care about the difference also check that the file exists.
    static Bytes ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteAll(const std::string& path, const Bytes& bytes) {
        // A test may write a clip file before any frame has saved one, when the directory need not
        // exist yet.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file holding a list whose elements are the objects given (owned here).
    static Bytes ListBytes(std::vector<CObject*> objects) {
        CObList list;
        for (CObject* o : objects) list.AddTail(o);
        Bytes bytes = testsupport::StoreWith([&](CArchive& ar) { list.Serialize(ar, nullptr); });
        // The list holds bare pointers and does not delete its elements, so they are freed here,
        // after the bytes are made.
        for (CObject* o : objects) delete o;
        return bytes;
    }

    NotingDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    std::string oldData;
    std::vector<std::unique_ptr<CMainFrame>> frames;
};

}  // namespace

TEST_F(ClipboardTest, PatternsAndTheCurrentOneSurviveARestart) {
    CMainFrame& first = NewFrame();
    POSITION third = nullptr;
    for (const char* name : {"p0", "p1", "p2", "p3"}) {
        POSITION pos = first.AddPatternClip(Pattern(name));
        if (std::string(name) == "p2") third = pos;
    }
    // Adding a pattern makes it the current one, so without this line p3 would be current and
    // index 3 saved. Choosing p2 shows that the stored index is used on loading, not just the last
    // element.
    first.m_posCurPattern = third;
    auto* motif = new CMotif;
    motif->m_strName = "m0";
    motif->m_nMode = 1;
    first.AddMotifClip(motif);
    first.SaveClipboards();
    // The default -5 is neither a list index nor the -1 for no selection, so a missing entry
    // cannot pass for a stored one.
    EXPECT_EQ(app.GetProfileIntText("CLIPBOARD", "nSelctedPatternIndex", -5), 2);
    EXPECT_EQ(app.GetProfileIntText("CLIPBOARD", "nSelctedMotifIndex", -5), 0);

    CMainFrame& next = NewFrame();
    next.LoadClipboards();
    EXPECT_EQ(PatternNames(next), (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
    EXPECT_EQ(next.GetCurPatternIndex(), 2);
    ASSERT_NE(next.GetCurPatternClip(), nullptr);
    EXPECT_EQ(std::string(next.GetCurPatternClip()->m_params.name.c_str()), "p2");
    // The first frame is still alive with a p2 of its own, so comparing pointers shows that the
    // global now follows the frame loaded last.
    EXPECT_EQ(g_pCurPatternClip, next.GetCurPatternClip());
    ASSERT_NE(next.GetCurMotifClip(), nullptr);
    EXPECT_EQ(std::string(next.GetCurMotifClip()->m_strName.c_str()), "m0");
    EXPECT_EQ(next.GetCurMotifClip()->m_nMode, 1);
    EXPECT_EQ(g_pCurMotifClip, next.GetCurMotifClip());
    EXPECT_TRUE(driver.texts.empty());
}

TEST_F(ClipboardTest, AnIndexBeyondTheListGivesNoCurrentPattern) {
    CMainFrame& first = NewFrame();
    for (const char* name : {"a", "b", "c", "d"}) first.AddPatternClip(Pattern(name));
    first.SaveClipboards();
    // Four patterns have the indexes 0 to 3, so 9 lies past the end, and -1 is what
    // GetCurPatternIndex answers for no selection. Either value costs the selection but leaves the
    // list whole.
    for (int index : {9, -1}) {
        app.WriteProfileIntText("CLIPBOARD", "nSelctedPatternIndex", index);
        CMainFrame& next = NewFrame();
        next.LoadClipboards();
        EXPECT_EQ(next.m_patternClips.GetCount(), 4) << index;
        EXPECT_EQ(next.GetCurPatternClip(), nullptr) << index;
        EXPECT_EQ(next.GetCurPatternIndex(), -1) << index;
    }
}

// The bytes of the file: the count, the class record of the first pattern,
// and the second pattern tagged as a new object of class 1.
TEST_F(ClipboardTest, FileBytesFollowTheObjectListForm) {
    CMainFrame& frame = NewFrame();
    // An empty list is saved as a two-byte count of zero, not as a file without bytes.
    ASSERT_TRUE(frame.SavePatternClip());
    EXPECT_EQ(ReadAll(ClipPath(CMainFrame::kClipPattern)), (Bytes{0x00, 0x00}));

    frame.AddPatternClip(Pattern("a"));
    frame.AddPatternClip(Pattern("b"));
    ASSERT_TRUE(frame.SavePatternClip());
    const Bytes file = ReadAll(ClipPath(CMainFrame::kClipPattern));
    CVectorPattern alone;
    alone.m_params.name = "a";
    // Stored by itself the pattern has no class record, so this is the length of its fields alone,
    // which is needed to find where the second pattern begins.
    const size_t body = testsupport::Store(alone).size();
    const std::string name = "CVectorPattern";
    // Words are stored low byte first: count 2, the new-class mark 0xFFFF, schema 0 and name
    // length 14 (0x0E). With the 14 letters the head takes 8 + 14 = 22 bytes.
    Bytes head = {0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x0E, 0x00};
    head.insert(head.end(), name.begin(), name.end());
    // Stops the test before the slices and the two tag bytes below could reach past the end of a
    // short file.
    ASSERT_GE(file.size(), head.size() + body + 2);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<long>(head.size())), head);
    const size_t second = head.size() + body;
    // The tag is 0x8001, low byte first: the high bit marks a class already recorded, and 1 is
    // that class's number in the archive.
    EXPECT_EQ(file[second], 0x01);
    EXPECT_EQ(file[second + 1], 0x80);
}

TEST_F(ClipboardTest, AnEmptyFileIsSkippedAndTheListKept) {
    WriteAll(ClipPath(CMainFrame::kClipPattern), Bytes{});
    CMainFrame& frame = NewFrame();
    frame.AddPatternClip(Pattern("kept"));
    // No bytes at all is not treated as damage: the file counts as not usable, yet the load
    // succeeds, touches nothing in the list and shows no message.
    EXPECT_EQ(frame.IsClipFileUsable(CMainFrame::kClipPattern), 0);
    EXPECT_TRUE(frame.LoadPatternClip());
    EXPECT_EQ(PatternNames(frame), std::vector<std::string>{"kept"});
    EXPECT_TRUE(driver.texts.empty());
}

TEST_F(ClipboardTest, AFileThatCannotBeReadIsSetAsideWithAMessage) {
    Bytes good = ListBytes({Pattern("a"), Pattern("b")});
    // The count still promises two patterns, but the bytes run out before the second is complete.
    Bytes truncated(good.begin(), good.end() - 5);
    // A count word of 0xFFFF means that a 32-bit count follows, here 0x7FFFFFFF, with no element
    // behind it.
    Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    // Count 1, then the tag 0x0000 that stands for a null pointer. The archive form allows it, but
    // a pattern list does not.
    Bytes nullElement = {0x01, 0x00, 0x00, 0x00};
    struct Row {
        const char* name;
        Bytes bytes;
    };
    const Row rows[] = {
        {"truncated", truncated},
        {"a layer", ListBytes({new CLayer(CString("L"))})},
        {"a motif in the pattern file", ListBytes({new CMotif})},
        {"a null element", nullElement},
        {"a count beyond the bytes", hugeCount},
    };
    const std::string path = ClipPath(CMainFrame::kClipPattern);
    for (const Row& r : rows) {
        // Removes the copy set aside by the previous row, so the last check of this row cannot be
        // met by an old file. The clip file itself was renamed away and is written anew.
        std::filesystem::remove(path + ".bad");
        WriteAll(path, r.bytes);
        driver.texts.clear();
        CMainFrame& frame = NewFrame();
        // The frame starts with a pattern so that the checks can tell an emptied list from an
        // untouched one: a failed LoadPatternClip drops what was there, unlike a failed
        // LoadPatternClipFrom.
        frame.AddPatternClip(Pattern("old"));
        EXPECT_FALSE(frame.LoadPatternClip()) << r.name;
        EXPECT_TRUE(frame.m_patternClips.IsEmpty()) << r.name;
        EXPECT_EQ(frame.GetCurPatternClip(), nullptr) << r.name;
        EXPECT_EQ(driver.texts.size(), 1u) << r.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << r.name;
        EXPECT_EQ(ReadAll(path + ".bad"), r.bytes) << r.name;
    }
}

TEST_F(ClipboardTest, AFailedSaveKeepsTheOldFile) {
    CMainFrame& frame = NewFrame();
    frame.AddPatternClip(Pattern("a"));
    ASSERT_TRUE(frame.SavePatternClip());
    const std::string path = ClipPath(CMainFrame::kClipPattern);
    const Bytes before = ReadAll(path);
    // A name the file's code page cannot hold stops the write half way.
    frame.AddPatternClip(Pattern("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(frame.SavePatternClip());
    EXPECT_EQ(driver.texts.size(), 1u);
    // Comparing the bytes, not just the file's existence, catches a file that was emptied or
    // partly overwritten by the save that failed.
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ClipboardTest, MotifFileHoldsMotifsOnly) {
    CMainFrame& frame = NewFrame();
    auto* motif = new CMotif;
    motif->m_strName = "wave";
    // As a double, 300.0 is 0x4072C00000000000, which ends in C0 72 40 when stored low byte first;
    // 40.0 is 0x4044000000000000 and ends in 44 40.
    motif->m_dWidth = 300.0;
    motif->m_dHeight = 40.0;
    motif->m_refEnd = {300, 40};
    motif->m_nMode = 1;
    frame.AddMotifClip(motif);
    frame.AddMotifClip(new CMotif);
    ASSERT_TRUE(frame.SaveMotifClip());
    const Bytes file = ReadAll(ClipPath(CMainFrame::kClipMotif));
    // Count 2, the class record, then the first motif: version, record
    // version, three names, the reserved word, width 300.0, height 40.0,
    // five more doubles, the reference point, P1, P2 (300, 40), kind 1 and
    // an empty object list; the second motif is tagged 0x8001.
    Bytes expected = {0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x06, 0x00, 'C', 'M', 'o', 't', 'i', 'f',
                      0, 0, 0, 0, 0, 0, 0, 0, 0x04, 'w', 'a', 'v', 'e', 0x00, 0x00, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0xC0, 0x72, 0x40, 0, 0, 0, 0, 0, 0, 0x44, 0x40};
    // Five doubles of 8 bytes and two points of 8 bytes, all zero: 40 + 16 = 56 bytes.
    expected.insert(expected.end(), 5 * 8 + 2 * 8, 0x00);
    // 0x0000012C is 300 and 0x00000028 is 40, followed by the kind as 32 bits, the zero count of
    // the object list and the tag of the second motif.
    for (unsigned char b : {0x2C, 0x01, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
                            0x80})
        expected.push_back(b);
    ASSERT_GT(file.size(), expected.size());
    EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<long>(expected.size())), expected);

    CMainFrame& next = NewFrame();
    ASSERT_TRUE(next.LoadMotifClip());
    ASSERT_EQ(next.m_motifClips.GetCount(), 2);
    const auto* read = static_cast<CMotif*>(next.m_motifClips.GetHead());
    EXPECT_EQ(std::string(read->m_strName.c_str()), "wave");
    EXPECT_EQ(read->m_dWidth, 300.0);
    EXPECT_EQ(read->m_refEnd.x, 300);
    EXPECT_EQ(read->m_refEnd.y, 40);
    EXPECT_EQ(read->m_dHeight, 40.0);
    EXPECT_EQ(read->m_nMode, 1);

    // The pattern file's reader refuses it.
    const std::string patternPath = ClipPath(CMainFrame::kClipPattern);
    // These bytes were just read without error as motifs, so the refusal below is due to the class
    // of the objects and not to damage.
    WriteAll(patternPath, file);
    EXPECT_FALSE(next.LoadPatternClipFrom(patternPath.c_str()));
    EXPECT_TRUE(std::filesystem::exists(patternPath)) << "a chosen file is not renamed";
}

TEST_F(ClipboardTest, PatternFilesHoldVectorAndBitmapPatternsOnly) {
    auto* bitmap = new CBitmapPattern;
    bitmap->m_params.name = "dots";
    const std::string path = (dir / "chosen.CLP").string();
    WriteAll(path, ListBytes({Pattern("lines"), bitmap}));
    CMainFrame& frame = NewFrame();
    ASSERT_TRUE(frame.LoadPatternClipFrom(path.c_str()));
    ASSERT_EQ(frame.m_patternClips.GetCount(), 2);
    const auto* read = dynamic_cast<CBitmapPattern*>(frame.m_patternClips.GetTail());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read->m_params.name.c_str()), "dots");
    EXPECT_TRUE(driver.texts.empty());

    // A layer after a good pattern fails the whole file; the list stays.
    WriteAll(path, ListBytes({Pattern("fine"), new CLayer(CString("L"))}));
    // The failing file also lists two objects, so the count alone would not show a replaced list.
    // An unchanged position shows that the old nodes are still in place.
    const POSITION current = frame.m_posCurPattern = frame.m_patternClips.GetHeadPosition();
    EXPECT_FALSE(frame.LoadPatternClipFrom(path.c_str()));
    EXPECT_EQ(frame.m_patternClips.GetCount(), 2);
    EXPECT_EQ(frame.m_posCurPattern, current);
    EXPECT_EQ(driver.texts.size(), 1u);
}

TEST_F(ClipboardTest, LookupsAnswerOnlyForTheListsKind) {
    CMainFrame& frame = NewFrame();
    frame.AddPatternClip(Pattern("a"));
    // A motif that found its way into the pattern list is no pattern.
    const POSITION stray = frame.m_patternClips.AddTail(new CMotif);
    // Starts at a value that is no answer here, so -1 proves that the lookup writes the index even
    // when it finds nothing.
    int index = 7;
    EXPECT_EQ(frame.FindPatternClip(stray, &index), nullptr);
    EXPECT_EQ(index, -1);
    const POSITION motifPos = frame.AddMotifClip(new CMotif);
    EXPECT_EQ(frame.FindPatternClip(motifPos, &index), nullptr) << "a node of the motif list";
    EXPECT_EQ(index, -1);

    // A removed current pattern reads as none; the refresh takes the head.
    const POSITION last = frame.AddPatternClip(Pattern("b"));
    // RemoveAt frees the node but not the object, so the object is deleted first, while the node
    // can still lead to it. Pattern b was current, so m_posCurPattern is left naming a removed
    // node.
    delete frame.m_patternClips.GetAt(last);
    frame.m_patternClips.RemoveAt(last);
    EXPECT_EQ(frame.GetCurPatternClip(), nullptr);
    // Asking for the current pattern also clears a position that is no longer in the list.
    EXPECT_EQ(frame.m_posCurPattern, nullptr);
    frame.RefreshClipSelection();
    EXPECT_EQ(frame.GetCurPatternIndex(), 0);
}

TEST_F(ClipboardTest, SavedClipObjectsComeBackUnchanged) {
    CMainFrame& frame = NewFrame();
    CObject* a = Pattern("a");
    CObject* b = Pattern("b");
    frame.m_clipObjects.AddTail(a);
    frame.m_clipObjects.AddTail(b);
    CObList saved;
    // The target list is deliberately not empty: saving must replace its contents, so the count
    // afterwards is 2 and not 3.
    saved.AddTail(Pattern("dropped"));
    frame.SaveClipObjects(saved);
    EXPECT_TRUE(frame.m_clipObjects.IsEmpty());
    ASSERT_EQ(saved.GetCount(), 2);
    // What a cut leaves there is deleted by the restore.
    frame.m_clipObjects.AddTail(Pattern("cut"));
    frame.RestoreClipObjects(saved);
    EXPECT_TRUE(saved.IsEmpty());
    ASSERT_EQ(frame.m_clipObjects.GetCount(), 2);
    // Pointers are compared, not names: the same objects must move to the saved list and back,
    // without being copied.
    EXPECT_EQ(frame.m_clipObjects.GetHead(), a);
    EXPECT_EQ(frame.m_clipObjects.GetTail(), b);
}

TEST_F(ClipboardTest, TheFramesSettingsStagesSaveAndLoadTheClipboards) {
    CMainFrame& first = NewFrame();
    first.AddPatternClip(Pattern("a"));
    first.AddPatternClip(Pattern("b"));
    first.SaveFrameSettings();
    EXPECT_TRUE(std::filesystem::exists(ClipPath(CMainFrame::kClipPattern)));
    EXPECT_EQ(ReadAll(ClipPath(CMainFrame::kClipMotif)), (Bytes{0x00, 0x00})) << "an empty list is written too";
    CMainFrame& next = NewFrame();
    next.LoadFrameSettings();
    EXPECT_EQ(PatternNames(next), (std::vector<std::string>{"a", "b"}));
    // Pattern b was added last and so was current when the settings were saved.
    EXPECT_EQ(next.GetCurPatternIndex(), 1);
    EXPECT_TRUE(next.m_motifClips.IsEmpty());
}

// The set's system pattern is kept by its place in the pattern list: the
// closing frame writes it, the next start finds it again.
TEST_F(ClipboardTest, TheSystemPatternSurvivesARestart) {
    CWinApp winApp;
    CObjectParamSet& set = GetGlobalObjectParams();
    // The parameter set is global and outlives the test, so its position is kept here and put back
    // before the checks.
    const POSITION kept = set.m_posSysPattern;
    CMainFrame& first = NewFrame();
    POSITION third = nullptr;
    for (const char* name : {"a", "b", "c", "d"}) {
        const POSITION pos = first.AddPatternClip(Pattern(name));
        if (std::string(name) == "c") third = pos;
    }
    winApp.m_pMainWnd = &first;
    set.m_posSysPattern = third;
    first.SaveFrameSettings();
    EXPECT_EQ(app.GetProfileIntText("CLIPBOARD", "nSelctedInnerSysPatternIndex", -5), 2);

    CMainFrame& next = NewFrame();
    winApp.m_pMainWnd = &next;
    // Cleared so that a position found after loading must come from the stored index. A position
    // left from the first frame would name a node of the wrong list.
    set.m_posSysPattern = nullptr;
    next.LoadFrameSettings();
    int index = -1;
    const CVectorPattern* found = next.FindPatternClip(set.m_posSysPattern, &index);
    // The globals are put back before the ASSERT, which leaves the test at once on failure and
    // would otherwise leave the set pointing into a frame that TearDown destroys.
    winApp.m_pMainWnd = nullptr;
    set.m_posSysPattern = kept;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(std::string(found->m_params.name.c_str()), "c");
}

}  // namespace test_file_shell_mainframeclip_test
