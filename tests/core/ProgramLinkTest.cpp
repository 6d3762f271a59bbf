#include "CoreFixture.h"

#include "common/StepTimer.h"
#include "core/LinkOperations.h"
#include "core/ProgramLink.h"
#include "settings/AppSettings.h"

// The program's link operations take the port list, the last port and the
// time-outs from the core and store the port the interface was found on.
TEST_F(CoreFixture, ProgramLinkUsesTheSettingsOfTheCore)
{
    writeIni("[ProgSett]\naLastPortNo=3\naExtraPorts=/dev/pts/9; /dev/vek\n[TimeSett]\nTimeOutProtokol=250\n"
             "TimeOutRead=400\nTimeOutWrite=500\n");
    core->FormCreate();
    std::unique_ptr<LinkOperations> link(createProgramLink(*core, nullptr));
    LinkHooks& hooks = link->hooks();

    EXPECT_EQ(hooks.extraPorts(), QStringList({"/dev/pts/9", "/dev/vek"}));
    EXPECT_EQ(hooks.lastPortName(), "COM3");
    const LinkTimeOuts t = hooks.timeOuts();
    EXPECT_EQ(t.protocolMs, 250);
    EXPECT_EQ(t.readMs, 400);
    EXPECT_EQ(t.writeMs, 500);

    hooks.storeLastPort("ttyUSB1");
    EXPECT_EQ(loadAppSettings(iniPath()).aLastPort, "ttyUSB1");
    EXPECT_EQ(hooks.lastPortName(), "ttyUSB1"); // read again at every fill of the list
}
