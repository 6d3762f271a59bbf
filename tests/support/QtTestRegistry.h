#pragma once
// The Qt Test classes of one test program. Each widget-test file registers its
// class with VEK02_QTEST(Class) instead of QTEST_MAIN; the program's main()
// (QtTestMain.cpp) runs the class named by its first argument, or every class.
// CTest starts the program once per class, so each class still gets a process
// and a QApplication of its own.
#include <QObject>

#include <functional>

int registerQtTest(const char* className, std::function<QObject*()> make);

#define VEK02_QTEST(Class)                                                                        \
    namespace {                                                                                  \
    const int registered##Class = registerQtTest(#Class, []() -> QObject* { return new Class; }); \
    }
