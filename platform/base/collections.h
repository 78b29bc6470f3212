// The framework's collections: doubly linked lists addressed by POSITION
// handles and growable arrays. A POSITION is the address of a list node, so it
// stays valid while other nodes are inserted or removed; it becomes invalid
// only when its own node is removed.
//
// Lists and arrays of CObject* do not delete their objects by themselves; an
// owner that owns its objects calls RemoveAndDeleteAll (usually from its
// destructor).
#pragma once
#include <cassert>
#include <cstddef>
#include <stdexcept>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/cobject.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// The failure of a list step at a null position (out of line: the steps
// that check for it are inlined into every walk).
[[noreturn]] void ThrowNullListPosition();

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    struct Node {
        Node* next;
        Node* prev;
        TYPE data;
    };
    // Nodes come from blocks of nBlockSize nodes: a list of a million points
    // makes a hundred thousand allocations, not a million. A block's nodes
    // are handed out in address order as they are needed (a fresh block is
    // not walked first). A removed node goes to the free chain and is
    // reused; blocks are returned when the list becomes empty. Nodes never
    // move, so positions stay valid.
    struct NodeBlock {
        NodeBlock* next;
        INT_PTR nodes;
    };
    static constexpr size_t kNodeOffset = (sizeof(NodeBlock) + alignof(Node) - 1) / alignof(Node) * alignof(Node);
    static Node* N(POSITION p) { return reinterpret_cast<Node*>(p); }
    static POSITION P(Node* n) { return reinterpret_cast<POSITION>(n); }

