#pragma once
#include "tools/automation/screenshot.h"

#include <filesystem>

// A 24-bit top-down BMP file, for a person to look at. False when the picture is malformed or
// the file cannot be written.
bool SaveBmp(const Screenshot& shot, const std::filesystem::path& file);
