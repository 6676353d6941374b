/*
 * Each role travels as a dynamic property: the setter stores its number on the widget, and a
 * factory registered with Qt reads it back when the widget's accessibility interface is first
 * requested.
 */
#include "ui/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace chimeron {
namespace {

constexpr char kRoleProperty[] = "chimeronAccessibleRole";

QAccessibleInterface* InterfaceWithRole(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  // Null lets Qt try its other factories, so widgets without the property keep their usual
  // interface.
  return role.isValid() ? new QAccessibleWidget(widget, QAccessible::Role(role.toInt())) : nullptr;
}

}  // namespace

QString CaptionFor(const QString& caption, const QString& what) {
  return PlainCaption(caption) + QStringLiteral(" (") + PlainCaption(what) + u')';
}

void SetAccessibleName(QWidget* widget, const QString& caption) { widget->setAccessibleName(PlainCaption(caption)); }

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
  // Installing the same factory again leaves one copy.
  QAccessible::installFactory(InterfaceWithRole);
  widget->setProperty(kRoleProperty, int(role));
}

}  // namespace chimeron
