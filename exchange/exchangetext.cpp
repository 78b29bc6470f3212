/*
 * Parses by hand with a fixed set of blanks and digits; TextInt trims with Trimmed first, and text
 * that does not begin with a number gives 0.
 */
#include "exchange/exchangetext.h"

#include <algorithm>
#include <limits>

std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

int TextInt(std::string_view s) {
    s = Trimmed(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // Holding v at 2^32 keeps v * 10 from overflowing on long digit strings, yet lies outside
        // the int range, so the final clamp still gives the int limit.
        v = std::min<long long>(v * 10 + (c - '0'), 1LL << 32);
    }
    if (negative) v = -v;
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
