#pragma once
#include <QString>
#include <QStringList>

// Every value of the settings file. Field names are the file's key names.
// The application core keeps one instance as the values the running program
// uses; the functions below move them between that instance and the file.
struct AppSettings {
    // [TimeSett]
    int TimeOutProtokol = 300; // ms, interval of the steps paced by the protocol (StepRow::pacing)
    int TimeOutRead = 300;     // ms, interval of the reading loop
    int TimeOutWrite = 300;    // ms, interval of a written word or frame
    int aUSBorSerial = 1;      // port type 0..2, see PortType.h

    // [ProgSett]
    bool aRefreshScroll = true;
    QString aVTDFolderPath;  // active folder relative to the program folder; empty = program folder
    int aReportIndx = -1;    // position in the report list; -1 none
    int aLastPortNo = 0;     // COM number of the last port found; <= 0 none
    QString aLastPort;       // system name of the last port found ("COM3", "ttyUSB0")
    QStringList aExtraPorts; // extra device paths for the port list; ";"-separated in the file
    QString aCodePage = QStringLiteral("windows-1252"); // 8-bit code page of data files
    bool aReplyPaced = false; // the next request goes as soon as the reply has arrived
    // The site access plan's database; empty: site.db in the active folder.
    // Set in the file only: the program reads it and never writes it.
    QString aPlanDatabase;

    // [ReportSett]
    bool aSendReport = true;

    // The last port to preselect: aLastPort, else "COM" + aLastPortNo when
    // that is positive, else empty.
    QString lastPortName() const;
};

// The ";"-separated text of aExtraPorts as a list, blanks trimmed, empty parts dropped.
QStringList parseExtraPorts(const QString& text);

// The settings file of an executable: its path with the extension replaced
// by ".ini" ("/opt/vek/VEK02.x86.exe" -> "/opt/vek/VEK02.x86.ini").
QString settingsFilePathFor(const QString& executablePath);

// Missing file, section or key, and malformed values, give the defaults
// above: integers are decimal text, Booleans any integer (non-zero = true),
// a time-out must be positive, aUSBorSerial 0..2, aCodePage a name the text
// codec knows.
AppSettings loadAppSettings(const QString& iniPath);

// --- the moments at which the program reads and writes the file -------------
// Each read copies only its keys from the file into `into`.

// Creation of the main window: TimeOutProtokol, TimeOutRead, TimeOutWrite,
// aRefreshScroll, aSendReport (error reporter), aExtraPorts, aCodePage,
// aReplyPaced, aPlanDatabase.
void readMainWindowSettings(const QString& iniPath, AppSettings& into);

// Creation of the Settings dialog: aSendReport and aUSBorSerial (without
// presetting the time-outs).
void readDialogSettings(const QString& iniPath, AppSettings& into);

// First showing of the main window, with filling the folder and report lists
// (SettingsDialogModel::fillFolderList / fillReportList do this).
void readFolderSetting(const QString& iniPath, AppSettings& into); // aVTDFolderPath
void readReportIndexSetting(const QString& iniPath, AppSettings& into); // aReportIndx

// Every fill of the port list: aLastPort and aLastPortNo.
void readLastPortSettings(const QString& iniPath, AppSettings& into);

// "Apply settings" (SettingsDialogModel::apply calls it), and closing the
// main window when the file does not exist: every key but aLastPort and
// aLastPortNo. Other keys, sections and
// lines of the file stay as they are. False when the file could not be
// written; `error` then says why.
bool writeSettings(const QString& iniPath, const AppSettings& values, QString* error = nullptr);

// The bus interface was found on `portName`: writes aLastPort, and
// aLastPortNo when the name is "COM" + number. Nothing else is touched.
bool writeLastPort(const QString& iniPath, const QString& portName, QString* error = nullptr);
