/*
 * Tests reading and writing the program's INI settings. loadAppSettings reads the whole file into
 * AppSettings, and each read*Settings function reads only the keys for one moment. writeSettings
 * and writeLastPort update the file in place while keeping keys they do not write. Missing or
 * malformed values fall back to their defaults, and a path that cannot be read as a file is left
 * untouched. TempProgramFolder gives each test its own folder and INI path.
 */
#include "settings/AppSettings.h"
#include "settings/IniDocument.h"

#include "TempProgramFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

void expectDefaults(const AppSettings& s)
{
    // The values every fallback must reach, whether the file is missing or its values are
    // malformed.
    EXPECT_EQ(s.TimeOutProtokol, 300);
    EXPECT_EQ(s.TimeOutRead, 300);
    EXPECT_EQ(s.TimeOutWrite, 300);
    EXPECT_EQ(s.aUSBorSerial, 1);
    EXPECT_TRUE(s.aRefreshScroll);
    EXPECT_EQ(s.aVTDFolderPath, QString());
    EXPECT_EQ(s.aReportIndx, -1);
    EXPECT_EQ(s.aLastPortNo, 0);
    EXPECT_EQ(s.aLastPort, QString());
    EXPECT_EQ(s.aExtraPorts, QStringList());
    EXPECT_EQ(s.aCodePage, QString("windows-1252"));
    EXPECT_FALSE(s.aReplyPaced);
    EXPECT_TRUE(s.aSendReport);
}

// Collects each key prefixed with its section header, in file order, so a test can check exactly
// which keys were written and in what order. Lines that are neither a header nor a key=value pair
// are skipped.
QStringList keysOf(const QByteArray& ini)
{
    QStringList keys;
    QString section;
    for (const QByteArray& line : ini.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith('['))
            section = text;
        else if (text.contains('='))
            keys << section + text.section('=', 0, 0);
    }
    return keys;
}

} // namespace

TEST(AppSettings, NoFileGivesTheDefaults)
{
    TempProgramFolder folder;
    expectDefaults(loadAppSettings(folder.iniPath()));
}

TEST(AppSettings, MalformedValuesGiveTheirDefaults)
{
    TempProgramFolder folder;
    // Each value here has the wrong form or falls outside what is accepted: text for a number, a
    // timeout of zero or below, 7 for aUSBorSerial, "yes" or "on" for a boolean, a fraction, an
    // empty value, or an unknown code page. Each one must give its default.
    folder.writeIni("[TimeSett]\n"
                    "TimeOutProtokol=fast\n"
                    "TimeOutRead=0\n"
                    "TimeOutWrite=-20\n"
                    "aUSBorSerial=7\n"
                    "[ProgSett]\n"
                    "aRefreshScroll=yes\n"
                    "aReportIndx=1.5\n"
                    "aLastPortNo=\n"
                    "aCodePage=no-such-codepage\n"
                    "aReplyPaced=on\n"
                    "[ReportSett]\n"
                    "aSendReport=\n");
    expectDefaults(loadAppSettings(folder.iniPath()));
}

TEST(AppSettings, ReadsEveryKey)
{
    TempProgramFolder folder;
    folder.writeIni("[TimeSett]\n"
                    "TimeOutProtokol=1500\n" // outside the dialog's range: runs the timers as it is
                    "TimeOutRead=225\n"
                    "TimeOutWrite=226\n"
                    "aUSBorSerial=0\n"
                    "[ProgSett]\n"
                    "aRefreshScroll=0\n"
                    "aVTDFolderPath=Site A\n"
                    "aReportIndx=2\n"
                    "aLastPortNo=4\n"
                    "aExtraPorts= /dev/pts/3 ;;/dev/ttyV0\n"
                    "aCodePage=windows-1250\n"
                    "aReplyPaced=1\n"
                    "aPlanDatabase=/srv/site/plan.db\n"
                    "[ReportSett]\n"
                    "aSendReport=-1\n"); // any non-zero integer is true
    const AppSettings s = loadAppSettings(folder.iniPath());
    EXPECT_EQ(s.TimeOutProtokol, 1500);
    EXPECT_EQ(s.TimeOutRead, 225);
    EXPECT_EQ(s.TimeOutWrite, 226);
    EXPECT_EQ(s.aUSBorSerial, 0);
    EXPECT_FALSE(s.aRefreshScroll);
    EXPECT_EQ(s.aVTDFolderPath, QString("Site A"));
    EXPECT_EQ(s.aReportIndx, 2);
    EXPECT_EQ(s.aLastPortNo, 4);
    // Spaces around entries are trimmed, and the empty entry between ";;" is dropped.
    EXPECT_EQ(s.aExtraPorts, QStringList({"/dev/pts/3", "/dev/ttyV0"}));
    EXPECT_EQ(s.aCodePage, QString("windows-1250"));
    EXPECT_TRUE(s.aReplyPaced);
    EXPECT_EQ(s.aPlanDatabase, QString("/srv/site/plan.db"));
    EXPECT_TRUE(s.aSendReport);
    // With no aLastPort set, the name is built from aLastPortNo, so 4 gives "COM4".
    EXPECT_EQ(s.lastPortName(), QString("COM4"));
}

