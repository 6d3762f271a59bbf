// The search boxes of the main window, typed into as the operator does, and
// vek02-cli's `readers --find` and `vtd find` over the same folder: both end on
// the same rows.
#include "support/WindowHarness.h"
#include "../cli/CliRun.h"

#include "app/MainWindowStatusBar.h"
#include "core/CoreTables.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "data/TableSearch.h"
#include "support/QtTestRegistry.h"
#include "support/ReaderFileBuilder.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {
// Slot 1 of the card table carries the reader's relay time and version. The optional `cards`
// callback edits the card table before the file is written.
void writeSearchReader(const QString& path, qint32 serial, qint32 relayT, qint32 version,
                     const std::function<void(Table&)>& cards = {})
{
    QVERIFY(ReaderFileBuilder(serial)
                .set(1, CardField::RelayT, relayT)
                .set(1, CardField::Version, version)
                .edit(cards)
                .write(path));
}

// setFieldValue takes no row, so it writes to the card that locate made current. If locate fails,
// the QVERIFY leaves this helper before anything is written.
void setCard(Table& cards, qint32 id, const QString& field, const FieldValue& value)
{
    QVERIFY(cards.locate(CardField::ID, id));
    setFieldValue(cards, field, value);
}

// A1.vtd, B2.vtd and a3.vtd (loaded in that order); A1 holds a few cards.
void writeFolder(const QString& folder)
{
    // The A1 cards are the search targets: slot 3 for "Card saved" containing 23, slot 6 for "Card
    // read" beginning with 12, slot 7 for "anna" and slot 8 for "4a".
    writeSearchReader(folder + "/A1.vtd", 1, 6, 0, [](Table& cards) {
        setCard(cards, 3, CardField::CardNoSaved, 1234);
        setCard(cards, 6, CardField::CardNoRead, 1234);
        setCard(cards, 7, CardField::CardHolder, QString("ANNA Berg"));
        setCard(cards, 8, CardField::FuncVEK, QString("4A"));
    });
    // 0x206 is 2·256+6 = 518, which the "2.0.6" row finds. The 0 in A1 is what "2.0" finds.
    writeSearchReader(folder + "/B2.vtd", 2, 5, 0x206);
    writeSearchReader(folder + "/a3.vtd", 3, 7, 0x210);
}

// Returns -1 for an unknown item; setCurrentIndex(-1) would then leave the combo with nothing
// chosen.
int itemIndex(const QList<SearchField>& fields, const QString& item)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].item == item)
            return i;
    return -1;
}

// The table row the grid's current index shows.
int gridTableRow(QTableView* grid)
{
    // When the grid shows a sort proxy, its current row is mapped back to the table row. Without a
    // proxy the view row is the table row.
    const auto* sorted = qobject_cast<const QAbstractProxyModel*>(grid->model());
    return sorted ? sorted->mapToSource(grid->currentIndex()).row() : grid->currentIndex().row();
}

} // namespace

class MainWindowSearchTest : public QObject {
    Q_OBJECT
private slots:
    void windowAndCliEndOnTheSameRow_data();
    void windowAndCliEndOnTheSameRow();
    void fieldListSetsDigitsOnlyAndHintAndKeepsTheText();
    void aLoneZeroIsEmptied();
    void enterSearchesATextTheDigitsOnlyFieldWouldNotTake();
};

void MainWindowSearchTest::windowAndCliEndOnTheSameRow_data()
{
    QTest::addColumn<bool>("readers"); // else the card table of A1.vtd
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("expected"); // the row current afterwards
    QTest::addColumn<bool>("found");

    // The search starts after the current row and ignores case. From B2 it finds a3; from a3 it
    // wraps past the end to A1.
    QTest::newRow("A from B2 finds a3") << true << "File name (*.vtd)" << "A" << "B2.vtd" << "a3.vtd" << true;
    QTest::newRow("A again wraps to A1") << true << "File name (*.vtd)" << "A" << "a3.vtd" << "A1.vtd" << true;
    // The only match is the current row itself, so the search wraps all the way round and lands on
    // it again.
    QTest::newRow("only match away and back") << true << "File name (*.vtd)" << "b2" << "B2.vtd" << "B2.vtd" << true;
    QTest::newRow("no match moves nothing") << true << "File name (*.vtd)" << "zz" << "B2.vtd" << "B2.vtd" << false;
    QTest::newRow("relay time 3 is 6") << true << "Relay time" << "3" << "B2.vtd" << "A1.vtd" << true;
    QTest::newRow("relay time empty") << true << "Relay time" << "" << "B2.vtd" << "B2.vtd" << false;
    QTest::newRow("version 2.0.6 is 518") << true << "Version" << "2.0.6" << "A1.vtd" << "B2.vtd" << true;
    QTest::newRow("version 2.0 is 0") << true << "Version" << "2.0" << "B2.vtd" << "A1.vtd" << true;
    // "Begins with" on ID: from 5, the first ID after it that starts with 12 is 12.
    QTest::newRow("ID 12 begins with") << false << "ID" << "12" << "5" << "12" << true;
    QTest::newRow("4a finds 4A") << false << "R/Card function" << "4a" << "1" << "8" << true;
    QTest::newRow("person") << false << "Person" << "anna" << "1" << "7" << true;
    QTest::newRow("card saved contains") << false << "Card saved" << "23" << "1" << "3" << true;
    QTest::newRow("card read begins with") << false << "Card read" << "12" << "1" << "6" << true;
    QTest::newRow("no card moves nothing") << false << "Person" << "zz" << "5" << "5" << false;
}

