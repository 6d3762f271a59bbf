/*
 * Returns the caller's kernel thread id, read with the gettid system call.
 */
#include "files/CurrentThreadNumber.h"

#include <sys/syscall.h>
#include <unistd.h>

quint64 currentThreadNumber()
{
    return quint64(::syscall(SYS_gettid));
}
