// main() of the widget-test programs: a QApplication as QTEST_MAIN makes it,
// then the registered test class named by the first argument, or all of them
// in turn. `--classes` lists the registered classes.
#include "QtTestRegistry.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::map<std::string, std::function<QObject*()>>& registry()
{
    static std::map<std::string, std::function<QObject*()>> classes;
    return classes;
}

} // namespace

int registerQtTest(const char* className, std::function<QObject*()> make)
{
    registry()[className] = std::move(make);
    return 0;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);

    std::vector<char*> args(argv, argv + argc);
    if (args.size() > 1 && std::string(args[1]) == "--classes") {
        for (const auto& entry : registry())
            std::printf("%s\n", entry.first.c_str());
        return 0;
    }
    std::vector<std::string> chosen;
    if (args.size() > 1 && registry().count(args[1])) {
        chosen.push_back(args[1]);
        args.erase(args.begin() + 1);
    } else if (args.size() > 1 && args[1][0] != '-') {
        std::fprintf(stderr, "No test class %s (--classes lists them)\n", args[1]);
        return 2;
    } else {
        for (const auto& entry : registry())
            chosen.push_back(entry.first);
    }
    int failed = 0;
    for (const std::string& name : chosen) {
        std::unique_ptr<QObject> test(registry()[name]());
        failed += QTest::qExec(test.get(), int(args.size()), args.data());
    }
    return failed;
}
