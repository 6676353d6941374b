#pragma once

#include <QString>

namespace chimeron {

// Captions of the language files may mark their mnemonic with "&" ("&Program": Alt+P), as the
// windowing toolkit does; "&&" stands for "&" itself.

// The caption as text, for a log line or a screen reader: the marks taken out.
QString PlainCaption(const QString& caption);

// The caption shown where it must not act as a mnemonic, e.g. a group that repeats a tab's title.
QString CaptionWithoutMnemonic(const QString& caption);

}  // namespace chimeron
