// Makes the satin letter library the program ships: the Latin letters,
// digits and common punctuation of an installed face. Each glyph's contours
// become satin strokes (an offset curve along each contour, lying inside
// the letter) and the letter is stored through the program's own
// save-satin-letter path, CWord::SaveToFontLibraryDlg, answered with the
// values the save dialog proposes for a letter of a system face: the base
// point on the base line at the box's left, the nominal height as reference
// height, the box width as reference width.
//
// The same face file gives the same bytes. The build runs this tool and
// compares the library's SHA-256 with the golden one kept beside it
// (scripts/satin-letters.sha256); another face file or a change of the
// stroke building shows there.
//
// usage: make_satin_letters FACE OUTPUT_FOLDER [GOLDEN_FILE]
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/units.h"
#include "lettering/charcode.h"
#include "lettering/facelist.h"
#include "lettering/fontlib.h"
#include "lettering/word.h"
#include "objects/edcurve.h"
#include "shell/mainframeshared.h"

namespace {

// The letters' nominal height (of a capital H) and the satin's width.
constexpr double kLetterHeightMM = 10.0;
constexpr double kSatinWidth = 60.0;  // design units on the inner side of a contour
constexpr int kSpacingPercent = 10;
constexpr size_t kWorkBufferBytes = size_t{1} << 24;

// The characters of the library: printable ASCII without the blank.
std::vector<int> LibraryCharacters() {
    std::vector<int> codes;
    for (int c = '!'; c <= '~'; ++c) codes.push_back(c);
    return codes;
}

// The save dialog's answer for a letter of a system face, placed with its
// origin on the base line.
class ProposedValues : public ISaveLetterDialog {
public:
    explicit ProposedValues(CString library) : m_library(std::move(library)) {}
    bool Run(CWord& cell, SaveLetterValues& values) override {
        const RECT& box = cell.m_header.bounds;
        values.face = m_library;
        values.code = cell.m_nCode;
        values.refX = 0.0;
        values.refY = (cell.m_nOriginY - box.top) * g_dDesignUnitMM;
        values.refWidth = (box.right - box.left) * g_dDesignUnitMM;
        values.refHeight = cell.m_font.size;
        values.spacing = kSpacingPercent;
        return box.right > box.left && box.bottom > box.top;
    }

private:
    CString m_library;
};

std::string Sha256Of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// The first word of the golden file; empty when there is none.
std::string GoldenHash(const char* path) {
    std::ifstream in(path);
    std::string word;
    in >> word;
    return word;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FACE OUTPUT_FOLDER [GOLDEN_FILE]\n", argv[0]);
        return 2;
    }
    const CString face(argv[1]);
    const std::filesystem::path output(argv[2]);
    if (FindInstalledFace(face) < 0) {
        std::fprintf(stderr, "make_satin_letters: the face \"%s\" is not installed\n", argv[1]);
        return 1;
    }
    // The library is written where the program writes a user's libraries:
    // a private data folder here, with no shipped library to start from.
    char scratch[] = "/tmp/stitchora-satin-letters-XXXXXX";
    if (!mkdtemp(scratch)) return 1;
    setenv("XDG_DATA_HOME", scratch, 1);
    SetShippedFontLibFolder(CString(scratch) + "/none");

    std::vector<char> work(kWorkBufferBytes);
    g_mainWorkBuffer.pData = work.data();
    g_mainWorkBuffer.nSize = work.size();
    g_mainWorkBuffer.bExists = 1;

    CEdCurve satin;
    satin.SetSideMode(CEdCurve::kBothSides);
    satin.SetWidth1(kSatinWidth);
    satin.SetWidth2(0.0);
    ProposedValues dialog(face);
    SetSaveLetterDialog(&dialog);

    TextFontSpec font;
    font.face = face;
    font.size = kLetterHeightMM;
    int stored = 0;
    for (int code : LibraryCharacters()) {
        CWord cell(code, font, 0, 0, 0, 1);
        if (!cell.IsVisibleChar()) continue;
        cell.ToStitchMode(&satin);
        cell.SetModeValue(CWord::kLibraryMode);
        cell.SetLinkPointsFlag(1);
        cell.RecalcBounds(1);
        if (!cell.SaveToFontLibraryDlg()) {
            std::fprintf(stderr, "make_satin_letters: '%c' could not be stored\n", code);
            return 1;
        }
        ++stored;
    }
    SetSaveLetterDialog(nullptr);

    CString written;
    if (!UserFontLibPath(face, written)) return 1;
    std::error_code ec;
    std::filesystem::create_directories(output, ec);
    const std::filesystem::path target = output / (std::string(argv[1]) + ".CFL");
    std::filesystem::copy_file(written.c_str(), target, std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove_all(scratch);
    if (ec) {
        std::fprintf(stderr, "make_satin_letters: cannot write %s\n", target.c_str());
        return 1;
    }
    const std::string hash = Sha256Of(target.string());
    std::printf("%s: %d letters, sha256 %s\n", target.c_str(), stored, hash.c_str());
    if (argc > 3) {
        const std::string golden = GoldenHash(argv[3]);
        if (golden != hash) {
            std::fprintf(stderr, "make_satin_letters: %s differs from the golden library (%s, expected %s)\n",
                         target.c_str(), hash.c_str(), golden.c_str());
            std::filesystem::remove(target, ec);
            return 1;
        }
    }
    return 0;
}
