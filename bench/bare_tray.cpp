// bare_tray <icon.svg>: the yardstick for Chimeron's footprint, a Qt program that shows only a
// tray icon with the given picture and a menu of one item. bench/program_figures.sh builds it
// with the program's flags.
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  QApplication::setQuitOnLastWindowClosed(false);
  QMenu menu;
  menu.addAction(QStringLiteral("Quit"), &app, &QCoreApplication::quit);
  QSystemTrayIcon icon(QIcon(QString::fromLocal8Bit(argv[1])));
  icon.setContextMenu(&menu);
  icon.show();
  return QApplication::exec();
}
