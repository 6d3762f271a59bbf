#pragma once
// The plan as a text table, for import and export: a header line
// `Card Number`, `Person`, `From`, `To`, `Note`, then one column per door,
// and a line per card. TSV (tab) or CSV (";" or ",", quotes as usual).
// Header names match ignoring letter case and spaces. Reading checks every
// value and stops at the first fault, naming its line and column.
#include "plan/PlanTypes.h"

#include <QByteArray>
#include <QStringList>
#include <variant>

enum class PlanTextFormat { Tsv, Csv };

// Tsv for "*.tsv" and "*.txt", Csv for "*.csv"; nullopt for other names.
std::optional<PlanTextFormat> planTextFormatOf(const QString& path);

struct PlanTable {
    QStringList doorNames;  // the door columns as the header names them, in order
    QList<PlanCard> cards;  // grants keyed by the index into doorNames
    QList<int> cardLines;   // the line each card came from
};

struct PlanTextError {
    int line = 0;   // 1-based; 0: the file as a whole
    int column = 0; // 1-based; 0: the line as a whole
    QString message;
    // "line 4, column 3: ..."
    QString text() const;
};

// The limits an imported table must keep: beyond them it is no plan.
inline constexpr qsizetype kMaxPlanTextBytes = 64 * 1024 * 1024;
inline constexpr qsizetype kMaxPlanLineBytes = 64 * 1024;
inline constexpr int kMaxPlanCards = 50000;
inline constexpr int kMaxPersonChars = 60; // what a data file's card holder holds
inline constexpr int kMaxNoteChars = 1000;

std::variant<PlanTable, PlanTextError> parsePlanText(const QByteArray& bytes, PlanTextFormat format);
QByteArray writePlanText(const PlanTable& table, PlanTextFormat format);

// A grant as typed: "Y" is the default code 40; else a function code of two
// characters, "4" or "0" then a hexadecimal digit. The code in upper case, or
// nullopt.
std::optional<QString> grantCode(const QString& text);
// A date as the plan takes it: yyyy-MM-dd; null for an empty text; nullopt when invalid.
std::optional<QDate> planDate(const QString& text);
