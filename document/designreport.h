// The design information report: one document turned into seven sections of
// readable lines (file, document, graphic objects, texts, images, stitch
// objects and the machine pattern the current output would give), built
// once from the document's design-information record.
#pragma once
#include <vector>

#include "platform/base/cstring.h"

class CDrawingDoc;
struct DesignInfo;

// One row of the report. Headings and text lines keep their content in
// label; a blank row has no kind and separates the sections.
struct InfoLine {
    enum Kind : char { kBlank = 0, kHeading = '0', kText = '1', kValue = '2' };
    char kind = kBlank;
    char mark = '0';  // '1': the content carries "#n", a thread-colour mark
    CString label;
    CString value;

    bool IsBlank() const { return kind == kBlank; }
    bool IsMarked() const { return mark == '1'; }
    // The row as one text: kind, mark flag, the label and value lengths in
    // three digits each ("000" for other kinds and for 1000 characters or
    // more), then label and value. Empty for a blank row.
    CString Text() const;
};

// Characters of a UTF-8 text; a stray continuation byte counts as one.
int CountTextCharacters(const CString& text);

class CDesignReport {
public:
    enum Section {
        kFile = 0,
        kDocument = 1,
        kGraphics = 2,
        kTexts = 3,
        kImages = 4,
        kStitchObjects = 5,
        kMachinePattern = 6,
        kSectionCount = 7
    };

    // Fills the seven sections from the document; with no document every
    // section stays empty. The output parameters' working values are made
    // ready for the compilation first.
    void Build(CDrawingDoc* doc);
    // The sections from a record already filled for the document; the
    // record's sequin total becomes the sum of its six device counts.
    void BuildFrom(CDrawingDoc& doc, DesignInfo& info);
    const std::vector<InfoLine>& Lines(int section) const { return m_sections[section]; }
    int LineCount(int section) const { return static_cast<int>(m_sections[section].size()); }

    static InfoLine MakeHeadingLine(const CString& text);
    static InfoLine MakeTextLine(const CString& text, bool marked);
    static InfoLine MakeValueLine(const CString& label, const CString& value, bool marked);
    static CString MakeIndent(int n) { return CString(' ', n); }

private:
    std::vector<InfoLine> m_sections[kSectionCount];
};
