#pragma once

#include <QLineEdit>
#include <QSpinBox>

namespace chimeron {

// A spin box whose value changes only with its arrow buttons and the arrow keys: nothing can be
// typed into it.
class ArrowSpinBox final : public QSpinBox {
 public:
  ArrowSpinBox(int minimum, int maximum, int step, int value, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setSingleStep(step);
    setValue(value);
    lineEdit()->setReadOnly(true);
  }
};

}  // namespace chimeron