TEST(AppSettings, EachMomentReadsOnlyItsKeys)
{
    TempProgramFolder folder;
    folder.writeIni("[TimeSett]\nTimeOutRead=250\naUSBorSerial=2\n"
                    "[ProgSett]\naVTDFolderPath=A\naReportIndx=3\naLastPort=ttyUSB0\n");
    // From the defaults, readDialogSettings takes aUSBorSerial but not TimeOutRead or the folder
    // path. readMainWindowSettings then takes TimeOutRead but leaves aReportIndx at -1 and the
    // port name empty. Only readLastPortSettings brings in aLastPort.
    AppSettings s;
    readDialogSettings(folder.iniPath(), s);
    EXPECT_EQ(s.aUSBorSerial, 2);
    EXPECT_EQ(s.TimeOutRead, 300);
    EXPECT_EQ(s.aVTDFolderPath, QString());
    readMainWindowSettings(folder.iniPath(), s);
    EXPECT_EQ(s.TimeOutRead, 250);
    EXPECT_EQ(s.aReportIndx, -1);
    EXPECT_EQ(s.lastPortName(), QString());
    readLastPortSettings(folder.iniPath(), s);
    EXPECT_EQ(s.lastPortName(), QString("ttyUSB0"));
}

TEST(AppSettings, WritingAtCloseWithoutFileLeavesOutTheLastPort)
{
    TempProgramFolder folder;
    AppSettings s;
    s.aLastPortNo = 3;
    s.aLastPort = "COM3";
    ASSERT_TRUE(writeSettings(folder.iniPath(), s));
    // These keys come out in exactly this order, and neither port key is written even though the
    // settings held 3 and "COM3". So rereading gives 0 and an empty name.
    EXPECT_EQ(keysOf(folder.readIni()),
              QStringList({"[TimeSett]aUSBorSerial", "[TimeSett]TimeOutProtokol",
                           "[TimeSett]TimeOutRead", "[TimeSett]TimeOutWrite",
                           "[ReportSett]aSendReport", "[ProgSett]aRefreshScroll",
                           "[ProgSett]aVTDFolderPath", "[ProgSett]aReportIndx",
                           "[ProgSett]aExtraPorts", "[ProgSett]aCodePage",
                           "[ProgSett]aReplyPaced"}));
    const AppSettings reread = loadAppSettings(folder.iniPath());
    EXPECT_EQ(reread.aLastPortNo, 0);
    EXPECT_EQ(reread.aLastPort, QString());
}

