#pragma once
#include "files/FileOperationInputs.h"

class QWidget;
class NewFileNameDialog;
class SerialNumberDialog;
class NoteDialog;

// Answers the reader file operations with the three small input dialogs,
// made once and shown modally over `parent`.
class DialogFileInputs : public FileOperationInputs {
public:
    explicit DialogFileInputs(QWidget* parent);

    std::optional<NewFileName> askNewFileName() override;
    std::optional<qint32> askNewSerialNumber() override;
    std::optional<QString> askNote(const QString& note) override;

    NewFileNameDialog& form7() { return *m_form7; }
    SerialNumberDialog& form8() { return *m_form8; }
    NoteDialog& form9() { return *m_form9; }

private:
    NewFileNameDialog* m_form7; // owned by the parent widget
    SerialNumberDialog* m_form8;
    NoteDialog* m_form9;
};
