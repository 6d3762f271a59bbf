#pragma once
#include "files/FilesContext.h"

class FileOperationInputs;
class ReaderValueStore;

// The operations of the groups "VEK data table" and "VEK info" on the
// selected reader's data file: create, rename, archive, restore, and the
// serial-number and note fields. Main thread only, not while loading runs.
class ReaderFileOperations {
public:
    ReaderFileOperations(FilesContext& context, ReaderValueStore& store, FileOperationInputs& inputs)
        : m_ctx(context), m_store(store), m_inputs(inputs) {}

    void createFile();      // "Create file"
    void renameFile();   // "Rename file"
    void removeFile();   // "Remove file"
    void restoreFromArchive(); // "Restore..."
    void editSerial();
    void editNote();

    // "Restore..." is offered when the card table has rows and the selected
    // reader's inactive folder holds a data file.
    bool canRestore() const;

private:
    bool readerFileSelected() const;
    // Moves the selected reader's file to `target` with the card table closed
    // and the watch told to ignore it; false when the move failed.
    bool moveCurrentFile(const QString& target);
    void afterLastReaderRemoved();

    FilesContext& m_ctx;
    ReaderValueStore& m_store;
    FileOperationInputs& m_inputs;
};
