#include "platform/window_attention.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLibrary>
#include <QWindow>
#include <cstdio>

#include "platform/activation_module_abi.h"
#include "platform/private_module.h"

namespace chimeron {
namespace {

// The module's token function, or null (said once on standard error) where it cannot be loaded.
// The module stays mapped for the rest of the run.
activation_module::TokenFunction LoadTokenFunction() {
  QLibrary library;
  const QString why = LoadModule(library, ModuleFolders(), {activation_module::kFileName, QStringLiteral("Wayland")},
                                 {activation_module::kToken});
  if (!why.isEmpty()) {
    std::fprintf(stderr, "Chimeron cannot ask the compositor to bring its windows to the user: %s.\n",
                 qPrintable(why));
    return nullptr;
  }
  return reinterpret_cast<activation_module::TokenFunction>(library.resolve(activation_module::kToken));
}

}  // namespace

void AskForAttention(QWindow& window) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  // Loaded at the first request of the run, and tried only then.
  static const activation_module::TokenFunction tokenFor = LoadTokenFunction();
  if (!tokenFor) return;
  const QByteArray token = tokenFor(QGuiApplication::desktopFileName().toUtf8());
  if (token.isEmpty()) return;
  // Qt's Wayland platform hands a token found in the environment to the compositor with the
  // window's activation request. Programs started later must not inherit it.
  qputenv("XDG_ACTIVATION_TOKEN", token);
  window.requestActivate();
  qunsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace chimeron
