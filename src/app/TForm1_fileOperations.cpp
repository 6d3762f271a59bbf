// The reader file buttons and labels: the window forwards to the file operations.
#include "app/MainWindowFileOperations.h"
#include "app/TForm1.h"

#include "core/AppCore.h"
#include "files/ReaderFileOperations.h"

ReaderFileOperations& TForm1::fileOperations()
{
    // Made on the first call, owned by the window and reused; each handler below forwards in one
    // line to its operations.
    if (!m_fileOperations)
        m_fileOperations = new MainWindowFileOperations(m_core, this);
    return m_fileOperations->operations();
}

void TForm1::btnNewVTDClick() { fileOperations().createFile(); }

void TForm1::btnRenameVTDClick() { fileOperations().renameFile(); }

void TForm1::btnRemoveVTDClick() { fileOperations().removeFile(); }

void TForm1::btnRestoreCardsClick() { fileOperations().restoreFromArchive(); }

void TForm1::txtVEKSerialClick() { fileOperations().editSerial(); }

void TForm1::txtNoteClick() { fileOperations().editNote(); }

