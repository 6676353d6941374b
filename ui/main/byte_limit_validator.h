#pragma once

#include <QValidator>

namespace chimeron {

// Keeps a line edit's text within a number of UTF-8 bytes. What was just typed or pasted (the
// characters before the cursor) is cut at a character boundary until the text fits, so a key
// typed into a full box changes nothing and a long paste keeps its beginning.
class ByteLimitValidator : public QValidator {
  Q_OBJECT

 public:
  ByteLimitValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
  State validate(QString& input, int& pos) const override;

 private:
  int maxBytes_;
};

}  // namespace chimeron