public:
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return Checked(m_pHead)->data; }
    const TYPE& GetHead() const { return Checked(m_pHead)->data; }
    TYPE& GetTail() { return Checked(m_pTail)->data; }
    const TYPE& GetTail() const { return Checked(m_pTail)->data; }

    TYPE RemoveHead() {
        Node* n = Checked(m_pHead);
        TYPE v = std::move(n->data);
        Unlink(n);
        return v;
    }
    TYPE RemoveTail() {
        Node* n = Checked(m_pTail);
        TYPE v = std::move(n->data);
        Unlink(n);
        return v;
    }

    POSITION AddHead(ARG_TYPE v) { return P(LinkBefore(m_pHead, v)); }
    POSITION AddTail(ARG_TYPE v) { return P(LinkAfter(m_pTail, v)); }
    void AddHead(const CList* other) {
        assert(other != this);
        for (Node* n = other->m_pTail; n; n = n->prev) AddHead(n->data);
    }
    void AddTail(const CList* other) {
        assert(other != this);
        for (Node* n = other->m_pHead; n; n = n->next) AddTail(n->data);
    }
    void AddHead(const CList& other) { AddHead(&other); }
    void AddTail(const CList& other) { AddTail(&other); }

    void RemoveAll() {
        if constexpr (!std::is_trivially_destructible_v<TYPE>)
            for (Node* n = m_pHead; n; n = n->next) n->data.~TYPE();
        FreeBlocks(m_pBlocks);
        FreeBlocks(m_pSpare);
        m_pHead = m_pTail = m_pFree = m_pFresh = m_pFreshEnd = nullptr;
        m_nCount = 0;
    }
    // Makes room for n more elements at once, so that the next n additions
    // allocate nothing (until the list next becomes empty): a reader that
    // knows how many elements follow sizes the list once. The room comes in
    // blocks of at most kMaxReserveBlockBytes, a size the allocator keeps
    // for reuse once the list frees them; later growth goes on in the list's
    // own block size.
    void Reserve(INT_PTR n) {
        n -= m_pFreshEnd - m_pFresh;
        for (const NodeBlock* b = m_pSpare; b; b = b->next) n -= b->nodes;
        constexpr auto kMaxNodes = static_cast<INT_PTR>((kMaxReserveBlockBytes - kNodeOffset) / sizeof(Node));
        while (n > 0) {
            const INT_PTR take = n < kMaxNodes ? n : kMaxNodes;
            NodeBlock* block = NewBlock(take);
            block->next = m_pSpare;
            m_pSpare = block;
            n -= take;
        }
    }
    static constexpr size_t kMaxReserveBlockBytes = size_t{1} << 20;
    // Exchanges the contents (and node blocks) of two lists; positions keep
    // naming the same elements, now in the other list.
    void Swap(CList& other) noexcept {
        std::swap(m_pHead, other.m_pHead);
        std::swap(m_pTail, other.m_pTail);
        std::swap(m_nCount, other.m_nCount);
        std::swap(m_pFree, other.m_pFree);
        std::swap(m_pFresh, other.m_pFresh);
        std::swap(m_pFreshEnd, other.m_pFreshEnd);
        std::swap(m_pBlocks, other.m_pBlocks);
        std::swap(m_pSpare, other.m_pSpare);
        std::swap(m_nBlockSize, other.m_nBlockSize);
    }

    POSITION GetHeadPosition() const { return P(m_pHead); }
    POSITION GetTailPosition() const { return P(m_pTail); }
    // Returns the element at pos and moves pos to the next node (null after
    // the tail).
    TYPE& GetNext(POSITION& pos) {
        Node* n = Checked(N(pos));
        pos = P(n->next);
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const {
        Node* n = Checked(N(pos));
        pos = P(n->next);
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos) {
        Node* n = Checked(N(pos));
        pos = P(n->prev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& pos) const {
        Node* n = Checked(N(pos));
        pos = P(n->prev);
        return n->data;
    }
    TYPE& GetAt(POSITION pos) { return Checked(N(pos))->data; }
    const TYPE& GetAt(POSITION pos) const { return Checked(N(pos))->data; }
    void SetAt(POSITION pos, ARG_TYPE v) { Checked(N(pos))->data = v; }
    void RemoveAt(POSITION pos) { Unlink(Checked(N(pos))); }

    // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, ARG_TYPE v) { return P(pos ? LinkBefore(N(pos), v) : LinkBefore(m_pHead, v)); }
    POSITION InsertAfter(POSITION pos, ARG_TYPE v) { return P(pos ? LinkAfter(N(pos), v) : LinkAfter(m_pTail, v)); }

    // The first node equal to v after startAfter (from the head when null).
    POSITION Find(ARG_TYPE v, POSITION startAfter = nullptr) const {
        Node* n = startAfter ? N(startAfter)->next : m_pHead;
        for (; n; n = n->next)
            if (n->data == v) return P(n);
        return nullptr;
    }
    // The node at a 0-based index, null when out of range.
    // The walk starts at the nearer end.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0 || index >= m_nCount) return nullptr;
        if (index >= m_nCount / 2) {
            Node* n = m_pTail;
            for (INT_PTR back = m_nCount - 1 - index; back > 0; --back) n = n->prev;
            return P(n);
        }
        Node* n = m_pHead;
        while (index-- > 0) n = n->next;
        return P(n);
    }

private:
    // Every step of a walk asks: the answer stays inline, the throw out of
    // line.
    static Node* Checked(Node* n) {
        if (!n) [[unlikely]]
            ThrowNullListPosition();
        return n;
    }
    // A node with its data constructed from v; links are set by the caller.
    // A block of n nodes, none of them handed out; linked by the caller.
    static NodeBlock* NewBlock(INT_PTR n) {
        auto* block = static_cast<NodeBlock*>(::operator new(kNodeOffset + static_cast<size_t>(n) * sizeof(Node)));
        block->next = nullptr;
        block->nodes = n;
        return block;
    }
    static Node* NodesOf(NodeBlock* block) {
        return reinterpret_cast<Node*>(reinterpret_cast<char*>(block) + kNodeOffset);
    }
    static void FreeBlocks(NodeBlock*& chain) {
        while (chain) {
            NodeBlock* next = chain->next;
            ::operator delete(chain);
            chain = next;
        }
    }
    // The next block to hand nodes out from: a reserved one, else a new one.
    void StartBlock() {
        NodeBlock* block = m_pSpare;
        if (block) m_pSpare = block->next;
        else block = NewBlock(m_nBlockSize);
        block->next = m_pBlocks;
        m_pBlocks = block;
        m_pFresh = NodesOf(block);
        m_pFreshEnd = m_pFresh + block->nodes;
    }
    Node* NewNode(ARG_TYPE v) {
        Node* node = m_pFree;
        if (node) {
            m_pFree = node->next;
        } else {
            if (m_pFresh == m_pFreshEnd) StartBlock();
            node = m_pFresh++;
        }
        ::new (static_cast<void*>(&node->data)) TYPE(v);
        return node;
    }
    Node* LinkBefore(Node* at, ARG_TYPE v) {
        Node* n = NewNode(v);
        n->next = at;
        n->prev = at ? at->prev : nullptr;
        if (at) {
            if (at->prev) at->prev->next = n;
            else m_pHead = n;
            at->prev = n;
        } else {
            m_pHead = m_pTail = n;
        }
        ++m_nCount;
        return n;
    }
    Node* LinkAfter(Node* at, ARG_TYPE v) {
        Node* n = NewNode(v);
        n->next = at ? at->next : nullptr;
        n->prev = at;
        if (at) {
            if (at->next) at->next->prev = n;
            else m_pTail = n;
            at->next = n;
        } else {
            m_pHead = m_pTail = n;
        }
        ++m_nCount;
        return n;
    }
    void Unlink(Node* n) {
        if (n->prev) n->prev->next = n->next;
        else m_pHead = n->next;
        if (n->next) n->next->prev = n->prev;
        else m_pTail = n->prev;
        n->data.~TYPE();
        n->next = m_pFree;
        m_pFree = n;
        if (--m_nCount == 0) RemoveAll();
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
    Node* m_pFree = nullptr;
    // The nodes of the newest block not handed out yet.
    Node* m_pFresh = nullptr;
    Node* m_pFreshEnd = nullptr;
    NodeBlock* m_pBlocks = nullptr;
    // Blocks reserved and not started.
    NodeBlock* m_pSpare = nullptr;
    INT_PTR m_nBlockSize;
};

// List of CObject*; stored with the class-tagged list form (a count, then each
// object). The collections are not creatable by name: a file naming one would
// create a list whose objects nobody owns.
class CObList : public CList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
    // Loading through this form fails: every read names its element class.
    void Serialize(CArchive& ar) override { Serialize(ar, nullptr); }
    // Loading fails with badClass without an element class, at an element
    // that is not of (or derived from) pElementClass, and at a null element.
    void Serialize(CArchive& ar, const CRuntimeClass* pElementClass);
    // Deletes every object (each distinct pointer once) and empties the list.
    void RemoveAndDeleteAll();
};

