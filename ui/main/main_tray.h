#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace chimeron {

struct MainFormTexts;

// The tray icon with its menu. A double click runs the menu's default item, Show.
class MainTray : public QObject {
  Q_OBJECT

 public:
  MainTray();

  void SetTexts(const MainFormTexts& texts);
  void SetHint(const QString& hint);
  void Show();
  bool Available() const;
  // The menu while the window is hidden (Show) or shown (Close).
  void OfferShow(bool windowHidden);
  void ShowBalloon(const QString& title, const QString& text, int timeoutMs);

 signals:
  void showRequested();
  void closeRequested();
  void finishRequested();

 private:
  QSystemTrayIcon icon_;
  QMenu menu_;
  QAction* PShow;
  QAction* PClose;
  QAction* PFinish;
};

}  // namespace chimeron
