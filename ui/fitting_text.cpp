#include "ui/fitting_text.h"

namespace chimeron {

void SetFittingText(QLabel* label, const QStringList& choices) {
  const QFontMetrics metrics = label->fontMetrics();
  const int width = label->contentsRect().width();
  for (const QString& text : choices) {
    if (metrics.horizontalAdvance(text) <= width) {
      label->setText(text);
      label->setToolTip(QString());
      return;
    }
  }
  const QString last = choices.value(choices.size() - 1);
  label->setText(metrics.elidedText(last, Qt::ElideRight, width));
  label->setToolTip(last);
}

}  // namespace chimeron
