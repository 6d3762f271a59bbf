#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QMenu;
class QPushButton;

// A menu of the main window's buttons, so that every button's keyboard
// shortcut is shown in a menu (beside its caption, as menus show keys) and
// every button can be reached from the menu bar by its mnemonic letter. The
// items follow the buttons each time the menu opens: the caption (or what
// the button aborts while its operation runs), its current key and whether
// it is enabled. An item presses its button; the key stays the button's.
namespace MainWindowButtonMenu {

// The captions, each with a mnemonic letter of its own ("&" before it) where
// the letters allow: the first letter of a word where it can be, else another.
QStringList withMnemonics(const QStringList& captions);

void attach(QMenu& menu, const QList<QPushButton*>& buttons);

} // namespace MainWindowButtonMenu
