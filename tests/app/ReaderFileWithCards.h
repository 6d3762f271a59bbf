#pragma once
// A reader data file for the window tests: reader 100, 2000 slots, of which
// slots 1 to 3 hold cards 1001 to 1003.
#include "support/ReaderFileBuilder.h"

#include <QTest>

inline void writeReaderFile(const QString& path)
{
    QVERIFY(ReaderFileBuilder(100).cards(1, 3, 1001).write(path));
}
