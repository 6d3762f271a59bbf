/*
 * Keeps the Settings dialog's state without widgets and applies it to the application's settings
 * instance. Some actions write to that instance at once. The box edits stay in private copies that
 * prepareShow loads from the instance and apply copies back, before it signals settingsApplied and
 * writes the file. The fill methods read single keys from the file, and stateChanged follows fills
 * and presets.
 */
#include "settings/SettingsDialogModel.h"

#include "common/OperatorQuestions.h"
#include "settings/CodePages.h"
#include "settings/PortType.h"
#include "settings/ReportList.h"

#include <QDir>

SettingsDialogModel::SettingsDialogModel(AppSettings& live, const QString& programFolder,
                                         const QString& iniPath, OperatorQuestions& questions,
                                         QObject* parent)
    : QObject(parent)
    , m_live(live)
    , m_programFolder(programFolder)
    , m_iniPath(iniPath)
    , m_questions(questions)
{
    // Loads the boxes from the running values at once; the signal this emits has no receivers yet.
    prepareShow();
}

void SettingsDialogModel::readDialogSettings()
{
    ::readDialogSettings(m_iniPath, m_live);
    emit stateChanged();
}

QString SettingsDialogModel::fillFolderList()
{
    m_folders = listFolders(m_programFolder);
    readFolderSetting(m_iniPath, m_live);
    // A saved folder that is not in the list gives index 0, so the setting falls back to the
    // program folder; the entry's text also replaces the saved letter case.
    m_folderIndex = findFolderEntry(m_folders, m_live.aVTDFolderPath);
    m_live.aVTDFolderPath = m_folders[m_folderIndex].text;
    emit stateChanged();
    return m_live.aVTDFolderPath;
}

void SettingsDialogModel::fillReportList(bool selectSaved)
{
    m_reports = listReports(m_programFolder);
    if (selectSaved) {
        readReportIndexSetting(m_iniPath, m_live);
        m_live.aReportIndx = initialReportSelection(m_live.aReportIndx, int(m_reports.size()));
    } else {
        m_live.aReportIndx = -1;
    }
    emit stateChanged();
}

void SettingsDialogModel::prepareShow()
{
    // The box values go through TimeOutRange::clamp, so they can differ from the running values
    // until apply copies them back.
    m_boxes = {TimeOutRange::clamp(m_live.TimeOutProtokol), TimeOutRange::clamp(m_live.TimeOutRead),
               TimeOutRange::clamp(m_live.TimeOutWrite)};
    m_extraPorts = m_live.aExtraPorts.join(QLatin1Char(';'));
    m_codePage = m_live.aCodePage;
    m_replyPaced = m_live.aReplyPaced;
    emit stateChanged();
}

int SettingsDialogModel::timeOut(TimeOutBox box) const
{
    switch (box) {
    case ProtokolBox: return m_boxes.TimeOutProtokol;
    case ReadBox: return m_boxes.TimeOutRead;
    case WriteBox: return m_boxes.TimeOutWrite;
    }
    return TimeOutRange::Min;
}

void SettingsDialogModel::selectPortType(int portType)
{
    const auto preset = timeOutPreset(portType);
    if (!preset)
        return;
    // The port type takes effect on the settings instance at once, and the preset overwrites
    // whatever the boxes held; an unknown type changes nothing.
    m_live.aUSBorSerial = portType;
    m_boxes = *preset;
    emit stateChanged();
}

void SettingsDialogModel::setTimeOutText(TimeOutBox box, const QString& text)
{
    const int value = TimeOutRange::fromText(text);
    switch (box) {
    case ProtokolBox: m_boxes.TimeOutProtokol = value; break;
    case ReadBox: m_boxes.TimeOutRead = value; break;
    case WriteBox: m_boxes.TimeOutWrite = value; break;
    }
}

void SettingsDialogModel::selectFolder(int index)
{
    // Reselecting the current folder is ignored, so it does not set m_folderChanged.
    if (index < 0 || index >= m_folders.size() || index == m_folderIndex)
        return;
    m_folderIndex = index;
    m_live.aVTDFolderPath = m_folders[index].text;
    m_folderChanged = true;
}

void SettingsDialogModel::selectReport(int index)
{
    m_live.aReportIndx = index >= 0 && index < m_reports.size() ? index : -1;
}

void SettingsDialogModel::setSendReport(bool automatic)
{
    // Signals only a real change, so setting the same value never toggles sending.
    if (automatic == m_live.aSendReport)
        return;
    m_live.aSendReport = automatic;
    emit sendReportToggled(automatic);
}

void SettingsDialogModel::setExtraPortsText(const QString& text)
{
    m_extraPorts = text;
}

void SettingsDialogModel::setCodePage(const QString& name)
{
    m_codePage = name.trimmed();
}

void SettingsDialogModel::refreshFileList()
{
    emit refreshFileListRequested(m_live.aVTDFolderPath);
}

void SettingsDialogModel::designReport()
{
    const int index = m_live.aReportIndx;
    // No valid selection gives an empty path.
    emit designReportRequested(index >= 0 && index < m_reports.size()
                                   ? QDir(m_programFolder).filePath(m_reports[index])
                                   : QString());
}

bool SettingsDialogModel::apply()
{
    // Checked first, so a refused name leaves everything as it was.
    if (!CodePages::isSupported(m_codePage)) {
        m_questions.error(QStringLiteral("Code page \"%1\" is not supported!").arg(m_codePage));
        return false;
    }

    // From here on the settings instance holds the new values, even when the write below fails.
    m_live.TimeOutProtokol = m_boxes.TimeOutProtokol;
    m_live.TimeOutRead = m_boxes.TimeOutRead;
    m_live.TimeOutWrite = m_boxes.TimeOutWrite;
    m_live.aExtraPorts = parseExtraPorts(m_extraPorts);
    m_live.aCodePage = m_codePage;
    m_live.aReplyPaced = m_replyPaced;
    // Emitted before writing, so the timers take the new intervals even when the file cannot be
    // saved.
    emit settingsApplied(m_live);

    QString error;
    if (!writeSettings(m_iniPath, m_live, &error)) {
        // The dialog stays open and folderChanged stays set, so a second try
        // after the cause is fixed still asks about the folder.
        m_questions.error(QStringLiteral("Settings could not be saved to %1: %2")
                              .arg(QDir::toNativeSeparators(m_iniPath), error));
        return false;
    }
    m_questions.confirmation(QStringLiteral("Settings are sucessfully saved!"));

    if (m_folderChanged) {
        // Cleared before asking, so answering No also ends the question until the folder changes
        // again.
        m_folderChanged = false;
        if (m_questions.confirmYesNo(QStringLiteral("Refresh *.vtd file list?")))
            emit refreshFileListRequested(m_live.aVTDFolderPath);
    }
    return true;
}
