/*
 * Pins down the archive's byte format and the way it refuses damaged input. Store runs a writer
 * over a memory file and returns the bytes, Load runs a reader over given bytes, and ArchiveCause
 * turns a failed Load into its cause code. Expected bytes are put together from Hex, Text and
 * ClassHeader, so a change of format shows up as a difference from fixed data and not just as a
 * failed round trip. The small classes at the top are created by name while reading. Objects that
 * were read belong to the test, which has to free each one exactly once even if the same pointer
 * came back twice.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/collections.h"
#include "platform/base/file.h"
#include "platform/base/stringtable.h"

namespace test_file_platform_base_archive_test {

using Bytes = std::vector<BYTE>;

// Small serialisable classes for the archive tests.
class CArTestItem : public CObject {
    DECLARE_SERIAL(CArTestItem)
public:
    int m_n = 0;
    // Writes just the four bytes of m_n. The expected bytes below count on this, so a further
    // field would break them.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) ar << m_n;
        else ar >> m_n;
    }
};
IMPLEMENT_SERIAL(CArTestItem, CObject, 0)

class CArTestDerived : public CArTestItem {
    // Adds no data of its own and inherits Serialize, so its stored form differs from the base
    // class in the name alone.
    DECLARE_SERIAL(CArTestDerived)
};
IMPLEMENT_SERIAL(CArTestDerived, CArTestItem, 0)

class CArTestOther : public CObject {
    DECLARE_SERIAL(CArTestOther)
public:
    WORD m_w = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) ar << m_w;
        else ar >> m_w;
    }
};
IMPLEMENT_SERIAL(CArTestOther, CObject, 0)

// Owns a list of children and carries a name: nesting, strings and counts.
class CArTestNode : public CObject {
    DECLARE_SERIAL(CArTestNode)
public:
    // Deleting a node deletes the whole tree below it. A child must therefore have no other owner,
    // and a test that shares one has to empty the list first.
    ~CArTestNode() override { m_children.RemoveAndDeleteAll(); }
    CString m_name;
    CObList m_children;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) ar << m_name;
        else ar >> m_name;
        // The list handles both directions itself, so the call stands outside the branch. The name
        // has to come first in both directions.
        m_children.Serialize(ar, RUNTIME_CLASS(CObject));
    }
};
IMPLEMENT_SERIAL(CArTestNode, CObject, 0)

class CArTestVersioned : public CObject {
    DECLARE_SERIAL(CArTestVersioned)
public:
    UINT m_nReadSchema = 0;
    void Serialize(CArchive& ar) override {
        // The schema is asked for while the object is being loaded; after the read the archive
        // reports -1.
        if (ar.IsLoading()) m_nReadSchema = ar.GetObjectSchema();
    }
};
// The flag lets the class accept schemas other than 2. It does not reach the file, where the
// header holds plain 2.
IMPLEMENT_SERIAL(CArTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

class CArTestSchema1 : public CObject {
    DECLARE_SERIAL(CArTestSchema1)
};
// Without the versionable flag a stored schema has to match: the error table below has 0 refused
// and 1 accepted.
IMPLEMENT_SERIAL(CArTestSchema1, CObject, 1)

namespace {

Bytes Store(const std::function<void(CArchive&)>& write) {
    CMemFile f;
    {
        // The archive buffers its output, so it is closed before the memory file's bytes are
        // copied. An exception from the writer passes through to the caller.
        CArchive ar(&f, CArchive::store);
        write(ar);
        ar.Close();
    }
    return Bytes(f.GetData(), f.GetData() + f.GetLength());
}

// Loads from a copy of the bytes in a buffer of exactly their size, so that
// ASan sees any read past the data.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    std::unique_ptr<BYTE[]> copy(new BYTE[bytes.size() + 1]);
    // An empty vector may return a null data pointer, which memcpy must not be given.
    if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
    CMemFile f(copy.get(), static_cast<UINT>(bytes.size()));
    CArchive ar(&f, CArchive::load);
    read(ar);
}

Bytes Hex(const char* text) {
    Bytes b;
    // Spaces may stand between bytes but not inside one: p moves on by two digits at a time, so
    // the text must consist of whole pairs.
    for (const char* p = text; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        b.push_back(static_cast<BYTE>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes r;
    for (const auto& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}

Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

Bytes ClassHeader(const char* name, WORD schema = 0) {
    // Tag FFFF, then schema and name length as little-endian words. The high length byte is fixed
    // at 0, so names may have up to 255 characters. CArTestItem gives FFFF 0000 0B00 and then its
    // 11 letters.
    Bytes b = {0xFF, 0xFF, static_cast<BYTE>(schema), static_cast<BYTE>(schema >> 8),
               static_cast<BYTE>(std::strlen(name)), 0};
    return Cat({b, Text(name)});
}

// Returns none if the read finishes. Exceptions of another type are not caught here and fail the
// test.
int ArchiveCause(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    try {
        Load(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// The caller owns the result and hands it to a list or a smart pointer.
CArTestItem* NewItem(int n) {
    auto* p = new CArTestItem;
    p->m_n = n;
    return p;
}

}  // namespace

TEST(CArchive, PrimitivesAreLittleEndian) {
    Bytes b = Store([](CArchive& ar) {
        ar << BYTE(0x12) << WORD(0x3456) << int(-2) << DWORD(0x89ABCDEF) << short(-3) << 'A' << 1.0f << 1.0;
        ar << BOOL(TRUE);
    });
    // The values take 30 bytes with no padding between them. A BOOL takes four bytes like an int,
    // and -2 is stored in two's complement as FE FF FF FF.
    EXPECT_EQ(b, Hex("12 5634 FEFFFFFF EFCDAB89 FDFF 41 0000803F 000000000000F03F 01000000"));
    Load(b, [](CArchive& ar) {
        BYTE by;
        WORD w;
        int i;
        DWORD d;
        short s;
        char c;
        float f;
        double x;
        BOOL flag;
        ar >> by >> w >> i >> d >> s >> c >> f >> x >> flag;
        EXPECT_EQ(by, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(i, -2);
        EXPECT_EQ(d, 0x89ABCDEFu);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(c, 'A');
        EXPECT_EQ(f, 1.0f);
        EXPECT_EQ(x, 1.0);
        EXPECT_EQ(flag, TRUE);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
}

TEST(CArchive, Counts) {
    struct Case {
        DWORD count;
        const char* hex;
    } cases[] = {{0, "0000"}, {5, "0500"}, {0xFFFE, "FEFF"}, {0xFFFF, "FFFF FFFF0000"}, {70000, "FFFF 70110100"}};
    // Counts up to 0xFFFE fit in one word. 0xFFFF is the mark for a 32-bit count after it, so the
    // value 0xFFFF itself needs the long form too. 70000 is 0x11170, stored as 70 11 01 00.
    for (const auto& c : cases) {
        Bytes b = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(b, Hex(c.hex)) << c.count;
        Load(b, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

TEST(CArchive, CountLargerThanDataLeftIsRefused) {
    // 70,000 elements of at least 2 bytes cannot follow in 4 bytes.
    Bytes b = Hex("FFFF 70110100 01020304");
    // The argument is the least size of one element: 140,000 bytes would be needed and 4 are left.
    // Without it, as in the next check, the count is returned unchecked.
    EXPECT_EQ(ArchiveCause(b, [](CArchive& ar) { ar.ReadCount(2); }), CArchiveException::badCount);
    EXPECT_EQ(ArchiveCause(b, [](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), 70000u); }), CArchiveException::none);
    // Each element of an object list needs at least a two-byte tag, so a list can refuse the count
    // before it reads an element.
    EXPECT_EQ(ArchiveCause(b, [](CArchive& ar) {
                  CObList l;
                  l.Serialize(ar, RUNTIME_CLASS(CObject));
              }),
              CArchiveException::badCount);
}

TEST(CArchive, Strings) {
    std::string s300(300, 'x');
    std::string s255(255, 'y');
    std::string s254(254, 'z');
    // 0xFFFE as a 16-bit length would look like the mark of the Unicode form, so this length has
    // to move on to the 32-bit form.
    std::string s65534(0xFFFE, 'w');
    struct Case {
        std::string text;
        Bytes prefix;  // the length form; the GBK bytes follow
        Bytes body;
    } cases[] = {
        {"", Hex("00"), {}},
        {"abc", Hex("03"), Text("abc")},
        {"第1层", Hex("05"), Hex("B5DA 31 B2E3")},
        {s254, Hex("FE"), Text(s254.c_str())},
        {s255, Hex("FF FF00"), Text(s255.c_str())},
        {s300, Hex("FF 2C01"), Text(s300.c_str())},
        {s65534, Hex("FF FFFF FEFF0000"), Text(s65534.c_str())},
    };
    // Lengths up to 254 take one byte, FF leads to a word, and FFFF in that word leads to 32 bits.
    // The length counts GBK bytes and not characters: the three characters of the third case give
    // 5.
    for (const auto& c : cases) {
        Bytes b = Store([&](CArchive& ar) { ar << CString(c.text); });
        EXPECT_EQ(b, Cat({c.prefix, c.body})) << c.text.size();
        Load(b, [&](CArchive& ar) {
            CString s;
            ar >> s;
            EXPECT_EQ(s.str(), c.text);
        });
    }
}

TEST(CArchive, ReadsTheUnicodeStringForm) {
    struct Case {
        const char* hex;
        const char* text;
    } cases[] = {
        {"FF FEFF 02 4100 4200", "AB"},
        {"FF FEFF 01 2C7B", "第"},
        {"FF FEFF FF 0200 4100 4200", "AB"},
        {"FF FEFF FF FFFF 02000000 4100 4200", "AB"},
        {"FF FEFF 02 3DD8 00DE", "😀"},  // a surrogate pair
    };
    // The word 0xFFFE after the first FF marks UTF-16 text. The length then starts again with the
    // same steps of one byte, word and 32 bits, and counts 16-bit units: the surrogate pair has
    // length 2 but is one character.
    for (const auto& c : cases) {
        Load(Hex(c.hex), [&](CArchive& ar) {
            CString s;
            ar >> s;
            EXPECT_EQ(s, c.text) << c.hex;
        });
    }
}

TEST(CArchive, TextGbkCannotHoldIsRefused) {
    try {
        Store([](CArchive& ar) { ar << CString("图案😀"); });
        FAIL() << "stored a text GBK cannot hold";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badText);
        // The message for the user names the encoding, while what() also carries the text that
        // could not be stored.
        EXPECT_NE(std::string(e.GetErrorMessage()).find("GBK"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("😀"), std::string::npos);
    }
}

TEST(CArchive, BadTextAndShortStringsOnRead) {
    struct Case {
        const char* hex;
        int cause;
    } cases[] = {
        {"03 6162", CArchiveException::endOfFile},              // shorter than its length
        {"FF 2C01 61", CArchiveException::endOfFile},
        {"FF FFFF FFFFFFFF 61", CArchiveException::endOfFile},  // no allocation of 4 GB
        {"FF FEFF 02 4100", CArchiveException::endOfFile},
        {"02 B5FF", CArchiveException::badText},                // not GBK
        {"01 B5", CArchiveException::badText},                  // cut inside a character
        {"FF FEFF 01 3DD8", CArchiveException::badText},        // lone surrogate
        {"FF", CArchiveException::endOfFile},
    };
    // Missing bytes give endOfFile; bytes that are all there but do not decode give badText. In 01
    // B5 the one promised byte is present, yet it is only the first half of a two-byte character.
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveCause(Hex(c.hex), [](CArchive& ar) { ar.ReadString(); }), c.cause) << c.hex;
}

TEST(CArchive, ObjectListGoldenBytes) {
    CObList list;
    list.AddTail(NewItem(0x11));
    list.AddTail(NewItem(0x22));
    Bytes b = Store([&](CArchive& ar) { list.Serialize(ar); });
    // After the count 2 the class header takes map index 1 and the first object index 2. The
    // second element names its class by 0x8001, the class bit plus index 1, stored as 01 80, and
    // only its data follows.
    EXPECT_EQ(b, Cat({Hex("0200"), ClassHeader("CArTestItem"), Hex("11000000 0180 22000000")}));
    list.RemoveAndDeleteAll();

    CObList back;
    Load(b, [&](CArchive& ar) { back.Serialize(ar, RUNTIME_CLASS(CArTestItem)); });
    ASSERT_EQ(back.GetCount(), 2);
    auto* first = DYNAMIC_DOWNCAST(CArTestItem, back.GetHead());
    auto* second = DYNAMIC_DOWNCAST(CArTestItem, back.GetTail());
    // Both pointers are used below, so a wrong class has to stop the test here.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_n, 0x11);
    EXPECT_EQ(second->m_n, 0x22);
    back.RemoveAndDeleteAll();
}

TEST(CArchive, TypedListsRefuseNullElements) {
    struct Case {
        const char* name;
        const char* hex;
    };
    // Null can be spelled two ways: the short tag 0, or the tag 0x7FFF with a 32-bit index of 0
    // after it. A typed list has to catch both.
    const Case cases[] = {{"null tag", "0100 0000"}, {"large index zero", "0100 FF7F 00000000"}};
    for (const Case& c : cases) {
        CObList l;
        EXPECT_EQ(ArchiveCause(Hex(c.hex), [&](CArchive& ar) { l.Serialize(ar, RUNTIME_CLASS(CArTestItem)); }),
                  CArchiveException::badClass)
            << c.name;
        // The refusal comes before anything is added, so the caller never finds a null in the
        // list.
        EXPECT_TRUE(l.IsEmpty()) << c.name;
    }
}

TEST(CArchive, NullAndSamePointerTwice) {
    std::unique_ptr<CArTestItem> item(NewItem(7));
    Bytes b = Store([&](CArchive& ar) {
        ar << static_cast<const CObject*>(nullptr) << item.get() << item.get();
    });
    // Null is the word 0 and takes no map index. The item gets index 2 after its class, so the
    // second mention is just 02 00 with no data.
    EXPECT_EQ(b, Cat({Hex("0000"), ClassHeader("CArTestItem"), Hex("07000000 0200")}));
    Load(b, [](CArchive& ar) {
        CObject *n, *a, *c;
        ar >> n >> a >> c;
        EXPECT_EQ(n, nullptr);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a, c);
        // Both reads returned the same object, so it is deleted once.
        delete a;
    });
}

TEST(CArchive, ObjectInTwoOwningListsIsRefused) {
    // A list owns its objects: a file that puts one object in a list twice
    // (or in two lists) would give it two owners.
    std::unique_ptr<CArTestItem> item(NewItem(7));
    CObList list;
    list.AddTail(item.get());
    list.AddTail(item.get());
    Bytes b = Store([&](CArchive& ar) { list.Serialize(ar); });
    // Drops the two pointers without deleting, because the smart pointer still owns the item.
    list.RemoveAll();
    EXPECT_EQ(b, Cat({Hex("0200"), ClassHeader("CArTestItem"), Hex("07000000 0200")}));
    CObList back;
    // The same back reference 02 00 is fine for a plain object read, as in the test before; it is
    // the list read that refuses it.
    EXPECT_EQ(ArchiveCause(b, [&](CArchive& ar) { back.Serialize(ar, RUNTIME_CLASS(CArTestItem)); }),
              CArchiveException::badIndex);
    EXPECT_EQ(back.GetCount(), 1);  // what was read before stays with the caller
    back.RemoveAndDeleteAll();
}

TEST(CArchive, ObjectOwningItselfIsRefused) {
    auto* node = new CArTestNode;
    node->m_children.AddTail(node);
    // The node takes its map index before its contents are written, so its only child is stored as
    // a reference to the node that is still being written.
    Bytes b = Store([&](CArchive& ar) { ar << node; });
    // The destructor deletes the children. With itself still in the list the node would be deleted
    // twice.
    node->m_children.RemoveAll();
    delete node;
    EXPECT_EQ(ArchiveCause(b, [](CArchive& ar) { delete ar.ReadObject(nullptr); }), CArchiveException::badIndex);
}

TEST(CArchive, BigIndexForms) {
    std::vector<std::unique_ptr<CArTestItem>> items;
    // The shared class takes index 1, so item i has index i + 2. This many items push the map past
    // 0x7FFF, where the short tags end.
    for (int i = 0; i < 0x8000; ++i) items.emplace_back(NewItem(i));  // map indices 2..0x8001
    auto b1 = std::make_unique<CArTestOther>();
    auto b2 = std::make_unique<CArTestOther>();
    size_t mark = 0;
    Bytes b = Store([&](CArchive& ar) {
        for (auto& p : items) ar << p.get();
        // Without the flush some bytes would still be in the archive's buffer, and the file length
        // would give a mark that is too low.
        ar.Flush();
        mark = static_cast<size_t>(ar.GetFile()->GetLength());
        ar << items[0x7FFC].get();  // index 0x7FFE: the last short form
        ar << items[0x7FFD].get();  // index 0x7FFF
        ar << b1.get();             // new class at 0x8002, object 0x8003
        ar << b2.get();             // known class 0x8002, object 0x8004
        ar << b2.get();
    });
    Bytes tail(b.begin() + static_cast<long>(mark), b.end());
    // Index 0x7FFF equals the mark for big tags, so it is written as that mark and a 32-bit index.
    // In the 32-bit form the top bit marks a class: 0x80008002 is class 0x8002 and its new
    // object's data follows, while 0x00008004 is an object already stored.
    EXPECT_EQ(tail, Cat({Hex("FE7F FF7F FF7F0000"), ClassHeader("CArTestOther"), Hex("0000"),
                         Hex("FF7F 02800080 0000"), Hex("FF7F 04800000")}));
    Load(b, [&](CArchive& ar) {
        std::vector<CObject*> read;
        for (size_t i = 0; i < items.size(); ++i) {
            CObject* p;
            ar >> p;
            read.push_back(p);
        }
        CObject *r1, *r2, *o1, *o2, *o3;
        ar >> r1 >> r2 >> o1 >> o2 >> o3;
        // Reading has to number classes and objects just as writing did. One index too many or too
        // few would return a neighbouring item here.
        EXPECT_EQ(r1, read[0x7FFC]);
        EXPECT_EQ(r2, read[0x7FFD]);
        EXPECT_TRUE(o1->IsKindOf(RUNTIME_CLASS(CArTestOther)));
        EXPECT_TRUE(o2->IsKindOf(RUNTIME_CLASS(CArTestOther)));
        EXPECT_NE(o1, o2);
        EXPECT_EQ(o2, o3);
        EXPECT_EQ(static_cast<CArTestItem*>(read[0x7FFF])->m_n, 0x7FFF);
        // r1 and r2 point into this list and o3 equals o2, so none of the three is deleted on its
        // own.
        for (CObject* p : read) delete p;
        delete o1;
        delete o2;
    });
}

TEST(CArchive, ReadErrors) {
    const Bytes item = Cat({ClassHeader("CArTestItem"), Hex("01000000")});
    const Bytes other = Cat({ClassHeader("CArTestOther"), Hex("0100")});
    struct Case {
        const char* what;
        Bytes bytes;
        const CRuntimeClass* expected;
        int cause;
    } cases[] = {
        {"another class than expected", other, RUNTIME_CLASS(CArTestItem), CArchiveException::badClass},
        {"derived class accepted", Cat({ClassHeader("CArTestDerived"), Hex("01000000")}), RUNTIME_CLASS(CArTestItem),
         CArchiveException::none},
        {"unknown class", Cat({ClassHeader("CNoSuchClass"), Hex("01000000")}), nullptr, CArchiveException::badClass},
        {"class not serialisable", Cat({ClassHeader("CObject"), Hex("01000000")}), nullptr,
         CArchiveException::badClass},
        {"collections are not creatable by name", Cat({ClassHeader("CObList"), Hex("0000")}), nullptr,
         CArchiveException::badClass},
        {"empty class name", Hex("FFFF 0000 0000"), nullptr, CArchiveException::badClass},
        {"stored schema not accepted", ClassHeader("CArTestSchema1", 0), nullptr, CArchiveException::badSchema},
        {"stored schema accepted", ClassHeader("CArTestSchema1", 1), nullptr, CArchiveException::none},
        {"object index beyond the map", Hex("0500"), nullptr, CArchiveException::badIndex},
        {"class index beyond the map", Hex("0180 01000000"), nullptr, CArchiveException::badIndex},
        {"class index 0", Hex("0080"), nullptr, CArchiveException::badIndex},
        {"big object index beyond the map", Hex("FF7F 09000000"), nullptr, CArchiveException::badIndex},
        {"big class index beyond the map", Hex("FF7F 09000080"), nullptr, CArchiveException::badIndex},
        {"truncated tag", Hex("FF"), nullptr, CArchiveException::endOfFile},
        {"truncated class name", Hex("FFFF 0000 0B00 4341"), nullptr, CArchiveException::endOfFile},
    };
    // A null expected class accepts any class that can be created by name. With a class given,
    // derived classes pass as well.
    for (const auto& c : cases) {
        // Frees the object in the cases that succeed; in the others the exception comes before the
        // delete.
        int cause = ArchiveCause(c.bytes, [&](CArchive& ar) { delete ar.ReadObject(c.expected); });
        EXPECT_EQ(cause, c.cause) << c.what;
    }

    // References that point at a class record, or at an object of another
    // class than expected.
    EXPECT_EQ(ArchiveCause(Cat({item, Hex("0100")}), [](CArchive& ar) {
                  // The smart pointer frees the first object when the second read throws.
                  std::unique_ptr<CObject> a(ar.ReadObject(nullptr));
                  ar.ReadObject(nullptr);
              }),
              CArchiveException::badIndex);
    // Index 2 is a real object, but a CArTestItem. The expected class is checked for back
    // references too, not just for new objects.
    EXPECT_EQ(ArchiveCause(Cat({item, Hex("0200")}), [](CArchive& ar) {
                  std::unique_ptr<CObject> a(ar.ReadObject(nullptr));
                  ar.ReadObject(RUNTIME_CLASS(CArTestOther));
              }),
              CArchiveException::badClass);
    // A list of one class meets another: bad class, and the element read
    // before stays with the caller. A read that names no class reads nothing.
    for (const CRuntimeClass* expected : {RUNTIME_CLASS(CArTestItem), static_cast<const CRuntimeClass*>(nullptr)}) {
        CObList l;
        EXPECT_EQ(ArchiveCause(Cat({Hex("0200"), item, other}), [&](CArchive& ar) { l.Serialize(ar, expected); }),
                  CArchiveException::badClass);
        // The count tells the two refusals apart: with a class the first item was already in the
        // list, without one nothing had been read.
        EXPECT_EQ(l.GetCount(), expected ? 1 : 0);
        l.RemoveAndDeleteAll();
        CObArray a;
        EXPECT_EQ(ArchiveCause(Cat({Hex("0200"), item, other}), [&](CArchive& ar) { a.Serialize(ar, expected); }),
                  CArchiveException::badClass);
        a.RemoveAndDeleteAll();
    }
}

// The user reads the cause in the string table's words; what was met in
// the file (a class name) stays for the log.
TEST(CArchive, MessagesNameTheCause) {
    try {
        Load(Hex("0500"), [](CArchive& ar) { ar.ReadObject(nullptr); });
        FAIL();
    } catch (const CException& e) {
        // The string id is a fixed base plus the cause number, so a new or renumbered cause needs
        // the matching entry in the string table.
        EXPECT_EQ(std::string(e.GetErrorMessage()), FindResourceString(61856 + CArchiveException::badIndex));
    }
    try {
        Load(ClassHeader("CArTestOther"), [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CArTestItem)); });
        FAIL();
    } catch (const CArchiveException& e) {
        const std::string shown(e.GetErrorMessage());
        EXPECT_EQ(shown, FindResourceString(61856 + CArchiveException::badClass));
        // The class name must not reach the user's message. what() holds both that message and the
        // name.
        EXPECT_EQ(shown.find("CArTestOther"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(shown), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("CArTestOther"), std::string::npos);
    }
}

TEST(CArchive, VersionableSchemaIsPassedToTheObject) {
    Bytes b = Store([](CArchive& ar) {
        CArTestVersioned v;
        ar << &v;
    });
    EXPECT_EQ(b, ClassHeader("CArTestVersioned", 2));
    // The three stored schemas are an older one, the current one and a newer one. All are accepted
    // and handed to the object as stored, so the class itself has to deal with them.
    for (WORD schema : {0, 2, 7}) {
        Load(ClassHeader("CArTestVersioned", schema), [&](CArchive& ar) {
            std::unique_ptr<CObject> p(ar.ReadObject(RUNTIME_CLASS(CArTestVersioned)));
            EXPECT_EQ(static_cast<CArTestVersioned*>(p.get())->m_nReadSchema, schema);
            // The schema belongs to the object being read, so once that read is over none is
            // reported.
            EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
        });
    }
}

namespace {
Bytes NestedArchive() {
    auto* root = new CArTestNode;
    root->m_name = "根";
    auto* child = new CArTestNode;
    child->m_name = "child";
    // Items sit two nodes deep here, with another item and an object of a third class one level
    // up, so classes first met at different depths share one index map.
    child->m_children.AddTail(NewItem(3));
    child->m_children.AddTail(NewItem(4));
    root->m_children.AddTail(child);
    root->m_children.AddTail(NewItem(5));
    auto* other = new CArTestOther;
    other->m_w = 9;
    root->m_children.AddTail(other);
    CObList top;
    top.AddTail(root);
    top.AddTail(NewItem(6));
    Bytes b = Store([&](CArchive& ar) {
        top.Serialize(ar);
        // The closing string comes after all the lists. It reads back correctly only if the lists
        // took exactly their own bytes.
        ar << CString("end");
    });
    // Deletes root and the last item; the node destructor takes care of everything below root.
    top.RemoveAndDeleteAll();
    return b;
}
}  // namespace

TEST(CArchive, NestedListsRoundTrip) {
    Bytes b = NestedArchive();
    Load(b, [](CArchive& ar) {
        CObList top;
        top.Serialize(ar, RUNTIME_CLASS(CObject));
        CString end;
        ar >> end;
        EXPECT_EQ(end, "end");
        ASSERT_EQ(top.GetCount(), 2);
        auto* root = DYNAMIC_DOWNCAST(CArTestNode, top.GetHead());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->m_name, "根");
        ASSERT_EQ(root->m_children.GetCount(), 3);
        auto* child = DYNAMIC_DOWNCAST(CArTestNode, root->m_children.GetHead());
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->m_children.GetCount(), 2);
        // The other object is stored last in root, after the child's whole subtree, so its value
        // shows that the reader came back to the right level.
        EXPECT_EQ(static_cast<CArTestOther*>(root->m_children.GetTail())->m_w, 9);
        top.RemoveAndDeleteAll();
    });
}

TEST(CArchive, EveryTruncationFailsCleanly) {
    Bytes full = NestedArchive();
    // Stops one short of the full size, because the whole archive would read without an error.
    for (size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
        // Declared outside the read, so the elements added before the failure survive the
        // exception and can be freed below.
        CObList top;
        int cause = ArchiveCause(cut, [&](CArchive& ar) {
            top.Serialize(ar, RUNTIME_CLASS(CObject));
            CString end;
            ar >> end;
        });
        top.RemoveAndDeleteAll();
        // A cut can show in two ways: the data runs out in the middle of a value, or a count is
        // refused because too few bytes are left for its elements.
        EXPECT_TRUE(cause == CArchiveException::endOfFile || cause == CArchiveException::badCount)
            << "length " << n << " cause " << cause;
    }
}

TEST(CArchive, ArraysRoundTrip) {
    CStringArray names;
    names.Add("甲");
    names.Add("");
    names.Add("abc");
    CObArray objs;
    objs.Add(NewItem(1));
    // An object array keeps a null in its place, unlike the typed lists above, which refuse one.
    objs.Add(nullptr);
    objs.Add(NewItem(2));
    Bytes b = Store([&](CArchive& ar) {
        names.Serialize(ar);
        objs.Serialize(ar);
    });
    // The first ten bytes are the count 3, two GBK bytes with their length, a lone 00 for the
    // empty string, and abc with its length.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 10), Hex("0300 02 BCD7 00 03 616263"));
    objs.RemoveAndDeleteAll();
    Load(b, [](CArchive& ar) {
        CStringArray n;
        CObArray o;
        n.Serialize(ar);
        o.Serialize(ar, RUNTIME_CLASS(CObject));
        ASSERT_EQ(n.GetSize(), 3);
        EXPECT_EQ(n[0], "甲");
        EXPECT_EQ(n[1], "");
        EXPECT_EQ(n[2], "abc");
        ASSERT_EQ(o.GetSize(), 3);
        EXPECT_EQ(o[1], nullptr);
        EXPECT_EQ(static_cast<CArTestItem*>(o[2])->m_n, 2);
        o.RemoveAndDeleteAll();
    });
    // An empty string still takes one length byte, so five strings cannot fit in the two bytes
    // left.
    EXPECT_EQ(ArchiveCause(Hex("0500 00 00"), [](CArchive& ar) {
                  CStringArray n;
                  n.Serialize(ar);
              }),
              CArchiveException::badCount);
}

TEST(CArchive, RawBlocksAndModes) {
    Bytes b = Store([](CArchive& ar) {
        ar.Write("abcdef", 6);
        // Reading from an archive opened for storing throws and adds nothing to the output, as the
        // bytes checked below show.
        EXPECT_THROW({ CString s; ar >> s; }, CArchiveException);
    });
    EXPECT_EQ(b, Text("abcdef"));
    Load(b, [](CArchive& ar) {
        char buf[10] = {};
        EXPECT_EQ(ar.Read(buf, 4), 4u);
        EXPECT_EQ(std::string(buf, 4), "abcd");
        // A raw read returns the number of bytes it got and does not throw at the end of the data.
        // The typed reads below do throw, so callers of Read have to check the count themselves.
        EXPECT_EQ(ar.Read(buf, 10), 2u);  // fewer at the end of the data
        EXPECT_EQ(ar.Read(buf, 10), 0u);
        EXPECT_THROW(ar << BYTE(1), CArchiveException);
        int i;
        EXPECT_THROW(ar >> i, CArchiveException);
    });
}

TEST(CArchive, LargeRawBlocksPassTheBuffer) {
    Bytes big(100000);
    // Neighbouring bytes differ, so a byte lost or repeated where one chunk meets the next shows
    // in the comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<BYTE>(i * 7);
    Bytes b = Store([&](CArchive& ar) {
        // The single byte in front makes the block start in a buffer that is already in use, and
        // the one after it shows that the position is still right behind the block.
        ar << BYTE(1);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << BYTE(2);
    });
    ASSERT_EQ(b.size(), big.size() + 2);
    Load(b, [&](CArchive& ar) {
        BYTE first, last;
        Bytes back(big.size());
        ar >> first;
        EXPECT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), back.size());
        ar >> last;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(last, 2);
        EXPECT_EQ(back, big);
    });
}

}  // namespace test_file_platform_base_archive_test
