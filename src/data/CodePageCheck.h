#pragma once
// Texts that go into a data file must fit its 8-bit code page; a character
// that does not is refused where the text is typed or imported, never replaced.
#include "vtd/VtdFormat.h"

#include <optional>

// The first character of `text` that the code page cannot hold; empty when all can.
QString firstUnstorableCharacter(const QString& text,
                                 const QString& codePage = QString::fromLatin1(vtd::kDefaultCodePage));
// A message for the operator when `text` cannot be stored; nullopt when it can.
std::optional<QString> unstorableTextMessage(const QString& text,
                                             const QString& codePage = QString::fromLatin1(vtd::kDefaultCodePage));
