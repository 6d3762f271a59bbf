#pragma once
#include "settings/AppSettings.h"
#include "settings/FolderList.h"
#include "settings/TimeOuts.h"

#include <QObject>
#include <QStringList>

class OperatorQuestions;

// What the Settings dialog holds and does, without widgets. The dialog
// (SettingsDialog) shows this state and forwards the operator's actions here; tests
// and the command-line tool drive it directly.
//
// `live` is the application's settings instance. Port type, error-report
// tick, folder and report choices act on it at once, as they live on in the
// running program without "Apply settings". The time-out boxes, extra ports,
// code page and reply pacing are edits that reach it only through apply().
class SettingsDialogModel : public QObject {
    Q_OBJECT
public:
    enum TimeOutBox { ProtokolBox, ReadBox, WriteBox };

    SettingsDialogModel(AppSettings& live, const QString& programFolder, const QString& iniPath,
                        OperatorQuestions& questions, QObject* parent = nullptr);

    // --- moments -------------------------------------------------------------
    // Creation of the dialog: aSendReport and aUSBorSerial from the file,
    // without presetting the boxes or signalling the error-report switch.
    void readDialogSettings();
    // First showing of the main window: fills the folder list, selects the
    // saved folder and returns the active-folder setting to use.
    QString fillFolderList();
    // First showing of the main window (`selectSaved`, reads aReportIndx) and
    // "Refresh report list" (nothing selected afterwards).
    void fillReportList(bool selectSaved);
    // Every showing of the dialog: the boxes take the running values.
    void prepareShow();

    // --- state ---------------------------------------------------------------
    int portType() const { return m_live.aUSBorSerial; }
    int timeOut(TimeOutBox box) const;
    TimeOuts timeOuts() const { return m_boxes; }
    const QList<FolderEntry>& folders() const { return m_folders; }
    int folderIndex() const { return m_folderIndex; }
    const QStringList& reports() const { return m_reports; }
    int reportIndex() const { return m_live.aReportIndx; }
    bool sendReport() const { return m_live.aSendReport; }
    QString extraPortsText() const { return m_extraPorts; }
    QString codePage() const { return m_codePage; }
    bool replyPaced() const { return m_replyPaced; }
    bool folderChanged() const { return m_folderChanged; }

    // --- operator actions ----------------------------------------------------
    void selectPortType(int portType);                         // presets the boxes
    void setTimeOutText(TimeOutBox box, const QString& text);  // clamps
    void selectFolder(int index);                              // sets folderChanged
    void selectReport(int index);
    void setSendReport(bool automatic);
    void setExtraPortsText(const QString& text);
    void setCodePage(const QString& name);
    void setReplyPaced(bool paced) { m_replyPaced = paced; }
    void refreshFileList();
    void refreshReportList() { fillReportList(false); }
    void designReport();
    // "Apply settings": the time-outs to the timers, the file written with
    // its message, the refresh question after a folder change. True when the
    // dialog is to close; false when nothing could be applied or saved.
    bool apply();

signals:
    // The state changed other than by the operator's editing (fills, presets).
    void stateChanged();
    // "Apply settings" took these values: set the timers' intervals (and the
    // port list and code page where they changed). Comes before the file is written.
    void settingsApplied(const AppSettings& values);
    // The error-report tick changed: automatic sending on or off, at once.
    void sendReportToggled(bool automatic);
    // Reload the data files from this active-folder setting.
    void refreshFileListRequested(const QString& folderSetting);
    // Open the report designer on this template (full path; empty for none).
    void designReportRequested(const QString& reportFile);

private:
    AppSettings& m_live;
    QString m_programFolder;
    QString m_iniPath;
    OperatorQuestions& m_questions;

    TimeOuts m_boxes;
    QString m_extraPorts;
    QString m_codePage;
    bool m_replyPaced = false;
    QList<FolderEntry> m_folders{{QString(), 0}};
    int m_folderIndex = 0;
    QStringList m_reports;
    bool m_folderChanged = false;
};
