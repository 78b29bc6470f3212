// The private-profile store: INI files read and written with the semantics
// the program's settings code was written against (sections and keys
// compared without regard to ASCII case, missing keys giving the caller's
// default, a null value deleting a key and a null key deleting a section).
//
// Files are UTF-8 text with "\n" line ends; "\r\n" and a lone "\r" end a line
// too when read, so that a file reads the same before and after a rewrite.
// Every write goes to disk at once and replaces the file atomically (a
// temporary file beside it, then a rename), so a crash never leaves half a profile behind; a CProfileBatch
// gathers many writes into one such rewrite. Parsed files are cached per
// path and re-read when the file on disk changes. A file larger than 16 MB
// is not a profile: it reads as unreadable (defaults; writes refused, the
// file untouched) and a message goes to the error output.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// One INI text in memory. Keeps every line it does not understand (comments,
// blank lines, lines without '=') so that a rewrite changes only what was
// asked for.
class CProfileStore {
public:
    void Parse(std::string_view text);
    std::string Serialize() const;

    // The value of the key, trimmed of surrounding blanks and of one pair of
    // enclosing double quotes; false when the section or key is missing.
    bool Lookup(const char* section, const char* key, CString& value) const;

    // Sets the key, keeping its place when it exists; a new key goes to the
    // end of its section, a new section to the end of the text. Returns
    // whether the text changed.
    bool SetValue(const char* section, const char* key, const char* value);
    bool DeleteKey(const char* section, const char* key);
    bool DeleteSection(const char* section);

    std::vector<CString> SectionNames() const;
    std::vector<std::pair<CString, CString>> SectionEntries(const char* section) const;

    bool IsEmpty() const { return m_lines.empty(); }

private:
    enum class Kind { Other, Header, Entry };
    struct Line {
        Kind kind = Kind::Other;
        std::string text;   // the line as it stands in the file
        std::string name;   // section or key name, trimmed
        std::string value;  // raw value after '=', trimmed
    };

    void Reindex();
    // Index of the first header of the section, or -1.
    long FindHeader(const std::string& foldedSection) const;
    // One past the last line belonging to the section that starts at header.
    size_t SectionEnd(size_t header) const;
    // Removes the key's lines from every copy of the section, or with a null
    // key the whole section, headers included. Returns whether any went.
    bool RemoveFromSection(const std::string& foldedSection, const std::string* foldedKey);

    std::vector<Line> m_lines;
    bool m_bom = false;
    // folded section -> first header line; folded "section\0key" -> first entry
    std::unordered_map<std::string, size_t> m_sections;
    std::unordered_map<std::string, size_t> m_entries;
};

// Private-profile functions on a file path (UTF-8). A missing or unreadable
// file reads as empty. Writes create the file and its folder when missing,
// and refuse (FALSE, file untouched) when the file exists but cannot be read,
// or when a name or value would break the line structure (line breaks, '='
// in a key, ']' in a section name).
CString GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPCSTR fileName);
// Leading blanks, an optional sign, then decimal digits up to the first
// other character; a value without digits reads as 0, an empty or missing
// value gives the default.
int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// value nullptr deletes the key, key nullptr deletes the whole section.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
std::vector<std::pair<CString, CString>> GetPrivateProfileSection(LPCSTR section, LPCSTR fileName);
std::vector<CString> GetPrivateProfileSectionNames(LPCSTR fileName);

// Gathers the writes to one file made while it lives (through any of the
// functions above, from this or another thread) and writes them in one
// rewrite and one sync when committed or destroyed; reads meanwhile see the
// gathered values. Batches of one file nest: the outermost writes. When the
// file cannot be read, every write in the batch fails and nothing is written.
// Commit returns whether the file holds every write.
class CProfileBatch {
public:
    explicit CProfileBatch(LPCSTR fileName);
    ~CProfileBatch();
    CProfileBatch(const CProfileBatch&) = delete;
    CProfileBatch& operator=(const CProfileBatch&) = delete;
    BOOL Commit();

private:
    std::string m_path;
    bool m_committed = false;
    BOOL m_result = TRUE;
};

// The program's own profile: $XDG_CONFIG_HOME/Stitchora/Stitchora.ini, or
// $HOME/.config/Stitchora/Stitchora.ini. SetProfilePath points it elsewhere
// (tests); an empty path goes back to the per-user default.
CString GetProfilePath();
// The program's per-user settings folder: $XDG_CONFIG_HOME/Stitchora, or
// $HOME/.config/Stitchora; empty when there is no home folder.
CString GetUserConfigFolder();
void SetProfilePath(LPCSTR path);

CString GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue = nullptr);
int GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
BOOL WriteProfileInt(LPCSTR section, LPCSTR key, int value);
// Several changes of the program's profile written to disk in one go (one
// file replacement for a whole record). A change without a key deletes its
// section, one without a value its key. Refused as a whole when one of them
// is invalid.
struct ProfileChange {
    CString section;
    CString key;
    CString value;
    bool hasKey = true;
    bool hasValue = true;
};
BOOL WriteProfileChanges(const std::vector<ProfileChange>& changes);

// Other INI files the program keeps per user live in the folder that holds
// the profile, or in one of its fixed subfolders.
enum class UserIniFolder {
    Config,     // the profile's own folder
    PrintPara,  // named print-parameter sets
};

// The per-user folder (no trailing separator).
CString GetUserIniFolder(UserIniFolder folder = UserIniFolder::Config);

// Maps a bare file name to its path in the folder. Names come from the user
// (set names), so anything that could reach another path is refused: an
// empty name, a separator ('/' or '\\'), "..", a leading dot or a control
// character. Returns false and empties path when refused.
bool MakeUserIniPath(LPCSTR fileName, CString& path, UserIniFolder folder = UserIniFolder::Config);
