// The library commands of the design view: the pattern and motif clipboard
// dialogs, and saving and loading pattern, motif and parameter libraries.
#pragma once
#include "view/drawingview.h"

class CViewLibraryCommands : public CCmdTarget {
public:
    explicit CViewLibraryCommands(CDrawingView& view) : m_view(view) {}
    CViewLibraryCommands(const CViewLibraryCommands&) = delete;
    CViewLibraryCommands& operator=(const CViewLibraryCommands&) = delete;

    void OnSavePatternLibrary();
    void OnSaveMotifLibrary();
    void OnLoadPatternLibrary();
    void OnLoadMotifLibrary();
    void OnSaveParamLibrary();
    void OnLoadParamLibrary();
    // The pattern and motif clipboard dialogs over the main frame's lists;
    // OK makes the chosen item current (librarycommands.cpp).
    void OnOpenPatternClipboard();
    void OnOpenMotifClipboard();

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
