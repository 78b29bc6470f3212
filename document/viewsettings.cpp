#include "document/viewsettings.h"

#include "foundation/devsettings.h"
#include "foundation/profileaccess.h"
#include "platform/base/archive.h"

namespace {

// The display block's initial words at the stored positions: words 0..7,
// 9..14 and the last one (its sixth word and its last word set to 1).
constexpr int kInitialDisplay[ViewSettingsRecord::kDisplayWords] = {1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1};
constexpr int kLastDisplayWord = ViewSettingsRecord::kDisplayWords - 1;
// Positions of the stored type words t0..t41 in the 47 type flags.
constexpr int kTypePositions[ViewSettingsRecord::kTypeWords] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22, 23,
    24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 44, 45};
constexpr int kTypeFlagPictures = 19;
constexpr int kTypeFlagOle = 46;
// Type words that the older blocks lack.
constexpr int kTypeWordMissingBefore1 = 36;
constexpr int kTypeWordMissingBefore2 = 7;

void Fail(const char* what) { AfxThrowArchiveException(CArchiveException::badVersion, nullptr, what); }

}  // namespace

ViewSettingsRecord::ViewSettingsRecord(bool withPrintDefaults) {
    for (int i = 0; i < kDisplayWords; ++i) m_display[i] = kInitialDisplay[i];
    ResetTypeFlags();
    if (!withPrintDefaults) return;
    // A design without a view starts from the saved print defaults, as a
    // new view does.
    CProfileAccess profile;
    m_printParams.LoadFromProfile(profile);
}

void ViewSettingsRecord::ResetTypeFlags() {
    m_types = TypeSwitches();
    ObjectCriteria::InitTypeFlags(m_types, 0, nullptr, -1, -1);
    m_types.flags[0] = m_display[kLastDisplayWord];
    m_types.flags[kTypeFlagPictures] = g_graphSettings.bBackgroundImage;
    m_types.flags[kTypeFlagOle] = g_graphSettings.bBackgroundOLE;
}

bool ViewSettingsRecord::SerializeDisplaySwitches(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kBlockVersion;
        for (int w : m_display) ar << w;
        ar << kFlagBytes;
        ar.Write(m_displayFlags, kFlagBytes);
        return true;
    }
    int version = 0;
    ar >> version;
    if (version < 0 || version > kBlockVersion) return false;
    for (int i = 0; i < kDisplayWords; ++i) {
        // Versions 0 and 1 have no s13.
        if (i == kDisplayWords - 2 && version < kBlockVersion) continue;
        ar >> m_display[i];
    }
    if (version == 0) return true;
    int count = 0;
    ar >> count;
    // One flag per thread colour: any other count is no block this program wrote.
    if (count != kFlagBytes)
        AfxThrowArchiveException(CArchiveException::badCount, nullptr, "ViewSettingsRecord display flags");
    ar.CheckCount(static_cast<ULONGLONG>(count), 1);
    if (ar.Read(m_displayFlags, static_cast<UINT>(count)) != static_cast<UINT>(count))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return true;
}

bool ViewSettingsRecord::SerializeTypeFlags(CArchive& ar) {
    int version = kBlockVersion;
    if (ar.IsStoring()) {
        ar << version;
    } else {
        ar >> version;
        if (version < 0 || version > kBlockVersion) return false;
    }
    for (int i = 0; i < kTypeWords; ++i) {
        if (i == kTypeWordMissingBefore2 && version < 2) continue;
        if (i == kTypeWordMissingBefore1 && version < 1) continue;
        int& w = m_types.flags[kTypePositions[i]];
        if (ar.IsStoring()) ar << w;
        else ar >> w;
    }
    return true;
}

void ViewSettingsRecord::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kVersion << m_snap[0] << m_snap[1] << m_snap[2] << m_nCurrentStitch << m_displayMode << m_nWord5;
        m_printParams.Serialize(ar);
        SerializeDisplaySwitches(ar);
        SerializeTypeFlags(ar);
        return;
    }
    // Read into a copy: a record cut short leaves this one as it was.
    ViewSettingsRecord r = *this;
    int version = 0;
    ar >> version;
    if (version != kVersion) Fail("ViewSettingsRecord");
    ar >> r.m_snap[0] >> r.m_snap[1] >> r.m_snap[2] >> r.m_nCurrentStitch >> r.m_displayMode >> r.m_nWord5;
    r.m_printParams.Serialize(ar);
    // The view state ends the file, so an unknown block can only end it.
    if (r.SerializeDisplaySwitches(ar)) r.SerializeTypeFlags(ar);
    // The simulated and slow displays are never reopened from a file.
    r.m_display[kSimulatedWord] = 0;
    r.m_display[kSlowWord] = 0;
    SelectEnabledMode(r.m_displayMode);
    r.m_bLoaded = 1;
    *this = r;
}