class CPtrList : public CList<void*, void*> {
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// Growable array. Index errors throw std::out_of_range instead of touching
// memory outside the array.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }
    // New elements are value-initialised (zero for plain records). The growth
    // step is accepted; the vector's own growth is used.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nNewSize < 0) throw std::out_of_range("CArray::SetSize: negative size");
        m_data.resize(static_cast<size_t>(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    TYPE& GetAt(INT_PTR i) { return m_data.at(Index(i)); }
    const TYPE& GetAt(INT_PTR i) const { return m_data.at(Index(i)); }
    void SetAt(INT_PTR i, ARG_TYPE v) { m_data.at(Index(i)) = v; }
    TYPE& ElementAt(INT_PTR i) { return GetAt(i); }
    TYPE& operator[](INT_PTR i) { return GetAt(i); }
    const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    void SetAtGrow(INT_PTR i, ARG_TYPE v) {
        if (i < 0) throw std::out_of_range("CArray::SetAtGrow: negative index");
        if (static_cast<size_t>(i) >= m_data.size()) m_data.resize(static_cast<size_t>(i) + 1);
        m_data[static_cast<size_t>(i)] = v;
    }
    INT_PTR Add(ARG_TYPE v) {
        m_data.push_back(v);
        return GetSize() - 1;
    }
    // Inserts count copies of v before index; an index at or past the end
    // grows the array first (the framework's behaviour).
    void InsertAt(INT_PTR i, ARG_TYPE v, INT_PTR count = 1) {
        if (i < 0 || count < 0) throw std::out_of_range("CArray::InsertAt: negative index or count");
        if (static_cast<size_t>(i) > m_data.size()) m_data.resize(static_cast<size_t>(i));
        TYPE copy = v;  // v may refer into the array
        m_data.insert(m_data.begin() + i, static_cast<size_t>(count), copy);
    }
    void InsertAt(INT_PTR start, const CArray* other) {
        if (start < 0 || static_cast<size_t>(start) > m_data.size())
            throw std::out_of_range("CArray::InsertAt: index out of range");
        std::vector<TYPE> copy(other->m_data);
        m_data.insert(m_data.begin() + start, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR i, INT_PTR count = 1) {
        if (i < 0 || count < 0 || static_cast<size_t>(i) + static_cast<size_t>(count) > m_data.size())
            throw std::out_of_range("CArray::RemoveAt: range out of bounds");
        m_data.erase(m_data.begin() + i, m_data.begin() + i + count);
    }
    void Copy(const CArray& src) {
        if (&src != this) m_data = src.m_data;
    }
    // Appends src and returns the index of its first element here.
    INT_PTR Append(const CArray& src) {
        INT_PTR old = GetSize();
        std::vector<TYPE> copy(src.m_data);
        m_data.insert(m_data.end(), copy.begin(), copy.end());
        return old;
    }

private:
    static size_t Index(INT_PTR i) {
        if (i < 0) throw std::out_of_range("CArray: negative index");
        return static_cast<size_t>(i);
    }
    std::vector<TYPE> m_data;
};

// Array of CObject*; stored as a count and the class-tagged objects.
class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
public:
    // Loading fails without an element class, as for CObList; null elements
    // are kept (an array may have empty slots).
    void Serialize(CArchive& ar) override { Serialize(ar, nullptr); }
    void Serialize(CArchive& ar, const CRuntimeClass* pElementClass);
    void RemoveAndDeleteAll();
};

class CPtrArray : public CArray<void*, void*> {};

// Array of texts; stored as a count and the texts in the archive's string form.
class CStringArray : public CArray<CString, const CString&> {
    DECLARE_DYNAMIC(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};
