#pragma once
#include <QObject>
#include <memory>

class AppCore;
class DialogFileInputs;
class QWidget;
class ReaderFileOperations;

// The reader file operations of the main window ("Create file", "Rename file",
// "Remove file", "Restore...", the serial-number and note fields): the core's,
// asking for their values with the small input dialogs.
class MainWindowFileOperations : public QObject {
public:
    MainWindowFileOperations(AppCore& core, QWidget* window);
    ~MainWindowFileOperations() override;

    ReaderFileOperations& operations();

private:
    AppCore& m_core;
    std::unique_ptr<DialogFileInputs> m_inputs;
};
