/*
 * Keeps the card list template and the card-line count, then prepares the report from the card
 * table and one reader row. takeLastCardId must run before prepare for the line limit to apply;
 * until then the count is -1 and every row prints.
 */
#include "report/CardListReport.h"

#include "report/CardListTemplate.h"
#include "report/ReportTemplateXml.h"

namespace report {

CardListReport::CardListReport() : m_held(cardListTemplate()) {}

bool CardListReport::loadTemplate(const QString& path, QString* error)
{
    auto tpl = loadTemplateFile(path, error);
    if (!tpl)
        return false;
    m_held = std::move(*tpl);
    return true;
}

void CardListReport::takeLastCardId(const QString& labelText)
{
    bool ok = false;
    const int id = labelText.trimmed().toInt(&ok);
    // For example, " 12 " sets 12 lines and "0" sets 1, while "-3" or "abc" keep the previous
    // count.
    if (ok && id >= 0)
        m_lineCount = std::max(1, id);
}

std::optional<PreparedReport> CardListReport::prepare(const Table& cards, const Table& readers, int readerRow,
                                                      const QDateTime& now, QString* error) const
{
    // Headers read the stored carrier row, while data lines follow the current visible order, cut
    // to m_lineCount rows.
    const TableDataSource cardSource(kCardsSource, cards, m_lineCount, true);
    const TableRowDataSource readerSource(kReadersSource, readers, readerRow);
    return prepareReport(m_held, {&cardSource, &readerSource}, now, error);
}

} // namespace report
