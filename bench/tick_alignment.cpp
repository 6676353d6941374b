// Where in the wall-clock second the wall-clock timer wakes when armed for 1 ms past each
// second: milliseconds past the second for each of n wakes (default 10), then the median.
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "platform/timerfd_wall_clock.h"
#include "schedule/clock_tick.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int wakes = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10;
  chimeron::TimerfdWallClock timer;
  std::vector<double> past;
  QTextStream out(stdout);
  timer.onDue = [&] {
    const QDateTime now = QDateTime::currentDateTime();
    past.push_back(double(now.time().msec()));
    out << past.back() << " ";
    if (int(past.size()) == wakes)
      app.quit();
    else
      timer.ArmAt(chimeron::NextSecondStart(now));
  };
  timer.ArmAt(chimeron::NextSecondStart(QDateTime::currentDateTime()));
  app.exec();
  std::sort(past.begin(), past.end());
  out << "\nmedian ms past the second: " << past[past.size() / 2] << Qt::endl;
  return 0;
}
