// The two exchange archives partner programs read: "tempdoc.inf", a design's
// information record, and "tempdoc.dat", the six user-defined print items,
// which a partner may also edit and send back. Both in the archive form of
// the design files (little-endian, texts with their length prefix).
#pragma once
#include "platform/base/cstring.h"

struct DesignInfo;
class CPrintParams;

struct UserPrintItemsRecord {
    static constexpr int kItems = 6;
    // Items 29 to 34 of the print parameters.
    static constexpr int kFirstItem = 29;
    // 1 when the program wrote the record; a record to apply carries -1.
    int flag = 0;
    int select[kItems] = {};
    CString text[kItems];

    void CopyFrom(const CPrintParams& params);
    void ApplyTo(CPrintParams& params) const;
    // Writes the record (version 0) through a temporary renamed over the
    // path; 1 when written.
    int Write(const char* path) const;
    // Reads a record of version 0; 0 for another version, a short file or
    // one that cannot be opened.
    int Read(const char* path);
};

// Writes the record as "tempdoc.inf" lays it out; 1 when written.
int WriteDesignInfoArchive(const char* path, const DesignInfo& info);
