// The process-wide automatic-save settings, kept for the length of a test
// and put back afterwards.
#pragma once
#include "foundation/settings.h"

// Copies seven global settings when constructed and assigns them back when destroyed, so a test
// can change them in between and an early return still restores them. It sets no test values
// itself; nested scopes unwind innermost first, each restoring what it found.
class ScopedAutoSaveSettings {
public:
    ScopedAutoSaveSettings()
        : m_on(m_bAutoSave),
          m_interval(m_nAutoSaveInterval),
          m_prompt(g_bPromptWhenAutoSave),
          m_foreground(g_bForegroundWhenAutoSave),
          m_folderMode(g_iAutoSaveFolderMode),
          m_folder(g_strAutoSaveFolder),
          m_tape(g_bSaveTapeAsKVDWhenAutoSave) {}
    ~ScopedAutoSaveSettings() {
        m_bAutoSave = m_on;
        m_nAutoSaveInterval = m_interval;
        g_bPromptWhenAutoSave = m_prompt;
        g_bForegroundWhenAutoSave = m_foreground;
        g_iAutoSaveFolderMode = m_folderMode;
        g_strAutoSaveFolder = m_folder;
        g_bSaveTapeAsKVDWhenAutoSave = m_tape;
    }
    // A copy would write the same saved values back a second time, at the end of its own life,
    // undoing changes made since.
    ScopedAutoSaveSettings(const ScopedAutoSaveSettings&) = delete;
    ScopedAutoSaveSettings& operator=(const ScopedAutoSaveSettings&) = delete;

private:
    // Declared in the order of the constructor's initialiser list, since members are initialised
    // in declaration order.
    int m_on, m_interval, m_prompt, m_foreground, m_folderMode;
    CString m_folder;
    int m_tape;
};
