#pragma once

#include <QMessageBox>
#include <QPointer>
#include <vector>

#include "platform/user_messages.h"

namespace chimeron {

// Opens a box that only tells something (no decision to make) and returns at once: the event loop,
// and with it the clock, the tray and the terminal commands, go on while it is up.
QMessageBox* ShowPassingBox(QMessageBox::Icon icon, const QString& caption, const QString& text);

// Message boxes with the beeps that go with them. An error or a notice asks nothing, so it is
// shown without waiting for its OK; the same text already on screen is raised, not shown twice.
// A question waits for its answer.
class MessageBoxes final : public UserMessages {
 public:
  MessageBoxes() = default;
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;
  ~MessageBoxes() override;

  void Error(const QString& text) override;
  void Notice(const QString& caption, const QString& text) override;
  bool Question(const QString& caption, const QString& text) override;
  bool Confirm(const QString& caption, const QString& text) override;

 private:
  void Tell(QMessageBox::Icon icon, const QString& caption, const QString& text);

  std::vector<QPointer<QMessageBox>> open_;
};

}  // namespace chimeron
