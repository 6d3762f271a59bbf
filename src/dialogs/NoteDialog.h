#pragma once
#include <QDialog>

class QPlainTextEdit;

// "Enter Note text - 255 chars left": edits the selected reader's note, at
// most 255 characters; the caption counts down what is left.
// The program's own name for this window stays its objectName: "TForm9" (TForm9).
class NoteDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxNoteLength = 255;

    explicit NoteDialog(QWidget* parent = nullptr);

    // The note to edit, set before showing; the edited text after OK.
    void setNote(const QString& note);
    QString note() const;

    QPlainTextEdit* DBMemo1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void noteChanged();
};
