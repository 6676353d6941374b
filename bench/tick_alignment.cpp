// Where in the wall-clock second the one-second tick lands: milliseconds past the second for
// each of n ticks (default 10), then the median.
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "schedule/second_timer.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int ticks = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10;
  chimeron::SystemClock clock;
  chimeron::SecondTimer timer(clock);
  std::vector<double> past;
  QTextStream out(stdout);
  QObject::connect(&timer, &chimeron::SecondTimer::tick, [&] {
    const qint64 us = QDateTime::currentMSecsSinceEpoch();
    past.push_back(double(us % 1000));
    out << past.back() << " ";
    if (int(past.size()) == ticks) app.quit();
  });
  timer.Start();
  app.exec();
  std::sort(past.begin(), past.end());
  out << "\nmedian ms past the second: " << past[past.size() / 2] << Qt::endl;
  return 0;
}
