#include "i18n/date_format.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace chimeron {
namespace {

class ShortTimes : public ::testing::Test {
 protected:
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(ShortTimes, ShowHoursAndMinutesWithoutTheSecondsOfTheLocalesFormat) {
  struct Case {
    const char* locale;
    QString expected;
  };
  // C keeps seconds in its short format; the others show the locale's own separators and order.
  const Case cases[] = {{"C", "07:05"}, {"de_DE", "07:05"}, {"en_US", "7:05 AM"}, {"fi_FI", "7.05"}};
  for (const Case& c : cases) {
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(ShortTime(QTime(7, 5, 42)), c.expected) << c.locale << " " << ShortTimeFormat().toStdString();
  }
}

}  // namespace
}  // namespace chimeron
