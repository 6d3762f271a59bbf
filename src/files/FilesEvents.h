#pragma once
#include <QDateTime>
#include <QString>

// What the file operations tell the layer above them, and the clock they ask
// it for. Every member has a neutral default, so a command-line session or a
// test overrides only what it needs.
class FilesEvents {
public:
    virtual ~FilesEvents() = default;

    // The enabled state of the file and link buttons may have changed.
    virtual void buttonStatesChanged() {}
    // The buttons that need a reader file ("Rename", "Remove", ...).
    virtual void mainFileButtonsEnabled(bool /*enabled*/) {}
    // A card slot changed: the "Last card ID" label is recomputed from the card table.
    virtual void lastCardIdChanged() {}
    // The outcome of an operation, where the operator looks (the status bar).
    virtual void operationNotice(const QString& /*text*/) {}
    // An error that no handler expects, for the error reporter.
    virtual void unexpectedError(const QString& /*message*/) {}
    // The local time, for archive names.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};
