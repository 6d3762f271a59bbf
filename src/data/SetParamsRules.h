#pragma once
// The rules of the "Set parameters" dialog without its widgets: the checks of
// "OK - Send", the key filters of the free-protocol and master-card boxes, the
// lists of its choice boxes and what its labels say.
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// `checkFreeProt`: each protocol is empty or has exactly 4 or 8 characters.
// The message for the first that has not ("Irregular length of Free protokol
// N!"), or nullopt.
std::optional<QString> checkFreeProt(const std::array<QString, 4>& freeProts);
// `checkMaxValMasterCard`: empty, or a decimal value below 16777215. The
// message otherwise, or nullopt.
std::optional<QString> checkMaxValMasterCard(const QString& text);

// `edFree1KeyPress`: a to z become upper case; backspace, 0 to 9 and A to F
// pass; nullopt for a key that is dropped (with a beep).
std::optional<QChar> freeProtKey(QChar key);
// A text put into a free-protocol box at once (pasted, dropped): each
// character as freeProtKey() takes it as a typed key, the others left out.
QString freeProtText(const QString& text);
// `edMasterCardKeyPress`: backspace and 0 to 9 pass, except "0" in an empty box.
bool masterCardKeyPasses(QChar key, const QString& text);
// `edMasterCardChange`: the text "0" becomes empty.
QString masterCardText(const QString& text);

// The "Additional" tab is shown for software later than 2.0.5.
bool showsAdditionalTab(int version);
// The line above the tabs for a reader row's `Status`.
QString readerStatusText(const QString& status);

// "Relay time:" texts for the keys 0 to 30: "0", "0,5", "1", ... "15".
QStringList relayTimeTexts();
// "REX:" texts for the keys 0 to 3.
QStringList rexTexts();
