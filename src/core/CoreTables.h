#pragma once
#include <QObject>
#include <QString>
#include <memory>

class ActiveFolder;
class AppCore;
class ReaderWorkspace;
class Table;
struct ReaderFilesState;

// The main window's two tables (`tblCards`, `tblVEKReaders`), their reactions
// and the active folder they are loaded from, owned by the application core.
// What the window shows of them comes out as signals; what the reactions must
// know of the window it tells through setters. Main thread only.
class CoreTables : public QObject {
    Q_OBJECT
public:
    explicit CoreTables(AppCore& core, QObject* parent = nullptr);
    ~CoreTables() override;

    Table& tblCards();
    Table& tblVEKReaders();
    // The tables with the file services around them, for the reader operations.
    ReaderWorkspace& workspace() { return *m_workspace; }
    ReaderFilesState& state();
    ActiveFolder& activeFolder() { return *m_activeFolder; }

    // Sets the active folder from the program folder and the folder setting.
    void setActiveFolder(const QString& programFolder, const QString& activeFolderSetting);
    // Starts loading the active folder; at its end the first reader row is
    // selected, which loads its file into the card table.
    void fillAndSelectVekTable();
    // Recomputes the active folder, stops the watch and reloads.
    void refreshFolder(const QString& programFolder, const QString& activeFolderSetting);

    // "?" until a reader row has been selected, then the last used slot.
    QString lastCardIdText() const { return m_lastCardIdText; }
    // A click on "Last card ID": the card table moves to the slot it names.
    void goToLastCardRow();
    // `Status` of the selected reader row; empty when there is none.
    QString selectedReaderStatus() const;
    // The selected reader's folder of archived copies; empty when none is selected.
    QString inactiveFolder() const;

    // Either search box has the focus: moving through the cards then leaves
    // the card-row buttons alone.
    void setSearchBoxFocused(bool focused) { m_searchBoxFocused = focused; }

signals:
    void progressMaxChanged(int maximum);
    void progressStepped();
    void progressPositionChanged(int position);
    // The grids are detached from (false) or attached to (true) their tables.
    void gridsAttached(bool attached);
    void loadingEnded();
    // The reader row changed: "Set parameters" turns navy for a row whose
    // parameters are set for change.
    void readerRowChanged(bool changeParam);
    // The card row changed: "Delete card(s)" and "Set function(s)".
    void cardRowButtonsEnabled(bool enabled);
    void lastCardIdChanged(const QString& text);
    // "Rename file", "Remove file" and the note field.
    void mainFileBtnChanged(bool enabled);
    void updateBtnStateRequested();
    // The outcome of a file operation, for the status bar.
    void operationNotice(const QString& text);

private:
    class Events;
    void setLastCardIdText(const QString& text);
    void loadingFinished();

    AppCore& m_core;
    QString m_lastCardIdText = QStringLiteral("?");
    bool m_searchBoxFocused = false;
    std::unique_ptr<Events> m_events;
    std::unique_ptr<ReaderWorkspace> m_workspace;
    std::unique_ptr<ActiveFolder> m_activeFolder;
};