void MainWindowSearchTest::windowAndCliEndOnTheSameRow()
{
    QFETCH(bool, readers);
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, expected);
    QFETCH(bool, found);

    WindowHarness h;
    writeFolder(h.folder.path());
    h.window().show();
    QVERIFY(QTest::qWaitFor([&] { return !h.core().loadingInProgress(); }, 10000));

    Table& table = readers ? h.core().tables().tblVEKReaders() : h.core().tables().tblCards();
    const QString key = readers ? ReaderField::VtdFileN : CardField::ID;
    const QList<SearchField>& fields = readers ? readerSearchFields() : cardSearchFields();
    const char* boxName = readers ? "SearchBox1" : "SearchBox2";
    auto* box = h.window().findChild<QLineEdit*>(boxName);
    auto* list = h.window().findChild<QComboBox*>(readers ? "cbSearchField1" : "cbSearchField2");
    QTableView* grid = readers ? h.window().readerGrid() : h.window().cardGrid();
    QVERIFY(box->isEnabled() && list->isEnabled());
    QCOMPARE(h.core().tables().tblVEKReaders().asText(ReaderField::VtdFileN), QString("A1.vtd"));

    // The window: the row `from` current, the field picked, the text typed, Enter.
    QVERIFY(readers ? table.locate(key, from) : table.locate(key, from.toInt()));
    const int index = itemIndex(fields, item);
    list->setCurrentIndex(index);
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it itself to run the window's field-change handling.
    emit list->activated(index);
    box->clear();
    QTest::keyClicks(box, text);
    QCOMPARE(box->text(), text);
    const qsizetype logLines = h.core().log().lineCount();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(table.asText(key), expected);
    // recNo counts from 1 and grid rows from 0, so slot N is row N−1.
    QCOMPARE(gridTableRow(grid), table.recNo() - 1);
    // Not found is said at the box and on the status bar, the text selected so
    // that the next typing replaces it.
    QCOMPARE(h.window().statusPanels()->notice().isEmpty(), found);
    if (!found) {
        // The notice starts with the quoted search text, and the text stays selected, so typing
        // "7" replaces it instead of appending.
        QVERIFY(h.window().statusPanels()->notice().startsWith("\"" + text + "\" "));
        QCOMPARE(box->selectedText(), text);
        QTest::keyClicks(box, "7");
        QCOMPARE(box->text(), QString("7"));
    }
    const QStringList logged = h.core().log().lines().mid(logLines);

    // vek02-cli over the same files.
    const CliRun cli = readers
                           ? runCli({"readers", "--folder", h.folder.path(), "--find", item, "--from", from, text})
                           : runCli({"vtd", "find", h.folder.filePath("A1.vtd"), "--field", item, "--from", from, text});
    // Exit code 0 with the found row's name or ID on one line, or exit code 1 with no output when
    // nothing matches.
    QCOMPARE(cli.exit, found ? 0 : 1);
    QCOMPARE(cli.out, found ? expected + "\n" : QString());

    // A relay time that is no number is reported in both logs, nothing else is said.
    const QString notANumber = "> ERROR: Relay time: \"\" is not a whole number, nothing is searched!";
    // Only an empty relay time is reported, as one log line in the window and on the CLI's error
    // output. Every other case logs nothing.
    const bool reported = item == "Relay time" && text.isEmpty();
    QCOMPARE(logged, reported ? QStringList{notANumber} : QStringList{});
    QCOMPARE(cli.err.contains(notANumber), reported);
}

