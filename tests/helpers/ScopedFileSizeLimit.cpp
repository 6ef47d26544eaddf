/*
 * Lowers the process's soft file size limit and ignores SIGXFSZ for the object's lifetime, then
 * restores both.
 */
#include "helpers/ScopedFileSizeLimit.h"

#include <csignal>

ScopedFileSizeLimit::ScopedFileSizeLimit (rlim_t bytes)
{
    getrlimit (RLIMIT_FSIZE, &previousLimit);
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with EFBIG
    // rather than ending the process. Only the soft limit is changed.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit limit = previousLimit;
    limit.rlim_cur = bytes;
    setrlimit (RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    setrlimit (RLIMIT_FSIZE, &previousLimit);
    std::signal (SIGXFSZ, previousHandler);
}
