/*
 * Checks text against the file's code page and words an operator message when a character cannot
 * be stored.
 */
#include "data/CodePageCheck.h"

QString firstUnstorableCharacter(const QString& text, const QString& codePage)
{
    return vtd::firstUnencodableCharacter(text, codePage);
}

std::optional<QString> unstorableTextMessage(const QString& text, const QString& codePage)
{
    const QString bad = firstUnstorableCharacter(text, codePage);
    // An empty result means every character fits.
    if (bad.isEmpty())
        return std::nullopt;
    // Gives a message such as: The character "Ω" cannot be stored in the data file (code page …).
    return QStringLiteral("The character \"%1\" cannot be stored in the data file (code page %2).")
        .arg(bad, codePage);
}
