#pragma once
// The card list report of the selected reader: the template held (the built-in
// one until a file replaces it), the number of card lines, and the report
// prepared from the card table and the selected reader row. The window's
// "Print" (btnPrintClick) and vek02-cli's print command both go through here.
#include "report/PreparedReport.h"

class Table;

namespace report {

class CardListReport {
public:
    CardListReport();

    const ReportTemplate& heldTemplate() const { return m_held; }
    void holdTemplate(ReportTemplate tpl) { m_held = std::move(tpl); }

    // Loads the template file at `path`; it replaces the template held. False
    // with `error` (and the held one kept) when it cannot be read.
    bool loadTemplate(const QString& path, QString* error);

    // The text of the "Last card ID" label: a whole number sets the number of
    // card lines, 0 counting as 1; any other text keeps the number set before.
    void takeLastCardId(const QString& labelText);
    // The card lines to print; negative: every row (before the first label).
    int lineCount() const { return m_lineCount; }

    // The report over the first lineCount() rows of `cards` in their current
    // order and the reader row `readerRow` (visible row) of `readers`.
    std::optional<PreparedReport> prepare(const Table& cards, const Table& readers, int readerRow,
                                          const QDateTime& now, QString* error) const;

private:
    ReportTemplate m_held;
    int m_lineCount = -1;
};

} // namespace report
