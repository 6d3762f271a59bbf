/*
 * Owns the reader and card tables and builds the files context, value store and selection
 * reactions over them. `m_files` refers to the tables and the state, which are set up before it;
 * the reactions are attached in the constructor and detached in the destructor.
 */
#include "core/ReaderWorkspace.h"

#include "data/CardTable.h"
#include "data/ReaderTable.h"

#include <QDir>

ReaderWorkspace::ReaderWorkspace(LogSink& log, OperatorQuestions& questions, ReaderSelectionEvents* events)
    : m_readers(makeReaderTable()),
      m_cards(makeCardTable()),
      m_files{*m_cards, *m_readers, m_state, log, questions, events},
      m_store(m_files),
      m_reactions(m_files, events)
{
    m_reactions.attach();
}

ReaderWorkspace::~ReaderWorkspace()
{
    m_reactions.detach();
}

void ReaderWorkspace::setActiveFolder(const QString& folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    // "C:\data" becomes "C:/data/", and a path that ends in a separator is left as it is.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    m_state.activeFolderPath = path;
}

int ReaderWorkspace::storedReaderRow(qint64 serial) const
{
    const int field = m_readers->fieldIndex(ReaderField::VEKSerial);
    for (int row = 0; row < m_readers->storedRowCount(); ++row) {
        const FieldValue v = m_readers->storedValue(row, field);
        // Null serials are skipped, and the first matching stored row is returned.
        if (!isNull(v) && toInt(v) == serial)
            return row;
    }
    return -1;
}

bool ReaderWorkspace::selectReader(qint64 serial)
{
    if (storedReaderRow(serial) < 0)
        return false;
    // When a filter hides the reader, the filter is turned off so that the row can be located and
    // made current.
    if (m_readers->isFiltered() && !m_readers->locate(ReaderField::VEKSerial, FieldValue(qint32(serial))))
        m_readers->setFiltered(false);
    return m_readers->locate(ReaderField::VEKSerial, FieldValue(qint32(serial)));
}

qint64 ReaderWorkspace::selectedSerial() const
{
    // An empty reader table gives 0.
    return m_readers->isEmpty() ? 0 : m_readers->asInt(ReaderField::VEKSerial);
}
