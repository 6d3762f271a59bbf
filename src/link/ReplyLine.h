#pragma once
#include "link/Bus.h"

#include <QByteArray>
#include <QString>

// A received line as text (all characters on the wire are ASCII).
QString lineText(const QByteArray& line);
// Removes every character of code 0x20 or lower from both ends: SOH, EOT,
// spaces, CR and LF. Also turns a sent frame into its logged form.
QString trimControl(const QString& text);
// The body of a reply line: trimmed, and on the HLM:BUS without its first
// remaining character. Field positions of the reply layouts count from 1 in it.
QString replyBody(const QString& line, Bus bus);
