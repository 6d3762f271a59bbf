#pragma once
// Moving the selected reader's card table out of the program and in again:
// "Export As..." (VTD, CSV, EEP), "Import As..." (the same three) and
// "Add data..." (a simple card list appended after the last card).
//
// Every import first archives the reader's file into its inactive folder,
// changes the table only after the whole file has been read, and saves it at
// the end; when the save fails the table goes back to the file on disk, so a
// half-changed table is never left unsaved. Main thread only, not while
// loading runs.
#include "files/FilesContext.h"

#include <QStringList>
#include <functional>

struct AppendPlan;
struct ImportReport;
struct ParsedImport;
struct FileCompleteness;
class TableSnapshot;

// Shows a file to the operator (an exported file, a doubtful import).
class FileViewer {
public:
    virtual ~FileViewer() = default;
    virtual void openInEditor(const QString& path) = 0;
};

enum class ImportOutcome {
    Imported,
    Stopped, // the operator chose not to import, or nothing was to be done
    NothingTaken, // the file was read, but none of its lines could be taken (reported)
    Failed,  // reported; the table and the reader's file are as they were
    NotSaved, // reported: the archive copy or the save of the reader's file failed; both are as they were
};

class CardExchange {
public:
    explicit CardExchange(FilesContext& context, FileViewer* viewer = nullptr);
    // Without a viewer the files are not shown.
    void setFileViewer(FileViewer* viewer) { m_viewer = viewer; }

    // The window's dialogs: "Export As..." (btnSaveAsClick), "Import As..."
    // (btnImportAsClick) and "Add data..." (btnSmplAppendClick).
    void exportCardsAs();
    void importCardsAs();
    void appendCardsFromChosenFile();

    // With `newFileInActiveFolder` the export is a new reader file in the
    // active folder: the folder watch adds its row, which is then selected.
    bool exportToVtd(const QString& path, bool newFileInActiveFolder);
    bool exportToCsv(const QString& path);
    bool exportToEep(const QString& path);

    ImportOutcome importFromVtd(const QString& path);
    ImportOutcome importFromCsv(const QString& path);
    ImportOutcome importFromEep(const QString& path);
    ImportOutcome appendFromTextFile(const QString& path);

    // The file types of the two dialogs, in their order.
    static QStringList fileTypeFilters();

private:
    bool readerFileLoaded() const;
    bool refuseTargetInUse(const QString& path);
    bool writeExport(const QString& path, const QByteArray& bytes);
    // The file's lines; with `maxLines` >= 0 a file with more lines is
    // refused as not a card list.
    std::optional<QStringList> readLines(const QString& path, bool utf8, qsizetype maxLines = -1);
    // The three-choice question; false when the import is not to go on.
    bool askImportAnyway(const QString& path, const QString& text, bool asError);
    // Copies the reader's file into its inactive folder; the archive's path,
    // or empty (reported) when it could not be written.
    QString archiveCurrentFile();
    // Saves the card table to the reader's file; on failure the table goes
    // back to `before` and the error is reported.
    bool saveOrRollBack(const TableSnapshot& before);
    ImportOutcome importChanges(const QString& path, const ParsedImport& parsed);
    ImportOutcome importSlotFile(const QString& path, bool csv);
    // The log lines of an import and its report; the status bar hears how
    // many slots changed.
    void logReport(const QString& path, const QStringList& lines, const ImportReport& report);
    void noticeChangedSlots(const QString& path, int changedSlots);
    // The boxes and log line of duplicates and of cards the table had no room for.
    void reportAppendProblems(const AppendPlan& plan, QStringList& log);
    QString startFolder() const;

    FilesContext& m_ctx;
    FileViewer* m_viewer = nullptr;
    int m_exportType = 0; // the type chosen at the last "Export As..."
    int m_importType = 0;
};
