#include "files/ReaderValueStore.h"

#include "common/LogSink.h"
#include "data/CardTable.h"
#include "data/ReaderParamValues.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "data/TableScopes.h"

#include <QFileInfo>

namespace {
// Software 2.0.6 and later know the A-line check and the reader mode.
constexpr qint32 kFirstVersionWithReaderMode = 518;

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Goes to the carrier row and, when the scope ends, back to the row that was
// current, with the display suspended meanwhile.
class AtCarrierRow {
public:
    explicit AtCarrierRow(Table& cards) : m_cards(cards), m_mark(cards.bookmark()), m_suspended(cards)
    {
        m_cards.first();
    }
    ~AtCarrierRow() { m_cards.gotoBookmark(m_mark); }
    AtCarrierRow(const AtCarrierRow&) = delete;
    AtCarrierRow& operator=(const AtCarrierRow&) = delete;

private:
    Table& m_cards;
    Bookmark m_mark;
    DisplaySuspension m_suspended;
};
} // namespace

void ReaderValueStore::saveCards(const QString& path)
{
    // An empty card table means the reader's file could not be read; writing
    // it would wipe whatever the file still holds.
    if (m_ctx.cards.storedRowCount() == 0) {
        m_ctx.reportError(QStringLiteral("%1: no card table is loaded, the file is not saved.").arg(path));
        return;
    }
    const vtd::WriteResult saved = saveTable(m_ctx.cards, path, m_ctx.state.codePage);
    if (!saved.ok)
        m_ctx.reportError(saved.error);
}

void ReaderValueStore::addReaderWithNewFile(const RecordValues& readerRow, const QString& path)
{
    // Changes of the folder made before this one are handled first.
    m_ctx.deliverFolderChanges();
    m_ctx.readers.appendRecord(readerRow);
    m_ctx.state.IgnoreNextFolderEvent = true;
    const bool created = createNewTable(path);
    // createNewTable has handed the watch's notice of the new file over; a
    // failed save gives none, so the flag must not wait for one.
    m_ctx.state.IgnoreNextFolderEvent = false;
    if (!created)
        return;
    saveParamsToTable(false);
}

bool ReaderValueStore::createNewTable(const QString& aFileName)
{
    bool ok = false;
    {
        DisplaySuspension suspended(m_ctx.cards);
        // A table closed by a failed rename takes no rows; a new file must not be empty.
        m_ctx.cards.open();
        fillNewCardTable(m_ctx.cards);
        const vtd::WriteResult saved = saveTable(m_ctx.cards, aFileName, m_ctx.state.codePage);
        ok = saved.ok;
        if (!ok)
            m_ctx.reportError(saved.error);
    }
    m_ctx.deliverFolderChanges();
    m_ctx.state.setCurrentFile(QFileInfo(aFileName).fileName());
    m_ctx.updateBtnState();
    return ok;
}

void ReaderValueStore::checkAndAppendTable()
{
    Table& cards = m_ctx.cards;
    if (cards.storedRowCount() != kSmallReaderSlots)
        return;
    {
        DisplaySuspension suspended(cards);
        cards.last();
        appendEmptyCardSlots(cards, kSmallReaderSlots + 1, kLargeReaderSlots);
        cards.first();
        saveCards(m_ctx.state.activeFolderPath + m_ctx.readers.asText(ReaderField::VtdFileN));
        m_ctx.log.appendLine(QStringLiteral("> Applied 4000 possible cards."));
    }
}

void ReaderValueStore::saveParamsToTable(bool ShowMsg)
{
    setFieldValue(m_ctx.readers, ReaderField::ChangeParam, false);
    {
        DisplaySuspension suspended(m_ctx.cards);
        putParamsInCarrier(m_ctx.cards, m_ctx.readers.asInt(ReaderField::VEKSerial),
                           paramValuesOfReaderRow(m_ctx.readers));
        saveCards(m_ctx.state.currentFilePath());
    }
    if (ShowMsg) {
        for (const QString& line : parameterLogLines())
            m_ctx.log.appendLine(line);
    }
}

void ReaderValueStore::saveParamsForLater()
{
    saveParamsToTable(false);
    setFieldValue(m_ctx.readers, ReaderField::ChangeParam, true);
    saveChangeParamToTable();
}

QStringList ReaderValueStore::parameterLogLines() const
{
    const Table& r = m_ctx.readers;
    using namespace ReaderField;
    QStringList lines{
        QStringLiteral("> AS address: ") + QString::number(r.asInt(ASAdr)),
        QStringLiteral("> Relay time: ") + r.asText(RelayT_Calc) + QStringLiteral(" sec"),
        QStringLiteral("> REX: ") + r.asText(REX_calc),
        QStringLiteral("> R contact active: ") + trueFalse(r.asBool(FuncVEK_RcvOpenDoor)),
    };
    const char* freeProt[] = {FreeProt1, FreeProt2, FreeProt3, FreeProt4};
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("> Free protokol %1: ").arg(i + 1) + r.asText(freeProt[i]);
    lines << QStringLiteral("> Master card: ") + r.asText(MasterCard);
    if (r.asInt(ReaderField::Version) >= kFirstVersionWithReaderMode) {
        lines << QStringLiteral("> Checking A line: ") + trueFalse(r.asInt(IsStandalone) == 0);
        const bool readerMode = r.asInt(DevMode) == 1;
        QString mode = QStringLiteral("> Reader mode active: ") + trueFalse(readerMode);
        if (readerMode) {
            if (r.asInt(DevMode_MSB) == 0)
                mode += QStringLiteral("(LSB)");
            else if (r.asInt(DevMode_MSB) == 1)
                mode += QStringLiteral("(MSB)");
        }
        lines << mode;
    }
    return lines;
}

void ReaderValueStore::saveVersionToTable(qint32 aVersion)
{
    setFieldValue(m_ctx.readers, ReaderField::Version, aVersion);
    saveCarrierValue(CardField::Version, aVersion);
}

void ReaderValueStore::saveCarrierValue(const QString& field, const FieldValue& value)
{
    AtCarrierRow carrier(m_ctx.cards);
    setFieldValue(m_ctx.cards, field, value);
    saveCards(m_ctx.state.currentFilePath());
}

void ReaderValueStore::saveChangeParamToTable()
{
    saveCarrierValue(CardField::IsParamChanged, m_ctx.readers.asBool(ReaderField::ChangeParam));
}
