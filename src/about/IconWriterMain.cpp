// vek02-icon SIZE OUT.png: writes the program's icon at one size, at build time.
#include "about/ProgramIcon.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fputs("Usage: vek02-icon SIZE OUT.png\n", stderr);
        return 2;
    }
    if (!programIcon(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "vek02-icon: %s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
