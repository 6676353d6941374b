#pragma once

#include <QProxyStyle>

namespace chimeron {

// Draws an editable combo box as a plain text field: no list button, the edit taking the whole
// width. Set on the content box while it offers no list of earlier texts.
class PlainEditStyle : public QProxyStyle {
  Q_OBJECT

 public:
  PlainEditStyle();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
};

}  // namespace chimeron
