/*
 * Watches the events of a QTimeEdit and collects typed digits and separators in typed_, setting
 * the box's time as soon as they read as one. Keys handled by Type and Erase are kept from the
 * box; other keys, a mouse press and a new focus clear typed_ and go on to it.
 */
#include "ui/main/typed_time_entry.h"

#include <QKeyEvent>

#include "i18n/typed_time.h"

namespace chimeron {

// The box is also the parent, so this object is deleted together with it.
TypedTimeEntry::TypedTimeEntry(QTimeEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

bool TypedTimeEntry::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
      typed_.clear();
      return false;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool plain = (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0;
      const QString text = key->text();
      if (plain && text.size() == 1 && (text[0].isDigit() || text == u":" || text == u".")) return Type(text);
      if (plain && key->key() == Qt::Key_Backspace && !typed_.isEmpty()) return Erase();
      typed_.clear();
      return false;
    }
    default:
      return false;
  }
}

bool TypedTimeEntry::Type(const QString& character) {
  // A key that makes no time starts a new one ("0730" then "8" is 08:00), or is ignored.
  for (const QString& candidate : {typed_ + character, character}) {
    if (const std::optional<QTime> time = TypedTime(candidate)) {
      typed_ = candidate;
      box_->setTime(*time);
      return true;
    }
  }
  return true;
}

bool TypedTimeEntry::Erase() {
  typed_.chop(1);
  // While the shortened text reads as no time, the box keeps the time it shows.
  if (const std::optional<QTime> time = TypedTime(typed_)) box_->setTime(*time);
  return true;
}

}  // namespace chimeron
