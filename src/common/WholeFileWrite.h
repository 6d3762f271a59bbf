#pragma once
// Writing a file whole: into a temporary file beside it that replaces the
// target only when complete, so the target holds the old or the new content,
// never a part. A target that exists and is not a regular file (a FIFO, a
// device, a folder) is refused and left as it is.
#include <QByteArray>
#include <QString>

// Empty when written, else why not in one sentence (see FileErrorText.h).
QString writeWholeFile(const QString& path, const QByteArray& bytes);
