#pragma once

#include <QString>
#include <functional>

#include "platform/registry.h"

// What the settings module offers the program, by these C names. The program holds the stores it
// opens only as Registry, whose destructor is virtual, so that none of SQLite's code is linked in.
// Every text the module hands over lives on the heap: text built into the module (a
// QStringLiteral) would vanish with it once it is let go.
namespace chimeron::settings_module {

inline constexpr char kFileName[] = "chimeron-settings.so";
inline constexpr char kOpen[] = "chimeron_settings_open";
inline constexpr char kReopen[] = "chimeron_settings_reopen";

using WaitBreak = std::function<bool()>;

// What opening the store found.
struct Opened {
  // Never null at start: the program always has a store. Null later when none can be had.
  Registry* registry = nullptr;
  // Where a damaged store was moved; empty when the store opened normally.
  QString movedAsideTo;
  // The file could not be used: the store lives in memory for as long as it stays open.
  bool inMemoryOnly = false;
  // There was no store in the file, or no file: the one opened is new.
  bool madeNew = false;
};

// Opens the store at start, waiting for one that another process holds while waitBreak allows: a
// damaged one is moved aside and started anew.
using OpenFunction = Opened (*)(const QString& path, const WaitBreak& waitBreak);
// Opens it again later, waiting only a moment for one that another process holds; a damaged one is
// moved aside and started anew here too.
using ReopenFunction = Opened (*)(const QString& path);

}  // namespace chimeron::settings_module
