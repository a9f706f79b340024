#pragma once
// The small pieces of the drive description syntax: comments, blanks, numbers, hexadecimal
// bytes, on/off switches, texts and read spans. Every function accepts any input and reports a
// malformed one as false.
#include "drive/simulation/drive_description.h"

#include <cstdint>
#include <string>
#include <vector>

// Cuts a comment: a '#' at the start or after a blank, outside double quotes.
std::string StripComment(const std::string& line);
std::string TrimBlanks(const std::string& text);
std::vector<std::string> SplitBlanks(const std::string& text);

// "key = value": false when there is no '=' or no key.
bool SplitKeyValue(const std::string& line, std::string& key, std::string& value);

// Decimal, or hexadecimal after 0x; at most maximum.
bool ParseNumber(const std::string& token, std::uint64_t maximum, std::uint64_t& value);

// Pairs of hexadecimal digits, appended to bytes: "4F C2", "4FC2" and "4f c2" are the same.
bool ParseHexBytes(const std::string& text, std::vector<std::uint8_t>& bytes);

// "on" or "off".
bool ParseSwitch(const std::string& token, bool& value);

// A text value, bare or in double quotes (which keep blanks and '#'); printable ASCII only.
bool ParseText(const std::string& value, std::string& text);

// "K" (read K), "K-" (K and every read after it), "K-L"; each may end in "/N" (every N-th read).
bool ParseReadSpan(const std::string& token, ReadSpan& span);
