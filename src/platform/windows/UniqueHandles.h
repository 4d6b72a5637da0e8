#pragma once

#include <windows.h>

#include <utility>

namespace lumora {

// Move-only owners of the system's handles: each closes its handle in its destructor, so no
// path out of a function leaks one.

// A registry key opened or created by the program (never one of the predefined roots).
class UniqueHKey {
public:
    UniqueHKey() = default;
    explicit UniqueHKey(HKEY key) : key_(key) {}
    UniqueHKey(UniqueHKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    UniqueHKey& operator=(UniqueHKey&& other) noexcept {
        if (this != &other)
            Reset(std::exchange(other.key_, nullptr));
        return *this;
    }
    ~UniqueHKey() { Reset(nullptr); }

    HKEY Get() const { return key_; }
    // The address to receive a newly opened key; whatever was held before is closed first.
    HKEY* Receive() {
        Reset(nullptr);
        return &key_;
    }
    explicit operator bool() const { return key_ != nullptr; }

private:
    void Reset(HKEY key) {
        if (key_ != nullptr)
            RegCloseKey(key_);
        key_ = key;
    }
    HKEY key_ = nullptr;
};

// A kernel object handle (event, waitable timer, ...); null and INVALID_HANDLE_VALUE hold none.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    ~UniqueHandle() { Reset(nullptr); }

    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

private:
    void Reset(HANDLE handle) {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        handle_ = handle;
    }
    HANDLE handle_ = nullptr;
};

// A GDI object (bitmap, brush, pen, font), deleted with DeleteObject.
template <class T>
class UniqueGdi {
public:
    UniqueGdi() = default;
    explicit UniqueGdi(T object) : object_(object) {}
    UniqueGdi(UniqueGdi&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    UniqueGdi& operator=(UniqueGdi&& other) noexcept {
        if (this != &other)
            Reset(std::exchange(other.object_, nullptr));
        return *this;
    }
    ~UniqueGdi() { Reset(nullptr); }

    T Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    void Reset(T object) {
        if (object_ != nullptr)
            DeleteObject(object_);
        object_ = object;
    }
    T object_ = nullptr;
};

} // namespace lumora
