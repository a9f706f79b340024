/*
 * Opens the file with _wfopen, so the wide path needs no conversion.
 */
#include "optimizer/binary_file_open.h"

std::FILE* OpenBinaryFile(const std::wstring& path, bool forWriting)
{
    return _wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
}