void MainWindowSearchTest::fieldListSetsDigitsOnlyAndHintAndKeepsTheText()
{
    WindowHarness h;
    auto* readerBox = h.window().findChild<QLineEdit*>("SearchBox1");
    auto* readerList = h.window().findChild<QComboBox*>("cbSearchField1");
    auto* cardBox = h.window().findChild<QLineEdit*>("SearchBox2");
    auto* cardList = h.window().findChild<QComboBox*>("cbSearchField2");

    // Start: the reader box takes any characters, the card box ("ID") digits only.
    QTest::keyClicks(readerBox, "a1");
    QCOMPARE(readerBox->text(), QString("a1"));
    QTest::keyClicks(cardBox, "x5");
    // The card box starts on "ID", so the "x" is rejected and only "5" stays.
    QCOMPARE(cardBox->text(), QString("5"));

    // A QVERIFY failure inside this lambda only returns from the lambda, so the test goes on with
    // the old field still chosen.
    const auto pick = [](QComboBox* list, const QString& item) {
        const int index = list->findText(item);
        QVERIFY(index >= 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    pick(readerList, "REX function");
    QCOMPARE(readerBox->text(), QString("a1")); // the text stays
    QCOMPARE(readerBox->toolTip(), QString("[0] = Door open sensor\r\n[1] = Light switch protocol\r\n"
                                           "[2] = Door opener protocol\r\n[3] = Control function 3"));
    readerBox->clear();
    QTest::keyClicks(readerBox, "b2");
    // "REX function" takes digits only, so "b2" becomes "2".
    QCOMPARE(readerBox->text(), QString("2"));

    pick(readerList, "Params set for change");
    QCOMPARE(readerBox->toolTip(), QString("[0] = False\r\n[1] = True"));
    pick(readerList, "Note");
    QVERIFY(readerBox->toolTip().isEmpty());
    QTest::keyClicks(readerBox, "x");
    // "Note" accepts any character, and the "2" typed under the previous field is kept.
    QCOMPARE(readerBox->text(), QString("2x"));

    pick(cardList, "R/Card function");
    QVERIFY(cardBox->toolTip().startsWith("[4x] = R True\r\n[x0] = door opener with AS address\r\n"));
    QTest::keyClicks(cardBox, "a");
    // "R/Card function" accepts letters, so "a" is appended to the "5" typed under "ID".
    QCOMPARE(cardBox->text(), QString("5a"));
    pick(cardList, "Card set for change");
    QCOMPARE(cardBox->toolTip(), QString("[0] = False\r\n[1] = True"));
    pick(cardList, "ID");
    QVERIFY(cardBox->toolTip().isEmpty());
}

void MainWindowSearchTest::aLoneZeroIsEmptied()
{
    WindowHarness h;
    for (const char* name : {"SearchBox1", "SearchBox2"}) {
        auto* box = h.window().findChild<QLineEdit*>(name);
        // A zero typed on its own is removed in both boxes, while "10", where the zero follows a
        // digit, is kept.
        QTest::keyClick(box, Qt::Key_0);
        QCOMPARE(box->text(), QString());
        QTest::keyClicks(box, "10");
        QCOMPARE(box->text(), QString("10"));
    }
}

void MainWindowSearchTest::enterSearchesATextTheDigitsOnlyFieldWouldNotTake()
{
    WindowHarness h;
    writeFolder(h.folder.path());
    h.window().show();
    QVERIFY(QTest::qWaitFor([&] { return !h.core().loadingInProgress(); }, 10000));
    Table& readers = h.core().tables().tblVEKReaders();
    QVERIFY(readers.locate(ReaderField::VtdFileN, QString("B2.vtd")));

    auto* box = h.window().findChild<QLineEdit*>("SearchBox1");
    auto* list = h.window().findChild<QComboBox*>("cbSearchField1");
    // "3s" is typed while the box still takes any character. Picking "Relay time" afterwards keeps
    // the text, even though that field would not accept it as typed input.
    QTest::keyClicks(box, "3s");
    const int relayTime = itemIndex(readerSearchFields(), "Relay time");
    list->setCurrentIndex(relayTime);
    emit list->activated(relayTime);
    QCOMPARE(box->text(), QString("3s"));
    // The keypad Enter key starts the search just like Return does.
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(h.core().log().lines().last(), QString("> ERROR: Relay time: \"3s\" is not a whole number, nothing is searched!"));
    // The rejected text moves nothing: B2 stays the current reader.
    QCOMPARE(readers.asText(ReaderField::VtdFileN), QString("B2.vtd"));
}

VEK02_QTEST(MainWindowSearchTest)
#include "MainWindowSearchTest.moc"
