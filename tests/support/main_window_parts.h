#pragma once
// The parts of the main window a test works with, found as a user's tools find them: the list and
// the editor by their kind, menus, actions and buttons by their object name, the language key of
// their caption.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtGlobal>

#include "ui/main/alarm_editor.h"
#include "ui/main/alarm_list_view.h"

namespace chimeron::test {

// The child of the given kind and name; a missing one ends the test program, naming it.
template <typename T>
T* Named(const QObject& parent, const QByteArray& name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no %s named %s", T::staticMetaObject.className(), name.constData());
  return child;
}

// The object names that more than one child bears, Qt's own (qt_...) left out: a test or a tool
// looking one of them up could be handed the wrong control.
inline QStringList RepeatedObjectNames(const QObject& root) {
  QStringList seen;
  QStringList repeated;
  for (const QObject* child : root.findChildren<QObject*>()) {
    const QString name = child->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    if (seen.contains(name) && !repeated.contains(name)) repeated << name;
    seen << name;
  }
  return repeated;
}

inline QAction* ActionOf(const QObject& window, const char* key) { return Named<QAction>(window, key); }
inline QMenu* MenuOf(const QObject& window, const char* key) { return Named<QMenu>(window, key); }
inline QPushButton* ButtonOf(const QObject& window, const char* key) { return Named<QPushButton>(window, key); }

inline AlarmListView* ListOf(const QObject& window) {
  auto* list = window.findChild<AlarmListView*>();
  if (!list) qFatal("the window has no alarm list");
  return list;
}

inline AlarmEditor& EditorOf(const QObject& window) {
  auto* editor = window.findChild<AlarmEditor*>();
  if (!editor) qFatal("the window has no editor");
  return *editor;
}

}  // namespace chimeron::test
