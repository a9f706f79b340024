/*
 * Asks the Windows service control manager for the state of the WMI service and starts it when it
 * is stopped. Both public functions open their own handles and share QueryState; failure to open
 * or query ends in false.
 */
#include "drive/wmi_service.h"

#include "util/scoped_handle_win.h"

#include <windows.h>

namespace {

constexpr const wchar_t* kWmiService = L"Winmgmt";
constexpr int kStartQueries = 10;
constexpr DWORD kStartPollMilliseconds = 500;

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
    const ScopedScHandle manager(OpenSCManagerW(nullptr, nullptr, GENERIC_EXECUTE));
    if (!manager) {
        return false;
    }
    const ScopedScHandle service(OpenServiceW(manager.Get(), kWmiService, SERVICE_QUERY_STATUS));
    DWORD state = 0;
    return service && QueryState(service.Get(), state) && state == SERVICE_RUNNING;
}

bool StartWmiService()
{
    const ScopedScHandle manager(OpenSCManagerW(nullptr, nullptr, GENERIC_EXECUTE));
    if (!manager) {
        return false;
    }
    // Starting needs SERVICE_START, and the polling needs SERVICE_QUERY_STATUS on the same handle.
    const ScopedScHandle service(OpenServiceW(manager.Get(), kWmiService, SERVICE_START | SERVICE_QUERY_STATUS));
    DWORD state = 0;
    if (!service || !QueryState(service.Get(), state)) {
        return false;
    }
    if (state != SERVICE_STOPPED) {
        return state == SERVICE_RUNNING;  // a pending state is not waited for
    }
    StartServiceW(service.Get(), 0, nullptr);  // whether it runs is what the queries tell
    for (int query = 0; query < kStartQueries; ++query) {
        // The first query comes at once, so ten queries sleep nine times, 4.5 seconds in all.
        if (query > 0) {
            Sleep(kStartPollMilliseconds);
        }
        // A failed query ends the wait, while a state other than running only uses up one try.
        if (!QueryState(service.Get(), state)) {
            return false;
        }
        if (state == SERVICE_RUNNING) {
            return true;
        }
    }
    return false;
}
