#include "ui/output/formatdiskdlg.h"

#include <algorithm>
#include <memory>

#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "machine/disks.h"
#include "machine/floppydisk.h"
#include "platform/win/controls/controls.h"
#include "platform/win/docview.h"
#include "platform/win/winapp.h"
#include "platform/win/winmsg.h"

namespace {

constexpr const char* kFormatSection = "DLG_FORMAT";
constexpr const char* kKeyFormatDrive = "iDiskDrive";
constexpr const char* kKeyFormatType = "m_iDiskType";
constexpr const char* kKeyDosVolume = "m_DosVolume";
constexpr const char* kKeyFormatMode = "m_FormatMode";

constexpr UINT kIdFirstDiskType = 2946;    // "百灵达 (FDR)" .. "MS-DOS 磁盘"
constexpr UINT kIdWriteProtected = 2951;   // "磁盘写保护,无法格式化磁盘."
constexpr UINT kIdFormatDone = 3747;       // "磁盘格式化已完成."
constexpr UINT kIdFormatFailed = 3748;     // "磁盘格式化失败."

constexpr const char* kCapacity144 = "1.44 Mb (3.5\")";
constexpr const char* kCapacity720 = "720 Kb (3.5\")";
// The format identifiers of the capacities, in the order of the MS-DOS list.
constexpr int kDosFormatIds[] = {0, 5};
// What the MS-DOS format answers when it is done.
constexpr int kDosFormatDone = 6;
constexpr int kDosWriteProtected = -1;

// The progress a format reports runs by cylinder from 0 to 100.
constexpr int kFormatProgressEnd = 100;

constexpr const char* kDriveNames[] = {"A:", "B:"};

std::unique_ptr<CMachineDisk> MakeFormatDisk(int type) {
    switch (type) {
    case CFormatDiskDlg::kTypeFdr: return std::make_unique<CFdrDisk>();
    case CFormatDiskDlg::kTypeFmc: return std::make_unique<CFmcDisk>();
    case CFormatDiskDlg::kTypeZskKs: return std::make_unique<CZskKsDisk>();
    case CFormatDiskDlg::kTypeZskNc: return std::make_unique<CZskNcDisk>();
    default: return nullptr;
    }
}

int ReadIndexInRange(CProfileAccess& profile, const char* key, int count) {
    const int value = profile.GetProfileIntText(kFormatSection, key, 0);
    return value >= 0 && value < count ? value : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFormatDiskDlg, CDialog)
    ON_CBN_SELCHANGE(CFormatDiskDlg::kIdType, &CFormatDiskDlg::OnTypeChange)
    ON_CBN_SELCHANGE(CFormatDiskDlg::kIdCapacity, &CFormatDiskDlg::OnCapacityChange)
END_MESSAGE_MAP()

CComboBox* CFormatDiskDlg::Combo(int id) { return dynamic_cast<CComboBox*>(GetDlgItem(id)); }

BOOL CFormatDiskDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CProfileAccess profile;
    m_nMode = ReadIndexInRange(profile, kKeyFormatMode, 2);
    CheckRadioButton(kIdQuick, kIdFull, m_nMode == 1 ? kIdFull : kIdQuick);

    // A drive is offered when the profile names its disk image.
    if (CComboBox* drives = Combo(kIdDrive)) {
        for (int drive = 0; drive < 2; ++drive)
            if (!GetFloppyImagePath(drive).IsEmpty()) drives->AddString(kDriveNames[drive]);
        if (drives->GetCount() > 0) {
            const int stored = profile.GetProfileIntText(kFormatSection, kKeyFormatDrive, 0);
            drives->SetCurSel(stored >= 0 && stored < drives->GetCount() ? stored : 0);
        }
    }
    if (CComboBox* types = Combo(kIdType)) {
        for (int i = 0; i < kTypeCount; ++i) types->AddString(LoadResString(kIdFirstDiskType + i, 0));
        types->SetCurSel(ReadIndexInRange(profile, kKeyFormatType, kTypeCount));
    }
    m_nDosVolume = ReadIndexInRange(profile, kKeyDosVolume, 2);
    FillCapacityList();
    if (auto* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress))) {
        progress->SetRange32(0, kFormatProgressEnd);
        progress->SetPos(0);
    }
    if (CWnd* status = GetDlgItem(kIdStatus)) status->ShowWindow(SW_HIDE);
    return TRUE;
}

