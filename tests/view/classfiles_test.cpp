// The view's source files each define members of the class their own header
// declares: foo.cpp (or foo_part.cpp) defines members of a class declared in
// foo.h beside it. A file that still defines members of a class declared
// elsewhere is named in the list below; the list only shrinks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace test_file_view_classfiles_test {
namespace {

namespace fs = std::filesystem;

// The files (relative to the source root) allowed to define members of a
// class whose header is elsewhere, with that class: none, every view file
// now belongs to its own header's class.
const std::set<std::pair<std::string, std::string>> kRemainingExceptions = {};

// The library folders whose headers declare classes.
const char* const kSourceFolders[] = {"platform", "foundation", "geometry", "stitch",   "objects", "engines",
                                      "stitchobjects", "lettering", "document", "machine", "image", "exchange",
                                      "print", "library", "view", "shell", "ui"};

// The data folder lies two levels below the root: /src/tests/data gives /src. A trailing slash in
// the macro would count as a level and give /src/tests, so the macro must end with the folder's
// name.
fs::path SourceRoot() { return fs::path(STITCHORA_TEST_DATA).parent_path().parent_path(); }

// A file that cannot be opened gives an empty list, not an error. A caller that needs the file to
// exist must check that, or compare against a result that is not empty.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Class name -> the headers (relative paths) that define it.
std::map<std::string, std::set<std::string>> ClassHeaders(const fs::path& root) {
    // The brace or the base-class colon must stand on the same line as the name. That keeps out
    // forward declarations, which end in a semicolon, and the [^:] keeps out a qualified name such
    // as Foo::Bar. One extra word is allowed before the name, for an export macro.
    static const std::regex kDefinition(R"(^\s*(?:class|struct)\s+(?:\w+\s+)?([A-Z]\w*)\s*(?:final\s*)?(?::[^:]|\{))");
    std::map<std::string, std::set<std::string>> headers;
    // A folder that is absent is skipped, because the directory iterator throws on a path that
    // does not exist.
    for (const char* folder : kSourceFolders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            for (const std::string& line : Lines(entry.path())) {
                // The plain text search comes first so that the slower regex runs only on lines
                // holding one of the keywords.
                if (line.find("class ") == std::string::npos && line.find("struct ") == std::string::npos) continue;
                std::smatch m;
                // The same class name can occur in more than one header, so every path is kept and
                // the caller decides whether one of them fits.
                if (std::regex_search(line, m, kDefinition)) headers[m[1]].insert(rel);
            }
        }
    }
    return headers;
}

// The classes whose members a source file defines at file level
// ("Type Class::Member(", "Class::Class(", "Type Class::s_value =", also
// in the body of a macro).
std::set<std::string> DefinedMemberClasses(const fs::path& file) {
    // The line must start in column one, since indented lines belong to bodies. No parenthesis,
    // brace or equals sign may come before the class chain, so a class named in an argument is not
    // taken. For "CFoo::Kind CBar::Get(" the first chain is not followed by an opening mark after
    // its member, so the search moves on and captures "CBar::".
    static const std::regex kMember(
        R"(^(?!return|using|typedef|#|//|\s)[^;{}()=]*?\b((?:[A-Z]\w*::)+)(~?[\w#]+|operator\s*\S+?)\s*(\(|=|\[|\{))");
    std::set<std::string> classes;
    // The line is taken by value because the macro case strips its indent. A line ending in a
    // backslash has at least that one non-blank character, so the erase length is never npos.
    for (std::string line : Lines(file)) {
        // A definition in the body of a macro is indented.
        if (!line.empty() && line.back() == '\\') line.erase(0, line.find_first_not_of(" \t"));
        if (line.find("::") == std::string::npos) continue;
        std::smatch m;
        if (!std::regex_search(line, m, kMember)) continue;
        const std::string chain = m[1];
        // Only the outermost class counts: "CFoo::Inner::" gives "CFoo". The chain holds at least
        // one "::", so the find succeeds.
        classes.insert(chain.substr(0, chain.find("::")));
    }
    return classes;
}

// foo.h for foo.cpp and foo_part.cpp, beside the file.
std::set<std::string> OwnHeaders(const std::string& relCpp) {
    const fs::path p(relCpp);
    const std::string stem = p.stem().string();
    const fs::path dir = p.parent_path();
    // For view/viewediting_undo.cpp the set is view/viewediting_undo.h and view/viewediting.h. The
    // cut is at the first underscore, so a_b_c.cpp gives a_b_c.h and a.h but not a_b.h. The paths
    // use forward slashes, as in ClassHeaders, because they are compared as strings.
    std::set<std::string> own = {(dir / (stem + ".h")).generic_string()};
    if (const size_t cut = stem.find('_'); cut != std::string::npos)
        own.insert((dir / (stem.substr(0, cut) + ".h")).generic_string());
    return own;
}

// Collects pairs of file and class for every .cpp below view whose members belong to a class found
// only in headers that are not its own. The header map is built once, before the walk, since it
// reads each header of the listed folders.
std::set<std::pair<std::string, std::string>> ViewFilesDefiningForeignMembers() {
    const fs::path root = SourceRoot();
    const auto headers = ClassHeaders(root);
    std::set<std::pair<std::string, std::string>> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "view")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        const std::set<std::string> own = OwnHeaders(rel);
        for (const std::string& cls : DefinedMemberClasses(entry.path())) {
            const auto it = headers.find(cls);
            if (it == headers.end()) continue;  // declared in the file itself
            bool inOwn = false;
            // One matching header is enough: a class name defined both in the file's own header
            // and in another folder is not reported.
            for (const std::string& h : it->second) inOwn = inOwn || own.count(h);
            if (!inOwn) found.insert({rel, cls});
        }
    }
    return found;
}

