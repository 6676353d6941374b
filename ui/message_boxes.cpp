#include "ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace chimeron {
namespace {

int Ask(QMessageBox::Icon icon, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons) {
  QApplication::beep();
  QMessageBox box(icon, caption.isEmpty() ? QStringLiteral("Chimeron") : caption, text, buttons);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return box.exec();
}

}  // namespace

void MessageBoxes::Error(const QString& text) { Ask(QMessageBox::Critical, {}, text, QMessageBox::Ok); }

void MessageBoxes::Notice(const QString& caption, const QString& text) {
  Ask(QMessageBox::Information, caption, text, QMessageBox::Ok);
}

bool MessageBoxes::Question(const QString& caption, const QString& text) {
  return Ask(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxes::Confirm(const QString& caption, const QString& text) {
  return Ask(QMessageBox::Information, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace chimeron
