/*
 * Checks how AppCore starts up from the settings file. The protocol time-out chooses the speed
 * line shown at first display, and the time-outs pace the link's steps and timers. The file is
 * written at close only when it did not exist, or on an explicit save or an applied dialog.
 * Further tests cover a settings path that cannot be written, the active folder lookup and the
 * bug-report options. stepIntervals gathers the step intervals by pacing kind, and paced builds
 * the map expected from it.
 */
#include "CoreFixture.h"

#include "common/StepTimer.h"
#include "core/LinkOperations.h"
#include "link/StepTable.h"
#include "settings/AppSettings.h"
#include "settings/PortType.h"
#include "settings/SettingsDialogModel.h"

#include <QDir>
#include <map>
#include <set>

using AppCoreStartup = CoreFixture;

namespace {

// The intervals of the link's steps on both buses, by the time-out that paces them.
std::map<Pacing, std::set<int>> stepIntervals(LinkOperations& link)
{
    // Steps paced AtOnce are skipped, and the others of both buses are grouped by pacing. A set
    // that holds one value therefore means every step of that kind shares one interval.
    std::map<Pacing, std::set<int>> intervals;
    for (const Bus bus : {Bus::Hlm, Bus::Mbus})
        for (const StepRow& row : bus == Bus::Hlm ? hlmStepRows() : mbusStepRows())
            if (row.pacing != Pacing::AtOnce)
                intervals[row.pacing].insert(link.stepInterval(bus, row.step));
    return intervals;
}

// Builds the map stepIntervals gives when each pacing kind has a single interval, for example
// paced(300, 300, 300) for the defaults.
std::map<Pacing, std::set<int>> paced(int protocolMs, int readMs, int writeMs)
{
    return {{Pacing::Protocol, {protocolMs}}, {Pacing::Read, {readMs}}, {Pacing::Write, {writeMs}}};
}

} // namespace

