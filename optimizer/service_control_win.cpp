// The real service control manager: each operation forwards to its Win32 function and passes
// the system's error code back.
#include "optimizer/service_control.h"

#include <windows.h>

#include <vector>

// Implements the service control interface on the Win32 service functions, keeping no state
// between calls: handles travel as plain integers and are cast back on each use. Each operation
// reads GetLastError directly after the call that failed, before another system call can replace
// the code, and fills its output only on success. Names and configurations have no fixed size, so
// those two queries may call the system twice. The asserts let callers compare start types and
// error codes without including windows.h.
static_assert(kServiceBootStart == SERVICE_BOOT_START && kServiceSystemStart == SERVICE_SYSTEM_START &&
                  kServiceAutoStart == SERVICE_AUTO_START && kServiceDemandStart == SERVICE_DEMAND_START &&
                  kServiceDisabled == SERVICE_DISABLED,
              "start types are the system's");
static_assert(kServiceAccessDenied == ERROR_ACCESS_DENIED && kServiceInvalidHandle == ERROR_INVALID_HANDLE &&
                  kServiceInsufficientBuffer == ERROR_INSUFFICIENT_BUFFER &&
                  kServiceDoesNotExist == ERROR_SERVICE_DOES_NOT_EXIST,
              "error codes are the system's");

namespace {

// Service key names are at most 256 characters; a longer answer is asked for again.
constexpr DWORD kKeyNameBuffer = 257;

SC_HANDLE ToScHandle(ServiceHandle handle)
{
    return reinterpret_cast<SC_HANDLE>(handle);
}

// Building a std::wstring from a null pointer is undefined, so an absent text becomes an empty
// one.
std::wstring TextOrEmpty(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

class WinServiceControl : public IServiceControl {
public:
    unsigned long OpenManager(ServiceHandle* manager) override
    {
        const SC_HANDLE opened = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
        if (!opened) {
            return GetLastError();
        }
        *manager = reinterpret_cast<ServiceHandle>(opened);
        return kServiceSuccess;
    }

    unsigned long GetKeyName(ServiceHandle manager, const std::wstring& displayName, std::wstring* keyName) override
    {
        // The first buffer holds 256 characters and the NUL, so the second attempt runs only when
        // the system reports that the name needs more.
        std::vector<wchar_t> buffer(kKeyNameBuffer);
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The system overwrites size with the length it needs, so it is set anew from the
            // buffer on each attempt.
            DWORD size = static_cast<DWORD>(buffer.size());
            if (GetServiceKeyNameW(ToScHandle(manager), displayName.c_str(), buffer.data(), &size)) {
                *keyName = buffer.data();
                return kServiceSuccess;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_INSUFFICIENT_BUFFER) {
                return error;
            }
            // A reported length of 300 gives a buffer of 301, leaving room for the NUL.
            buffer.assign(size + 1, L'\0');  // size excludes the NUL
        }
        return ERROR_INSUFFICIENT_BUFFER;
    }

    unsigned long OpenServiceForChange(ServiceHandle manager, const std::wstring& keyName,
                                       ServiceHandle* service) override
    {
        const SC_HANDLE opened =
            OpenServiceW(ToScHandle(manager), keyName.c_str(), SERVICE_QUERY_CONFIG | SERVICE_CHANGE_CONFIG);
        if (!opened) {
            return GetLastError();
        }
        *service = reinterpret_cast<ServiceHandle>(opened);
        return kServiceSuccess;
    }

    unsigned long QueryConfig(ServiceHandle service, ServiceConfig* config) override
    {
        // With no buffer this call is expected to fail with ERROR_INSUFFICIENT_BUFFER and leave
        // the byte count in needed; another error is the real answer and goes to the caller.
        DWORD needed = 0;
        if (!QueryServiceConfigW(ToScHandle(service), nullptr, 0, &needed)) {
            const DWORD error = GetLastError();
            if (error != ERROR_INSUFFICIENT_BUFFER) {
                return error;
            }
        }
        // Whole structures keep the buffer aligned; the texts follow the first one. Zero-filled.
        std::vector<QUERY_SERVICE_CONFIGW> buffer(needed / sizeof(QUERY_SERVICE_CONFIGW) + 1);
        // The division rounds down and one structure is added, so the buffer is larger than
        // needed. With 64-byte structures and 300 bytes needed, 300 / 64 + 1 is 5 structures, or
        // 320 bytes.
        QUERY_SERVICE_CONFIGW* read = buffer.data();
        const auto bufferSize = static_cast<DWORD>(buffer.size() * sizeof(QUERY_SERVICE_CONFIGW));
        // If the configuration grew since the first call, this one fails and its error is
        // returned; there is no further attempt.
        if (!QueryServiceConfigW(ToScHandle(service), read, bufferSize, &needed)) {
            return GetLastError();
        }
        config->serviceType = read->dwServiceType;
        config->startType = read->dwStartType;
        config->errorControl = read->dwErrorControl;
        // The text pointers lead into the local buffer, so the texts are copied out before it
        // goes.
        config->binaryPath = TextOrEmpty(read->lpBinaryPathName);
        config->loadOrderGroup = TextOrEmpty(read->lpLoadOrderGroup);
        config->startName = TextOrEmpty(read->lpServiceStartName);
        config->displayName = TextOrEmpty(read->lpDisplayName);
        return kServiceSuccess;
    }

    unsigned long ChangeStartType(ServiceHandle service, std::uint32_t startType,
                                  const std::wstring& displayName) override
    {
        // SERVICE_NO_CHANGE and the null pointers leave those settings as they are. The display
        // name is not null, so it is written as well: callers pass the one they read to keep it.
        if (!ChangeServiceConfigW(ToScHandle(service), SERVICE_NO_CHANGE, startType, SERVICE_NO_CHANGE, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, displayName.c_str())) {
            return GetLastError();
        }
        return kServiceSuccess;
    }

    unsigned long Close(ServiceHandle handle) override
    {
        return CloseServiceHandle(ToScHandle(handle)) ? kServiceSuccess : GetLastError();
    }
};

}  // namespace

IServiceControl& PlatformServiceControl()
{
    static WinServiceControl services;
    return services;
}
