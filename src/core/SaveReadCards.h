#pragma once
#include <QStringList>

class ReaderWorkspace;

enum class SaveReadOutcome { Cancelled, Failed, Saved };

// "Save read cards": the card numbers read from the reader become the saved
// card numbers of the selected reader's file. After the operator's OK the
// current file is archived into the reader's inactive folder, then every
// slot's `CardNoSaved` takes its `CardNoRead` (a slot without a read number
// becomes empty) and the read column is emptied; with `functions` ("Save read
// cards and functions") entry n also becomes the `FuncVEK` of record n. The
// file is saved. Failed when no reader file is loaded or the archive could not
// be written (the table is then unchanged) or the file could not be saved.
SaveReadOutcome saveReadCards(ReaderWorkspace& workspace, const QStringList* functions = nullptr);

// "Clear read cards": empties the read column of every slot and saves the
// reader's file. False when no reader file is loaded or the save failed.
bool clearReadCards(ReaderWorkspace& workspace);
