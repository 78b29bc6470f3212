// The output parameters of the moment for code that holds no document.
#pragma once

class CProfileAccess;
struct OutputParams;

// A copy of the active drawing view's document's parameters when there is
// one (activeDocument non-null); otherwise the built-in defaults, then the
// user's defaults from the profile.
void GetDefaultOutputParams(CProfileAccess& app, OutputParams& out, const OutputParams* activeDocument);
