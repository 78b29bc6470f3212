#include "foundation/outputdefaults.h"

#include "machine/outputparams.h"

void GetDefaultOutputParams(CProfileAccess& app, OutputParams& out, const OutputParams* activeDocument) {
    if (activeDocument) {
        if (activeDocument != &out) out = *activeDocument;
        return;
    }
    out.SetDefaults();
    out.LoadProfile(app);
}
