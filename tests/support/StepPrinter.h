#pragma once
// Link steps in GoogleTest messages; for tests that link vek02_link.
#include "link/Steps.h"

#include <ostream>

inline void PrintTo(StepValue step, std::ostream* os)
{
    *os << "step " << step.number();
}
