#pragma once
#include <QString>
#include <optional>

// The values the reader file operations ask the operator for. The window
// answers with its small input dialogs; tests and the command-line tool
// answer without widgets.
class FileOperationInputs {
public:
    virtual ~FileOperationInputs() = default;

    struct NewFileName {
        QString aNewFN;         // the name typed
        bool aSNChange = false; // "Change serial number also"
    };
    // "Input new file name"; nullopt unless confirmed with OK.
    virtual std::optional<NewFileName> askNewFileName() = 0;
    // "Input new serial number"; nullopt unless confirmed with OK and a number typed.
    virtual std::optional<qint32> askNewSerialNumber() = 0;
    // The note dialog, opened with `note`; the edited text, or nullopt when cancelled.
    virtual std::optional<QString> askNote(const QString& note) = 0;
};
