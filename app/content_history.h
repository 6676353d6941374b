#pragma once

#include <QStringList>

namespace chimeron {

class Core;

// The texts of earlier alarms, kept in "\History" as value names in the order first stored.

// The newest HistoryValue texts, oldest first; empty while History is off.
QStringList LoadContentHistory(const Core& core);
// Stores the text (once: a text differing only in letter case is the same entry).
void StoreContentHistory(Core& core, const QString& text);
// Deletes every stored text, whatever History says.
void ClearContentHistory(Core& core);

}  // namespace chimeron
