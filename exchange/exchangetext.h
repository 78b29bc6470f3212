// Numbers and blanks in the text of vector exchange files, read the same
// way whatever the locale.
#pragma once
#include <string_view>

// The text without blanks (spaces, tabs, line ends) at either end.
std::string_view Trimmed(std::string_view s);
// atoi: leading blanks, an optional sign and the digits that follow;
// anything else ends the number. Out-of-range values are held at the int
// limits.
int TextInt(std::string_view s);
