/*
 * Returns Qt's native id of the calling thread, turned into a number.
 */
#include "files/CurrentThreadNumber.h"

#include <QThread>

quint64 currentThreadNumber()
{
    return quint64(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}
