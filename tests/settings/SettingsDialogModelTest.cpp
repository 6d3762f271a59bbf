/*
 * Drives SettingsDialogModel without any widgets, over a temporary program folder and scripted
 * answers to its questions. Each test reads the settings file into the running AppSettings and
 * builds the model on them. It then fills the folder and report lists, prepares the values to show
 * and acts on the model. Checks cover three things: what the model shows, what the running
 * settings became and what the file on disk holds. The question recorder shows which messages and
 * questions each apply raises and in what order, and signal spies catch what the model asks of the
 * rest of the program.
 */
#include "settings/IniDocument.h"
#include "settings/SettingsDialogModel.h"

#include "TempProgramFolder.h"
#include "common/ScriptedQuestions.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The dialog's logic over a temporary program folder, as the program sets it
// up: settings read at creation, the dialog shown.
class SettingsDialogModelTest : public ::testing::Test {
protected:
    // Declared first, so it exists before the model is built from its paths and is removed only
    // after the model is gone.
    TempProgramFolder folder;
    // Records every message and question the model raises; script holds the answers it gives to
    // yes/no questions.
    ScriptedQuestions questions;
    // The running settings the rest of the program uses; apply writes into them and closing the
    // dialog does not.
    AppSettings live;
    std::unique_ptr<SettingsDialogModel> model;

    // Same order the program uses. The running settings are read before the model is built on
    // them, then come the dialog-only settings, the two lists and the values shown in the boxes.
    void create()
    {
        readMainWindowSettings(folder.iniPath(), live);
        model = std::make_unique<SettingsDialogModel>(live, folder.path(), folder.iniPath(), questions);
        model->readDialogSettings();
        model->fillFolderList();
        model->fillReportList(true);
        model->prepareShow();
    }
    // Reloads the file on every call, so each check sees what was actually written to disk.
    std::optional<QString> saved(const char* section, const char* key) const
    {
        return IniDocument::load(folder.iniPath()).value(section, key);
    }
};

} // namespace

TEST_F(SettingsDialogModelTest, WithoutFileShowsDefaults)
{
    create();
    // With no file, port type 1 is used, all three timeouts are 300, error reports are sent and
    // the program folder is selected. With no templates, no report is selected.
    EXPECT_EQ(model->portType(), 1);
    EXPECT_EQ(model->timeOuts(), (TimeOuts{300, 300, 300}));
    EXPECT_TRUE(model->sendReport());
    EXPECT_EQ(model->folderIndex(), 0);
    EXPECT_EQ(model->reportIndex(), -1);
    EXPECT_FALSE(model->replyPaced());
    // Preparing and showing the dialog writes nothing; the file appears only on apply.
    EXPECT_FALSE(QFile::exists(folder.iniPath()));
}

TEST_F(SettingsDialogModelTest, PortTypePresetThenApplyWritesAndConfirms)
{
    create();
    QSignalSpy applied(model.get(), &SettingsDialogModel::settingsApplied);
    // Picking a port type fills all three timeout boxes with its preset, here 250, 225 and 225.
    // Nothing reaches live before apply.
    model->selectPortType(2);
    EXPECT_EQ(model->timeOuts(), (TimeOuts{250, 225, 225}));

    ASSERT_TRUE(model->apply());
    EXPECT_EQ(applied.size(), 1);
    EXPECT_EQ(live.TimeOutProtokol, 250);
    EXPECT_EQ(saved("TimeSett", "TimeOutProtokol"), QString("250"));
    EXPECT_EQ(saved("TimeSett", "TimeOutRead"), QString("225"));
    EXPECT_EQ(saved("TimeSett", "TimeOutWrite"), QString("225"));
    EXPECT_EQ(saved("TimeSett", "aUSBorSerial"), QString("2"));
    // Only the settings the dialog owns are written; other keys stay absent.
    EXPECT_EQ(saved("ProgSett", "aLastPortNo"), std::nullopt);
    ASSERT_EQ(questions.asked().size(), 1);
    EXPECT_EQ(questions.asked()[0].kind, QString("confirmation"));
    EXPECT_EQ(questions.asked()[0].text, QString("Settings are sucessfully saved!"));
}

TEST_F(SettingsDialogModelTest, TypedTimeOutsAreClampedWhenApplied)
{
    create();
    // Each box holds text until apply turns it into a number between 200 and 999. Here 50 rises to
    // 200, text that is no number becomes 200, and 1200 falls to 999.
    model->setTimeOutText(SettingsDialogModel::ProtokolBox, "50");
    model->setTimeOutText(SettingsDialogModel::ReadBox, "abc");
    model->setTimeOutText(SettingsDialogModel::WriteBox, "1200");
    ASSERT_TRUE(model->apply());
    EXPECT_EQ((TimeOuts{live.TimeOutProtokol, live.TimeOutRead, live.TimeOutWrite}),
              (TimeOuts{200, 200, 999}));
    EXPECT_EQ(saved("TimeSett", "TimeOutProtokol"), QString("200"));
    EXPECT_EQ(saved("TimeSett", "TimeOutWrite"), QString("999"));
}

