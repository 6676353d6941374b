#pragma once

#include <QString>

namespace chimeron {

// Message boxes with their beeps. The core reports every failure through this, so tests can
// answer and record them.
class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // Error beep, error icon, OK; no caption of its own.
  virtual void Error(const QString& text) = 0;
  // Warning beep, information icon, OK.
  virtual void Notice(const QString& caption, const QString& text) = 0;
  // Question beep, question icon, Yes and No; true for Yes.
  virtual bool Question(const QString& caption, const QString& text) = 0;
  // Warning beep, information icon, OK and Cancel; true for OK.
  virtual bool Confirm(const QString& caption, const QString& text) = 0;
};

}  // namespace chimeron
