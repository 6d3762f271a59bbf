#include "cli/AllCommands.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // Printing lays out text, which needs the font database of a graphical
    // application; it runs headless on the offscreen platform unless one is chosen.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && qstrcmp(argv[1], "print") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    CommandDispatcher dispatcher;
    addAllCommands(dispatcher);
    return dispatcher.run(app->arguments().mid(1), out, err);
}
