#include "ui/main/main_tray.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>
#include <algorithm>

#include "i18n/texts.h"

namespace chimeron {

QString AppIconPath(bool alarmsNo) {
  return alarmsNo ? QStringLiteral(":/icons/trayicon3.svg") : QStringLiteral(":/icons/trayicon2.svg");
}

namespace {

// Qt draws an embedded (XEmbed) icon in a window of its own; a StatusNotifierItem has none.
const QWidget* IconWindow() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto icon = std::find_if(windows.begin(), windows.end(),
                                 [](const QWidget* w) { return w->inherits("QSystemTrayIconSys"); });
  return icon == windows.end() ? nullptr : *icon;
}

}  // namespace

QIcon WindowIcon(const QString& path) {
  // One reading of the picture for all sizes; an SVG icon would read it again for each.
  QSvgRenderer picture(path);
  QIcon icon;
  for (const int side : {16, 24, 32, 48, 64}) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter);
    painter.end();
    icon.addPixmap(QPixmap::fromImage(std::move(image)));
  }
  return icon;
}

MainTray::MainTray() {
  PShow = PopupMenu.addAction(QString());
  PClose = PopupMenu.addAction(QString());
  PopupMenu.addSeparator();
  POptions = PopupMenu.addAction(QString());
  PLock = PopupMenu.addAction(QString());
  PopupMenu.addSeparator();
  PFinish = PopupMenu.addAction(QString());
  connect(&icon_, &QSystemTrayIcon::activated, this, &MainTray::Activated);
  icon_.setContextMenu(&PopupMenu);
  icon_.setToolTip(QStringLiteral("Chimeron"));
  OfferShow(true);
}

void MainTray::Activated(QSystemTrayIcon::ActivationReason reason) {
  // An embedded icon reports every press as a trigger and a double click besides; an item of a
  // StatusNotifierItem host reports only its activation (a left click), which stands for both.
  const bool defaultClick = reason == QSystemTrayIcon::DoubleClick ||
                            (reason == QSystemTrayIcon::Trigger && !Embedded());
  if (defaultClick) PopupMenu.defaultAction()->trigger();
}

bool MainTray::Embedded() { return IconWindow() != nullptr; }

void MainTray::SetTexts(const MainFormTexts& texts) {
  PShow->setText(texts.TrayPopupMenuShow);
  PClose->setText(texts.TrayPopupMenuClose);
  POptions->setText(texts.TrayPopupMenuOptions);
  PFinish->setText(texts.TrayPopupMenuEnd);
}

void MainTray::SetIcon(const QIcon& icon) { icon_.setIcon(icon); }

void MainTray::SetHint(const QString& hint) { icon_.setToolTip(hint); }

void MainTray::Show() { icon_.show(); }

bool MainTray::Available() const {
  return assumedAvailable_.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void MainTray::AssumeAvailable(bool available) { assumedAvailable_ = available; }

QRect MainTray::IconRect() const {
  if (!icon_.isVisible()) return {};
  // A tray host that does not tell an embedded icon where it sits leaves it at the origin.
  const QRect rect = icon_.geometry();
  return rect.topLeft() == QPoint(0, 0) ? QRect() : rect;
}

void MainTray::OfferShow(bool windowHidden) {
  PShow->setVisible(windowHidden);
  PClose->setVisible(!windowHidden);
  PopupMenu.setDefaultAction(windowHidden ? PShow : PClose);
}

void MainTray::ShowBalloon(const QString& title, const QString& text, int timeoutMs) {
  icon_.showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
}

}  // namespace chimeron
