// The format-embroidery-disk dialog (314): the user picks a drive, one of
// the machine disk file systems or an MS-DOS disk, a capacity and quick or
// full formatting; the dialog formats the disk and reports the result.
// Run modally with no parent by the view's command 33001. The choices are
// kept in the profile section "DLG_FORMAT" between uses.
#pragma once
#include "platform/win/dialogs/dialog.h"

class CComboBox;

class CFormatDiskDlg : public CDialog {
public:
    static constexpr UINT IDD = 314;
    static constexpr int kIdDrive = 1005;
    static constexpr int kIdType = 1057;
    static constexpr int kIdCapacity = 1058;
    static constexpr int kIdQuick = 1016;
    static constexpr int kIdFull = 1017;
    static constexpr int kIdProgress = 1006;
    static constexpr int kIdStatus = 1276;
    // The disk types in the order of their list.
    enum DiskType { kTypeFdr = 0, kTypeFmc, kTypeZskKs, kTypeZskNc, kTypeDos, kTypeCount };

    explicit CFormatDiskDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    BOOL OnInitDialog() override;
    // Button "开始": formats the chosen disk; the dialog stays open.
    void OnOK() override;
    void OnTypeChange();
    void OnCapacityChange();
    void OnDestroy() override;
    // Machine disks have one capacity (720 KB, fixed); MS-DOS disks offer
    // both with the remembered one selected.
    void FillCapacityList();

    int m_nMode = 0;       // 0 quick, 1 full
    int m_nDosVolume = 0;  // capacity index for MS-DOS disks

protected:
    CComboBox* Combo(int id);
    // The drive of the drive list's selection: 0 for "A:", 1 for "B:".
    int SelectedDrive();
    // Runs the format of the type; reports its result.
    void FormatDisk(int type);
    void EnableControls(BOOL enable);

    DECLARE_MESSAGE_MAP()
};
