// ViewSettingsRecord: the view state that a design file carries, kept by a
// document that has no drawing view, so that such a document writes and
// reads the same bytes as one shown in a view.
#pragma once
#include "foundation/objectcriteria.h"
#include "print/printparams.h"
#include "platform/base/wintypes.h"

class CArchive;

class ViewSettingsRecord {
public:
    static constexpr int kVersion = 0;
    static constexpr int kBlockVersion = 2;
    // Stored words s0..s14 of the display-switch block: s0..s7 are its
    // words 0..7, s8..s13 its words 9..14, s14 its last word.
    static constexpr int kDisplayWords = 15;
    static constexpr int kSimulatedWord = 7;  // s7
    static constexpr int kSlowWord = 9;       // s9
    static constexpr int kFlagBytes = 100;
    static constexpr int kTypeWords = 42;

    // A record that stands in for a view starts from the saved print
    // defaults; one filled from a view takes the view's own and skips the
    // profile.
    explicit ViewSettingsRecord(bool withPrintDefaults = true);
    void ResetTypeFlags();
    void Serialize(CArchive& ar);
    // Each returns false when reading met a block version it does not know:
    // the rest of the record is then left unread and keeps its values.
    bool SerializeDisplaySwitches(CArchive& ar);
    bool SerializeTypeFlags(CArchive& ar);

    int m_snap[3] = {0, 0, 0};  // w0..w2
    int m_nCurrentStitch = 0;   // w3
    BYTE m_displayMode = 0;     // w4
    int m_nWord5 = 0;           // w5
    int m_bLoaded = 0;          // not stored; 1 after reading
    CPrintParams m_printParams;
    int m_display[kDisplayWords] = {};
    BYTE m_displayFlags[kFlagBytes] = {};
    TypeSwitches m_types;
};
