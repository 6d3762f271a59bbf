#pragma once
// Whether a downloaded executable may be started. It must have come over
// https (the certificate was checked by the TLS layer, which refuses the
// transfer otherwise), its size must be the size the version file announces,
// written exactly the same, and when the version file carries a SHA-256 the
// content must have it.
#include "update/VersionFile.h"

#include <QByteArray>
#include <QUrl>

enum class StartDecision {
    Start,
    NotHttps,      // came over plain http (or was redirected to it)
    WrongSize,     // the byte count differs from the announced size text
    WrongChecksum, // a SHA-256 was announced and the content's differs
};

// Only an https address can lead to starting a downloaded program.
bool channelMayStart(const QUrl& url);

StartDecision decideStart(const QUrl& finalUrl, const QByteArray& content, const VersionFile& versionFile);

// The log line for a refusal; empty for Start.
QString refusalLogLine(StartDecision decision);
