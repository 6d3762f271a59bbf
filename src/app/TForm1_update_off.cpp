// A build without the update check (CMake option VEK02_UPDATE_CHECK off): the
// menu item says so, and the start-up goes on from the first loading straight
// to the port scan.
#include "app/TForm1.h"
#include "core/AppCore.h"

void TForm1::createUpdateCheck()
{
    setControlCaption(QStringLiteral("Checkfornewversion1"), QStringLiteral("New version (switched off in this build)"));
    setControlEnabled(QStringLiteral("Checkfornewversion1"), false);
}

void TForm1::Checkfornewversion1Click()
{
    m_core.log().append(QStringLiteral("> The update check is switched off in this build."));
}
