// Character codes of lettering: GBK codes (one byte, or lead × 256 + trail)
// whatever the locale, while strings in memory are UTF-8.
#pragma once
#include <string>

#include "platform/base/cstring.h"

// Whether a byte is a GBK lead byte (0x81 to 0xFE).
bool IsGbkLeadByte(unsigned char byte);
// The character of a code as UTF-8: two bytes (high, low) when the high byte
// is a lead byte or the code is above 254, else the low byte alone; "" for
// code 0 and for a code GBK does not hold.
std::string GbkCodeToUtf8(int code);
// The GBK code of one UTF-8 character; -1 when GBK cannot hold it.
int Utf8CharToGbkCode(const std::string& utf8Char);
// The GBK code of one Unicode character (a code point); -1 when GBK cannot
// hold it or it is no character.
int UnicodeToGbkCode(unsigned codePoint);
// Reads the UTF-8 character at *index and yields its GBK code (a character
// GBK cannot hold gives 0x3F "?"); *index is left on the character's last
// byte. 0 for an empty string or an index outside it.
int GetNextCharCode(const CString& text, int* index, int* code);
