#include "ui/main/main_form.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>

#include "app/content_history.h"
#include "state/core.h"
#include "ui/main/screen_edges.h"

namespace chimeron {
namespace {

constexpr QSize kDesignClientSize(580, 426);

// The available geometry of the screen under the middle of the bounds, else of the primary one.
QRect AvailableArea(const QRect& bounds) {
  const QScreen* screen = QGuiApplication::screenAt(bounds.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

TMainForm::TMainForm(Core& core) : core_(core), model_(core) {
  setWindowTitle(QStringLiteral("Chimeron"));
  // The form sees keys before its controls (Escape anywhere in the window).
  QCoreApplication::instance()->installEventFilter(this);
}

void TMainForm::BuildWidgets() {
  if (WidgetsBuilt()) return;
  BuildProgramMenu();
  MLanguage = Named(menuBar()->addMenu(core_.texts.MainForm.MenuLanguage), "MenuLanguage");
  BuildHelpMenu();
  BuildClientArea();
  BuildListCommands();
  widgetsBuilt_ = true;
  setMinimumSize(kDesignClientSize.width(), kDesignClientSize.height() + menuBar()->sizeHint().height());
  resize(minimumSize());
  RestoreWindowPlacement();
  // What the creation step did to the widgets while they did not exist yet.
  ColourMinuteBoxes();
  BuildLanguageMenu();
  CheckLanguageItem();
  ApplyTexts();
  editor->UpdateMinuteBoxes();
  LoadContentHistory();
  SetContentBoxStyle();
  RefillAlarmList();
}

void TMainForm::setVisible(bool visible) {
  // However the window comes up, its widgets are there first.
  if (visible) BuildWidgets();
  QMainWindow::setVisible(visible);
}

void TMainForm::changeEvent(QEvent* event) {
  // Each activation: both minute boxes back to 15, the list redrawn.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    editor->SEBefore->setValue(15);
    editor->SEAfter->setValue(15);
    emit activated();
  }
  QMainWindow::changeEvent(event);
}

// Also told when the window is minimised and restored: a clock nobody sees needs no minute ticks.
void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  emit shownChanged(true);
}

void TMainForm::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  emit shownChanged(false);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (shutdownPending_) {
    SaveWindowPlacement();
    event->accept();
    emit closed();
    return;
  }
  // Closing only hides the window; the program goes on in the tray.
  event->ignore();
  emit hideRequested();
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
  if (!core_.Settings.Stick || windowState() != Qt::WindowNoState || !screen() || OnWayland()) return;
  const QRect frame = frameGeometry();
  const QPoint stuck = chimeron::StickToScreenEdges(frame, screen()->availableGeometry());
  if (stuck != frame.topLeft()) move(stuck);
}

bool TMainForm::Shown(bool trayAvailable) const { return isVisible() && !(isMinimized() && !trayAvailable); }

void TMainForm::PutAway() {
  SaveWindowPlacement();
  if (core_.Editor.EditMode) ResetEditor();
}

void TMainForm::Present() {
  show();
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  editor->SetEditorToNow();
  editor->CBContent->setEditText(QString());
  FastPasteContent();
  editor->repeatButtons->button(0)->setChecked(true);
}

void TMainForm::FastPasteContent() {
  if (!core_.Settings.FastPaste) return;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // The editor keeps what the record can hold, cut at a character boundary.
  if (data && data->hasText()) editor->CBContent->setEditText(data->text());
}

void TMainForm::SaveWindowPlacement() {
  // A window never shown stores the placement read at start as it was, without building its
  // widgets for that (at the end of a session, when the desktop is busiest); one the store did
  // not have yet is worked out from the widgets, so that the next start finds it.
  if (!WidgetsBuilt() && startPlacement_) {
    WriteWindowPlacement(core_.registry, core_.Values.AppVersion, *startPlacement_);
    return;
  }
  BuildWidgets();
  WindowPlacement p;
  p.windowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
  p.bounds = isMaximized() ? normalGeometry() : geometry();
  p.boundsKnown = !isMaximized() || normalGeometry().isValid();
  WriteWindowPlacement(core_.registry, core_.Values.AppVersion, p);
}

void TMainForm::RestoreWindowPlacement() {
  if (!startPlacement_) return;
  const WindowPlacement& p = *startPlacement_;
  if (p.bounds.width() > 0 && p.bounds.height() > 0) setGeometry(FitToArea(p.bounds, AvailableArea(p.bounds)));
  if (p.windowState == 2) setWindowState(Qt::WindowMaximized);
  if (p.windowState == 1) setWindowState(Qt::WindowMinimized);
}

void TMainForm::RefillAlarmList() {
  if (!WidgetsBuilt()) return;
  model_.Refill();
  editor->ShowMode(core_.Editor.EditMode);
  if (core_.Editor.EditMode) {
    ListView->scrollTo(model_.index(core_.Editor.EditIndex, 0));
    ListView->setFocus();
  }
}

void TMainForm::RepaintStatusBar() {
  if (statusBar_) statusBar_->update();
}

void TMainForm::SetClockText(const QString& text) {
  if (statusBar_) statusBar_->SetClockText(text);
}

void TMainForm::LoadContentHistory() {
  if (editor) editor->SetHistory(chimeron::LoadContentHistory(core_));
}

void TMainForm::SetContentBoxStyle() {
  if (editor) editor->SetContentBoxStyle(core_.Settings.History);
}

void TMainForm::ColourMinuteBoxes() {
  if (editor) editor->ColourMinuteBoxes(core_.Settings.WindowBGColors);
}

}  // namespace chimeron
