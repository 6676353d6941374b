#pragma once

#include <QObject>
#include <QString>
#include <QTimeEdit>

namespace chimeron {

// Lets a time box take a time typed in one go: "0730", "730" or "7:30" after the box gets the
// focus or everything in it is selected. Each digit sets the time at once; arrow keys, the mouse
// and the other keys work as the box has them and start the typing afresh.
class TypedTimeEntry : public QObject {
  Q_OBJECT

 public:
  explicit TypedTimeEntry(QTimeEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Type(const QString& character);
  bool Erase();

  QTimeEdit* box_;
  QString typed_;
};

}  // namespace chimeron
