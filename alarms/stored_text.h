#pragma once

#include <QByteArray>
#include <QString>

namespace chimeron {

// Text in our files is UTF-8. Files written by the Windows program hold Windows-1252 instead;
// bytes that are not valid UTF-8 are read that way so that nothing is lost or mangled.
QString DecodeStoredText(const QByteArray& bytes);

// UTF-8 of the text, cut to at most maxBytes without splitting a character.
QByteArray EncodeLimited(const QString& text, int maxBytes);

}  // namespace chimeron
