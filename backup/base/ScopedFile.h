/*
 * Owns one HANDLE and closes it in Close or on destruction. Only a move passes the handle on,
 * leaving the source at INVALID_HANDLE_VALUE, so exactly one owner closes it.
 */
#pragma once
// Owns one open file HANDLE and closes it when it goes out of scope.

#include "platform/files.h"

#include <utility>

class ScopedFile {
public:
    ScopedFile() = default;
    explicit ScopedFile(HANDLE handle) : handle_(handle) { }
    ~ScopedFile() { Close(); }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    ScopedFile(ScopedFile&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) { }
    ScopedFile& operator=(ScopedFile&& other) noexcept
    {
        // Without this check, a self-move would close the handle it keeps.
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }

    // Null and INVALID_HANDLE_VALUE both count as closed; these are the two failure values that
    // Windows calls return.
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    void Close()
    {
        if (IsOpen()) {
            CloseHandle(handle_);
        }
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};