TEST_F(SettingsDialogModelTest, ClosingWithoutApplyKeepsRunningValues)
{
    // The saved 1500 lies outside the boxes' range, and TimeOutWrite is missing from the file.
    folder.writeIni("[TimeSett]\nTimeOutProtokol=1500\nTimeOutRead=100\n[ProgSett]\naReplyPaced=1\n");
    create();
    EXPECT_EQ(live.TimeOutProtokol, 1500); // the timers run with it as it is
    // The boxes show clamped values: 1500 as 999 and 100 as 200, with the default 300 for the
    // missing write timeout.
    EXPECT_EQ(model->timeOuts(), (TimeOuts{999, 200, 300}));
    EXPECT_TRUE(model->replyPaced());

    model->selectPortType(0);
    model->setTimeOutText(SettingsDialogModel::WriteBox, "700");
    model->setReplyPaced(false);
    // Edits made since the last apply are thrown away and the boxes reload from live. The port
    // type choice is the one edit that is kept.
    model->prepareShow(); // shown again after the close box
    EXPECT_EQ(model->timeOuts(), (TimeOuts{999, 200, 300}));
    EXPECT_TRUE(model->replyPaced());
    EXPECT_EQ(model->portType(), 0); // the port type lives on
    EXPECT_EQ(live.TimeOutProtokol, 1500);
    EXPECT_TRUE(live.aReplyPaced);
}

TEST_F(SettingsDialogModelTest, ErrorReportTickActsAtOnceAndSurvivesARestart)
{
    create();
    QSignalSpy toggled(model.get(), &SettingsDialogModel::sendReportToggled);
    // The tick is passed to the program at once through sendReportToggled, before any apply.
    model->setSendReport(false);
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_FALSE(toggled[0][0].toBool());
    ASSERT_TRUE(model->apply());

    AppSettings restarted;
    // A fresh model and fresh settings over the same file stand in for a program restart.
    SettingsDialogModel again(restarted, folder.path(), folder.iniPath(), questions);
    QSignalSpy toggledAtRead(&again, &SettingsDialogModel::sendReportToggled);
    again.readDialogSettings();
    EXPECT_FALSE(again.sendReport());
    // Reading the saved value back at start is not a change, so no signal goes out.
    EXPECT_TRUE(toggledAtRead.isEmpty());
}

TEST_F(SettingsDialogModelTest, SavedFolderIsFoundRegardlessOfLetterCase)
{
    folder.makeFolder("Site A/Door 3");
    folder.writeIni("[ProgSett]\naVTDFolderPath=" + QDir::toNativeSeparators("SITE a/door 3").toUtf8() + "\n");
    readMainWindowSettings(folder.iniPath(), live);
    SettingsDialogModel m(live, folder.path(), folder.iniPath(), questions);
    // fillFolderList returns the entry spelled as it is on disk. Selecting the saved folder does
    // not count as a change.
    EXPECT_EQ(m.fillFolderList(), QDir::toNativeSeparators("Site A/Door 3"));
    EXPECT_EQ(m.folderIndex(), 2);
    EXPECT_FALSE(m.folderChanged());
}

TEST_F(SettingsDialogModelTest, SavedFolderThatIsNoSubFolderSelectsTheProgramFolder)
{
    folder.makeFolder("Site A");
    // A missing folder, the parent folder and an absolute path all fall back to the program
    // folder, which is returned as the empty path.
    for (const char* setting : {"Site B", "..", "/etc"}) {
        folder.writeIni(QByteArray("[ProgSett]\naVTDFolderPath=") + setting + "\n");
        SettingsDialogModel m(live, folder.path(), folder.iniPath(), questions);
        EXPECT_EQ(m.fillFolderList(), QString()) << setting;
        EXPECT_EQ(m.folderIndex(), 0);
    }
}

TEST_F(SettingsDialogModelTest, ReportSelection)
{
    for (const char* name : {"a.fr3", "b.fr3", "c.fr3"})
        folder.writeFile(name, "");
    // The saved index 5 is past the three templates, so the first one is selected.
    folder.writeIni("[ProgSett]\naReportIndx=5\n");
    create();
    EXPECT_EQ(model->reportIndex(), 0);

    model->selectReport(2);
    QSignalSpy design(model.get(), &SettingsDialogModel::designReportRequested);
    // designReport asks for the full path of the selected template, here c.fr3.
    model->designReport();
    EXPECT_EQ(design[0][0].toString(), folder.file("c.fr3"));

    // Rereading the list clears the selection even when the same templates come back, so apply
    // then saves -1.
    model->refreshReportList();
    EXPECT_EQ(model->reports().size(), 3);
    EXPECT_EQ(model->reportIndex(), -1);
    ASSERT_TRUE(model->apply());
    EXPECT_EQ(saved("ProgSett", "aReportIndx"), QString("-1"));
}

