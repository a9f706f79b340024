#include "drive/usb_ids.h"

#include "util/scoped_handle_win.h"

#include <windows.h>
#include <cfgmgr32.h>
#include <setupapi.h>
#include <winioctl.h>

#include <vector>

namespace {

// GUID_DEVINTERFACE_DISK, spelled out: the SDK's is defined only where initguid.h comes first.
const GUID kDiskInterface = {0x53f56307, 0xb6bf, 0x11d0, {0x94, 0xf2, 0x00, 0xa0, 0xc9, 0x1e, 0xfb, 0x8b}};

// Above the disk's node lie its storage node (USBSTOR\... or SCSI\... for UAS) and the USB
// device, or the USB interface of a composite device; a few more levels are the hubs.
constexpr int kParentLevels = 8;
constexpr DWORD kLongestDetail = 64 * 1024;

struct DeviceInfoSetKind {
    using Handle = HDEVINFO;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle set) { SetupDiDestroyDeviceInfoList(set); }
};
using ScopedDeviceInfoSet = ScopedHandle<DeviceInfoSetKind>;

// The N of \\.\PhysicalDriveN behind a disk interface path; -1 when it cannot be asked.
long DeviceNumberOf(const wchar_t* path)
{
    ScopedFileHandle disk(
        CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!disk) {
        return -1;
    }
    STORAGE_DEVICE_NUMBER number{};
    DWORD returned = 0;
    if (!DeviceIoControl(disk.Get(), IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &number, sizeof number, &returned,
                         nullptr) ||
        returned < sizeof number || number.DeviceType != FILE_DEVICE_DISK) {
        return -1;
    }
    return static_cast<long>(number.DeviceNumber);
}

// The hardware ids carry the release number (USB\VID_v&PID_p&REV_r); the instance id does not.
void ReadBcd(DEVINST node, UsbIds& ids)
{
    wchar_t list[1024] = {};
    ULONG size = sizeof list - sizeof(wchar_t) * 2;  // room for the list's two closing NULs
    if (CM_Get_DevNode_Registry_PropertyW(node, CM_DRP_HARDWAREID, nullptr, list, &size, 0) != CR_SUCCESS) {
        return;
    }
    for (const wchar_t* id = list; *id != L'\0'; id += wcslen(id) + 1) {
        UsbIds withBcd;
        if (ParseUsbDeviceId(id, withBcd) && withBcd.hasBcd && withBcd.vendor == ids.vendor &&
            withBcd.product == ids.product) {
            ids = withBcd;
            return;
        }
    }
}

bool UsbIdsAbove(DEVINST node, UsbIds& ids)
{
    for (int level = 0; level < kParentLevels; ++level) {
        DEVINST parent = 0;
        if (CM_Get_Parent(&parent, node, 0) != CR_SUCCESS) {
            return false;
        }
        node = parent;
        wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
        if (CM_Get_Device_IDW(node, id, MAX_DEVICE_ID_LEN, 0) != CR_SUCCESS) {
            return false;
        }
        if (ParseUsbDeviceId(id, ids)) {
            ReadBcd(node, ids);
            return true;
        }
    }
    return false;
}

}  // namespace

// The disk interfaces are walked to the one whose device number is the drive's; its device node's
// parents lead to the USB device, if there is one.
bool ReadSystemUsbIds(std::int32_t driveNumber, UsbIds& ids)
{
    ScopedDeviceInfoSet set(
        SetupDiGetClassDevsW(&kDiskInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!set) {
        return false;
    }
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA interfaceData{};
        interfaceData.cbSize = sizeof interfaceData;
        if (!SetupDiEnumDeviceInterfaces(set.Get(), nullptr, &kDiskInterface, index, &interfaceData)) {
            return false;
        }
        DWORD needed = 0;
        SetupDiGetDeviceInterfaceDetailW(set.Get(), &interfaceData, nullptr, 0, &needed, nullptr);
        if (needed < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) || needed > kLongestDetail) {
            continue;
        }
        // DWORDs, so that the structure the system writes is aligned.
        std::vector<DWORD> storage((needed + sizeof(DWORD) - 1) / sizeof(DWORD) + 1, 0);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
        detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
        SP_DEVINFO_DATA device{};
        device.cbSize = sizeof device;
        if (!SetupDiGetDeviceInterfaceDetailW(set.Get(), &interfaceData, detail, needed, nullptr, &device)) {
            continue;
        }
        if (DeviceNumberOf(detail->DevicePath) == driveNumber) {
            return UsbIdsAbove(device.DevInst, ids);
        }
    }
}
