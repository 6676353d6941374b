#include "ui/message_boxes.h"

#include <QApplication>
#include <algorithm>

namespace chimeron {
namespace {

QString CaptionOrName(const QString& caption) { return caption.isEmpty() ? QStringLiteral("Chimeron") : caption; }

int Ask(QMessageBox::Icon icon, const QString& caption, const QString& text, QMessageBox::StandardButtons buttons) {
  QApplication::beep();
  QMessageBox box(icon, CaptionOrName(caption), text, buttons);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return box.exec();
}

}  // namespace

QMessageBox* ShowPassingBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  auto* box = new QMessageBox(icon, CaptionOrName(caption), text, QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  box->show();
  return box;
}

MessageBoxes::~MessageBoxes() {
  for (const QPointer<QMessageBox>& box : open_) delete box.data();
}

void MessageBoxes::Tell(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  std::erase_if(open_, [](const QPointer<QMessageBox>& box) { return box.isNull(); });
  const auto same = std::find_if(open_.begin(), open_.end(), [&](const QPointer<QMessageBox>& box) {
    return box->icon() == icon && box->windowTitle() == CaptionOrName(caption) && box->text() == text;
  });
  if (same != open_.end()) {
    (*same)->raise();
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
