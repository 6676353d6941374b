#pragma once

#include <QAction>
#include <QFrame>
#include <QMainWindow>
#include <QMenu>
#include <optional>

#include "app/window_placement.h"
#include "ui/main/alarm_editor.h"
#include "ui/main/alarm_list_model.h"
#include "ui/main/alarm_list_view.h"
#include "ui/main/status_bar.h"
#include "ui/options/file_dialogs.h"

namespace chimeron {

class Core;

// The main window: the alarm list, the editor and the status bar, with the menus. It lives for the
// whole run, mostly hidden. Its list and editor commands run here; what concerns the rest of the
// program (options, lock, help, showing and hiding, ending) it hands on through its signals.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(Core& core);

  // Builds the menus, the list, the editor and the status bar and brings them up to date; later
  // calls do nothing. The tray icon and the clock run without them.
  void BuildWidgets();
  bool WidgetsBuilt() const { return widgetsBuilt_; }
  void setVisible(bool visible) override;

  // The placement read at start, applied when the widgets are built.
  void PlaceAtStart(const std::optional<WindowPlacement>& placement) { startPlacement_ = placement; }
  void SaveWindowPlacement();
  // Before hiding: the placement is stored and a change under way is dropped.
  void PutAway();
  // The window comes up, in front, with the editor at the current minute and, with Fast paste on,
  // the clipboard's text as the new alarm's.
  void Present();
  // Without a tray a minimised window counts as put away.
  bool Shown(bool trayAvailable) const;
  // The session is ending: the close box closes for real.
  void SetShutdownPending() { shutdownPending_ = true; }

  // What the core's changes ask of the window; each does nothing before the widgets exist.
  void RefillAlarmList();
  void RepaintStatusBar();
  void SetClockText(const QString& text);
  void LoadContentHistory();
  void SetContentBoxStyle();
  void ColourMinuteBoxes();
  void ApplyTexts();
  void ShowLockState();
  void SetOptionsEnabled(bool enabled);

  // The file dialogs of the calendar commands (tests answer in place of the user).
  void UseFileDialogs(FileDialogs& dialogs) { fileDialogs_ = &dialogs; }

  // The editor and the list commands.
  void EditSelectedAlarm();
  void ResetEditor();
  void AddOrChangeAlarm();
  void DeleteWithQuestion(bool withoutQuestion);
  void UpdateActions();
  // Every alarm to an iCalendar file, and the events of one added as alarms.
  void ExportCalendarFile();
  void ImportCalendarFile();

 signals:
  void optionsRequested();
  void lockRequested();
  // The Close command: the window goes to the tray.
  void toggleRequested();
  // The close box or Escape: the window is to be hidden.
  void hideRequested();
  void finishRequested();
  void helpRequested();
  void updatesRequested();
  void aboutRequested();
  // A calendar file was chosen for import: whoever runs imports reads it.
  void calendarImportChosen(const QString& path);
  // The Program menu opens: whether Options may run is checked again.
  void programMenuOpening();
  // The window became the active one: the list is redrawn and the icons checked.
  void activated();
  // Shown or hidden, minimised and restored included.
  void shownChanged(bool shown);
  // Closed for real, as the session ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildProgramMenu();
  void ApplyMenuTexts();
  // One checkable item per usable language file, numbered by its index in LanguageFiles.
  void BuildLanguageMenu();
  void CheckLanguageItem();
  void BuildHelpMenu();
  void ApplyHelpMenuTexts();
  void BuildClientArea();
  void BuildListCommands();
  void BuildCalendarCommands();
  void ApplyCalendarTexts();
  void LayoutMainWindow();
  void RestoreWindowPlacement();
  void FastPasteContent();
  void StickToScreenEdges();
  // Each menu, action and button bears the language key of its caption as its object name, so
  // that tools reading the window (tests, accessibility checks) find it without a pointer to it.
  template <typename T>
  static T* Named(T* object, const char* key) {
    object->setObjectName(QLatin1String(key));
    return object;
  }

  Core& core_;
  AlarmListModel model_;
  // Null until BuildWidgets.
  AlarmListView* ListView = nullptr;
  AlarmEditor* editor = nullptr;
  QPushButton* ButtonEdit = nullptr;
  QPushButton* ButtonDelete = nullptr;
  QAction* EditAct = nullptr;
  QAction* DeleteAct = nullptr;
  QAction* SkipAct = nullptr;
  QAction* CopyBodyAct = nullptr;
  QAction* PauseItem = nullptr;
  QAction* ResumeItem = nullptr;
  QAction* ExportICalAct = nullptr;
  QAction* ImportICalAct = nullptr;
  QMenu* PopupMenuLV = nullptr;
  QMenu* MProgram = nullptr;
  QAction* OptionsAct = nullptr;
  QAction* TLockUnlock = nullptr;
  QAction* TClose = nullptr;
  QAction* TFinish = nullptr;
  QMenu* MLanguage = nullptr;
  QMenu* MHelp = nullptr;
  QAction* MChimeronHelp = nullptr;
  QAction* CheckForUpdates = nullptr;
  QAction* MAboutProgram = nullptr;
  StatusBar* statusBar_ = nullptr;
  QWidget* client_ = nullptr;
  QFrame* EditorDivider = nullptr;
  bool widgetsBuilt_ = false;
  QtFileDialogs qtFileDialogs_;
  FileDialogs* fileDialogs_ = &qtFileDialogs_;
  bool shutdownPending_ = false;
  std::optional<WindowPlacement> startPlacement_;
};

}  // namespace chimeron
