#include "app/MainWindowButtonMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>

namespace MainWindowButtonMenu {

namespace {
// What the item says: the caption, or while the button aborts a run, what it aborts.
QString itemCaption(const QPushButton& button)
{
    QString caption = button.text();
    caption.remove(QLatin1Char('&'));
    if (caption.startsWith(QLatin1String("Abort")) && !button.accessibleName().isEmpty())
        caption = button.accessibleName();
    return caption;
}

bool startsWord(const QString& text, qsizetype i)
{
    return i == 0 || !text[i - 1].isLetterOrNumber();
}

// The letters `caption` could take, word-initial ones first, each once (lower case).
QString candidates(const QString& caption)
{
    QString initial;
    QString other;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i].toLower();
        if (!c.isLetter() || initial.contains(c) || other.contains(c))
            continue;
        (startsWord(caption, i) ? initial : other) += c;
    }
    return initial + other;
}

// One step of matching captions to letters: gives caption `item` a letter,
// moving other captions to other letters where that frees one.
bool assign(int item, const QList<QString>& letters, QMap<QChar, int>& owner, QSet<QChar>& visited)
{
    for (const QChar c : letters[item]) {
        if (visited.contains(c))
            continue;
        visited.insert(c);
        if (!owner.contains(c) || assign(owner[c], letters, owner, visited)) {
            owner[c] = item;
            return true;
        }
    }
    return false;
}

void fill(QMenu& menu, const QList<QPointer<QPushButton>>& buttons)
{
    menu.clear();
    QList<QPushButton*> shown;
    QStringList captions;
    for (const QPointer<QPushButton>& button : buttons) {
        if (button) {
            shown << button;
            captions << itemCaption(*button);
        }
    }
    captions = withMnemonics(captions);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QPushButton* button = shown[i];
        QAction* item = menu.addAction(captions[i]);
        // The key is shown beside the item (and named to a screen reader) but
        // works from the menu only while it is open: it stays the button's.
        item->setShortcut(button->shortcut());
        item->setShortcutContext(Qt::WidgetShortcut);
        item->setObjectName(button->objectName() + QStringLiteral("Item"));
        item->setEnabled(button->isEnabled());
        QObject::connect(item, &QAction::triggered, button, [button] { button->click(); });
    }
}
} // namespace

QStringList withMnemonics(const QStringList& captions)
{
    QList<QString> letters;
    for (const QString& caption : captions)
        letters << candidates(caption);
    QMap<QChar, int> owner;
    for (int item = 0; item < captions.size(); ++item) {
        QSet<QChar> visited;
        assign(item, letters, owner, visited);
    }
    QStringList marked = captions;
    for (auto it = owner.cbegin(); it != owner.cend(); ++it) {
        QString& caption = marked[it.value()];
        // The letter where it starts a word if it does, else its first place.
        qsizetype at = -1;
        for (qsizetype i = 0; i < caption.size() && at < 0; ++i)
            if (caption[i].toLower() == it.key() && startsWord(caption, i))
                at = i;
        if (at < 0)
            at = caption.toLower().indexOf(it.key());
        caption.insert(at, QLatin1Char('&'));
    }
    return marked;
}

void attach(QMenu& menu, const QList<QPushButton*>& buttons)
{
    QList<QPointer<QPushButton>> kept;
    for (QPushButton* b : buttons)
        kept << b;
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, kept] { fill(menu, kept); });
    fill(menu, kept);
}

} // namespace MainWindowButtonMenu
