/*
 * Edits a note of at most kMaxNoteLength characters. The caller sets the text with setNote before
 * exec and reads note() after OK. noteChanged runs on each text change, and once from the
 * constructor, so the caption shows the count from the first opening. An event filter on the text
 * box turns Ctrl+Enter into accept.
 */
#include "dialogs/NoteDialog.h"

#include "dialogs/SmallDialogLayout.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

NoteDialog::NoteDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm9"));
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setAccessibleName(QStringLiteral("Note"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setFixedSize(320, 120);
    // A note takes no tabs: Tab goes on to OK and Cancel, and Ctrl+Enter
    // confirms from the text (Enter starts a new line).
    DBMemo1->setTabChangesFocus(true);
    DBMemo1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBMemo1);
    addOkCancelButtons(*this, *layout);
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, &NoteDialog::noteChanged);
    noteChanged();
}

void NoteDialog::setNote(const QString& note)
{
    DBMemo1->setPlainText(note);
}

QString NoteDialog::note() const
{
    return DBMemo1->toPlainText();
}

void NoteDialog::showEvent(QShowEvent* event)
{
    DBMemo1->setFocus();
    // Cursor at the end, so typing adds to the existing note.
    DBMemo1->moveCursor(QTextCursor::End);
    QDialog::showEvent(event);
}

bool NoteDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBMemo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers().testFlag(Qt::ControlModifier)) {
            accept();
            // Returning true keeps the key from the editor, so no line break is added.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NoteDialog::noteChanged()
{
    QString text = DBMemo1->toPlainText();
    if (text.size() > kMaxNoteLength) {
        // Typing or pasting past the limit keeps only what fits.
        text.truncate(kMaxNoteLength);
        // textChanged is blocked while the shortened text is set back, so noteChanged does not run
        // again on its own change.
        const QSignalBlocker blocker(DBMemo1);
        DBMemo1->setPlainText(text);
        DBMemo1->moveCursor(QTextCursor::End);
    }
    // For example, 300 pasted characters are cut to 255 and the caption shows 0 chars left, while
    // 10 characters show 245.
    setWindowTitle(QStringLiteral("Enter Note text - %1 chars left").arg(kMaxNoteLength - text.size()));
}
