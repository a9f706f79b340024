#pragma once
// Win32 build only: the scope guards for the system's handles. One template over a kind of
// handle (its type, its "none" value and its close function); the kinds the programs and their
// tests hold are below.
#include <windows.h>
#include <oleauto.h>

#include <utility>

// Owns one handle of the kind Kind describes and closes it when it goes; movable.
template <class Kind>
class ScopedHandle {
public:
    using Handle = typename Kind::Handle;

    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : handle_(handle) {}
    ~ScopedHandle() { Reset(); }
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept
    {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    Handle Get() const { return handle_; }
    bool IsValid() const { return handle_ != Kind::None(); }
    explicit operator bool() const { return IsValid(); }
    // For the kinds that are pointers to objects (COM interfaces).
    Handle operator->() const { return handle_; }

    // For the system call that writes the handle: what was held is closed first.
    Handle* Receive()
    {
        Reset();
        return &handle_;
    }

    // Closes what is held and holds handle instead.
    void Reset(Handle handle = Kind::None())
    {
        if (IsValid()) {
            Kind::Close(handle_);
        }
        handle_ = handle;
    }

    // Gives the handle up without closing it.
    Handle Release() { return std::exchange(handle_, Kind::None()); }

private:
    Handle handle_ = Kind::None();
};

// The kinds whose none is null and that one system function closes.
template <class HandleType, auto CloseFunction>
struct NullHandleKind {
    using Handle = HandleType;
    static Handle None() { return nullptr; }
    static void Close(Handle handle) { CloseFunction(handle); }
};

// Process, thread, event and mutex handles.
using ScopedKernelHandle = ScopedHandle<NullHandleKind<HANDLE, &CloseHandle>>;
// The service control manager and its services.
using ScopedScHandle = ScopedHandle<NullHandleKind<SC_HANDLE, &CloseServiceHandle>>;
// An open registry key.
using ScopedHkey = ScopedHandle<NullHandleKind<HKEY, &RegCloseKey>>;
// A string SysAllocString made.
using ScopedBstr = ScopedHandle<NullHandleKind<BSTR, &SysFreeString>>;

// What CreateFileW and CreateToolhelp32Snapshot give: none is INVALID_HANDLE_VALUE.
struct FileHandleKind {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { CloseHandle(handle); }
};
using ScopedFileHandle = ScopedHandle<FileHandleKind>;

// A COM interface pointer: released, not closed.
template <class Interface>
struct ComPointerKind {
    using Handle = Interface*;
    static Handle None() { return nullptr; }
    static void Close(Handle pointer) { pointer->Release(); }
};
template <class Interface>
using ComPtr = ScopedHandle<ComPointerKind<Interface>>;
