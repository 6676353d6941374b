/*
 * Gives chosen drop-down lists an accessible interface that reports the name set on them instead
 * of the item shown. NameDropDownList installs a factory and marks the list with a property
 * holding its label. When accessibility first asks about an object, the factory looks for that
 * mark and builds a DropDownListAccess, or declines and leaves the object to the other factories.
 * The mark therefore has to be set before that first question.
 */
#include "ui/drop_down_list_access.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

namespace chimeron {
namespace {

// Its presence marks the list, whatever it holds: a null label is still a valid QVariant, so a
// list without a label gets the interface too.
constexpr char kLabelProperty[] = "chimeronListLabel";

// What Qt's own interface for a drop-down list offers (the popup list and the text box of one that
// can be typed into as its children, the Value, opening by action), named as any other control is.
class DropDownListAccess : public QAccessibleWidget {
 public:
  DropDownListAccess(QComboBox* list, QWidget* label) : QAccessibleWidget(list, QAccessible::ComboBox), label_(label) {}

  // A list with no accessible name set falls back to the text of its current item.
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        const QString name = list()->accessibleName();
        return name.isEmpty() ? list()->currentText() : name;
      }
      case QAccessible::Value:
        return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
      case QAccessible::Accelerator:
        return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
      default:
        return QAccessibleWidget::text(t);
    }
  }

  // Child 0 is the popup's view and child 1 the text box, which exists only while the list is
  // editable. childCount, child and indexOfChild have to agree on this numbering.
  int childCount() const override { return list()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(list()->view());
    if (index == 1 && list()->isEditable()) return QAccessible::queryAccessibleInterface(list()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == list()->view()) return 0;
    if (list()->isEditable() && child->object() == list()->lineEdit()) return 1;
    return -1;
  }
  // The list is the focus proxy of its text box, which never has the focus itself.
  QAccessibleInterface* focusChild() const override {
    return list()->isEditable() ? child(1) : QAccessibleWidget::focusChild();
  }
  // The point is in screen coordinates, so the text box's rectangle is mapped to the screen before
  // the test. The popup's view is not looked for here.
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!list()->isEditable()) return nullptr;
    const QLineEdit* edit = list()->lineEdit();
    return QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y) ? child(1) : nullptr;
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    // match is a set of flags. The label may have been deleted since, in which case label_ is null
    // and no relation is added.
    if (label_ && (match & QAccessible::Label))
      found.append({QAccessible::queryAccessibleInterface(label_.data()), QAccessible::Label});
    return found;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  // Both actions do the same: they close the popup when it is showing and open it otherwise.
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (list()->view()->isVisible())
      list()->hidePopup();
    else
      list()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

  QPointer<QWidget> label_;
};

QAccessibleInterface* DropDownListInterface(const QString&, QObject* object) {
  auto* list = qobject_cast<QComboBox*>(object);
  if (list == nullptr) return nullptr;
  const QVariant label = list->property(kLabelProperty);
  if (!label.isValid()) return nullptr;
  return new DropDownListAccess(list, qobject_cast<QWidget*>(label.value<QObject*>()));
}

}  // namespace

void NameDropDownList(QComboBox* list, QWidget* label) {
  // Installing the same factory again leaves one copy.
  QAccessible::installFactory(DropDownListInterface);
  // Set before the early return, so that a list without a label is marked as well.
  list->setProperty(kLabelProperty, QVariant::fromValue(static_cast<QObject*>(label)));
  if (label == nullptr) return;
  // The property holds a bare pointer, so it is emptied when the label goes, for an interface made
  // later; one made earlier has its own QPointer. With the list as context, the connection ends
  // with the list.
  QObject::connect(label, &QObject::destroyed, list,
                   [list] { list->setProperty(kLabelProperty, QVariant::fromValue(static_cast<QObject*>(nullptr))); });
}

}  // namespace chimeron