TEST(AppSettings, WritingRoundTripsAndKeepsKeysOfOtherPrograms)
{
    TempProgramFolder folder;
    // The file already has CRLF line ends and keys this program does not write. The write must
    // keep them as they are, including aLastPortNo=5, which writeSettings leaves out.
    folder.writeIni("[ProgSett]\r\naLastPortNo=5\r\nOtherTool=C:\\Tools\\x.exe\r\n"
                    "[Other]\r\nz=1\r\na=2\r\n");
    AppSettings s;
    s.TimeOutProtokol = 250;
    s.aUSBorSerial = 2;
    s.aRefreshScroll = false;
    s.aSendReport = false;
    s.aVTDFolderPath = "Site A";
    s.aReportIndx = 1;
    s.aExtraPorts = {"/dev/pts/3", "/dev/ttyV0"};
    s.aCodePage = "ISO-8859-2";
    s.aReplyPaced = true;
    ASSERT_TRUE(writeSettings(folder.iniPath(), s));

    const QByteArray written = folder.readIni();
    EXPECT_TRUE(written.startsWith("[ProgSett]\r\naLastPortNo=5\r\nOtherTool=C:\\Tools\\x.exe\r\n"));
    EXPECT_TRUE(written.contains("[Other]\r\nz=1\r\na=2\r\n"));
    // Booleans are written as 0 and 1, and the extra ports are joined by ";" without spaces.
    EXPECT_TRUE(written.contains("aRefreshScroll=0\r\n"));
    EXPECT_TRUE(written.contains("aExtraPorts=/dev/pts/3;/dev/ttyV0\r\n"));
    EXPECT_TRUE(written.contains("aReplyPaced=1\r\n"));

    const AppSettings reread = loadAppSettings(folder.iniPath());
    EXPECT_EQ(reread.TimeOutProtokol, 250);
    EXPECT_EQ(reread.aUSBorSerial, 2);
    EXPECT_FALSE(reread.aRefreshScroll);
    EXPECT_FALSE(reread.aSendReport);
    EXPECT_EQ(reread.aVTDFolderPath, QString("Site A"));
    EXPECT_EQ(reread.aReportIndx, 1);
    EXPECT_EQ(reread.aExtraPorts, s.aExtraPorts);
    EXPECT_EQ(reread.aCodePage, QString("ISO-8859-2"));
    EXPECT_TRUE(reread.aReplyPaced);
    EXPECT_EQ(reread.aLastPortNo, 5);
}

TEST(AppSettings, WritingTheLastPort)
{
    struct Case {
        const char* port;
        const char* lastPortNo; // expected in the file afterwards
    };
    // A name of COM followed by digits, in either case, sets aLastPortNo to that number. Any other
    // name keeps the number already in the file, 3 here. Keys in other sections stay.
    for (const Case c : {Case{"COM7", "7"}, Case{"com12", "12"}, Case{"ttyUSB0", "3"}}) {
        TempProgramFolder folder;
        folder.writeIni("[TimeSett]\nTimeOutRead=250\n[ProgSett]\naLastPortNo=3\n");
        ASSERT_TRUE(writeLastPort(folder.iniPath(), c.port)) << c.port;
        const auto ini = IniDocument::load(folder.iniPath());
        EXPECT_EQ(ini.value("ProgSett", "aLastPort"), QString(c.port));
        EXPECT_EQ(ini.value("ProgSett", "aLastPortNo"), QString(c.lastPortNo)) << c.port;
        EXPECT_EQ(ini.value("TimeSett", "TimeOutRead"), QString("250"));
        EXPECT_EQ(loadAppSettings(folder.iniPath()).lastPortName(), QString(c.port));
    }
}

TEST(AppSettings, AFileThatCannotBeReadIsNotOverwritten)
{
    TempProgramFolder folder;
    // The INI path exists as a folder, so it cannot be read as a file. Both writers fail,
    // writeSettings gives a message, and the folder stays in place.
    folder.makeFolder("vek02.ini"); // exists, but no file can be read from it
    QString error;
    EXPECT_FALSE(writeSettings(folder.iniPath(), AppSettings(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(writeLastPort(folder.iniPath(), "COM1"));
    EXPECT_TRUE(QFileInfo(folder.iniPath()).isDir());
}

TEST(AppSettings, SettingsFileIsTheExecutablePathWithIni)
{
    // Only the last suffix is replaced with .ini, so "VEK02.x86" keeps its dot. A name with no
    // suffix simply gets .ini appended.
    EXPECT_EQ(settingsFilePathFor("C:/VEK/VEK02.x86.exe"), QString("C:/VEK/VEK02.x86.ini"));
    EXPECT_EQ(settingsFilePathFor("/opt/vek02/vek02"), QString("/opt/vek02/vek02.ini"));
}
