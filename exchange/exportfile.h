// What the vector-file writers share: the curves they write, the status
// bar while they write, and the safe save of the finished text.
#pragma once
#include <initializer_list>
#include <string_view>

#include "foundation/progress.h"
#include "foundation/restext.h"
#include "platform/base/cstring.h"

class CObject;

// Plain curves (type code 4) of two nodes or more; the writers pass over
// every other object.
bool IsExportableCurve(const CObject* obj);

// Writes the parts one after the other to path through a safe save: 1
// when the whole file was written, 0 with any earlier file of that name
// left as it was and the system's reason noted in the open SaveFailureNote.
int SaveExportText(const char* path, std::initializer_list<std::string_view> parts);

// The status bar's "保存: %1" (the file being written) with its progress
// for as long as a writer runs.
class SavingStatus {
public:
    static constexpr UINT kIdSaving = 3676;  // "保存: %1"

    explicit SavingStatus(const char* path) {
        CString text(path ? path : "");
        if (!FormatResString1(text, kIdSaving)) text = path ? path : "";
        BeginStatusProgress(text);
    }
    ~SavingStatus() { EndStatusProgress(); }
    SavingStatus(const SavingStatus&) = delete;
    SavingStatus& operator=(const SavingStatus&) = delete;
};
