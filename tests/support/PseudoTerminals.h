#pragma once
// Whether this machine can open a pseudo-terminal at all. Tests that start
// vek02-sim skip only when it cannot; a simulator that does not come up on a
// machine that has pseudo-terminals is a failure.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

inline bool pseudoTerminalsAvailable()
{
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
