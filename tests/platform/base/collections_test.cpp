/*
 * Checks the linked list, the list of object pointers and the growable array by running short edit
 * sequences and comparing the whole contents with a literal vector. Lists are read through two
 * walkers, one from each end, so a link broken in just one direction still shows. Several list
 * tests also compare node addresses, which ties them to how nodes are laid out in blocks and
 * reused. Each test builds its own containers, so the tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/collections.h"

namespace test_file_platform_base_collections_test {

namespace {
// GetNext returns the element at p and moves p on, leaving it null after the tail, which ends the
// loop. An empty list starts with a null p and gives an empty vector.
std::vector<int> Items(const CList<int>& l) {
    std::vector<int> v;
    for (POSITION p = l.GetHeadPosition(); p;) v.push_back(l.GetNext(p));
    return v;
}
// Follows the backward links from the tail, so the result is the reverse of Items when both chains
// agree.
std::vector<int> ItemsBackward(const CList<int>& l) {
    std::vector<int> v;
    for (POSITION p = l.GetTailPosition(); p;) v.push_back(l.GetPrev(p));
    return v;
}

// Counts living instances through a counter owned by the test, which must outlive the objects. The
// overriding destructor lets a delete through CObject* lower the count.
class Counted : public CObject {
public:
    explicit Counted(int* live) : m_live(live) { ++*m_live; }
    ~Counted() override { --*m_live; }
    int* m_live;
};
}  // namespace

TEST(CList, PositionsSurviveOtherInsertsAndRemovals) {
    CList<int> l(16);
    POSITION p1 = l.AddTail(1);
    POSITION p2 = l.AddTail(2);
    POSITION p3 = l.AddTail(3);
    l.AddHead(0);
    l.InsertAfter(p1, 10);
    l.InsertBefore(p3, 20);
    // The list is 0, 1, 10, 2, 20, 3 here. Removing 1 ends the use of p1, while p2 and p3 must
    // still name 2 and 3.
    l.RemoveAt(p1);
    EXPECT_EQ(l.GetAt(p2), 2);
    EXPECT_EQ(l.GetAt(p3), 3);
    EXPECT_EQ(Items(l), (std::vector<int>{0, 10, 2, 20, 3}));
    EXPECT_EQ(ItemsBackward(l), (std::vector<int>{3, 20, 2, 10, 0}));
    l.SetAt(p2, 22);
    EXPECT_EQ(l.GetAt(p2), 22);
    EXPECT_EQ(l.GetCount(), 5);
    EXPECT_EQ(l.RemoveHead(), 0);
    EXPECT_EQ(l.RemoveTail(), 3);
    EXPECT_EQ(l.GetHead(), 10);
    EXPECT_EQ(l.GetTail(), 20);
    EXPECT_EQ(l.GetHeadPosition() != nullptr, true);
    l.RemoveAll();
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.GetHeadPosition(), nullptr);
    EXPECT_EQ(l.GetTailPosition(), nullptr);
}

TEST(CList, InsertAtEndsAndNullPositions) {
    CList<int> l;
    POSITION a = l.InsertBefore(nullptr, 1);  // empty list
    l.InsertAfter(nullptr, 3);               // tail
    l.InsertBefore(nullptr, 0);              // head
    // The three inserts so far give 0, 1, 3; a still names the 1, so the 2 lands between 1 and 3.
    l.InsertAfter(a, 2);
    EXPECT_EQ(Items(l), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(l.GetHead(), 0);
    EXPECT_EQ(l.GetTail(), 3);
    EXPECT_THROW(l.GetAt(nullptr), std::out_of_range);
    CList<int> empty;
    EXPECT_THROW(empty.RemoveHead(), std::out_of_range);
}

TEST(CList, FindAndFindIndex) {
    CList<int> l;
    for (int v : {5, 7, 5, 9}) l.AddTail(v);
    POSITION first = l.Find(5);
    ASSERT_NE(first, nullptr);
    // The search starts after the given position, not at it; otherwise it would return first
    // again.
    POSITION second = l.Find(5, first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(l.Find(5, second), nullptr);
    EXPECT_EQ(l.Find(42), nullptr);
    EXPECT_EQ(l.FindIndex(0), first);
    EXPECT_EQ(l.FindIndex(2), second);
    EXPECT_EQ(l.GetAt(l.FindIndex(3)), 9);
    EXPECT_EQ(l.FindIndex(4), nullptr);
    EXPECT_EQ(l.FindIndex(-1), nullptr);
    // Indices on both sides of the middle of an odd-sized list (the walk
    // starts at the nearer end).
    CList<int> odd;
    for (int v = 0; v < 7; ++v) odd.AddTail(v * 10);
    // With seven elements the middle is index 3, so the loop covers walks from the head, from the
    // tail and to the middle itself.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(odd.GetAt(odd.FindIndex(i)), i * 10) << i;
    EXPECT_EQ(odd.FindIndex(7), nullptr);
}

TEST(CList, AppendList) {
    CList<int> a, b;
    a.AddTail(1);
    b.AddTail(2);
    b.AddTail(3);
    a.AddTail(&b);
    // The other list's elements keep their order at the head: 2, 3 go before 1, not 3, 2. Its own
    // count stays at two.
    a.AddHead(&b);
    EXPECT_EQ(Items(a), (std::vector<int>{2, 3, 1, 2, 3}));
    EXPECT_EQ(b.GetCount(), 2);
}

TEST(CList, NodesComeFromBlocksAndFreedNodesAreReused) {
    CList<int> l(4);
    POSITION p[4];
    for (int i = 0; i < 4; ++i) p[i] = l.AddTail(i);
    // One block of four nodes: consecutive addresses.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(reinterpret_cast<char*>(p[i]) - reinterpret_cast<char*>(p[i - 1]),
                  reinterpret_cast<char*>(p[1]) - reinterpret_cast<char*>(p[0]));
    // All four nodes of the block are in use, so the one released here is the only free node for
    // the next insert.
    l.RemoveAt(p[1]);
    EXPECT_EQ(l.AddHead(9), p[1]);  // the freed node comes back
    EXPECT_EQ(Items(l), (std::vector<int>{9, 0, 2, 3}));
    POSITION fifth = l.AddTail(4);  // a second block
    EXPECT_EQ(l.GetAt(p[3]), 3);
    EXPECT_EQ(l.GetAt(fifth), 4);
    CList<int> other;
    other.AddTail(7);
    // Nodes change owner and stay where they are, so fifth remains valid but now belongs to other.
    l.Swap(other);
    EXPECT_EQ(Items(l), (std::vector<int>{7}));
    EXPECT_EQ(Items(other), (std::vector<int>{9, 0, 2, 3, 4}));
    EXPECT_EQ(other.GetAt(fifth), 4);
}

TEST(CList, ReserveMakesRoomInOneRunOfNodes) {
    auto step = [](POSITION a, POSITION b) { return reinterpret_cast<char*>(b) - reinterpret_cast<char*>(a); };
    CList<int> l(4);
    POSITION first = l.AddTail(0);  // a block of four: three nodes left
    l.Reserve(10);                  // those three and a block of seven
    std::vector<POSITION> p = {first};
    for (int i = 1; i <= 10; ++i) p.push_back(l.AddTail(i));
    const std::ptrdiff_t node = step(p[0], p[1]);
    // Nodes 0 to 3 fill the first block and 4 to 10 the reserved one. The step from 3 to 4 crosses
    // blocks and may have any size, so neither loop checks it.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(step(p[i - 1], p[i]), node);
    for (int i = 5; i <= 10; ++i) EXPECT_EQ(step(p[i - 1], p[i]), node);
    p.push_back(l.AddTail(11));  // past the room: growth in blocks of four again
    l.RemoveAt(p[2]);
    EXPECT_EQ(l.AddHead(-2), p[2]);  // a freed node still comes back first
    EXPECT_EQ(Items(l), (std::vector<int>{-2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(ItemsBackward(l), (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 1, 0, -2}));
    // Room already there is not reserved twice; reserved room goes with a swap.
    CList<int> other(4);
    other.Reserve(3);
    other.Reserve(2);
    CList<int> empty;
    empty.Swap(other);
    POSITION a = empty.AddTail(1), b = empty.AddTail(2), c = empty.AddTail(3);
    EXPECT_EQ(step(a, b), node);
    EXPECT_EQ(step(b, c), node);
    EXPECT_TRUE(other.IsEmpty());
    other.AddTail(5);
    EXPECT_EQ(Items(other), (std::vector<int>{5}));
    // Room beyond the largest block comes in several blocks; a list emptied
    // with its room unused returns it.
    const INT_PTR many = static_cast<INT_PTR>(3 * CList<int>::kMaxReserveBlockBytes / sizeof(int));
    CList<int> big;
    big.Reserve(many);
    for (int i = 0; i < many; ++i) big.AddTail(i);
    EXPECT_EQ(big.GetCount(), many);
    EXPECT_EQ(big.GetTail(), many - 1);
    big.RemoveAll();
    big.Reserve(100);
    big.AddTail(1);
    // Takes out the only element while most of the reserved nodes have never been used.
    big.RemoveHead();
    EXPECT_TRUE(big.IsEmpty());
}

TEST(CObList, RemoveAndDeleteAllDeletesEachObjectOnce) {
    int live = 0;
    CObList l;
    auto* a = new Counted(&live);
    l.AddTail(a);
    l.AddTail(new Counted(&live));
    l.AddTail(a);  // the same object twice must not be freed twice
    l.AddTail(static_cast<CObject*>(nullptr));
    // Four entries, but two objects: one is listed twice and one entry is null.
    EXPECT_EQ(live, 2);
    l.RemoveAndDeleteAll();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(l.IsEmpty());
}

TEST(CArray, SizeInsertRemoveCopyAppend) {
    CArray<int, int> a;
    a.SetSize(3);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0] + a[1] + a[2], 0);  // new elements are zero
    a.SetAt(1, 5);
    // Add returns the index of the new element, which is the old size, 3.
    EXPECT_EQ(a.Add(9), 3);
    a.InsertAt(0, 7, 2);
    EXPECT_EQ(std::vector<int>(a.GetData(), a.GetData() + a.GetSize()), (std::vector<int>{7, 7, 0, 5, 0, 9}));
    // Drops indices 1 and 2 of 7, 7, 0, 5, 0, 9, that is, the second 7 and the 0 after it.
    a.RemoveAt(1, 2);
    EXPECT_EQ(std::vector<int>(a.GetData(), a.GetData() + a.GetSize()), (std::vector<int>{7, 5, 0, 9}));
    a.InsertAt(6, 1);  // past the end grows the array first
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[6], 1);
    EXPECT_EQ(a.GetUpperBound(), 6);

    CArray<int, int> b;
    b.Copy(a);
    EXPECT_EQ(b.GetSize(), 7);
    // Append returns the index where the first appended element lands, here the old size, 7.
    EXPECT_EQ(b.Append(a), 7);
    EXPECT_EQ(b.GetSize(), 14);
    EXPECT_EQ(b[13], 1);
    // Source and target are the same, so the count to copy must be fixed before the array grows:
    // 14 + 14 = 28.
    b.Append(b);  // appending itself
    EXPECT_EQ(b.GetSize(), 28);
    b.RemoveAll();
    EXPECT_TRUE(b.IsEmpty());
}

TEST(CArray, OutOfRangeAccessThrows) {
    CArray<int, int> a;
    a.SetSize(2);
    EXPECT_THROW(a.GetAt(2), std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    EXPECT_THROW(a.SetAt(5, 1), std::out_of_range);
    // The start index is valid, but two elements from index 1 would end at 3, past the size of 2.
    EXPECT_THROW(a.RemoveAt(1, 2), std::out_of_range);
    EXPECT_THROW(a.SetSize(-1), std::out_of_range);
    a.SetAtGrow(4, 3);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[4], 3);
}

TEST(CArray, InsertOwnElement) {
    CStringArray a;
    a.Add("x");
    a.Add("y");
    // The insert shifts or reallocates the storage the argument refers to, so the value must be
    // taken first; read afterwards, it could be another element or freed memory.
    a.InsertAt(0, a[1]);  // a reference into the array itself
    EXPECT_EQ(a[0], "y");
    EXPECT_EQ(a[1], "x");
    EXPECT_EQ(a.GetSize(), 3);
}

}  // namespace test_file_platform_base_collections_test
