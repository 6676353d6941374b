/*
 * Checks two kinds of text reading: a half-typed time of day, and a POSIX locale name whose part
 * after the @ names a script. Both helpers return an optional, so the tables state for each input
 * whether a value is expected and, if so, which one. The last test carries a locale chosen that
 * way into the date and weekday texts. It does this through Qt's process-wide default locale,
 * which therefore has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "i18n/date_format.h"
#include "i18n/locale_script.h"
#include "i18n/typed_time.h"

namespace chimeron {
namespace {

TEST(TypedTime, ReadsWhatIsTypedSoFarAsATimeOfDay) {
  struct Case {
    const char* typed;
    QTime expected;  // invalid: no time
  };
  // Without a separator, digits that cannot be an hour are split: "73" is 7:03 and "99" is 9:09,
  // while "19" stays an hour. Three digits give one for the hour, so "123" is 1:23. Midnight,
  // QTime(0, 0), is a valid time and distinct from the invalid QTime().
  const Case cases[] = {
      {"0730", QTime(7, 30)}, {"730", QTime(7, 30)},  {"7:30", QTime(7, 30)}, {"07:30", QTime(7, 30)},
      {"7.30", QTime(7, 30)}, {"7", QTime(7, 0)},     {"07", QTime(7, 0)},    {"19", QTime(19, 0)},
      {"73", QTime(7, 3)},    {"073", QTime(7, 3)},   {"123", QTime(1, 23)},  {"1230", QTime(12, 30)},
      {"2359", QTime(23, 59)}, {"0000", QTime(0, 0)}, {"7:", QTime(7, 0)},    {"7:3", QTime(7, 3)},
      {"", QTime()},          {"2400", QTime()},      {"1960", QTime()},      {"99", QTime(9, 9)},
      {"07300", QTime()},     {":30", QTime()},       {"7:300", QTime()},     {"7:3a", QTime()},
      {"7:30:00", QTime()},   {"a7", QTime()},
  };
  for (const Case& c : cases) {
    const std::optional<QTime> time = TypedTime(QString::fromLatin1(c.typed));
    EXPECT_EQ(time.has_value(), c.expected.isValid()) << c.typed;
    if (time && c.expected.isValid()) {
      EXPECT_EQ(*time, c.expected) << c.typed;
    }
  }
}

// Every "0730", "730" and "7:30" typed one key at a time ends on 07:30, whatever the steps between.
TEST(TypedTime, EachPrefixOfAFullTimeIsATimeToo) {
  // "7:30" is tried as "7", "7:", "7:3" and "7:30". The empty prefix is left out, since the table
  // above gives it no time.
  for (const char* full : {"0730", "730", "7:30", "2359", "1205"}) {
    const QString typed = QString::fromLatin1(full);
    for (qsizetype n = 1; n <= typed.size(); ++n) EXPECT_TRUE(TypedTime(typed.left(n)).has_value()) << full << " " << n;
  }
}

TEST(ScriptModifiers, GiveTheLocaleInTheScriptTheyName) {
  struct Case {
    const char* posixName;
    QLocale::Language language;
    QLocale::Script script;  // AnyScript: none (no script named, not a script, or no such language)
  };
  // The codeset may be present or absent and the modifier's case does not matter. In rows with
  // AnyScript the language column is not compared.
  const Case cases[] = {
      {"sr_RS.UTF-8@latin", QLocale::Serbian, QLocale::LatinScript},
      {"sr_RS@latin", QLocale::Serbian, QLocale::LatinScript},
      {"sr_RS.utf8@Latin", QLocale::Serbian, QLocale::LatinScript},
      {"uz_UZ.UTF-8@cyrillic", QLocale::Uzbek, QLocale::CyrillicScript},
      {"ks_IN@devanagari", QLocale::Kashmiri, QLocale::DevanagariScript},
      {"sd_IN@devanagari", QLocale::Sindhi, QLocale::DevanagariScript},
      {"sr_RS.UTF-8", QLocale::Serbian, QLocale::AnyScript},
      {"de_DE@euro", QLocale::German, QLocale::AnyScript},
      {"ca_ES.UTF-8@valencia", QLocale::Catalan, QLocale::AnyScript},
      {"C.UTF-8", QLocale::C, QLocale::AnyScript},
      {"xx_YY@latin", QLocale::C, QLocale::AnyScript},
      // A language the locale data lacks (Min Nan) is left to Qt's own choice.
      {"nan_TW@latin", QLocale::C, QLocale::AnyScript},
  };
  for (const Case& c : cases) {
    const std::optional<QLocale> locale = LocaleWithScriptModifier(QString::fromLatin1(c.posixName));
    // This has to be an ASSERT: a mismatch ends the test before an empty optional could be
    // dereferenced below.
    ASSERT_EQ(locale.has_value(), c.script != QLocale::AnyScript) << c.posixName;
    if (!locale) continue;
    EXPECT_EQ(locale->language(), c.language) << c.posixName;
    EXPECT_EQ(locale->script(), c.script) << c.posixName;
  }
}

// Scripts the locale data has no dates for (Belarusian or Tatar in Latin letters) keep the
// language and its own script rather than failing.
TEST(ScriptModifiers, FallBackToTheLanguageWhereTheScriptHasNoData) {
  for (const char* name : {"be_BY@latin", "tt_RU@iqtelif"}) {
    const std::optional<QLocale> locale = LocaleWithScriptModifier(QString::fromLatin1(name));
    ASSERT_TRUE(locale.has_value()) << name;
    EXPECT_NE(locale->language(), QLocale::C) << name;
  }
}

// The default locale belongs to the whole process, so it is reset even when a check fails;
// otherwise later tests would format in Serbian.
class SerbianLatinDates : public ::testing::Test {
 protected:
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(SerbianLatinDates, WriteDaysAndMonthsInLatinLetters) {
  QLocale::setDefault(*LocaleWithScriptModifier(u"sr_RS.UTF-8@latin"));
  const QString date = DateText(QDate(2026, 12, 16), QLocale::LongFormat);
  EXPECT_TRUE(date.contains(QStringLiteral("decembar"))) << date.toStdString();
  EXPECT_EQ(WeekdayName(3), QStringLiteral("sreda"));
  // The default changes between two calls for the same weekday, so a weekday name cached from the
  // first call would fail here.
  QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia));
  EXPECT_EQ(WeekdayName(3), QStringLiteral("среда"));
}

}  // namespace
}  // namespace chimeron
