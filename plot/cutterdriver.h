// The hand-over of a plot to a laser cutter: one call that takes the plot
// bytes and the job settings and, once the job is done, posts the
// completion notice to the window that asked for it.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CWnd;

// The completion notice a cutter driver posts to the job's window.
constexpr UINT WM_CUTTER_JOB_DONE = 0x8E8;

// The job settings as the cutter takes them (20 bytes, little-endian).
#pragma pack(push, 1)
struct CutterJobParams {
    int32_t first = 1;
    int32_t second = 1;
    int32_t precision = 0;  // scan resolution, dots per inch
    uint8_t lightness = 0;
    uint8_t mode = 0;       // working mode
    uint8_t sweepCode = 11; // 11, 22, 33, 44 by sweep mode
    uint8_t sweepSpeed = 0;
    uint8_t outlineSpeed = 0;
    uint8_t lightness2 = 0;
    uint8_t reserved[2] = {0, 0};
};
#pragma pack(pop)
static_assert(sizeof(CutterJobParams) == 20);

// One job: the driver copies what it keeps during the call.
struct CutterJob {
    CWnd* completionTarget = nullptr;  // gets WM_CUTTER_JOB_DONE, queued
    int plotLength = 0;                // bytes of plot
    float compensation = 0.0f;
    BYTE outPointMethod = 0;           // 0 default, 1 the current point locates
    int port = 1;                      // 1 to 8
    const BYTE* plot = nullptr;
    CutterJobParams params;
};

class CutterDriver {
public:
    virtual ~CutterDriver() = default;
    // Takes the job; the notice follows when it is done. false when the
    // job could not be taken (then no notice comes).
    virtual bool Send(const CutterJob& job) = 0;
};

// The driver that leaves each job as two files in a folder for the
// cutter's own program: "job-N.plt" (the plot bytes) and "job-N.job" (the
// job record, int32 port, float32 compensation, uint8 out-point method,
// three zero bytes, int32 plot length), N the first number not taken.
class CutterFileDriver : public CutterDriver {
public:
    explicit CutterFileDriver(const CString& folder) : m_strFolder(folder) {}
    bool Send(const CutterJob& job) override;
    // The last job's files (empty before the first).
    CString LastPlotPath() const { return m_strLastPlot; }
    CString LastJobPath() const { return m_strLastJob; }

    // The job file's bytes of a job.
    static std::vector<BYTE> JobRecordBytes(const CutterJob& job);

private:
    CString m_strFolder;
    CString m_strLastPlot, m_strLastJob;
};

// The folder of the cutter jobs below the exchange folder ("cutter",
// private); false when it cannot be made.
bool CutterJobFolder(CString& folder);
