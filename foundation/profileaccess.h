// Reading and writing settings in the program's profile as text, with the
// start-up gate: until start-up has completed, writes are dropped so that a
// half-initialised program never reaches the file. Helpers for other INI
// files (print-parameter sets, process sheets) are not gated.
#pragma once
#include <variant>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CProfileAccess {
public:
    virtual ~CProfileAccess() = default;

    void SetStartupComplete(bool done) { m_bStartupComplete = done; }
    bool IsStartupComplete() const { return m_bStartupComplete; }

    BOOL WriteProfileIntText(LPCSTR section, LPCSTR key, int value);
    BOOL WriteProfileDouble(LPCSTR section, LPCSTR key, double value, int decimals);
    // Text values go through the same gate.
    BOOL WriteProfileText(LPCSTR section, LPCSTR key, LPCSTR value);
    // The one key written before start-up completes (the automatic-save folder).
    BOOL WriteProfileTextUngated(LPCSTR section, LPCSTR key, LPCSTR value);

    int GetProfileIntText(LPCSTR section, LPCSTR key, int def);
    double GetProfileDouble(LPCSTR section, LPCSTR key, double def, int decimals);
    CString GetProfileText(LPCSTR section, LPCSTR key, LPCSTR def);

    BOOL HasProfileString(LPCSTR section, LPCSTR key);
    BOOL DeleteProfileKey(LPCSTR section, LPCSTR key);
    BOOL GetProfileStringIfSet(LPCSTR section, LPCSTR key, CString& out);

private:
    bool m_bStartupComplete = false;
};

// Helpers for other INI files; the whole value is read.
int ReadIniInt(LPCSTR section, LPCSTR key, LPCSTR file);
BOOL WriteIniInt(LPCSTR section, LPCSTR key, int value, LPCSTR file);
double ReadIniDouble(LPCSTR section, LPCSTR key, LPCSTR file, int decimals);
BOOL WriteIniDouble(LPCSTR section, LPCSTR key, double value, int decimals, LPCSTR file);
CString ReadIniString(LPCSTR section, LPCSTR key, LPCSTR file);
BOOL WriteIniString(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR file);

// One stored setting: a key of a section bound to the variable that holds it.
// Section writers and readers walk lists of these in order.
struct ProfileItem {
    CString section;
    CString key;
    std::variant<int*, double*, BYTE*, COLORREF*, CString*> value;
};
using ProfileItems = std::vector<ProfileItem>;

void WriteProfileItems(CProfileAccess& app, const ProfileItems& items);
// Every key is read with the variable's current value as its default.
void ReadProfileItems(CProfileAccess& app, const ProfileItems& items);

// printf-style key names such as "buttonMap[%d]".
CString IndexedKey(LPCSTR format, int index);
