#pragma once
// Win32 build only: every scope guard for what the system hands out. One template over a kind of
// handle (its type, its "none" value and its close function) with the kinds the programs and
// their tests hold; then the guards that undo a call rather than close a handle: a GDI object's
// selection into a DC, a window's DC and its paint, a COM apartment and a VARIANT.
#include <windows.h>
#include <objbase.h>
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
// A block the system allocated for the caller with LocalAlloc (FormatMessageW's buffer,
// CommandLineToArgvW's list).
using ScopedLocalMemory = ScopedHandle<NullHandleKind<HLOCAL, &LocalFree>>;
// A block that GlobalAlloc made (until the clipboard takes it).
using ScopedGlobalMemory = ScopedHandle<NullHandleKind<HGLOBAL, &GlobalFree>>;
// An event source that RegisterEventSourceW opened.
using ScopedEventSource = ScopedHandle<NullHandleKind<HANDLE, &DeregisterEventSource>>;
// A hook that SetWindowsHookExW put in place.
using ScopedHook = ScopedHandle<NullHandleKind<HHOOK, &UnhookWindowsHookEx>>;

// What CreateFileW and CreateToolhelp32Snapshot give: none is INVALID_HANDLE_VALUE.
struct FileHandleKind {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { CloseHandle(handle); }
};
using ScopedFileHandle = ScopedHandle<FileHandleKind>;

// What FindFirstFileExW gives: none is INVALID_HANDLE_VALUE, and FindClose ends it.
struct FindHandleKind {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { FindClose(handle); }
};
using ScopedFindHandle = ScopedHandle<FindHandleKind>;

// A COM interface pointer: released, not closed.
template <class Interface>
struct ComPointerKind {
    using Handle = Interface*;
    static Handle None() { return nullptr; }
    static void Close(Handle pointer) { pointer->Release(); }
};
template <class Interface>
using ComPtr = ScopedHandle<ComPointerKind<Interface>>;

// A pen, brush, font or bitmap: deleted. Never delete one while it is selected
// (ScopedSelection puts the one before back first).
template <class GdiHandle>
using ScopedGdiObject = ScopedHandle<NullHandleKind<GdiHandle, &DeleteObject>>;
// A DC that CreateCompatibleDC made.
using ScopedMemoryDc = ScopedHandle<NullHandleKind<HDC, &DeleteDC>>;

// Selects object into dc and puts the previous one back at the end of the scope, so that an
// owned object is never deleted while it is selected.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelection()
    {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) {
            SelectObject(dc_, previous_);
        }
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// GetDC of a window (nullptr: the screen), released with ReleaseDC.
class ScopedWindowDc {
public:
    explicit ScopedWindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedWindowDc()
    {
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
    }
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint and, however the painting ends, EndPaint: a paint that failed must still validate
// the window, or WM_PAINT would come back at once, again and again.
class ScopedPaint {
public:
    explicit ScopedPaint(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~ScopedPaint()
    {
        if (dc_ != nullptr) {
            EndPaint(window_, &paint_);
        }
    }
    ScopedPaint(const ScopedPaint&) = delete;
    ScopedPaint& operator=(const ScopedPaint&) = delete;

    HDC Dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// The calling thread in a COM apartment (CoInitialize) for the scope; left only when entering
// it succeeded.
class ScopedComApartment {
public:
    ScopedComApartment() : result_(CoInitialize(nullptr)) {}
    ~ScopedComApartment()
    {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ScopedComApartment(const ScopedComApartment&) = delete;
    ScopedComApartment& operator=(const ScopedComApartment&) = delete;

    HRESULT Result() const { return result_; }

private:
    HRESULT result_;
};

// A VARIANT, initialised empty and cleared (its string or interface freed) at the end.
class ScopedVariant {
public:
    ScopedVariant() { VariantInit(&value_); }
    ~ScopedVariant() { VariantClear(&value_); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;

    VARIANT* Get() { return &value_; }

private:
    VARIANT value_;
};
