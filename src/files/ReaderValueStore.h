#pragma once
#include "data/Table.h"
#include "files/FilesContext.h"

// Copies reader-level values from the selected reader row into the card
// table's carrier row and saves the card table to the reader's file. Every
// operation but createNewTable and checkAndAppendTable leaves the card grid's
// current row where it was. Main thread only, not while loading runs.
class ReaderValueStore {
public:
    explicit ReaderValueStore(FilesContext& context) : m_ctx(context) {}

    // A reader that gets a new data file ("Create file", a new reader found on
    // the bus): appends `readerRow` (it becomes current without loading any
    // file), creates the file at `path` unseen by the folder watch and stores
    // the row's parameters in it.
    void addReaderWithNewFile(const RecordValues& readerRow, const QString& path);

    // A new card table of 2000 empty slots, saved to `aFileName`; the
    // selected reader's file becomes that file. Returns whether it was saved.
    bool createNewTable(const QString& aFileName);
    // A 2000-slot table grows to 4000 slots and is saved; any other size stays.
    void checkAndAppendTable();
    // The selected reader row's parameters into the carrier row; with
    // `ShowMsg` they are logged too.
    void saveParamsToTable(bool ShowMsg);
    // The selected reader row's parameters into the carrier row, marked to be
    // written later: `ChangeParam` of the row and `IsParamChanged` of the carrier.
    void saveParamsForLater();
    void saveVersionToTable(qint32 aVersion);
    // The selected reader row's `ChangeParam` into the carrier's `IsParamChanged`.
    void saveChangeParamToTable();

    // Puts one value into the carrier row and saves the card table.
    void saveCarrierValue(const QString& field, const FieldValue& value);

    // The reader row's values, one log line each, as saveParamsToTable(true) logs them.
    QStringList parameterLogLines() const;

private:
    void saveCards(const QString& path);

    FilesContext& m_ctx;
};
