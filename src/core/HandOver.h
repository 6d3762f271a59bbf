#pragma once
#include <QString>
#include <functional>

// The hand-over of a freshly downloaded copy of the program: an executable
// whose file name begins with "_" copies itself onto the installed
// executable beside it, starts that and ends, without any window.
namespace HandOver {

// Starts `program` detached, with no arguments; true when it was started.
using StartProgram = std::function<bool(const QString& program)>;
bool startDetached(const QString& program);

// True when the file name (without folder) of `executablePath` begins with "_".
bool isHandOverName(const QString& executablePath);

struct Options {
    // How long to wait for the installed executable to be released by the
    // instance that started this copy (it closes itself right after); 0 tries once.
    int waitForTargetMs = 5000;
    int pollMs = 100;
};

// Copies `runningExecutable` onto `targetFileName` in the same folder and
// starts it. The copy goes to a temporary file beside the target, takes the
// run bits, and is renamed over the target, so the target is either the old
// or the complete new file. A target still in use or not writable, or any
// copy failure, starts nothing and leaves the target as it was. Returns
// whether the new program was started.
bool run(const QString& runningExecutable, const QString& targetFileName,
         const StartProgram& start = startDetached, const Options& options = {});

} // namespace HandOver
