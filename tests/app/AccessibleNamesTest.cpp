// What a screen reader finds in every window: each control the operator can
// use has a name, and the hint is its description.
#include "AllWindows.h"

#include "app/MainWindowClickLabel.h"
#include "app/MainWindowNavigator.h"
#include "app/MainWindowStatusBar.h"
#include "report/widgets/ReportPreview.h"
#include "support/QtTestRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// A control the operator works with, as against a label, a frame or a part
// that belongs to a control named on its own (a table's header and scroll
// bars and corner button, a spin box's text field).
bool isInteractive(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QHeaderView*>(w))
        return false;
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QAbstractButton*>(w) && qobject_cast<const QAbstractItemView*>(parent))
        return false; // a table's corner button
    if (qobject_cast<const QLineEdit*>(w) && qobject_cast<const QAbstractSpinBox*>(parent))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

QString accessibleText(QWidget* w, QAccessible::Text which)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(which) : QString();
}

// Where a control sits, for the failure message: its names up to the window.
QString pathOf(const QWidget* w)
{
    QStringList names;
    for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return names.join(QLatin1Char('/'));
}

// The controls of `window` (not of the dialogs it owns) that have no accessible name.
QStringList unnamedControls(QWidget* window)
{
    // A list box makes its drop-down list when it first opens.
    for (QComboBox* box : AllWindows::ownChildren<QComboBox>(window)) {
        box->showPopup();
        box->hidePopup();
    }
    QStringList unnamed;
    int controls = 0;
    for (QWidget* w : AllWindows::ownChildren<QWidget>(window))
        if (isInteractive(w)) {
            ++controls;
            if (accessibleText(w, QAccessible::Name).trimmed().isEmpty())
                unnamed << pathOf(w);
        }
    if (controls == 0)
        unnamed << AllWindows::nameOf(window) + QStringLiteral(": no controls found");
    return unnamed;
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlOfEveryWindowHasAName()
    {
        AllWindows all;
        QStringList unnamed;
        for (QWidget* window : all.windows())
            unnamed << unnamedControls(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    void everyControlOfThePrintPreviewHasAName()
    {
        WindowHarness h;
        report::PreparedReport one;
        one.pageSize = QSizeF(210, 297);
        one.pageCount = 1;
        QStringList unnamed;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* preview = nullptr;
            QTRY_VERIFY((preview = QApplication::activeModalWidget()) != nullptr);
            unnamed = unnamedControls(preview);
            seen = true;
            qobject_cast<QDialog*>(preview)->reject();
        });
        report::showReportPreview(one, h.questions, &h.window());
        QVERIFY(seen);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    // On Linux a screen reader announces a list box by its item and by the label that names it.
    void theFieldListsAreLabelledByTheirCaption()
    {
        WindowHarness h;
        for (const char* name : {"cbSearchField1", "cbSearchField2"}) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(h.window().findChild<QWidget*>(name));
            QStringList labels;
            for (const auto& [label, relation] : face->relations(QAccessible::Label))
                labels << label->text(QAccessible::Name);
            QCOMPARE(labels, QStringList{QStringLiteral("by field:")});
        }
    }

    void controlsWithoutTextAreNamedForWhatTheyDo_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("navigator button") << "DBNavigator2/First" << "First record" << "First record";
        QTest::newRow("search box") << "SearchBox2" << "Search VEK card table" << "Ctrl+F goes to this box";
        QTest::newRow("+ button") << "btnWriteAllCards" << "More for Update cards"
                                  << "Select card(s) for update, Deselect card(s) for update, "
                                     "Select ALL cards for update, Deselect ALL cards for update, "
                                     "Mark differences for update, Update all readers";
        // A hint is the description, with the button's shortcut.
        QTest::newRow("hinted button") << "btnSaveAs" << "Export As..."
                                       << "Export as vtd, csv or eep file (Ctrl+Shift+S)";
        QTest::newRow("grid") << "CRDBGrid2" << "VEK data table" << "";
        QTest::newRow("hinted grid") << "CRDBGrid1" << "VEK card table"
                                     << "- Double click for change card\n- Use (CTRL + mouse click) or (SHIFT + "
                                        "arrow keys) to select multiple cards";
    }

    // Named explicitly, not by a fallback a screen reader on the bus may not use.
    void iconButtonsAndValueFieldsAreNamed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("design report") << "Form3/repDesign" << "Design report";
        QTest::newRow("refresh report list") << "Form3/btnRepRefresh" << "Refresh report list";
        QTest::newRow("refresh file list") << "Form3/btnRefresh" << "Refresh file list";
    }

    void iconButtonsAndValueFieldsAreNamed()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        WindowHarness h;
        QWidget* w = &h.window();
        for (const QString& part : control.split(QLatin1Char('/')))
            w = w->findChild<QWidget*>(part);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), name);
    }

    // "Last card ID", "VEK Serial" and "Note" are buttons by keyboard and to a
    // screen reader, named with their value; Enter, Space and the press action open the editor.
    void theInfoFieldsAreButtonsNamedWithTheirValue()
    {
        WindowHarness h;
        h.window().show();
        QLabel* serial = h.window().serialLabel();
        serial->setText(QStringLiteral("74565"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(serial);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("VEK Serial: 74565"));
        QCOMPARE(accessibleText(h.window().lastCardIdLabel(), QAccessible::Name), QStringLiteral("Last card ID: ?"));
        h.window().noteLabel()->setText(QString());
        QCOMPARE(accessibleText(h.window().noteLabel(), QAccessible::Name), QStringLiteral("Note"));

        for (QLabel* label : {h.window().lastCardIdLabel(), serial, h.window().noteLabel()}) {
            auto* field = qobject_cast<MainWindowClickLabel*>(label);
            QVERIFY(field && (field->focusPolicy() & Qt::TabFocus));
            // The editors are modal: the presses are counted, not let through.
            QObject::disconnect(field, nullptr, &h.window(), nullptr);
            int presses = 0;
            QObject counter;
            connect(field, &MainWindowClickLabel::clicked, &counter, [&presses] { ++presses; });
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Space);
            QTest::keyClick(field, Qt::Key_A);
            QAccessible::queryAccessibleInterface(field)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            QCOMPARE(presses, 3);
        }
    }

    // A screen reader reads what the status bar shows over the progress bar.
    void theProgressBarCarriesTheStatusText()
    {
        WindowHarness h;
        h.window().statusPanels()->showNotice(QStringLiteral("Update cards on 74565: 24 slots written"));
        QCOMPARE(accessibleText(h.window().progressBar(), QAccessible::Description),
                 QStringLiteral("Update cards on 74565: 24 slots written"));
    }

    void controlsWithoutTextAreNamedForWhatTheyDo()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        WindowHarness h;
        QWidget* w = &h.window();
        for (const QString& part : control.split(QLatin1Char('/')))
            w = w->findChild<QWidget*>(part);
        QVERIFY(w);
        QCOMPARE(accessibleText(w, QAccessible::Name), name);
        QCOMPARE(accessibleText(w, QAccessible::Description), description);
    }
};

VEK02_QTEST(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
