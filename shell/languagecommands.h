// The language commands (设置 › 语言) as the main frame takes them while no
// design window does: with no design open the main window's own menu still
// switches the language and marks the one in use.
#pragma once
#include "platform/win/cmdtarget.h"

// Runs or updates a language command; FALSE for any other command.
BOOL RouteLanguageCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
