// vek02-cli-docs man|completion OUT: writes the manual page or the bash
// completion of vek02-cli, from its command table, at build time.
#include "cli/CommandDocs.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    const QByteArray kind = argc == 3 ? QByteArray(argv[1]) : QByteArray();
    if (kind != "man" && kind != "completion") {
        std::fputs("Usage: vek02-cli-docs man|completion OUT\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "vek02-cli-docs: %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    file.write((kind == "man" ? manPageText() : bashCompletionText()).toUtf8());
    return file.flush() ? 0 : 1;
}
