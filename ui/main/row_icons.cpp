/*
 * Draws the alarm list's row icons on demand and keeps them, with note and badge both coded in one
 * index.
 */
#include "ui/main/row_icons.h"

#include <QPainter>

namespace chimeron {
namespace {

QIcon DrawRowIcon(int index) {
  static constexpr const char* kNotes[] = {"note_once", "note_repeat", "note_done", "note_editing"};
  static constexpr const char* kBadges[] = {nullptr, "badge_paused", "badge_all_off"};
  // Index 6 gives note 6 % 4 = 2, done, and badge 6 / 4 = 1, paused; 0 to 3 have no badge.
  const char* note = kNotes[index % 4];
  const char* badge = kBadges[index / 4];
  QIcon icon;
  for (const int size : {16, 32}) {
    QPixmap pixmap = QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(note))).pixmap(size, size);
    if (badge) {
      QPainter painter(&pixmap);
      QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(badge))).paint(&painter, 0, 0, size, size);
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

const QIcon& RowIcons::At(int index) const {
  // at() throws for an index outside 0 to 11.
  QIcon& icon = icons_.at(std::size_t(index));
  if (icon.isNull()) icon = DrawRowIcon(index);
  return icon;
}

}  // namespace chimeron
