#pragma once
// A core over a temporary program folder and the virtual clock, and the main
// window over it.
#include "app/TForm1.h"
#include "common/ScriptedQuestions.h"
#include "common/VirtualClock.h"
#include "core/AppCore.h"

#include <QTemporaryDir>

struct WindowHarness {
    QTemporaryDir folder;
    VirtualClock clock;
    ScriptedQuestions questions;
    AppCore core{folder.path(), clock, questions};
    TForm1 window{core, questions};
};
