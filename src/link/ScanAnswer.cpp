/*
 * Classifies a scan-port line by the bus whose baud rate the port is using. A line that matches
 * nothing gives a default answer of kind Ignored.
 */
#include "link/ScanAnswer.h"

#include "link/HexText.h"
#include "link/ReplyFields.h"

namespace {

ScanAnswer hlmAnswer(const QString& a)
{
    using Kind = ScanAnswer::Kind;
    if (a == QLatin1String(".3F"))
        return {Kind::Echo, {}, {}};
    // Any line with "0" as its second character goes to this branch and never reaches the "08"
    // test.
    if (a.mid(1, 1) == QLatin1String("0")) {
        // IFX700: "0" in the second place, the serial number after it.
        if (const auto serial = hexToDecText(bodyChars(a, 3, 6)))
            return {Kind::Interface, QStringLiteral("IFX700"), *serial};
        return {};
    }
    if (a.left(2) == QLatin1String("08"))
        return {Kind::NoSignal, {}, {}};
    // Any other line whose characters 2 to 6 convert is an IFX710; if the conversion fails, the
    // line is Ignored.
    if (const auto serial = hexToDecText(bodyChars(a, 2, 6)))
        return {Kind::Interface, QStringLiteral("IFX710"), *serial};
    return {};
}

} // namespace

ScanAnswer evaluateScanAnswer(Bus side, const QString& answer)
{
    switch (side) {
    case Bus::Hlm:
        return hlmAnswer(answer);
    case Bus::Mbus:
        // An M:BUS interface answers with exactly four characters starting with "-".
        if (answer.size() == 4 && answer.startsWith(QLatin1Char('-')))
            return {ScanAnswer::Kind::Interface, QStringLiteral("IFX721"), QStringLiteral("0")};
        return {};
    case Bus::None:
        break;
    }
    return {};
}
