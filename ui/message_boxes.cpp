#include "ui/message_boxes.h"

#include <QApplication>
#include <QMainWindow>
#include <algorithm>

namespace chimeron {
namespace {

QString CaptionOrName(const QString& caption) { return caption.isEmpty() ? QStringLiteral("Chimeron") : caption; }

// The program's main window while it is on screen and usable: a question stands on it. One an
// alarm window holds disabled would pass that on to the question.
QWidget* UsableMainWindow() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto found = std::find_if(windows.begin(), windows.end(), [](const QWidget* w) {
    return qobject_cast<const QMainWindow*>(w) && w->isVisible() && w->isEnabled();
  });
  return found == windows.end() ? nullptr : *found;
}

int Ask(QMessageBox::Icon icon, const QString& caption, const QString& text, QMessageBox::StandardButtons buttons) {
  QApplication::beep();
  QMessageBox box(icon, CaptionOrName(caption), text, buttons, UsableMainWindow());
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Modal to the main window only: an alarm window that opens while the question waits, and the
  // tray icon, still take clicks.
  box.setWindowModality(Qt::WindowModal);
  return box.exec();
}

}  // namespace

QMessageBox* ShowPassingBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  // While a window modal to the whole program is open, a box of its own would take no click until
  // that window closed: it goes above that window instead, as its child, and stays on the screen
  // after that window has gone. The program's own dialogs block only the main window, which a box
  // of its own stays clear of.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->windowModality() != Qt::ApplicationModal) modal = nullptr;
  auto* box = new QMessageBox(icon, CaptionOrName(caption), text, QMessageBox::Ok, modal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    QObject::connect(dialog, &QDialog::finished, box, [box] {
      box->setParent(nullptr, box->windowFlags());
      box->show();
    });
  }
  box->show();
  return box;
}

MessageBoxes::~MessageBoxes() {
  for (const QPointer<QMessageBox>& box : open_) delete box.data();
}

void MessageBoxes::Tell(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  std::erase_if(open_, [](const QPointer<QMessageBox>& box) { return box.isNull() || !box->isVisible(); });
  const auto same = std::find_if(open_.begin(), open_.end(), [&](const QPointer<QMessageBox>& box) {
    return box->icon() == icon && box->windowTitle() == CaptionOrName(caption) && box->text() == text;
  });
  if (same != open_.end()) {
    (*same)->raise();
    (*same)->activateWindow();
    return;
  }
  QApplication::beep();
  open_.emplace_back(ShowPassingBox(icon, caption, text));
}

void MessageBoxes::Error(const QString& text) { Tell(QMessageBox::Critical, {}, text); }

void MessageBoxes::Notice(const QString& caption, const QString& text) {
  Tell(QMessageBox::Information, caption, text);
}

bool MessageBoxes::Question(const QString& caption, const QString& text) {
  return Ask(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxes::Confirm(const QString& caption, const QString& text) {
  return Ask(QMessageBox::Information, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace chimeron
