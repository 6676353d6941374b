#include "ui/main/main_tray.h"

#include <QIcon>

#include "i18n/texts.h"

namespace chimeron {

MainTray::MainTray()
    : PShow(menu_.addAction(QString())), PClose(menu_.addAction(QString())) {
  menu_.addSeparator();
  PFinish = menu_.addAction(QString());
  connect(PShow, &QAction::triggered, this, &MainTray::showRequested);
  connect(PClose, &QAction::triggered, this, &MainTray::closeRequested);
  connect(PFinish, &QAction::triggered, this, &MainTray::finishRequested);
  connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) menu_.defaultAction()->trigger();
  });
  icon_.setContextMenu(&menu_);
  icon_.setIcon(QIcon(QStringLiteral(":/icons/chimeron.svg")));
  OfferShow(true);
}

void MainTray::SetTexts(const MainFormTexts& texts) {
  PShow->setText(texts.TrayPopupMenuShow);
  PClose->setText(texts.TrayPopupMenuClose);
  PFinish->setText(texts.TrayPopupMenuEnd);
}

void MainTray::SetHint(const QString& hint) { icon_.setToolTip(hint); }

void MainTray::Show() { icon_.show(); }

bool MainTray::Available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void MainTray::OfferShow(bool windowHidden) {
  PShow->setVisible(windowHidden);
  PClose->setVisible(!windowHidden);
  menu_.setDefaultAction(windowHidden ? PShow : PClose);
}

void MainTray::ShowBalloon(const QString& title, const QString& text, int timeoutMs) {
  icon_.showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
}

}  // namespace chimeron
