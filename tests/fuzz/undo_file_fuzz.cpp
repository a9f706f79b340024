// The undo file reader takes any bytes: a file beside the program anyone may have edited.
#include "optimizer/undo_file_reading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::wstring text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    }
    std::vector<UndoValue> values;
    ParseUndoFileText(L"Windows Registry Editor Version 5.00\r\n" + text, &values);
    ParseUndoFileText(text, &values);
    return 0;
}
