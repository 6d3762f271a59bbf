/*
 * Exercises the real SettingsDialog widgets on top of SettingsDialogModel. Each control is found
 * by its object name and driven with clicks, typed keys or direct setters. Every test builds a
 * fresh Setup: a temporary program folder with folders A and A/B and one template, the model over
 * that folder and the form over the model. The tests check captions and ranges, that every control
 * fits the fixed size, how typed timeouts are clamped, what Apply writes and asks, and that
 * closing the form leaves the running settings and the file alone.
 */
#include "settings/IniDocument.h"
#include "settings/SettingsDialogModel.h"
#include "settings/dialog/SettingsDialog.h"
#include "settings/dialog/TimeOutSpinBox.h"

#include "TempProgramFolder.h"
#include "common/ScriptedQuestions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// The Qt Test runner runs each private slot as one test, in the order the slots are declared.
class SettingsDialogTest : public QObject {
    Q_OBJECT

    struct Setup {
        // Members are built in declaration order: the folder before the model that takes its
        // paths, and the model before the form that takes the model. They are destroyed in reverse
        // order.
        TempProgramFolder folder;
        ScriptedQuestions questions;
        AppSettings live;
        SettingsDialogModel model{live, folder.path(), folder.iniPath(), questions};
        SettingsDialog form{model};

