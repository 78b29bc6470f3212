// Dialog data exchange and validation: members move to controls
// (UpdateData(FALSE)) and back with checks (UpdateData(TRUE)). Numbers are
// read and written in the C locale whatever the user's locale. A failed
// check shows its message, focuses the control (its text selected) and
// leaves the member as it was.
#pragma once
#include <functional>

#include "platform/base/cstring.h"
#include "platform/win/controls/ctrlmsg.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control the following checks are about.
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC);
    // Ends the exchange as failed (focus and selection go to the control).
    [[noreturn]] void Fail();
    // Puts back the member the last exchange wrote (a check refused it).
    void RestoreLast();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
    std::function<void()> m_restoreLast;
};

// Thrown by Fail and caught by UpdateData.
struct CUserException {};

// A control that writes the numbers the exchange gives it in a form of its
// own: a numeric edit shows its value with its decimals whether the value
// comes from the exchange or from the edit's own setter. Other controls get
// the library's form of up to 15 significant digits.
class CExchangeNumberText {
public:
    virtual ~CExchangeNumberText() = default;
    virtual CString ExchangeText(double value) const = 0;
};

void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first button of the group; value the index of the checked
// one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
// Makes rControl the dialog's item nIDC (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

namespace stitchora::win {
// The C-locale forms the exchange uses ("%.15g" for doubles).
CString FormatDouble(double v, int digits = 15);
bool ParseDouble(const char* text, double& v);
bool ParseInteger(const char* text, long long& v);
}  // namespace stitchora::win
