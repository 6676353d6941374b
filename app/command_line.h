#pragma once

#include <QString>
#include <QStringList>

#include "app/editor_fields.h"

namespace chimeron {

// "QUIT", "/QUIT" or "-QUIT" in any letter case: end the running copy.
bool IsQuitArgument(const QString& argument);

// "--open", as the desktop launcher passes it: bring the running copy's main window up.
bool IsOpenArgument(const QString& argument);

enum class CommandKind { Start, Quit, Help, Version, Open, Show, Add, List, ExportIcs, ImportIcs };

// What a start was asked to do. Only arguments beginning with "--" are ours (besides the quit
// words); others are left to the toolkit, as they always were.
struct CommandLine {
  CommandKind kind = CommandKind::Start;
  QStringList addArguments;  // Add: everything after "--add"
  bool json = false;         // List: "--json" given
  QString file;              // ExportIcs, ImportIcs: the calendar file, as given
  QString error;             // not empty: the arguments are bad, and this says why
};

// The arguments without the program's name.
CommandLine ParseCommandLine(const QStringList& arguments);

// The alarm "--add" asks for, checked as the editor's controls limit it.
struct AddRequest {
  EditorFields fields;
  QString error;  // not empty: nothing may be added, and this says why
};

// "YYYY-MM-DD HH:MM" "text" [--repeat daily|weekly|monthly|yearly] [--only mon,tue,...]
// [--before N] [--after N].
AddRequest ParseAddArguments(const QStringList& arguments);

// What --help prints.
QString UsageText();

}  // namespace chimeron
