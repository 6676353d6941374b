#pragma once
// The options dialog's controls a test works with, found by their object names: the language key
// of a control's caption, the stored setting of a number box, else the control's own name.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "main_window_parts.h"
#include "ui/options/options_form.h"

namespace chimeron::test {

// The Sounds page's row for window kind k (0, 1 or 2).
inline TOptionsForm::SoundRow SoundRowOf(const QObject& dialog, int k) {
  const QByteArray n = QByteArray::number(k + 1);
  const auto name = [&n](const char* part) { return QByteArray(part) + n; };
  return {Named<QCheckBox>(dialog, name("CBSnd")),
          Named<QLabel>(dialog, name("ImgSnd")),
          Named<QPushButton>(dialog, name("SBSndSelect")),
          Named<QToolButton>(dialog, name("SBSndDelete")),
          Named<QToolButton>(dialog, name("SBSndPlay")),
          Named<QToolButton>(dialog, name("SBSndStop")),
          Named<QCheckBox>(dialog, name("CBSndRepeat")),
          Named<QLabel>(dialog, name("ImgVL")),
          Named<QSlider>(dialog, name("TBVolume")),
          Named<QLabel>(dialog, name("ImgVH")),
          QString()};
}

}  // namespace chimeron::test
