#pragma once
// The simple card list appended after the last used slot: UTF-8, one card
// per line, "CardNo", "CardNo;Person" or "CardNo;Person;CardFunc", no heading.
#include "exchange/ImportReport.h"

#include <QSet>
#include <QStringList>
#include <optional>
#include <vector>

// What the first look at the file finds before anything is appended.
struct AppendPrescan {
    bool exportFormat = false; // a CSV export heading before the first duplicate
    QString firstDuplicate;    // the first card number the table holds already
    int firstDuplicateLine = 0; // counting from 1; 0 when there is none
};

// `existing`: the decimal texts of the card numbers the table holds. The scan
// ends at the first duplicate, so a heading after it is not seen.
AppendPrescan prescanAppend(const QStringList& lines, const QSet<QString>& existing);
QString appendExportFormatQuestion(const QString& fileName);
QString appendDuplicateQuestion(const QString& fileName, const AppendPrescan& found);
QString appendDuplicateTotalMessage(int duplicates);
QString appendTableFullMessage(int notAdded);

struct AppendCard {
    int line = 0; // counting from 1
    qint32 cardNo = 0;
    std::optional<QString> holder;   // nullopt: the slot's person stays
    std::optional<QString> funcCode; // nullopt: the slot's function stays
};

struct AppendPlan {
    std::vector<AppendCard> cards; // in slot order, at most `freeSlots`
    QStringList log;
    ImportReport report; // `taken` = cards.size(); `notAdded`: new cards for which no slot was left
};

// The cards of the file that go into the `freeSlots` slots after the last
// used one. A line whose card number the table holds is a duplicate (texts
// are compared, so 0123 is not 123); a card number outside 1 to 16777214 is
// refused with a log line; a line without a number, or with a control
// character, is skipped, with a log line unless it is empty or the CSV heading.
AppendPlan planAppend(const QStringList& lines, const QSet<QString>& existing, int freeSlots);