        // Fills the model's lists but does not call prepareShow. Showing the form brings the boxes
        // in line with the running values, as closeBoxAppliesNothing checks.
        Setup()
        {
            folder.makeFolder("A/B");
            folder.writeFile("cards.fr3", "");
            model.readDialogSettings();
            model.fillFolderList();
            model.fillReportList(true);
        }
        // qFatal ends the whole run and names the missing control, so a renamed object is reported
        // instead of being used as a null pointer.
        template <typename T> T* control(const char* name)
        {
            auto* found = form.findChild<T*>(QString::fromLatin1(name));
            if (!found)
                qFatal("control %s missing", name);
            return found;
        }
        // Finds a port type button by its caption among the radio buttons of the rgSerial group,
        // or returns nullptr when no caption matches.
        QAbstractButton* portType(const QString& caption)
        {
            for (auto* button : control<QGroupBox>("rgSerial")->findChildren<QRadioButton*>())
                if (button->text() == caption)
                    return button;
            return nullptr;
        }
        std::optional<QString> saved(const char* section, const char* key) const
        {
            return IniDocument::load(folder.iniPath()).value(section, key);
        }
    };

private slots:
    void showsCaptionsAndRanges()
    {
        Setup s;
        s.form.show();
        QCOMPARE(s.form.windowTitle(), QString("Settings"));
        // The form has a fixed size and a close box, but no minimize or maximize buttons.
        QCOMPARE(s.form.size(), QSize(385, 478));
        QVERIFY(!(s.form.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(s.form.windowFlags() & Qt::WindowCloseButtonHint);

        QCOMPARE(s.control<QGroupBox>("rgSerial")->title(), QString("Select port type"));
        QVERIFY(s.portType("RS232") && s.portType("HLMBUS USB") && s.portType("MBUS USB"));
        QVERIFY(s.portType("HLMBUS USB")->isChecked());
        QCOMPARE(s.control<QGroupBox>("GroupBox1")->title(), QString("TimeOut"));
        QCOMPARE(s.control<QGroupBox>("GroupBox3")->title(), QString("Report"));
        QCOMPARE(s.control<QGroupBox>("GroupBox2")->title(), QString("Other"));
        QCOMPARE(s.control<QToolButton>("repDesign")->toolTip(), QString("Design report"));
        QCOMPARE(s.control<QToolButton>("btnRepRefresh")->toolTip(), QString("Refresh report list"));
        QCOMPARE(s.control<QToolButton>("btnRefresh")->toolTip(), QString("Refresh file list"));
        QCOMPARE(s.control<QCheckBox>("cbSendBugReport")->text(),
                 QString("Automatically send bug report"));
        QVERIFY(s.control<QCheckBox>("cbSendBugReport")->isChecked());
        QCOMPARE(s.control<QCheckBox>("cbReplyPaced")->text(),
                 QString("Send the next request as soon as the reply has arrived"));
        QVERIFY(!s.control<QCheckBox>("cbReplyPaced")->isChecked());
        QCOMPARE(s.control<QCheckBox>("cbReplyPaced")->parent(), s.control<QGroupBox>("GroupBox2"));
        QCOMPARE(s.control<QPushButton>("btnApply")->text(), QString("Apply settings"));

        QStringList labels;
        for (auto* label : s.form.findChildren<QLabel*>())
            labels << label->text();
        for (const char* text : {"Protokol TimeOut (Values: 200-999):",
                                 "Read TimeOut (Values: 200-999):",
                                 "Write TimeOut (Values: 200-999):", "Active folder:"})
            QVERIFY2(labels.contains(text), text);

        for (const char* name : {"spTimeOutProtokol", "spTimeOutRead", "spTimeOutWrite"}) {
            auto* box = s.control<TimeOutSpinBox>(name);
            QCOMPARE(box->minimum(), 200);
            QCOMPARE(box->maximum(), 999);
            QCOMPARE(box->value(), 300);
        }

        auto* folders = s.control<QComboBox>("cbexVTDFolderPath");
        // The entries are the program folder, A and A/B.
        QCOMPARE(folders->count(), 3);
        QCOMPARE(folders->currentIndex(), 0);
        // The only template is selected as the first.
        QCOMPARE(s.control<QComboBox>("cmbReportList")->currentText(), QString("cards.fr3"));
    }

    // The fixed size holds every control at its full size: nothing is
    // squeezed, clipped or pushed past the edge. Check boxes need their whole
    // caption; word-wrapped explanations the height of their wrapped text.
    void everyControlFitsTheFixedSize()
    {
        Setup s;
        s.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.form));
        const QRect inside = s.form.rect();
        for (auto* widget : s.form.findChildren<QWidget*>()) {
            // The laid-out controls only: a group box sizes itself by its
            // children, and the parts inside a spin or combo box are their own.
            if (!widget->isVisibleTo(&s.form) || widget->isWindow() || widget->layout()
                || !widget->parentWidget()->layout())
                continue;
            const QString name = widget->objectName().isEmpty()
                ? QString::fromLatin1(widget->metaObject()->className())
                : widget->objectName();
            // The widget's rectangle, mapped into form coordinates, must lie wholly inside the
            // form.
            const QRect placed(widget->mapTo(&s.form, QPoint(0, 0)), widget->size());
            QVERIFY2(inside.contains(placed), qPrintable(name));
            // Buttons and check boxes need their full size hint so the caption is not cut; other
            // widgets need only their minimum size hint. A widget whose height depends on its
            // width needs the height for the width it actually has.
            const QSize least = qobject_cast<QAbstractButton*>(widget) ? widget->sizeHint()
                                                                      : widget->minimumSizeHint();
            const int height = widget->hasHeightForWidth() ? widget->heightForWidth(widget->width())
                                                           : least.height();
            QVERIFY2(widget->width() >= least.width() && widget->height() >= height,
                     qPrintable(QStringLiteral("%1 is %2x%3, needs %4x%5")
                                    .arg(name).arg(widget->width()).arg(widget->height())
                                    .arg(least.width()).arg(height)));
        }
    }

    void typedValueIsClampedOnLeavingTheBox()
    {
        Setup s;
        s.form.show();
        auto* box = s.control<TimeOutSpinBox>("spTimeOutRead");
        auto* edit = box->findChild<QLineEdit*>();
        box->setFocus();
        edit->selectAll();
        // The box takes at most three characters.
        QTest::keyClicks(box, "1234"); // the fourth character is refused
        QCOMPARE(edit->text(), QString("123"));
        // interpretText commits the text as leaving the box would. Since 123 is below 200, it is
        // raised to 200.
        box->interpretText();
        QCOMPARE(box->value(), 200);
    }

