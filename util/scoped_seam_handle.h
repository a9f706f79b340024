#pragma once
// A handle that one of the programs' seams gave out (a registry key, a service handle), owned:
// closed through the same seam when it goes. Movable, so lists can hold it. Close is the seam's
// member function that closes a handle; none is the handle that is no handle.
#include <utility>

template <class Seam, class Handle, auto Close, Handle kNone = Handle{}>
class ScopedSeamHandle {
public:
    ScopedSeamHandle() = default;
    ScopedSeamHandle(Seam& seam, Handle handle) : seam_(&seam), handle_(handle) {}
    ~ScopedSeamHandle() { Reset(); }
    ScopedSeamHandle(ScopedSeamHandle&& other) noexcept
        : seam_(other.seam_), handle_(std::exchange(other.handle_, kNone))
    {
    }
    ScopedSeamHandle& operator=(ScopedSeamHandle&& other) noexcept
    {
        if (this != &other) {
            Reset();
            seam_ = other.seam_;
            handle_ = std::exchange(other.handle_, kNone);
        }
        return *this;
    }
    ScopedSeamHandle(const ScopedSeamHandle&) = delete;
    ScopedSeamHandle& operator=(const ScopedSeamHandle&) = delete;

    void Reset()
    {
        if (handle_ != kNone) {
            (seam_->*Close)(handle_);
            handle_ = kNone;
        }
    }

    Handle Get() const { return handle_; }
    bool IsOpen() const { return handle_ != kNone; }

protected:
    // Closes what is held, then runs open(&handle), a call of seam that writes the handle when
    // it returns success, and holds that handle. Returns what open returned.
    template <class Result, class Open>
    Result Take(Seam& seam, Result success, Open open)
    {
        Reset();
        Handle handle = kNone;
        const Result result = open(&handle);
        if (result == success) {
            seam_ = &seam;
            handle_ = handle;
        }
        return result;
    }

private:
    Seam* seam_ = nullptr;
    Handle handle_ = kNone;
};
