#pragma once

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <optional>


namespace chimeron {

struct MainFormTexts;

// The program's icon: a note with a bell badge, or with a prohibition badge while all alarms are off.
QString AppIconPath(bool alarmsNo);
// The picture at the sizes window managers ask for, drawn once. Given the bare picture, the
// platform would draw it up to 128 px for every window, the tray icon's own among them, and start
// drawing threads for it.
QIcon WindowIcon(const QString& path);

// The tray icon with its menu PopupMenu. A double click on an embedded icon, or the activation
// (a left click) of a StatusNotifierItem, runs the menu's default item. The main window connects
// the items to its commands.
class MainTray : public QObject {
  Q_OBJECT

 public:
  MainTray();

  void SetTexts(const MainFormTexts& texts);
  void SetIcon(const QIcon& icon);
  void SetHint(const QString& hint);
  void Show();
  bool Available() const;
  // For a platform that cannot tell (tests drawing offscreen): whether a tray is there.
  void AssumeAvailable(bool available);
  // The icon's place on the screen where the tray tells it; otherwise an empty rectangle.
  QRect IconRect() const;
  // The menu while the window is hidden (Show, the default item) or shown (Close).
  void OfferShow(bool windowHidden);
  void ShowBalloon(const QString& title, const QString& text, int timeoutMs);

  QMenu PopupMenu;
  QAction* PShow = nullptr;
  QAction* PClose = nullptr;
  QAction* POptions = nullptr;
  QAction* PLock = nullptr;
  QAction* PFinish = nullptr;

 private:
  void Activated(QSystemTrayIcon::ActivationReason reason);
  // Whether the icon sits in an XEmbed tray (Qt's own icon window) rather than being a
  // StatusNotifierItem the desktop's tray draws.
  static bool Embedded();

  QSystemTrayIcon icon_{this};
  std::optional<bool> assumedAvailable_;
};

}  // namespace chimeron
