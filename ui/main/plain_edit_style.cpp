/*
 * Paints a combo box as a sunken line edit panel and passes other controls to a base style of the
 * application's kind. The two overrides belong together: one paints no arrow, the other gives its
 * room to the text.
 */
#include "ui/main/plain_edit_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

namespace chimeron {

// QProxyStyle takes ownership of its base, so it gets a new style rather than the application's
// own object.
PlainEditStyle::PlainEditStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void PlainEditStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
  if (control != CC_ComboBox) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  QStyleOptionFrame frame;
  frame.QStyleOption::operator=(*option);
  frame.lineWidth = pixelMetric(PM_DefaultFrameWidth, option, widget);
  frame.midLineWidth = 0;
  frame.state |= State_Sunken;
  drawPrimitive(PE_PanelLineEdit, &frame, painter, widget);
}

QRect PlainEditStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                     const QWidget* widget) const {
  if (control == CC_ComboBox && part == SC_ComboBoxArrow) return {};
  if (control == CC_ComboBox && part == SC_ComboBoxEditField) {
    // With a frame of 2, a 100 by 20 box leaves a 96 by 16 field.
    const int frame = pixelMetric(PM_DefaultFrameWidth, option, widget);
    return option->rect.adjusted(frame, frame, -frame, -frame);
  }
  return QProxyStyle::subControlRect(control, option, part, widget);
}

}  // namespace chimeron
