#pragma once

#include <QString>

class QWidget;

namespace chimeron {

// The open and save dialogs of the options dialog. A filter is a list of "caption|patterns"
// entries separated by "|", as the language files write them. Tests answer in place of the user.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file's full name; empty when the user cancels.
  virtual QString OpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) = 0;
  // The chosen name, with proposedName offered first; empty when the user cancels.
  // firstFilterChosen tells whether the first filter entry was selected at the end.
  virtual QString SaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                           const QString& proposedName, bool& firstFilterChosen) = 0;
};

// The desktop's own file dialogs, through Qt.
class QtFileDialogs final : public FileDialogs {
 public:
  QString OpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
  QString SaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                   const QString& proposedName, bool& firstFilterChosen) override;
};

// "Sounds (*.mid;*.mp3)|*.mid;*.mp3|All (*.*)|*.*" as Qt writes it: "Sounds (*.mid *.mp3);;All (*)".
QString QtFilter(const QString& filter);

}  // namespace chimeron
