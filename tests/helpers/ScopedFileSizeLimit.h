#pragma once

#include <sys/resource.h>

/** Simulates a full disk for the whole process while it lives: no file may grow beyond `bytes`,
    so a write past that fails (EFBIG) instead of stopping the process. Works for root too, unlike
    a read-only folder. */
class ScopedFileSizeLimit
{
public:
    /** Lowers the process's file size limit to `bytes` and ignores SIGXFSZ. */
    explicit ScopedFileSizeLimit (rlim_t bytes);

    /** Restores the previous limit and signal handling. */
    ~ScopedFileSizeLimit();

    ScopedFileSizeLimit (const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator= (const ScopedFileSizeLimit&) = delete;

private:
    rlimit previousLimit{};
    void (*previousHandler) (int) = nullptr;
};
