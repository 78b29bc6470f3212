/*
 * Decides which objects the writers take and writes their finished text piece by piece inside
 * WriteThroughSafeSave.
 */
#include "exchange/exportfile.h"

#include <algorithm>

#include "machine/pathwalk.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/file.h"

bool IsExportableCurve(const CObject* obj) {
    return GetObjectType(obj) == kTypeCurve && static_cast<const CCurve*>(obj)->GetNodeCount() >= 2;
}

int SaveExportText(const char* path, std::initializer_list<std::string_view> parts) {
    return WriteThroughSafeSave(path, [&](CFile& file) {
        // Write takes its length as a UINT, so longer text goes out in pieces of at most 1 GiB:
        // 2.5 GiB takes three calls.
        constexpr size_t kChunk = size_t{1} << 30;
        for (const std::string_view bytes : parts)
            for (size_t at = 0; at < bytes.size(); at += kChunk)
                file.Write(bytes.data() + at, static_cast<UINT>(std::min(kChunk, bytes.size() - at)));
        return 1;
    });
}
