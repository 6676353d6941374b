#pragma once

#include <QDBusMessage>
#include <QVariantMap>
#include <memory>

#include "platform/hot_key.h"

namespace chimeron {

// Ctrl+F12 through the desktop portal's GlobalShortcuts interface, where the window system
// keeps keys to itself (Wayland). The desktop may ask the user to confirm or change the key.
class PortalHotKey final : public GlobalHotKey {
  Q_OBJECT

 public:
  // Null when the session bus has no portal offering global shortcuts.
  static std::unique_ptr<PortalHotKey> Bind();

 private slots:
  void SessionCreated(uint response, const QVariantMap& results);
  // A shortcut of some session was pressed: the session's handle, the shortcut's id, ...
  void Activated(const QDBusMessage& message);

 private:
  PortalHotKey() = default;
  void CreateSession();
  // Asks the portal and, given a slot, hears its answer on the request object the token names.
  void Request(const QString& method, const QVariantList& arguments, const QString& token, const char* answer);

  QString session_;
};

}  // namespace chimeron