TEST(AppCoreSpeedLine, ChosenByProtocolTimeOut)
{
    // The cases fall on each side of the bands they show: 199 gives no line, 200 to 299 the MBUS
    // line, 300 to 499 the HLMBUS line, 500 to 999 the RS232 line, and 1000 no line again.
    const struct {
        int ms;
        const char* line;
    } cases[] = {
        {199, ""},
        {200, "MBUS USB speed is set!"},
        {250, "MBUS USB speed is set!"},
        {299, "MBUS USB speed is set!"},
        {300, "HLMBUS USB speed is set!"},
        {499, "HLMBUS USB speed is set!"},
        {500, "RS232 speed is set!"},
        {999, "RS232 speed is set!"},
        {1000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppCore::speedLine(c.ms), QString::fromLatin1(c.line)) << c.ms;
}

TEST_F(AppCoreStartup, SpeedLineAtFirstShowFollowsTheSettingsFile)
{
    const struct {
        int protocol;
        int read;
        QString line;
    } cases[] = {
        {250, 1000, "MBUS USB speed is set!"},
        {300, 250, "HLMBUS USB speed is set!"},
        {500, 300, "RS232 speed is set!"},
        {1000, 500, ""},
    };
    // The read time-out changes across the cases without changing the outcome. For example,
    // protocol 250 with read 1000 still gives the MBUS line.
    for (const auto& c : cases) {
        fresh();
        // The file is written after fresh(), so each case starts from its own settings.
        writeIni(QStringLiteral("[TimeSett]\nTimeOutProtokol=%1\nTimeOutRead=%2\n")
                     .arg(c.protocol).arg(c.read).toLatin1());
        core->startUp();
        showAndLoad();
        const QStringList expected = c.line.isEmpty() ? QStringList() : QStringList{c.line};
        EXPECT_EQ(logWithoutLoading(), expected) << c.protocol;
    }
}

TEST_F(AppCoreStartup, FirstStartWithoutSettingsFileUsesDefaultsAndWritesFileAtClose)
{
    ASSERT_FALSE(QFile::exists(iniPath()));
    core->startUp();
    showAndLoad();

    // Without a file, every pacing kind and TClosePort take 300 ms, and 300 falls in the HLMBUS
    // band of speedLine.
    EXPECT_EQ(stepIntervals(core->link()), paced(300, 300, 300));
    EXPECT_EQ(core->timer("TClosePort")->interval(), 300);
    EXPECT_EQ(core->timer(AppCore::TTimeOutScan)->interval(), 2000);
    // After loading, only the blink timer stays enabled.
    EXPECT_EQ(clock.enabledTimers(), QStringList{AppCore::BlinkTimer});
    EXPECT_EQ(logWithoutLoading(), QStringList{"HLMBUS USB speed is set!"});
    EXPECT_EQ(core->log().line(0), "HLMBUS USB speed is set!");
    EXPECT_EQ(core->activeFolderPath(), QDir::cleanPath(programFolder()) + "/");
    EXPECT_FALSE(QFile::exists(iniPath())); // reading never creates the file

    // Closing writes the defaults because no file existed at start.
    ASSERT_TRUE(core->mayClose());
    EXPECT_TRUE(questions.asked().isEmpty()); // written without a message
    EXPECT_EQ(iniValue("TimeSett/TimeOutProtokol").toInt(), 300);
    EXPECT_EQ(iniValue("TimeSett/TimeOutRead").toInt(), 300);
    EXPECT_EQ(iniValue("TimeSett/TimeOutWrite").toInt(), 300);
    EXPECT_EQ(iniValue("TimeSett/aUSBorSerial").toInt(), 1);
    EXPECT_EQ(iniValue("ProgSett/aRefreshScroll").toInt(), 1);
    EXPECT_EQ(iniValue("ProgSett/aReportIndx").toInt(), -1);
    EXPECT_EQ(iniValue("ReportSett/aSendReport").toInt(), 1);
    // aLastPortNo is left out of the written file, not written as an empty value.
    EXPECT_FALSE(iniValue("ProgSett/aLastPortNo").isValid());
    // Every timer is stopped once the close has gone through.
    EXPECT_TRUE(clock.enabledTimers().isEmpty());
}

TEST_F(AppCoreStartup, ExistingSettingsFileIsLeftAloneAtClose)
{
    const QByteArray original = "[TimeSett]\nTimeOutProtokol=500\nTimeOutRead=400\nTimeOutWrite=400\n";
    writeIni(original);
    core->startUp();
    // CardCount and VerifyWrite take TimeOutProtokol (500), and ReadMemory takes TimeOutRead
    // (400).
    EXPECT_EQ(core->link().stepInterval(Bus::Hlm, HlmStep::CardCount), 500);
    EXPECT_EQ(core->link().stepInterval(Bus::Hlm, HlmStep::VerifyWrite), 500);
    EXPECT_EQ(core->link().stepInterval(Bus::Hlm, HlmStep::ReadMemory), 400);

    core->applyTimeOuts(250, 225, 225); // changed in the running program only
    ASSERT_TRUE(core->mayClose());
    // Because the file existed at start, the close leaves its bytes exactly as they were, even
    // after the time-outs were applied.
    EXPECT_EQ(readIni(), original);
}

TEST_F(AppCoreStartup, WriteSettingsCollectsTheTimerIntervalsAndConfirms)
{
    core->startUp();
    core->applyTimeOuts(250, 225, 225);
    // With true, writeSettings confirms the save. The values written are the ones applyTimeOuts
    // put on the timers.
    ASSERT_TRUE(core->writeSettings(true));
    EXPECT_EQ(questions.askedTexts(), QStringList{"Settings are sucessfully saved!"});
    EXPECT_EQ(questions.asked()[0].kind, "confirmation");
    EXPECT_EQ(iniValue("TimeSett/TimeOutProtokol").toInt(), 250);
    EXPECT_EQ(iniValue("TimeSett/TimeOutRead").toInt(), 225);
    EXPECT_EQ(iniValue("TimeSett/TimeOutWrite").toInt(), 225);
}

TEST_F(AppCoreStartup, AppliedDialogSettingsPaceTheTimers)
{
    core->startUp();
    // Applying the MBUS USB port type gives 250 for the protocol and 225 for read and write, and
    // also writes the file.
    core->settingsDialog().selectPortType(PortType::MbusUsb);
    ASSERT_TRUE(core->settingsDialog().apply());
    EXPECT_EQ(stepIntervals(core->link()), paced(250, 225, 225));
    EXPECT_EQ(core->timer("TClosePort")->interval(), 250);
    EXPECT_EQ(iniValue("TimeSett/TimeOutProtokol").toInt(), 250);
}

TEST_F(AppCoreStartup, UnwritableSettingsFileGoesToTheErrorReporter)
{
    // A folder with the settings file's name makes the write fail.
    ASSERT_TRUE(QDir(programFolder()).mkdir(QFileInfo(iniPath()).fileName())); // a folder in its place
    QStringList errors;
    QObject::connect(core.get(), &AppCore::unexpectedError, [&](const QString& e) { errors << e; });
    core->startUp();
    EXPECT_TRUE(core->mayClose()); // a failed write does not keep the window open
    // The failure reaches unexpectedError exactly once, and the user is asked nothing.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(questions.asked().isEmpty());
}

TEST_F(AppCoreStartup, ActiveFolderIsFoundRegardlessOfLetterCase)
{
    ASSERT_TRUE(QDir(programFolder()).mkpath("Site A/Door 3"));
    // The stored path differs in letter case from the folder on disk, and the active folder comes
    // back in the folder's own case.
    writeIni("[ProgSett]\naVTDFolderPath=site a/DOOR 3\n");
    core->startUp();
    showAndLoad();
    EXPECT_EQ(core->activeFolderPath(), QDir::cleanPath(programFolder()) + "/Site A/Door 3/");
}

TEST_F(AppCoreStartup, MissingActiveFolderFallsBackToTheProgramFolder)
{
    writeIni("[ProgSett]\naVTDFolderPath=Gone\n");
    core->startUp();
    showAndLoad();
    EXPECT_EQ(core->activeFolderPath(), QDir::cleanPath(programFolder()) + "/");
    ASSERT_TRUE(core->writeSettings(false));
    // After the fall-back, the stored folder path is saved empty rather than kept as Gone.
    EXPECT_EQ(iniValue("ProgSett/aVTDFolderPath").toString(), "");
}

TEST_F(AppCoreStartup, BugReportOptionsFollowTheSetting)
{
    writeIni("[ReportSett]\naSendReport=0\n");
    int changes = 0;
    QObject::connect(core.get(), &AppCore::bugReportOptionsChanged, [&] { ++changes; });
    core->startUp();
    // startUp emits bugReportOptionsChanged once while it reads aSendReport=0.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(core->sendBugReportAutomatically());
    EXPECT_EQ(core->bugReportSubject(), "bug report - VEK");
    EXPECT_EQ(core->bugReportBody(), "VEK02. Version 3.0; " + core->appBitness());
    core->setSendBugReport(true);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(core->sendBugReportAutomatically());
    core->settingsDialog().setSendReport(false); // the dialog's tick acts at once
    // Each change, whether from start-up, the setter or the dialog tick, emits exactly once.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(core->sendBugReportAutomatically());
}
