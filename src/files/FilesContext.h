#pragma once
#include "files/FilesEvents.h"
#include "files/FolderWatch.h"
#include "files/ReaderFilesState.h"

class LogSink;
class OperatorQuestions;
class Table;

// The tables and services the file operations work on. The application core
// owns all of them; this only refers to them.
struct FilesContext {
    Table& cards;   // tblCards
    Table& readers; // tblVEKReaders
    ReaderFilesState& state;
    LogSink& log;
    OperatorQuestions& questions;
    // Where the file operations report; none: nobody listens.
    FilesEvents* events = nullptr;
    // The watch of the active folder while one runs; the active folder sets it.
    FolderWatch* folderWatch = nullptr;

    void updateBtnState() const { if (events) events->buttonStatesChanged(); }
    void setMainFileBtn(bool on) const { if (events) events->mainFileButtonsEnabled(on); }
    void updateLastSavedCardId() const { if (events) events->lastCardIdChanged(); }
    void reportError(const QString& message) const { if (events) events->unexpectedError(message); }
    void notice(const QString& text) const { if (events) events->operationNotice(text); }
    QDateTime now() const { return events ? events->now() : QDateTime::currentDateTime(); }
    // Hands the folder watch's notifications of changes made so far to its
    // handler at once, so the program's own changes are told apart.
    void deliverFolderChanges() const { if (folderWatch) folderWatch->deliverPending(); }
};