// Checks the list in both directions: a file found but not listed fails, and so does a listed file
// that is no longer found. The second loop is what forces the list to shrink; with an empty list
// it has nothing to do.
TEST(ViewClassFiles, EachFileDefinesMembersOfItsOwnHeadersClass) {
    // Must come before the walk, which throws if the view folder is missing. The root is printed
    // so that a wrong data path shows at once.
    ASSERT_TRUE(fs::exists(SourceRoot() / "view" / "drawingview.h")) << SourceRoot();
    const auto found = ViewFilesDefiningForeignMembers();
    for (const auto& [file, cls] : found)
        EXPECT_TRUE(kRemainingExceptions.count({file, cls}))
            << file << " defines members of " << cls << ", whose header is elsewhere";
    for (const auto& [file, cls] : kRemainingExceptions)
        EXPECT_TRUE(found.count({file, cls}))
            << file << " no longer defines members of " << cls << ": take it off the list of exceptions";
}

// Stricter than the test above: each listed file must define members of exactly the one class
// named beside it. Headers play no part here, so file-level member definitions of a helper class
// local to the file also break the match.
TEST(ViewClassFiles, TheViewsPartsLiveInTheirOwnFiles) {
    const fs::path root = SourceRoot();
    // Paths are relative to the source root. A class split over several files has a row for each
    // listed file, as CViewSelection has three.
    const struct {
        const char* file;
        const char* cls;
    } parts[] = {
        {"view/viewport.cpp", "CViewport"},
        {"view/viewrenderer.cpp", "CViewRenderer"},
        {"view/viewselection.cpp", "CViewSelection"},
        {"view/viewselection_frame.cpp", "CViewSelection"},
        {"view/viewselection_hittest.cpp", "CViewSelection"},
        {"view/commands/commandgroups.cpp", "CViewCommandGroups"},
        {"view/viewediting_undo.cpp", "CViewEditing"},
        {"view/viewediting_apply.cpp", "CViewEditing"},
        {"view/viewediting_regen.cpp", "CViewEditing"},
        {"view/viewediting_insert.cpp", "CViewEditing"},
        {"view/viewediting_delete.cpp", "CViewEditing"},
        {"view/viewediting_setters.cpp", "CViewEditing"},
        {"view/viewediting_transform.cpp", "CViewEditing"},
        {"view/viewediting_sort.cpp", "CViewEditing"},
        {"view/viewediting_modifymany.cpp", "CViewEditing"},
        {"view/viewstatus.cpp", "CViewStatus"},
        {"view/viewxor.cpp", "CViewXorOverlays"},
        {"view/viewfilter.cpp", "CViewFilter"},
        {"view/viewdrop.cpp", "CViewDrop"},
        {"view/placement.cpp", "PendingPlacement"},
        {"view/viewplacement.cpp", "CViewPlacement"},
        {"view/viewstate.cpp", "CViewState"},
        {"view/commands/aligncommands.cpp", "CViewAlignCommands"},
        {"view/commands/clipboardcommands.cpp", "CViewClipboardCommands"},
        {"view/commands/conversioncommands.cpp", "CViewConversionCommands"},
        {"view/commands/curstitchcommands.cpp", "CViewCurStitchCommands"},
        {"view/commands/curvecommands.cpp", "CViewCurveCommands"},
        {"view/commands/designcommands.cpp", "CViewDesignCommands"},
        {"view/commands/displaycommands.cpp", "CViewDisplayCommands"},
        {"view/commands/dropcommands.cpp", "CViewDropCommands"},
        {"view/commands/editcommands.cpp", "CViewEditCommands"},
        {"view/commands/funccodecommands.cpp", "CViewFuncCodeCommands"},
        {"view/commands/guidecommands.cpp", "CViewGuideCommands"},
        {"view/commands/layoutcommands.cpp", "CViewLayoutCommands"},
        {"view/commands/librarycommands.cpp", "CViewLibraryCommands"},
        {"view/commands/modifycommands.cpp", "CViewModifyCommands"},
        {"view/commands/motifclipcommands.cpp", "CViewMotifClipCommands"},
        {"view/commands/nudgecommands.cpp", "CViewNudgeCommands"},
        {"view/commands/objectcommands.cpp", "CViewObjectCommands"},
        {"view/commands/ordercommands.cpp", "CViewOrderCommands"},
        {"view/commands/picturecommands.cpp", "CViewPictureCommands"},
        {"view/commands/placecommands.cpp", "CViewPlaceCommands"},
        {"view/commands/settingscommands.cpp", "CViewSettingsCommands"},
        {"view/commands/steprepeatcommands.cpp", "CViewStepRepeatCommands"},
        {"view/commands/stitchnavcommands.cpp", "CViewStitchNavCommands"},
        {"view/commands/stitchobjectcommands.cpp", "CViewStitchObjectCommands"},
    };
    // A renamed or deleted file reads as no lines, so its set is empty and differs from the
    // expected single class; no separate check for existence is needed.
    for (const auto& part : parts)
        EXPECT_EQ(DefinedMemberClasses(root / part.file), std::set<std::string>{part.cls}) << part.file;
}

}  // namespace
}  // namespace test_file_view_classfiles_test
