#include "app/MainWindowFileOperations.h"

#include "app/TForm1.h"
#include "core/AppCore.h"
#include "core/CoreTables.h"
#include "dialogs/DialogFileInputs.h"
#include "files/ReaderFileOperations.h"
#include "core/ReaderWorkspace.h"

MainWindowFileOperations::MainWindowFileOperations(AppCore& core, QWidget* window)
    : QObject(window), m_inputs(std::make_unique<DialogFileInputs>(window))
{
    ReaderWorkspace& workspace = core.tables().workspace();
    m_operations =
        std::make_unique<ReaderFileOperations>(workspace.files(), workspace.store(), *m_inputs);
}

MainWindowFileOperations::~MainWindowFileOperations() = default;