    void applyWritesPresetAndShowsTheMessage()
    {
        Setup s;
        s.form.show();
        QSignalSpy applied(&s.model, &SettingsDialogModel::settingsApplied);
        QSignalSpy refresh(&s.model, &SettingsDialogModel::refreshFileListRequested);
        s.questions.script = {true};

        // MBUS USB is the port type saved as 2, and its preset fills the boxes.
        QTest::mouseClick(s.portType("MBUS USB"), Qt::LeftButton);
        QCOMPARE(s.control<TimeOutSpinBox>("spTimeOutProtokol")->value(), 250);
        auto* write = s.control<TimeOutSpinBox>("spTimeOutWrite");
        // Set directly on the line edit, so the box has not committed it. Apply still picks it up
        // and clamps 50 to 200.
        write->findChild<QLineEdit*>()->setText("50"); // typed, box not yet left
        // Index 2 is A/B.
        s.control<QComboBox>("cbexVTDFolderPath")->setCurrentIndex(2);
        s.control<QCheckBox>("cbReplyPaced")->click();
        // Apply saves and confirms. Because the folder changed, it also asks about the file list.
        // With the answer Yes, it requests a reload for A/B and then closes the form as accepted.
        QTest::mouseClick(s.control<QPushButton>("btnApply"), Qt::LeftButton);

        QCOMPARE(s.questions.askedTexts(),
                 QStringList({"Settings are sucessfully saved!", "Refresh *.vtd file list?"}));
        QCOMPARE(applied.size(), 1);
        QCOMPARE(refresh.size(), 1);
        QCOMPARE(refresh[0][0].toString(), QDir::toNativeSeparators("A/B"));
        QCOMPARE(s.saved("TimeSett", "TimeOutProtokol"), QString("250"));
        QCOMPARE(s.saved("TimeSett", "TimeOutRead"), QString("225"));
        QCOMPARE(s.saved("TimeSett", "TimeOutWrite"), QString("200"));
        QCOMPARE(s.saved("TimeSett", "aUSBorSerial"), QString("2"));
        QCOMPARE(s.saved("ProgSett", "aReplyPaced"), QString("1"));
        QVERIFY(s.live.aReplyPaced);
        QCOMPARE(s.form.result(), int(QDialog::Accepted));
        QVERIFY(!s.form.isVisible());
    }

    void closeBoxAppliesNothing()
    {
        Setup s;
        s.live.aReplyPaced = true;
        s.form.show();
        auto* paced = s.control<QCheckBox>("cbReplyPaced");
        QVERIFY(paced->isChecked()); // the running value
        QSignalSpy applied(&s.model, &SettingsDialogModel::settingsApplied);
        QTest::mouseClick(s.portType("RS232"), Qt::LeftButton);
        // The RS232 preset sets the read timeout to 400.
        QCOMPARE(s.control<TimeOutSpinBox>("spTimeOutRead")->value(), 400);
        paced->click();
        // Closing the form is not Apply, so every edit made here is dropped.
        s.form.close();

        QVERIFY(applied.isEmpty());
        QVERIFY(s.questions.asked().isEmpty());
        QVERIFY(!QFile::exists(s.folder.iniPath()));
        QCOMPARE(s.live.TimeOutRead, 300);
        QVERIFY(s.live.aReplyPaced);

        s.form.show(); // the boxes come back from the running values
        QCOMPARE(s.control<TimeOutSpinBox>("spTimeOutRead")->value(), 300);
        QVERIFY(paced->isChecked());
        // The port type choice is the one edit that stays after closing.
        QVERIFY(s.portType("RS232")->isChecked());
    }

    void unknownCodePageKeepsTheDialogOpen()
    {
        Setup s;
        s.form.show();
        s.control<QComboBox>("cbCodePage")->setCurrentText("no-such-page");
        // Apply refuses the unknown code page with a single error message and leaves the dialog
        // open, so the choice can be corrected.
        QTest::mouseClick(s.control<QPushButton>("btnApply"), Qt::LeftButton);
        QCOMPARE(s.questions.asked().size(), 1);
        QCOMPARE(s.questions.asked()[0].kind, QString("error"));
        QVERIFY(s.form.isVisible());
        QVERIFY(!QFile::exists(s.folder.iniPath()));
    }
};

// Builds main to run this class's slots as tests. The moc include after it is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
