#pragma once
#include <QString>

// True when the file exists and cannot be opened for reading and writing
// (another program holds it, or it is read-only); it is closed again at once.
bool isFileInUse(const QString& path);
