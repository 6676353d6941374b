#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

#include "i18n/captions.h"

namespace chimeron {

// A caption told apart from its namesakes in the same window, e.g. "Play (Alarm)".
QString CaptionFor(const QString& caption, const QString& what);

// The name a screen reader gives the control, from a caption that may carry a mnemonic.
void SetAccessibleName(QWidget* widget, const QString& caption);

// The role a screen reader announces for a widget Qt would call a plain pane, such as an alert
// window, whose name and description screen readers read the moment it opens, as they do for a
// message box. Set before anything asks the widget's accessibility, which is then kept.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

}  // namespace chimeron
