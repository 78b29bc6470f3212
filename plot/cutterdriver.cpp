#include "plot/cutterdriver.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/base/file.h"
#include "platform/win/cwnd.h"
#include "shell/stitchoraapp.h"

namespace {

constexpr char kCutterFolder[] = "cutter";
constexpr int kMaxJobNumber = 100000;

void PutLittle32(std::vector<BYTE>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

bool SaveBytes(const CString& path, const BYTE* data, size_t count) {
    CSafeSaveFile file;
    if (!file.Open(path)) return false;
    try {
        if (count) file.Write(data, static_cast<UINT>(count));
        file.Close();
    } catch (...) {
        file.Abort();
        return false;
    }
    return true;
}

bool Exists(const CString& path) {
    struct stat st {};
    return ::stat(path, &st) == 0;
}

}  // namespace

std::vector<BYTE> CutterFileDriver::JobRecordBytes(const CutterJob& job) {
    std::vector<BYTE> out;
    const CutterJobParams& p = job.params;
    PutLittle32(out, static_cast<uint32_t>(p.first));
    PutLittle32(out, static_cast<uint32_t>(p.second));
    PutLittle32(out, static_cast<uint32_t>(p.precision));
    out.insert(out.end(), {p.lightness, p.mode, p.sweepCode, p.sweepSpeed, p.outlineSpeed, p.lightness2,
                           p.reserved[0], p.reserved[1]});
    PutLittle32(out, static_cast<uint32_t>(job.port));
    uint32_t bits = 0;
    std::memcpy(&bits, &job.compensation, sizeof bits);
    PutLittle32(out, bits);
    out.insert(out.end(), {job.outPointMethod, 0, 0, 0});
    PutLittle32(out, static_cast<uint32_t>(job.plotLength));
    return out;
}

bool CutterFileDriver::Send(const CutterJob& job) {
    if (m_strFolder.IsEmpty() || job.plotLength < 0 || (job.plotLength > 0 && !job.plot)) return false;
    CString plot, record;
    int n = 1;
    for (; n <= kMaxJobNumber; ++n) {
        plot.Format("%s/job-%d.plt", static_cast<const char*>(m_strFolder), n);
        record.Format("%s/job-%d.job", static_cast<const char*>(m_strFolder), n);
        if (!Exists(plot) && !Exists(record)) break;
    }
    if (n > kMaxJobNumber) return false;
    const std::vector<BYTE> bytes = JobRecordBytes(job);
    // The plot first: a job file always names a plot that is there.
    if (!SaveBytes(plot, job.plot, static_cast<size_t>(job.plotLength))) return false;
    if (!SaveBytes(record, bytes.data(), bytes.size())) {
        ::remove(plot);
        return false;
    }
    m_strLastPlot = plot;
    m_strLastJob = record;
    if (job.completionTarget && job.completionTarget->GetSafeHwnd())
        job.completionTarget->PostMessage(WM_CUTTER_JOB_DONE);
    return true;
}

bool CutterJobFolder(CString& folder) {
    CString exchange;
    if (!CStitchoraApp::GetDriveTempFolder(exchange)) return false;
    folder = exchange + "/" + kCutterFolder;
    return CStitchoraApp::EnsureFolder(folder, TRUE) != FALSE;
}
