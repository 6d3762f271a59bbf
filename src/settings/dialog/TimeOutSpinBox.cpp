/*
 * Restricts a time-out box to TimeOutRange. validate lets partial or out-of-range numeric text
 * stand as Intermediate, and fixup rewrites such text as the value TimeOutRange::fromText gives.
 */
#include "settings/dialog/TimeOutSpinBox.h"

#include "settings/TimeOuts.h"

#include <QLineEdit>

TimeOutSpinBox::TimeOutSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(TimeOutRange::Min, TimeOutRange::Max);
    setSingleStep(1);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    lineEdit()->setMaxLength(TimeOutRange::MaxChars);
}

QValidator::State TimeOutSpinBox::validate(QString& text, int&) const
{
    if (text.size() > TimeOutRange::MaxChars)
        return QValidator::Invalid;
    const QString decimalPoint = locale().decimalPoint();
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('+') && decimalPoint != c)
            return QValidator::Invalid;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // A sign or decimal point only makes text Intermediate: "-5" and "99" are below 200, "2.5"
    // fails toInt, and fixup turns all three into 200.
    return ok && value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                          : QValidator::Intermediate;
}

void TimeOutSpinBox::fixup(QString& text) const
{
    text = QString::number(TimeOutRange::fromText(text));
}
