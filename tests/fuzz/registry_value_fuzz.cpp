// Any type and bytes a registry value can hold: reading it as a setting or a check box, writing
// it into an undo file, and encoding what was read must neither crash nor read past the data.
#include "util/memory_registry.h"
#include "optimizer/registry_setting.h"
#include "optimizer/registry_setting_with_check_button.h"
#include "optimizer/registry_undo_file.h"
#include "optimizer/registry_value.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::uint32_t type = input[0] % 12;  // the common types and a few others
    const std::vector<std::uint8_t> data(input + 1, input + size);

    MemoryRegistry registry;
    registry.PutRaw(RegistryRoot::kLocalMachine, L"K", L"v", type, data);
    CRegistrySetting setting(registry);
    if (setting.Open(RegistryRoot::kLocalMachine, L"K", L"v") && !setting.IsUnreadable()) {
        const EncodedRegistryValue encoded = EncodeRegistryValue(setting.GetValue());
        RegistryValue again;
        if (DecodeRegistryValue(encoded.type, encoded.data, &again) != DecodeResult::kDecoded) {
            __builtin_trap();
        }
    }
    UndoValue undo;
    if (setting.CaptureUndoValue(&undo)) {
        (void)FormatUndoFile({undo});
    }
    CRegistrySettingWithCheckButton box(registry);
    if (box.Init(L"K", L"v", kRegDword, std::uint32_t{0}, std::uint32_t{3}, true)) {
        box.SetStatus(!box.IsChecked());
    }
    return 0;
}
