/*
 * Turns typed card numbers into one number and back. parseCardNumber accepts a plain number of up
 * to nine digits, or a facility and number separated by '/' or ':'. It folds the pair into
 * facility × 65536 + number, then checks either form against the card range. facilityText splits a
 * number the other way, and cardNumberBothForms shows both forms side by side.
 */
#include "plan/CardNumberText.h"

#include "data/CardNumberRules.h"

#include <QRegularExpression>

namespace {
constexpr qint64 kNumbersPerFacility = 65536;
constexpr qint64 kLargestFacility = 255;

// Sets `error` only when the caller passed one, so callers may pass null and test only the result.
std::optional<qint64> refuse(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}
} // namespace

std::optional<qint64> parseCardNumber(const QString& text, QString* error)
{
    const QString trimmed = text.trimmed();
    // Nine digits at most keep toLongLong well inside qint64 before the range check below.
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,9}$"));
    static const QRegularExpression facility(QStringLiteral("^([0-9]{1,3})[/:]([0-9]{1,5})$"));
    qint64 number = 0;
    if (plain.match(trimmed).hasMatch()) {
        number = trimmed.toLongLong();
    } else if (const auto m = facility.match(trimmed); m.hasMatch()) {
        const qint64 site = m.captured(1).toLongLong();
        const qint64 serial = m.captured(2).toLongLong();
        // Each part is checked before the fold: "256/0" and "12/65536" are refused here. Otherwise
        // they would overflow into another facility's numbers.
        if (site > kLargestFacility || serial >= kNumbersPerFacility)
            return refuse(error, QStringLiteral("\"%1\": facility 0 to 255 and number 0 to 65535 expected").arg(trimmed));
        // "123/56789" gives 123 × 65536 + 56789 = 8117717.
        number = site * kNumbersPerFacility + serial;
    } else {
        return refuse(error, QStringLiteral("\"%1\" is no card number (a number, or facility/number as 123/56789)")
                                 .arg(trimmed));
    }
    // Both forms meet this check, so "0" and "0/0" parse but are refused as outside the range.
    if (number < 1 || number >= MaxCardNo)
        return refuse(error, QStringLiteral("card number %1 is outside the card range 1 to %2")
                                 .arg(number)
                                 .arg(MaxCardNo - 1));
    return number;
}

QString facilityText(qint64 number)
{
    // 8117717 gives 8117717 / 65536 = 123 and 8117717 % 65536 = 56789, so "123/56789".
    return QStringLiteral("%1/%2").arg(number / kNumbersPerFacility).arg(number % kNumbersPerFacility);
}

QString cardNumberBothForms(qint64 number)
{
    return QStringLiteral("%1 (%2)").arg(number).arg(facilityText(number));
}
