#include "cli/StandardCommands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CommandDispatcher dispatcher;
    addStandardCommands(dispatcher);
    return dispatcher.run(app.arguments().mid(1), out, err);
}
