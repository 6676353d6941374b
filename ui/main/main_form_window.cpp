#include "ui/main/main_form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <utility>

#include "ui/main/screen_edges.h"

namespace chimeron {

void TMainForm::ToggleMainWindow() {
  // A flight still under way ends first, so the window's state is settled.
  animation_.Finish();
  if (WindowShown())
    HideMainWindow();
  else
    ShowMainWindow();
}

bool TMainForm::WindowShown() const {
  // Without a tray a minimised window counts as put away: the toggle brings it back.
  return isVisible() && !(isMinimized() && !tray_.Available());
}

void TMainForm::HideMainWindow() {
  SaveWindowPlacement();
  if (core_.Editor.EditMode) ResetEditor();
  tray_.OfferShow(true);
  if (!tray_.Available()) {
    // Hidden with no tray icon, the window could be reached only by a start with --show, so it
    // is minimised to the taskbar instead; but a Wayland client cannot bring back a window it
    // minimised itself, and there hiding is the way that loses nothing.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
      hide();
    else
      showMinimized();
    return;
  }
  animation_.Run(animation_.CaptionOf(frameGeometry()), tray_.IconRect(), [] {});
  hide();
  tray_.Show();
}

void TMainForm::ShowMainWindow() {
  BuildWidgets();
  const QRect target = isMaximized() && screen() ? screen()->availableGeometry() : frameGeometry();
  animation_.Run(tray_.IconRect(), animation_.CaptionOf(target), [this] { FinishShowing(); });
}

void TMainForm::FinishShowing() {
  show();
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  editor->SetEditorToNow();
  editor->CBContent->setEditText(QString());
  FastPasteContent();
  editor->repeatButtons->button(0)->setChecked(true);
  tray_.OfferShow(false);
}

void TMainForm::FastPasteContent() {
  if (!core_.Settings.FastPaste) return;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // The editor keeps what the record can hold, cut at a character boundary.
  if (data && data->hasText()) editor->CBContent->setEditText(data->text());
}

void TMainForm::HotKeyPressed() {
  if (core_.Settings.Shortcut) ToggleMainWindow();
}

void TMainForm::HotKeyUnbound() {
  if (!core_.Settings.Shortcut || std::exchange(hotKeyUnboundTold_, true)) return;
  TellInPassing(core_.texts.Messages.TitleInformation, core_.texts.Messages.TextNoHotKey);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    close();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  StickToScreenEdges();
}

void TMainForm::StickToScreenEdges() {
  // Where the window system places windows itself (Wayland) a move cannot be corrected.
  if (!core_.Settings.Stick || windowState() != Qt::WindowNoState || !screen() ||
      QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    return;
  const QRect frame = frameGeometry();
  const QPoint stuck = chimeron::StickToScreenEdges(frame, screen()->availableGeometry());
  if (stuck != frame.topLeft()) move(stuck);
}

}  // namespace chimeron
