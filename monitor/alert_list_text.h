#pragma once
// The text form of an alert list in the settings file: the names joined by ",".
#include "status/qx_status.h"

#include <string>

// Splits at every ",", trimming nothing. An empty text is an empty list; the empty piece after a
// final "," is dropped, an empty piece between two commas is an empty name.
AttributeNames SplitAlertList(const std::string& text);

// The names joined by "," (no blanks, no trailing comma).
std::string JoinAlertList(const AttributeNames& names);
