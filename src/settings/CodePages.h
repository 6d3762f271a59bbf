#pragma once
#include <QStringList>

// Names of 8-bit code pages for the texts of data files, as the text codec
// (QStringEncoder/QStringDecoder) knows them.
namespace CodePages {
// "windows-1252"
QString defaultName();
// A few common names, those this build's codec does not know left out.
QStringList common();
bool isSupported(const QString& name);
} // namespace CodePages
