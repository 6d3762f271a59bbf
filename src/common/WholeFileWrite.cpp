#include "common/WholeFileWrite.h"

#include "common/FileErrorText.h"

#include <QSaveFile>

#include <cerrno>

QString writeWholeFile(const QString& path, const QByteArray& bytes)
{
    if (const QString problem = saveTargetProblem(path); !problem.isEmpty())
        return problem;
    QSaveFile file(path);
    errno = 0;
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return QString();
    // The error number of the call that failed, before anything else runs.
    const int failure = errno;
    return saveFailureText(path, bytes.size(), failure, file.errorString());
}
