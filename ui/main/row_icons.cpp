#include "ui/main/row_icons.h"

#include <QPainter>

namespace chimeron {

RowIcons::RowIcons() {
  const char* notes[] = {"note_once", "note_repeat", "note_done", "note_editing"};
  const char* badges[] = {nullptr, "badge_paused", "badge_all_off"};
  for (int group = 0; group < 3; ++group) {
    for (int kind = 0; kind < 4; ++kind) {
      QIcon icon;
      for (const int size : {16, 32}) {
        QPixmap pixmap = QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(notes[kind]))).pixmap(size, size);
        if (badges[group]) {
          QPainter painter(&pixmap);
          QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(badges[group]))).paint(&painter, 0, 0, size, size);
        }
        icon.addPixmap(pixmap);
      }
      icons_[std::size_t(group * 4 + kind)] = icon;
    }
  }
}

}  // namespace chimeron
