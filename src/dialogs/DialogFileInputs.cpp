/*
 * Answers the file-operation questions with three modal dialogs and reads their fields back. Each
 * ask method returns nullopt unless the dialog closes as Accepted, so a cancelled question carries
 * no value.
 */
#include "dialogs/DialogFileInputs.h"

#include "dialogs/NewFileNameDialog.h"
#include "dialogs/SerialNumberDialog.h"
#include "dialogs/NoteDialog.h"

DialogFileInputs::DialogFileInputs(QWidget* parent)
    : m_form7(new NewFileNameDialog(parent)), m_form8(new SerialNumberDialog(parent)), m_form9(new NoteDialog(parent))
{
}

std::optional<FileOperationInputs::NewFileName> DialogFileInputs::askNewFileName()
{
    if (m_form7->exec() != QDialog::Accepted)
        return std::nullopt;
    return NewFileName{m_form7->aNewFN(), m_form7->aSNChange()};
}

std::optional<qint32> DialogFileInputs::askNewSerialNumber()
{
    if (m_form8->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_form8->aNewVEKSN();
}

std::optional<QString> DialogFileInputs::askNote(const QString& note)
{
    // The note goes in before exec, so the dialog opens on the current text.
    m_form9->setNote(note);
    if (m_form9->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_form9->note();
}
