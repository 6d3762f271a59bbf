#pragma once
#include "files/ReaderFilesState.h"

#include <QDateTime>
#include <functional>

class LogSink;
class OperatorQuestions;
class Table;

// What the main window provides to the file operations; each hook is optional.
struct FilesHooks {
    std::function<void()> UpdateBtnState;
    std::function<void(bool enabled)> SetMainFileBtn;
    // Recomputes the "Last card ID" label from the card table.
    std::function<void()> UpdateLastSavedCardID;
    // Errors that no handler expects go to the error reporter.
    std::function<void(const QString& message)> reportError;
    // The local time, for archive names.
    std::function<QDateTime()> now;
    // Hands the folder watch's notifications of changes made so far to its
    // handler at once; the active folder installs it.
    std::function<void()> deliverFolderChanges;
};

// The tables and services the file operations work on. The main window (the
// application core) owns all of them; this only refers to them.
struct FilesContext {
    Table& cards;   // tblCards
    Table& readers; // tblVEKReaders
    ReaderFilesState& state;
    LogSink& log;
    OperatorQuestions& questions;
    FilesHooks hooks;

    void UpdateBtnState() const { if (hooks.UpdateBtnState) hooks.UpdateBtnState(); }
    void SetMainFileBtn(bool on) const { if (hooks.SetMainFileBtn) hooks.SetMainFileBtn(on); }
    void UpdateLastSavedCardID() const { if (hooks.UpdateLastSavedCardID) hooks.UpdateLastSavedCardID(); }
    void reportError(const QString& message) const { if (hooks.reportError) hooks.reportError(message); }
    QDateTime now() const { return hooks.now ? hooks.now() : QDateTime::currentDateTime(); }
    void deliverFolderChanges() const { if (hooks.deliverFolderChanges) hooks.deliverFolderChanges(); }
};
