#include "drive/disk_discovery.h"

#include "drive/wmi_service.h"
#include "util/debug_log.h"
#include "util/scoped_handle_win.h"
#include "util/windows_version.h"

#include <windows.h>
#include <wbemidl.h>

#include <exception>

namespace {

constexpr int kServiceStartAttempts = 3;
constexpr long kNextTimeoutMilliseconds = 10000;
constexpr long kConnectUseMaxWait = 0x80;  // WBEM_FLAG_CONNECT_USE_MAX_WAIT

// Present when Get succeeds with a value that is neither empty nor null; converted to type.
bool ReadProperty(IWbemClassObject* object, const wchar_t* name, VARTYPE type, ScopedVariant& value)
{
    if (object->Get(name, 0, value.Get(), nullptr, nullptr) != S_OK) {
        return false;
    }
    const VARTYPE got = value.Get()->vt;
    if (got == VT_EMPTY || got == VT_NULL) {
        return false;
    }
    return got == type || SUCCEEDED(VariantChangeType(value.Get(), value.Get(), 0, type));
}

bool ReadText(IWbemClassObject* object, const wchar_t* name, std::wstring& text)
{
    ScopedVariant value;
    if (!ReadProperty(object, name, VT_BSTR, value)) {
        return false;
    }
    const BSTR bstr = value.Get()->bstrVal;
    text = bstr != nullptr ? std::wstring(bstr, SysStringLen(bstr)) : std::wstring();
    return true;
}

void ReadInteger(IWbemClassObject* object, const wchar_t* name, std::int32_t& number)
{
    ScopedVariant value;
    if (ReadProperty(object, name, VT_I4, value)) {
        number = value.Get()->lVal;
    }
}

// A property that is absent or cannot be converted leaves its default: a disk without SCSIPort
// reports 0 and still joins the list.
DiskInfo ToDiskInfo(IWbemClassObject* object)
{
    DiskInfo disk;
    std::wstring text;
    if (ReadText(object, L"Size", text)) {
        disk.size = ParseDiskSize(text);
    }
    if (ReadText(object, L"DeviceID", text)) {
        disk.driveNumber = DriveNumberFromDeviceId(text);
    }
    ReadText(object, L"Model", disk.model);
    ReadInteger(object, L"SCSIPort", disk.scsiPort);
    ReadInteger(object, L"SCSITargetId", disk.scsiTargetId);
    return disk;
}

// Goes on when the service ran at the first check or the latest start attempt succeeded.
bool EnsureWmiService()
{
    bool running = IsWmiServiceRunning();
    if (running) {
        return true;
    }
    bool started = false;
    for (int attempt = 0; attempt < kServiceStartAttempts && !running; ++attempt) {
        started = StartWmiService();
        running = IsWmiServiceRunning();
    }
    return started;
}

// From version 5.1 on, the flag bounds how long ConnectServer waits for a server that does not
// respond; version 5.0 gets 0.
long ConnectFlags()
{
    const WindowsVersion version = GetWindowsVersion();
    return version.major > 5 || (version.major == 5 && version.minor >= 1) ? kConnectUseMaxWait : 0;
}

// Appends every Win32_DiskDrive to disks. connected is set once the proxy blanket is set:
// from there on the enumeration counts as successful, even when the query yields nothing.
void QueryDisks(std::vector<DiskInfo>& disks, bool& connected)
{
    const ScopedComApartment apartment;
    CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE,
                         nullptr, EOAC_NONE, nullptr);
    ComPtr<IWbemLocator> locator;
    if (FAILED(CoCreateInstance(__uuidof(WbemLocator), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWbemLocator),
                                reinterpret_cast<void**>(locator.Receive())))) {
        return;
    }
    ComPtr<IWbemServices> services;
    const ScopedBstr space(SysAllocString(L"\\\\.\\root\\cimv2"));
    if (FAILED(locator->ConnectServer(space.Get(), nullptr, nullptr, nullptr, ConnectFlags(), nullptr, nullptr,
                                      services.Receive()))) {
        return;
    }
    if (FAILED(CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                 RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE))) {
        return;
    }
    connected = true;
    ComPtr<IEnumWbemClassObject> enumerator;
    const ScopedBstr language(SysAllocString(L"WQL"));
    const ScopedBstr query(SysAllocString(L"SELECT * FROM Win32_DiskDrive"));
    services->ExecQuery(language.Get(), query.Get(), WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                        nullptr, enumerator.Receive());
    while (enumerator.Get() != nullptr) {
        ComPtr<IWbemClassObject> object;
        ULONG returned = 0;
        if (FAILED(enumerator->Next(kNextTimeoutMilliseconds, 1, object.Receive(), &returned)) || returned != 1 ||
            object.Get() == nullptr) {
            break;
        }
        disks.push_back(ToDiskInfo(object.Get()));
    }
}

}  // namespace

bool EnumerateSystemDisks(std::vector<DiskInfo>& disks)
{
    if (!EnsureWmiService()) {
        return false;
    }
    bool connected = false;
    // connected is passed by reference so that it outlives an exception: if one comes after the
    // connection, the disks read so far are kept and the call still succeeds.
    try {
        QueryDisks(disks, connected);
    } catch (const std::exception&) {
        DebugLog() << "GetDiskState Failed!" << std::endl;
    }
    return connected;
}
