/*
 * Lends the core its dialog-based input provider for the window's lifetime. It is registered on
 * construction and cleared in the destructor, before the provider itself is destroyed.
 */
#include "app/MainWindowFileOperations.h"

#include "core/AppCore.h"
#include "dialogs/DialogFileInputs.h"

MainWindowFileOperations::MainWindowFileOperations(AppCore& core, QWidget* window)
    : QObject(window), m_core(core), m_inputs(std::make_unique<DialogFileInputs>(window))
{
    m_core.setFileInputs(m_inputs.get());
}

MainWindowFileOperations::~MainWindowFileOperations()
{
    m_core.setFileInputs(nullptr);
}

ReaderFileOperations& MainWindowFileOperations::operations()
{
    return m_core.fileOperations();
}
