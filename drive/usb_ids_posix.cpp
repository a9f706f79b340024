#include "drive/usb_ids.h"

// Natively no disk hangs from a USB bridge the programs could see.
bool ReadSystemUsbIds(std::int32_t, UsbIds&)
{
    return false;
}
