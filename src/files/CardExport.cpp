// The three exports of "Export As...".
#include "files/CardExchange.h"

#include "common/LogSink.h"
#include "common/OperatorQuestions.h"
#include "data/CardTable.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "data/TableScopes.h"
#include "exchange/CsvFormat.h"
#include "exchange/EepFormat.h"
#include "files/CardSlotValues.h"
#include "files/ReaderValueStore.h"

#include <QDir>
#include <QFileInfo>

bool CardExchange::exportToVtd(const QString& path, bool newFileInActiveFolder)
{
    if (refuseTargetInUse(path))
        return false;
    ReaderFilesState& state = m_ctx.state;
    const QFileInfo target(path);
    const bool inActiveFolder = QDir(target.absolutePath()) == QDir(state.activeFolderPath);
    // A copy under another name in the active folder is left to the folder
    // watch, which adds its reader row. Any other write into the active folder
    // is the program's own; outside it the watch sees nothing, and a pending
    // "ignore" would swallow someone else's next change.
    state.IgnoreNextFolderEvent = inActiveFolder && !newFileInActiveFolder;
    const auto saved = saveTableKeepRow(m_ctx.cards, path, state.codePage);
    if (state.IgnoreNextFolderEvent) {
        m_ctx.deliverFolderChanges();
        state.IgnoreNextFolderEvent = false;
    }
    if (!saved.ok) {
        m_ctx.reportError(saved.error);
        return false;
    }
    if (!newFileInActiveFolder)
        return true;

    m_ctx.questions.information(QStringLiteral("New file is added to active folder!"));
    m_ctx.deliverFolderChanges();
    if (!m_ctx.readers.locate(ReaderField::VtdFileN, target.fileName()))
        return true;
    bool isNumber = false;
    const qint32 serial = state.CurrentFileBase.toInt(&isNumber);
    if (isNumber && state.CurrentFileName == target.fileName()
        && m_ctx.questions.confirmOkCancel(QStringLiteral("Do you want to also change his serial number to ")
                                           + state.CurrentFileBase + QStringLiteral("?"))) {
        // Into the new file's carrier row too, as a rename of the serial number does.
        setFieldValue(m_ctx.readers, ReaderField::VEKSerial, serial);
        ReaderValueStore(m_ctx).saveCarrierValue(CardField::VEKSerial, serial);
    }
    return true;
}

bool CardExchange::exportToCsv(const QString& path)
{
    if (refuseTargetInUse(path))
        return false;
    if (!writeExport(path, writeCardsCsv(carrierSerial(m_ctx.cards), collectSlotRecords(m_ctx.cards))))
        return false;
    m_ctx.log.appendLine(QStringLiteral("> VEK cards exported to csv file: ") + QFileInfo(path).fileName());
    if (m_viewer)
        m_viewer->openInEditor(path);
    return true;
}

bool CardExchange::exportToEep(const QString& path)
{
    if (refuseTargetInUse(path))
        return false;
    QStringList refused;
    const QByteArray bytes = writeCardsEep(collectSlotRecords(m_ctx.cards), &refused);
    if (!writeExport(path, bytes))
        return false;
    for (const QString& line : refused)
        m_ctx.log.appendLine(line);
    m_ctx.log.appendLine(QStringLiteral("> File ") + QFileInfo(path).fileName()
                         + QStringLiteral(" succesfuly created. You can now use it with HLM LUMAR Engine."));
    if (m_viewer)
        m_viewer->openInEditor(path);
    return true;
}
