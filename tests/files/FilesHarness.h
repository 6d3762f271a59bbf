#pragma once
// A reader folder in a temporary directory with the tables, the row-change
// reactions and the file layer wired as the application core wires them.
#include "EventLoopWaits.h"
#include "common/LogSink.h"
#include "common/ScriptedQuestions.h"
#include "data/CardTable.h"
#include "data/NewCardFile.h"
#include "data/ReaderTable.h"
#include "data/TableFile.h"
#include "data/FieldOperations.h"
#include "files/ActiveFolder.h"
#include "files/FileOperationInputs.h"
#include "files/FolderChangeHandler.h"
#include "files/FolderWatch.h"
#include "files/ReaderFileOperations.h"
#include "files/ReaderSelection.h"
#include "files/ReaderValueStore.h"
#include "support/ReaderFileBuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>

struct LogLines : LogSink {
    QStringList lines;
    void appendLine(const QString& line) override { lines << line; }
};

// Answers of the three input dialogs, in order; an empty queue cancels.
struct ScriptedInputs : FileOperationInputs {
    std::deque<std::optional<NewFileName>> fileNames;
    std::deque<std::optional<qint32>> serials;
    std::deque<std::optional<QString>> notes;
    QStringList notesShown;

    std::optional<NewFileName> askNewFileName() override { return take(fileNames); }
    std::optional<qint32> askNewSerialNumber() override { return take(serials); }
    std::optional<QString> askNote(const QString& note) override
    {
        notesShown << note;
        return take(notes);
    }

private:
    template <typename T>
    static std::optional<T> take(std::deque<std::optional<T>>& q)
    {
        if (q.empty() || !q.front()) {
            if (!q.empty())
                q.pop_front();
            return std::nullopt;
        }
        T v = *q.front();
        q.pop_front();
        return v;
    }
};

// Writes a data file as the program makes it: 2000 (or `rows`) empty slots and
// the carrier values of a new reader with `serial`.
inline void writeReaderFile(const QString& path, qint32 serial, int rows = kSmallReaderSlots,
                            const std::function<void(Table&)>& edit = {})
{
    ASSERT_TRUE(ReaderFileBuilder(serial, rows).edit(edit).write(path)) << path.toStdString();
}

inline std::unique_ptr<Table> readReaderFile(const QString& path)
{
    auto cards = makeCardTable();
    EXPECT_TRUE(loadTable(*cards, path).ok) << path.toStdString();
    return cards;
}

// The stored card number of slot `id` in the data file at `file`.
inline qint32 slotOf(const QString& file, int id)
{
    const auto cards = readReaderFile(file);
    return toInt(cards->storedValue(id - 1, cards->fieldIndex(CardField::CardNoSaved)));
}

// A carrier value (the reader's own values, kept in the first row) of the data file at `file`.
inline FieldValue carrierOf(const QString& file, const char* field)
{
    const auto cards = readReaderFile(file);
    return cards->storedValue(0, cards->fieldIndex(field));
}

// Slot `id` of `cards` holds `card`.
inline void setSlot(Table& cards, int id, qint32 card)
{
    cards.locate(CardField::ID, id);
    setFieldValue(cards, CardField::CardNoSaved, card);
}

class FilesHarness : public ::testing::Test {
protected:
    FilesHarness()
    {
        folder.setActiveFolder(dir.path(), QString());
        folder.folderChanges().setAddedFileDelay(addedDelayMs);
        reactions.attach();
        QObject::connect(&folder.folderWatch(), &FolderWatch::changed,
                         [this](FolderWatch::Action, const QString& name) { watchReported << name; });
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList readerFiles() const
    {
        QStringList names;
        for (int r = 0; r < readers->storedRowCount(); ++r)
            names << toText(readers->storedValue(r, readers->fieldIndex(ReaderField::VtdFileN)));
        return names;
    }
    QString current(const char* field) const { return readers->asText(field); }

    // Loads the active folder and waits for the end of loading.
    void load()
    {
        folder.fillAndSelectVekTable();
        ASSERT_TRUE(waitUntil([&] { return !folder.loadingInProgress(); }, 20000));
    }

    // Waits until the watch has reported a sentinel made after everything
    // before, and the handler has handled everything.
    void settleWatch()
    {
        static int n = 0;
        const QString sentinel = QStringLiteral("zz-sentinel-%1.VTD").arg(++n);
        QFile f(path(sentinel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(waitUntil([&] { return watchReported.contains(sentinel); }));
        ASSERT_TRUE(waitUntil([&] { return folder.folderChanges().isIdle(); }));
        // Gone again, so a later loading does not list it.
        ASSERT_TRUE(QFile::remove(path(sentinel)));
        ASSERT_TRUE(waitUntil([&] { return watchReported.count(sentinel) == 2; }));
    }

    QStringList watchLogLines() const
    {
        QStringList found;
        for (const QString& line : log.lines)
            if (line.startsWith("File ") || line == "VEK data table updated")
                found << line;
        return found;
    }

    void selectReader(const QString& fileName) { ASSERT_TRUE(readers->locate(ReaderField::VtdFileN, fileName)); }

    static constexpr int addedDelayMs = 50;
    QTemporaryDir dir;
    std::unique_ptr<Table> cards = makeCardTable();
    std::unique_ptr<Table> readers = makeReaderTable();
    ReaderFilesState state;
    LogLines log;
    ScriptedQuestions questions;
    ScriptedInputs inputs;
    QStringList errors;
    QList<bool> mainFileBtn;
    QStringList notices;
    QStringList watchReported;
    // What the file layer reports, as the core would hear it.
    struct Events : ReaderSelectionEvents {
        FilesHarness& h;
        explicit Events(FilesHarness& harness) : h(harness) {}
        void mainFileButtonsEnabled(bool on) override { h.mainFileBtn << on; }
        void unexpectedError(const QString& e) override { h.errors << e; }
        void operationNotice(const QString& text) override { h.notices << text; }
        QDateTime now() const override { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }
    } events{*this};
    FilesContext ctx{*cards, *readers, state, log, questions, &events};
    ActiveFolder folder{ctx, createFolderWatch()};
    ReaderValueStore store{ctx};
    ReaderFileOperations ops{ctx, store, inputs};
    ReaderSelection reactions{ctx, &events};
};
