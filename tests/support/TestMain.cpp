// main() of every GoogleTest executable: the Qt application that timers, the
// event loop and the worker threads' hand-overs need lives as long as the tests.
#include <QCoreApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
