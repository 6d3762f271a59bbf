#pragma once
// Two data files that carry one reader serial (a copy saved into the active
// folder): the bus cannot tell which of them the reader's memory follows, so
// no operation writes or reads that reader until one of them is gone.
#include "data/Table.h"

#include <QStringList>

// The files (`VtdFileN`) of the stored reader rows with this serial number,
// in stored order.
QStringList filesOfSerial(const Table& readers, qint64 serial);

// Why bus work on the reader is refused, naming its files; empty when it has
// fewer than two.
QString sameSerialRefusal(qint64 serial, const QStringList& files);

// The same for the reader `serial` of the reader table.
QString sameSerialRefusal(const Table& readers, qint64 serial);
