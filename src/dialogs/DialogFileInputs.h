#pragma once
#include "files/FileOperationInputs.h"

class QWidget;
class TForm7;
class TForm8;
class TForm9;

// Answers the reader file operations with the three small input dialogs,
// made once and shown modally over `parent`.
class DialogFileInputs : public FileOperationInputs {
public:
    explicit DialogFileInputs(QWidget* parent);

    std::optional<NewFileName> askNewFileName() override;
    std::optional<qint32> askNewSerialNumber() override;
    std::optional<QString> askNote(const QString& note) override;

    TForm7& form7() { return *m_form7; }
    TForm8& form8() { return *m_form8; }
    TForm9& form9() { return *m_form9; }

private:
    TForm7* m_form7; // owned by the parent widget
    TForm8* m_form8;
    TForm9* m_form9;
};
