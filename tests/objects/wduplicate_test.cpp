// The repeat record that design archives may hold: its stored form, and
// damaged records failing the read cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/layer.h"
#include "objects/shapes/line.h"
#include "objects/wduplicate.h"
#include "platform/base/exceptions.h"
#include "tests/objects/archivetestsupport.h"

namespace test_file_objects_wduplicate_test {

namespace {

using archivetest::Append;
using archivetest::Bytes;

// Low byte first, as the archive stores a WORD: 500 becomes F4 01.
Bytes Word(int v) { return Bytes{static_cast<BYTE>(v & 0xFF), static_cast<BYTE>((v >> 8) & 0xFF)}; }

// The class tag of a first WDuplicate (schema 1) and its 168 bytes 0..167.
Bytes RecordHead() {
    // FF FF announces a class not met before; schema 1, the name length 10 and the name without a
    // terminator follow. With the data the head takes 16 + 168 = 184 bytes.
    Bytes b{0xFF, 0xFF};
    Append(b, Word(1));
    Append(b, Word(10));
    const std::string name = "WDuplicate";
    b.insert(b.end(), name.begin(), name.end());
    for (int i = 0; i < 168; ++i) b.push_back(static_cast<BYTE>(i));
    return b;
}

Bytes LineBytes() {
    // Stored on its own, the line carries its full class tag, just as the first line inside a
    // record does, so the bytes can be appended as they are.
    CLine line(100, 200, 300, 400);
    return archivetest::Store(&line);
}

TEST(WDuplicate, ReadsAndWritesBackByteForByte) {
    Bytes bytes = RecordHead();
    Append(bytes, Word(1));
    Append(bytes, LineBytes());
    // Asking for CObject lets the archive create the class by the name in the tag; the downcast
    // then shows which one it made.
    CObject* obj = archivetest::Load(bytes, RUNTIME_CLASS(CObject));
    auto* dup = DYNAMIC_DOWNCAST(WDuplicate, obj);
    ASSERT_NE(dup, nullptr);
    for (int i = 0; i < 168; ++i) ASSERT_EQ(dup->m_data[i], i);
    ASSERT_EQ(dup->m_objects.GetCount(), 1);
    EXPECT_NE(DYNAMIC_DOWNCAST(CLine, dup->m_objects.GetHead()), nullptr);
    EXPECT_EQ(archivetest::Store(dup), bytes);
    delete dup;
}

TEST(WDuplicate, DamagedRecordsFailTheRead) {
    CLayer layer;
    const Bytes layerBytes = archivetest::Store(&layer);
    struct Row {
        const char* name;
        Bytes tail;  // what follows the 168 bytes
    };
    // The count promises two elements, but the data ends after the first.
    Bytes twoThenOne = Word(2);
    Append(twoThenOne, LineBytes());
    Bytes layerInList = Word(1);
    Append(layerInList, layerBytes);
    Bytes lineThenNull = Word(2);
    Append(lineThenNull, LineBytes());
    // A zero word is the tag of a null object.
    Append(lineThenNull, Word(0));
    const Row rows[] = {
        {"count beyond the data", Word(500)},
        {"second element missing", twoThenOne},
        {"a layer in the list", layerInList},
        {"a null element", lineThenNull},
        {"no list", Bytes{}},
    };
    for (const Row& r : rows) {
        Bytes bytes = RecordHead();
        Append(bytes, r.tail);
        EXPECT_THROW(archivetest::Load(bytes, RUNTIME_CLASS(CObject)), CArchiveException) << r.name;
    }
    Bytes cut = RecordHead();
    // Leaves 116 bytes: the 16 of the tag and 100 of the 168 data bytes.
    cut.resize(cut.size() - 68);
    EXPECT_THROW(archivetest::Load(cut, RUNTIME_CLASS(CObject)), CArchiveException) << "data cut short";
}

// A layer keeps the record among its objects and writes it back unchanged.
TEST(WDuplicate, LayerKeepsTheRecord) {
    CLayer layer;
    layer.m_objects.AddTail(new CLine(0, 0, 1000, 0));
    auto* dup = new WDuplicate;
    // Runs down from 255 to 88, so the bytes differ from the rising pattern of the other tests and
    // from a zeroed array.
    for (int i = 0; i < 168; ++i) dup->m_data[i] = static_cast<BYTE>(255 - i);
    dup->m_objects.AddTail(new CLine(5, 5, 50, 50));
    layer.m_objects.AddTail(dup);
    const Bytes bytes = testsupport::Store(layer);
    CLayer loaded;
    EXPECT_EQ(testsupport::LoadWith(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    ASSERT_EQ(loaded.m_objects.GetCount(), 2);
    // The record was added after the line, so it must come back as the tail; a changed order would
    // fail the downcast.
    auto* back = DYNAMIC_DOWNCAST(WDuplicate, loaded.m_objects.GetTail());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_data[0], 255);
    // Comparing the whole layer also covers the plain line and the line inside the record.
    EXPECT_EQ(testsupport::Store(loaded), bytes);
}

}  // namespace

}  // namespace test_file_objects_wduplicate_test
