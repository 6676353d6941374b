#pragma once


#include "platform/user_messages.h"

namespace chimeron {

// Message boxes with the beeps that go with them.
class MessageBoxes final : public UserMessages {
 public:
  void Error(const QString& text) override;
  void Notice(const QString& caption, const QString& text) override;
  bool Question(const QString& caption, const QString& text) override;
  bool Confirm(const QString& caption, const QString& text) override;
};

}  // namespace chimeron
