#pragma once

#include <QDBusMessage>
#include <QVariantMap>
#include <memory>

#include "platform/hot_key.h"

namespace chimeron {

// Ctrl+F12 through the desktop portal's GlobalShortcuts interface, where the window system
// keeps keys to itself (Wayland). The desktop may ask the user to confirm, change or decline the
// key, and may change it later; each answer says whether a key is bound.
class PortalHotKey final : public GlobalHotKey {
  Q_OBJECT

 public:
  // Asks the portal, starting it when the bus knows how; the answers come later. Null without a
  // session bus.
  static std::unique_ptr<PortalHotKey> Bind();

  // Whether the desktop's last answer bound a key.
  bool Bound() const { return bound_; }

 private slots:
  void PortalAnswered(const QDBusMessage& reply);
  void PortalMissing();
  void SessionCreated(uint response, const QVariantMap& results);
  void ShortcutsBound(uint response, const QVariantMap& results);
  // The user changed the desktop's keys: the session's handle and its shortcuts.
  void ShortcutsChanged(const QDBusMessage& message);
  // A shortcut of some session was pressed: the session's handle, the shortcut's id, ...
  void Activated(const QDBusMessage& message);

 private:
  PortalHotKey() = default;
  void AskPortal();
  void CreateSession();
  // Asks the portal and, given a slot, hears its answer on the request object the token names.
  void Request(const QString& method, const QVariantList& arguments, const QString& token, const char* answer);
  // Takes the desktop's list of shortcuts bound for the session.
  void SetBound(const QVariant& shortcuts);

  QString session_;
  bool bound_ = false;
};

}  // namespace chimeron
