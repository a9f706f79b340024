#include "drive/wmi_service.h"

#include <windows.h>

namespace {

constexpr const wchar_t* kWmiService = L"Winmgmt";
constexpr int kStartQueries = 10;
constexpr DWORD kStartPollMilliseconds = 500;

class ServiceHandle {
public:
    explicit ServiceHandle(SC_HANDLE handle) : handle_(handle) {}
    ~ServiceHandle()
    {
        if (handle_ != nullptr) {
            CloseServiceHandle(handle_);
        }
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;

    SC_HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    SC_HANDLE handle_;
};

bool QueryState(SC_HANDLE service, DWORD& state)
{
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service, &status)) {
        return false;
    }
    state = status.dwCurrentState;
    return true;
}

}  // namespace

bool IsWmiServiceRunning()
{
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, GENERIC_EXECUTE));
    if (!manager) {
        return false;
    }
    const ServiceHandle service(OpenServiceW(manager.get(), kWmiService, SERVICE_QUERY_STATUS));
    DWORD state = 0;
    return service && QueryState(service.get(), state) && state == SERVICE_RUNNING;
}

bool StartWmiService()
{
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, GENERIC_EXECUTE));
    if (!manager) {
        return false;
    }
    const ServiceHandle service(OpenServiceW(manager.get(), kWmiService, SERVICE_START | SERVICE_QUERY_STATUS));
    DWORD state = 0;
    if (!service || !QueryState(service.get(), state)) {
        return false;
    }
    if (state != SERVICE_STOPPED) {
        return state == SERVICE_RUNNING;  // a pending state is not waited for
    }
    StartServiceW(service.get(), 0, nullptr);  // whether it runs is what the queries tell
    for (int query = 0; query < kStartQueries; ++query) {
        if (query > 0) {
            Sleep(kStartPollMilliseconds);
        }
        if (!QueryState(service.get(), state)) {
            return false;
        }
        if (state == SERVICE_RUNNING) {
            return true;
        }
    }
    return false;
}