void CFormatDiskDlg::FillCapacityList() {
    CComboBox* capacity = Combo(kIdCapacity);
    CComboBox* types = Combo(kIdType);
    if (!capacity) return;
    const int type = types ? types->GetCurSel() : -1;
    capacity->ResetContent();
    if (type >= kTypeFdr && type < kTypeDos) {
        capacity->AddString(kCapacity720);
        capacity->SetCurSel(0);
        capacity->EnableWindow(FALSE);
        return;
    }
    capacity->AddString(kCapacity144);
    capacity->AddString(kCapacity720);
    capacity->SetCurSel(std::clamp(m_nDosVolume, 0, capacity->GetCount() - 1));
    capacity->EnableWindow(TRUE);
}

void CFormatDiskDlg::OnTypeChange() { FillCapacityList(); }

void CFormatDiskDlg::OnCapacityChange() {
    CComboBox* types = Combo(kIdType);
    CComboBox* capacity = Combo(kIdCapacity);
    if (!types || !capacity || types->GetCurSel() != kTypeDos) return;
    const int chosen = capacity->GetCurSel();
    if (chosen >= 0) m_nDosVolume = chosen;
}

int CFormatDiskDlg::SelectedDrive() {
    CComboBox* drives = Combo(kIdDrive);
    const int sel = drives ? drives->GetCurSel() : -1;
    if (sel < 0) return 0;
    CString text;
    drives->GetLBText(sel, text);
    return text == kDriveNames[1] ? 1 : 0;
}

void CFormatDiskDlg::EnableControls(BOOL enable) {
    for (int id : {static_cast<int>(IDOK), kIdCapacity, kIdDrive, kIdType, kIdQuick, kIdFull})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

void CFormatDiskDlg::OnOK() {
    CComboBox* types = Combo(kIdType);
    const int type = types ? types->GetCurSel() : -1;
    if (type < 0) return;
    m_nMode = GetCheckedRadioButton(kIdQuick, kIdFull) == kIdFull ? 1 : 0;
    auto* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress));
    if (progress) {
        progress->SetRange32(0, kFormatProgressEnd);
        progress->SetStep(1);
        progress->SetPos(0);
    }
    EnableControls(FALSE);
    CWnd* status = GetDlgItem(kIdStatus);
    if (status) status->ShowWindow(SW_SHOW);
    UpdateWindow();
    {
        CWaitCursor wait;
        FormatDisk(type);
    }
    if (progress) progress->SetPos(0);
    if (status) status->ShowWindow(SW_HIDE);
    EnableControls(TRUE);
    FillCapacityList();
}

void CFormatDiskDlg::FormatDisk(int type) {
    auto* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(kIdProgress));
    const int drive = SelectedDrive();
    if (type == kTypeDos) {
        CComboBox* capacity = Combo(kIdCapacity);
        const int sel = capacity ? capacity->GetCurSel() : -1;
        const int formatId = sel >= 0 && sel < 2 ? kDosFormatIds[sel] : 0;
        const int result = FormatDosDisk(drive, formatId, m_nMode);
        if (result == kDosFormatDone) AfxMessageBox(kIdFormatDone, MB_OK);
        else if (result == kDosWriteProtected) AfxMessageBox(kIdWriteProtected, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    int result = -1;
    {
        std::unique_ptr<CMachineDisk> disk = MakeFormatDisk(type);
        if (!disk) return;
        disk->SetDrive(drive);
        result = disk->Format(progress, m_nMode);
    }
    if (result == 0) AfxMessageBox(kIdFormatDone, MB_OK);
    else if (result == -2) AfxMessageBox(kIdWriteProtected, MB_OK | MB_ICONEXCLAMATION);
    else AfxMessageBox(kIdFormatFailed, MB_OK | MB_ICONEXCLAMATION);
}

void CFormatDiskDlg::OnDestroy() {
    CProfileAccess profile;
    profile.SetStartupComplete(true);
    if (CComboBox* types = Combo(kIdType); types && types->GetCurSel() >= 0)
        profile.WriteProfileIntText(kFormatSection, kKeyFormatType, types->GetCurSel());
    if (CComboBox* drives = Combo(kIdDrive); drives && drives->GetCurSel() >= 0)
        profile.WriteProfileIntText(kFormatSection, kKeyFormatDrive, drives->GetCurSel());
    profile.WriteProfileIntText(kFormatSection, kKeyDosVolume, m_nDosVolume);
    const int radio = GetCheckedRadioButton(kIdQuick, kIdFull);
    if (radio) m_nMode = radio == kIdFull ? 1 : 0;
    profile.WriteProfileIntText(kFormatSection, kKeyFormatMode, m_nMode);
    CDialog::OnDestroy();
}
