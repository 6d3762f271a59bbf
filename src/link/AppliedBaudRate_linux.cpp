#include "link/AppliedBaudRate.h"

// termios2 carries the speed as a number, so a custom rate such as 28800 can
// be read back exactly (the classic termios only knows the standard rates).
#include <asm/termbits.h>
#include <sys/ioctl.h>

std::optional<qint32> appliedBaudRateOfHandle(qintptr handle)
{
    struct termios2 tio {};
    if (handle < 0 || ::ioctl(static_cast<int>(handle), TCGETS2, &tio) == -1)
        return std::nullopt;
    return static_cast<qint32>(tio.c_ospeed);
}
