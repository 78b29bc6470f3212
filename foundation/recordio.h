// One walk over a record's fields that both writes and reads its stored form.
//
// Every parameter record is stored field by field with fixed widths; some
// parts go as fixed-size blocks whose fields sit at given offsets with
// alignment gaps between them. A record describes its form once, as a
// function of a RecordIO, and the same function stores or loads it:
//
//     io.Version(1, {0, 1});
//     io.Double(r.maxStep);
//     io.Block(32, [&](RecordBlock& b) { b.Int(0, r.type); b.Double(8, r.inset); });
//
// Gaps in blocks are written as zero and ignored on reading. Reading never
// goes on after a version it does not know (that would read every later
// field out of step): it fails with CArchiveException::badVersion. A record
// cut short fails with endOfFile. SerializeRecord reads into a copy, so the
// caller's record is left as it was when reading fails. A double that is not
// a number, or infinite, is never read: the field keeps the value it had.
#pragma once
#include <initializer_list>

#include "platform/base/archive.h"
#include "platform/base/wintypes.h"

// Fields of a fixed-size block, addressed by their offset in the block.
class RecordBlock {
public:
    RecordBlock(BYTE* data, int size, bool loading) : m_data(data), m_size(size), m_loading(loading) {}
    bool IsLoading() const { return m_loading; }
    void Int(int offset, int& v);
    void Dword(int offset, DWORD& v);
    void Double(int offset, double& v);
    void Byte(int offset, BYTE& v);
    void SignedByte(int offset, signed char& v);
    // n bytes taken as they are (for blocks that another module encodes).
    void Bytes(int offset, BYTE* p, int n);

private:
    BYTE* At(int offset, int width) const;
    BYTE* m_data;
    int m_size;
    bool m_loading;
};

class RecordIO {
public:
    // record: the name used in error messages.
    RecordIO(CArchive& ar, const char* record) : m_ar(ar), m_record(record) {}
    bool IsLoading() const { return m_ar.IsLoading(); }
    CArchive& Archive() { return m_ar; }

    // Storing writes `current` and returns it; loading reads the version word
    // and returns it when it is one of `accepted`, else fails with badVersion.
    int Version(int current, std::initializer_list<int> accepted);
    // The usual case: only version 0 exists.
    void Version0() { Version(0, {0}); }

    void Int(int& v);
    void Dword(DWORD& v);
    void Double(double& v);
    void Byte(BYTE& v);
    void String(CString& s);

    // `size` raw bytes laid out by layout(RecordBlock&).
    template <class Layout>
    void Raw(int size, Layout&& layout) {
        BYTE buf[kMaxBlock];
        Begin(buf, size);
        RecordBlock b(buf, size, IsLoading());
        layout(b);
        End(buf, size);
    }
    // int32 sub-version 0, then `size` raw bytes laid out by layout.
    template <class Layout>
    void Block(int size, Layout&& layout) {
        Version0();
        Raw(size, layout);
    }

    static constexpr int kMaxBlock = 256;

private:
    void Begin(BYTE* buf, int size);
    void End(BYTE* buf, int size);
    [[noreturn]] void Fail(int cause) const;

    CArchive& m_ar;
    const char* m_record;
};

// Brings a record that was read into the ranges it is used in; records with
// limits specialise it (foundation/records_bounds.h), the others keep what
// was read.
template <class Record>
void BoundLoadedRecord(Record&) {}

// Runs form(io, record) in the archive's direction. Loading works on a copy
// that replaces the record only when the whole form was read, and is then
// bounded.
template <class Record, class Form>
void SerializeRecord(CArchive& ar, Record& record, const char* name, Form&& form) {
    RecordIO io(ar, name);
    if (ar.IsStoring()) {
        form(io, record);
        return;
    }
    Record copy = record;
    form(io, copy);
    BoundLoadedRecord(copy);
    record = copy;
}
