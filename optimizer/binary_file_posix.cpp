/*
 * Opens the file with fopen, by the narrow form of its path.
 */
#include "optimizer/binary_file_open.h"

#include "util/text_convert.h"

std::FILE* OpenBinaryFile(const std::wstring& path, bool forWriting)
{
    return std::fopen(ToNarrow(path).c_str(), forWriting ? "wb" : "rb");
}
