#pragma once
#include "sim/SimReader.h"

#include <QList>
#include <QString>

/*
 * The readers' memory as readable text, one section per reader:
 *
 *   # comment
 *   [reader 74565]
 *   slots = 2000
 *   version = 205
 *   0100: 41 FF FF 12 34 56 FF FF
 *
 * The serial number is decimal, the version hexadecimal as the reader reports
 * it. Memory lines give a hexadecimal address and bytes (spaces optional);
 * bytes not listed are FF. Written files list the memory in lines of 16 bytes,
 * leaving out lines that are all FF.
 */
namespace statefile {

bool read(const QString& path, QList<SimReader>* readers, QString* error);
bool write(const QString& path, const QList<SimReader>& readers, QString* error);

QString toText(const QList<SimReader>& readers);
bool fromText(const QString& text, QList<SimReader>* readers, QString* error);

} // namespace statefile
