/*
 * Names the 8-bit code pages for data files and checks a name against the text codec; common()
 * uses the same check to drop names this build cannot encode.
 */
#include "settings/CodePages.h"

#include <QStringEncoder>

QString CodePages::defaultName()
{
    return QStringLiteral("windows-1252");
}

QStringList CodePages::common()
{
    static const QStringList candidates{
        QStringLiteral("windows-1252"), QStringLiteral("windows-1250"),
        QStringLiteral("windows-1251"), QStringLiteral("windows-1257"),
        QStringLiteral("ISO-8859-1"),   QStringLiteral("ISO-8859-2"),
        QStringLiteral("ISO-8859-15"),  QStringLiteral("IBM850"),
        QStringLiteral("IBM852"),
    };
    QStringList known;
    for (const QString& name : candidates)
        if (isSupported(name))
            known << name;
    return known;
}

bool CodePages::isSupported(const QString& name)
{
    // Blank names fail before the codec is asked; other names are trimmed first, so " windows-1250
    // " counts as supported.
    return !name.trimmed().isEmpty() && QStringEncoder(name.trimmed().toUtf8().constData()).isValid();
}