TEST_F(SettingsDialogModelTest, RefreshQuestionOncePerFolderChange)
{
    folder.makeFolder("A");
    create();
    QSignalSpy refresh(model.get(), &SettingsDialogModel::refreshFileListRequested);
    // Only the first yes/no question gets an answer of Yes.
    questions.script = {true};

    // A folder change makes apply ask, after the save confirmation, whether to reload the file
    // list. A Yes sends the new folder's relative path.
    model->selectFolder(1);
    ASSERT_TRUE(model->apply());
    EXPECT_EQ(questions.askedTexts(),
              QStringList({"Settings are sucessfully saved!", "Refresh *.vtd file list?"}));
    ASSERT_EQ(refresh.size(), 1);
    EXPECT_EQ(refresh[0][0].toString(), QString("A"));
    EXPECT_EQ(saved("ProgSett", "aVTDFolderPath"), QString("A"));

    questions.clearAsked();
    // With no further change, the question is not asked again.
    ASSERT_TRUE(model->apply());
    EXPECT_EQ(questions.askedTexts(), QStringList({"Settings are sucessfully saved!"}));

    // Answered No: nothing reloads, and the question does not come back.
    questions.clearAsked();
    model->selectFolder(0);
    ASSERT_TRUE(model->apply());
    ASSERT_TRUE(model->apply());
    EXPECT_EQ(questions.askedTexts(),
              QStringList({"Settings are sucessfully saved!", "Refresh *.vtd file list?",
                           "Settings are sucessfully saved!"}));
    EXPECT_EQ(refresh.size(), 1);
}

TEST_F(SettingsDialogModelTest, RefreshFileListUsesTheShownFolderAndSavesNothing)
{
    folder.makeFolder("A");
    create();
    QSignalSpy refresh(model.get(), &SettingsDialogModel::refreshFileListRequested);
    model->selectFolder(1);
    // The selected folder is sent at once and no file is written. The change stays pending, so a
    // later apply still counts it.
    model->refreshFileList();
    ASSERT_EQ(refresh.size(), 1);
    EXPECT_EQ(refresh[0][0].toString(), QString("A"));
    EXPECT_FALSE(QFile::exists(folder.iniPath()));
    EXPECT_TRUE(model->folderChanged());
}

TEST_F(SettingsDialogModelTest, OtherSettingsAreAppliedAndAnUnknownCodePageRefused)
{
    create();
    QSignalSpy applied(model.get(), &SettingsDialogModel::settingsApplied);
    model->selectPortType(0);
    // The text is trimmed and split at semicolons, and the empty part after the last one is
    // dropped.
    model->setExtraPortsText(" /dev/pts/4; ");
    model->setCodePage("klingon-1");
    model->setReplyPaced(true);
    // An unknown code page stops apply before anything else happens: one message, no signal, live
    // untouched and no file written. The other choices stay in the model for the next apply.
    EXPECT_FALSE(model->apply());
    EXPECT_EQ(questions.askedTexts(), QStringList({"Code page \"klingon-1\" is not supported!"}));
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(live.TimeOutProtokol, 300);
    EXPECT_FALSE(live.aReplyPaced);
    EXPECT_FALSE(QFile::exists(folder.iniPath()));

    model->setCodePage("windows-1250");
    ASSERT_TRUE(model->apply());
    EXPECT_EQ(applied.size(), 1);
    EXPECT_EQ(live.aExtraPorts, QStringList({"/dev/pts/4"}));
    EXPECT_TRUE(live.aReplyPaced);
    EXPECT_EQ(saved("ProgSett", "aReplyPaced"), QString("1"));
    EXPECT_EQ(saved("ProgSett", "aExtraPorts"), QString("/dev/pts/4"));
    EXPECT_EQ(saved("ProgSett", "aCodePage"), QString("windows-1250"));
}

TEST_F(SettingsDialogModelTest, AFailedWriteIsReportedNotConfirmed)
{
    folder.makeFolder("A");
    create();
    // The settings path lies inside a folder that does not exist, so it cannot be written.
    SettingsDialogModel unwritable(live, folder.path(), folder.file("missing/vek02.ini"), questions);
    unwritable.fillFolderList();
    unwritable.selectFolder(1);
    EXPECT_FALSE(unwritable.apply());
    ASSERT_EQ(questions.asked().size(), 1);
    EXPECT_EQ(questions.asked()[0].kind, QString("error"));
    // A failed write shows only the error, with no confirmation and no refresh question, and the
    // folder change stays pending.
    EXPECT_TRUE(unwritable.folderChanged());
}
