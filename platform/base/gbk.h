// Text conversion at the boundary of the binary files: in memory text is
// UTF-8, the files hold GBK (code page 936). Conversions never replace or drop
// characters: a text that cannot be converted exactly is refused (only
// GbkWritable replaces, and says so).
#pragma once
#include <string>
#include <string_view>

namespace stitchora {

// UTF-8 to GBK. False (out emptied) when the text is not valid UTF-8 or holds
// a character GBK cannot store (for example an emoji).
bool Utf8ToGbk(std::string_view utf8, std::string& gbk);
// GBK to UTF-8. False (out emptied) on a byte sequence that is not GBK.
bool GbkToUtf8(std::string_view gbk, std::string& utf8);
// UTF-16 little-endian bytes (the Unicode string form of the archive) to
// UTF-8. False on an odd byte count or an unpaired surrogate.
bool Utf16LeToUtf8(std::string_view utf16le, std::string& utf8);

// The first character of a UTF-8 text that GBK cannot hold, for messages
// ("" when every character converts or the text is not valid UTF-8).
std::string FirstCharacterNotInGbk(std::string_view utf8);
// The text with every character GBK cannot hold, and every byte that is not
// part of valid UTF-8, replaced by '?': for records that must be written
// whatever a name holds (the name is then only shown, never opened).
std::string GbkWritable(std::string_view utf8);

}  // namespace stitchora
