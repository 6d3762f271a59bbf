#pragma once
// The searches of the two search boxes over the core's tables. The window's
// SearchBox1InvokeSearch / SearchBox2InvokeSearch and vek02-cli call these, so
// both move the same row and log the same lines.
#include "data/TableSearch.h"

class AppCore;

// Over the reader table: a row found becomes the selected reader, which loads
// its file. `includeCurrent`: as findRow().
SearchOutcome searchReaderTable(AppCore& core, const SearchField& field, const QString& text,
                                bool includeCurrent = false);
// Over the card table of the selected reader.
SearchOutcome searchCardTable(AppCore& core, const SearchField& field, const QString& text);
