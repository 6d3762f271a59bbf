#pragma once
// The exit statuses of vek02-cli, one table for every command and for the
// end of `vek02-cli --help`.
#include <array>

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      // the reader, a file or a check did not do what was asked
inline constexpr int kExitError = 2;       // usage; also an input file missing, unreadable or malformed
inline constexpr int kExitDifferences = 3; // a comparison found differences

struct ExitCodeMeaning {
    int code;
    const char* meaning;
};

inline constexpr std::array<ExitCodeMeaning, 4> kExitCodes{{
    {kExitOk, "done"},
    {kExitFailed, "failed: the reader, a file or a check did not do what was asked (a search found nothing)"},
    {kExitError, "usage: unknown command or option, a missing or bad argument; also an input file that is "
                 "missing, unreadable or not a data file"},
    {kExitDifferences, "differences found (the compare commands)"},
}};
