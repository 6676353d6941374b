// The about dialog and its scrolling credits on the offscreen platform, clicked as a user would.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QtTest>

#include "app/credit_lines.h"
#include "app/help_links.h"
#include "fakes.h"
#include "platform/registered_name.h"
#include "state/settings.h"
#include "test_environment.h"
#include "ui/about/about_form.h"
#include "ui/about/credit_format.h"
#include "ui/about/scrolling_credits.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

// Each test builds its own form on the stack over the core that init made, so the form is gone
// before the next init replaces that core. The class is defined in a .cpp file, which is why the
// moc output is included at the end.
class AboutFormTest : public QObject {
  Q_OBJECT

 private slots:
  // The core is new for each test, but shell_ lives as long as the test object, so its record of
  // opened links has to be cleared by hand.
  void init() {
    fixture_ = std::make_unique<CoreFixture>();
    core().Values.ProgramDir = fixture_->dir_.path() + "/program";
    QDir().mkpath(core().Values.ProgramDir);
    shell_.opened.clear();
  }

  void creditsWrapAfterTheLastLine() {
    TScrollingCredits credits;
    credits.resize(406, 152);
    credits.SetCredits(BuildCreditLines());
    QCOMPARE(credits.Travel(), 152 + 48 * credits.LineHeight());
    // Steps are made by hand, so no timer is involved. Offsets run from 0 to Travel() inclusive,
    // hence the wrap comes on step Travel() + 1.
    for (int tick = 1; tick <= credits.Travel(); ++tick) credits.Step();
    QCOMPARE(credits.Offset(), credits.Travel());  // the last line has just left the top
    credits.Step();
    QCOMPARE(credits.Offset(), 0);  // and the first enters again from the bottom
    credits.Step();
    QCOMPARE(credits.Offset(), 1);
  }

  void creditsDrawEachLineCentredWhereItHasScrolled() {
    TScrollingCredits credits;
    credits.resize(200, 100);
    credits.SetBackground(Qt::black);
    QPalette palette = credits.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    credits.setPalette(palette);
    credits.SetCredits({"&c255,0,0;&bMMMM"});
    // The text enters at the bottom edge and rises a pixel a step, so after 60 steps in a widget
    // 100 high its top is at y = 40, with the whole line in view.
    for (int tick = 0; tick < 60; ++tick) credits.Step();
    const QImage image = credits.grab().toImage();
    const int top = 100 - 60;
    // Starts as a null rectangle, which uniting with a pixel replaces by that pixel. If nothing
    // were drawn, its top would stay 0 and the check against 40 would fail.
    QRect lit;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != QColor(Qt::black)) {
          lit |= QRect(x, y, 1, 1);
          // Smoothed glyph edges blend red into black, so an exact colour would not match. White
          // from the palette has equal red and green and fails, which shows that the line's own
          // colour code wins.
          QVERIFY2(image.pixelColor(x, y).red() > image.pixelColor(x, y).green(), "the line is red");
        }
    QVERIFY(lit.top() >= top && lit.bottom() < top + credits.LineHeight());
    // The widget is 200 wide, so the middle is 100; the small allowance covers the blank margins
    // of the glyphs and rounding.
    QVERIFY(qAbs(lit.center().x() - 100) <= 2);
  }

  void creditsScrollOnlyWhileVisible() {
    TAboutForm form(core(), shell_);
    QVERIFY(!form.ScrollingCredits->Scrolling());
    form.show();
    QVERIFY(form.ScrollingCredits->Scrolling());
    form.BtnLicense->click();
    QVERIFY(!form.ScrollingCredits->Scrolling());
    form.BtnLicense->click();
    QVERIFY(form.ScrollingCredits->Scrolling());
    // Here the credits are not hidden themselves but vanish with their window, and that has to
    // stop the scrolling too.
    form.BtnOk->click();
    QVERIFY(!form.isVisible());
    QVERIFY(!form.ScrollingCredits->Scrolling());
  }

  // The flags column holds the letters b, i and u for the styles expected, and an invalid QColor
  // stands for no colour. Codes are removed wherever they stand and count for the whole line:
  // "&i&uA &b&c1,2,3;B" becomes "A B" in all three styles. Anything that is not a complete known
  // code stays in the text as written.
  void formatCodes_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("plain") << "Easy to use!" << "Easy to use!" << "" << QColor();
    QTest::newRow("bold") << "&bThemes" << "Themes" << "b" << QColor();
    QTest::newRow("all") << "&i&uA &b&c1,2,3;B" << "A B" << "biu" << QColor(1, 2, 3);
    QTest::newRow("ampersand") << "Sun && Moon" << "Sun & Moon" << "" << QColor();
    QTest::newRow("incomplete colour") << "&c1,2 x" << "&c1,2 x" << "" << QColor();
    QTest::newRow("unknown code") << "&x and &" << "&x and &" << "" << QColor();
  }
  void formatCodes() {
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(QString, flags);
    QFETCH(QColor, colour);
    const CreditFormat f = ParseCreditLine(line);
    QCOMPARE(f.text, text);
    QCOMPARE(f.bold, flags.contains('b'));
    QCOMPARE(f.italic, flags.contains('i'));
    QCOMPARE(f.underline, flags.contains('u'));
    QCOMPARE(f.color.value_or(QColor()), colour);
  }

  void showsNameVersionOwnerAndCaption() {
    TAboutForm form(core(), shell_);
    form.show();
    QCOMPARE(form.size(), QSize(406, 282));
    // Centres of integer rectangles are rounded, so one pixel of difference is allowed.
    QVERIFY((form.frameGeometry().center() - form.screen()->availableGeometry().center()).manhattanLength() <= 1);
    QCOMPARE(form.windowTitle(), QStringLiteral("About Program"));
    QCOMPARE(form.LVer->text(), QStringLiteral("2.0.0.0"));
    // The expected text is asked from the same function, so the test does not depend on whose
    // machine it runs on.
    QCOMPARE(form.LUserName->text(), RegisteredName(0) + "\n" + RegisteredName(1));
    QVERIFY(form.ScrollingCredits->isVisible());
    QVERIFY(!form.RichEdit->isVisible());
    QVERIFY(form.LReg->geometry().right() < form.LUserName->x());
    QVERIFY(form.LYears->fontMetrics().horizontalAdvance(form.LYears->text()) <= form.LYears->width());
    // Only direct children are compared, because a widget's geometry is in its parent's
    // coordinates and form.rect() fits no deeper level.
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisible()) QVERIFY2(form.rect().contains(w->geometry()), qPrintable(w->objectName() + " is cut off"));
  }

  // Each double click flips the setting, stores it and refills the list. The core's value and the
  // stored one are checked separately, since either could change without the other.
  void logoDoubleClickedTwiceRestoresTheColouringAndSavesBothTimes() {
    TAboutForm form(core(), shell_);
    form.show();
    QTest::mouseDClick(form.ImageLogo, Qt::LeftButton);
    QVERIFY(core().Settings.ListColorize);
    QCOMPARE(StoredListColorize(), true);
    QCOMPARE(fixture_->view.refills, 1);
    QTest::mouseDClick(form.ImageLogo, Qt::LeftButton);
    QVERIFY(!core().Settings.ListColorize);
    QCOMPARE(StoredListColorize(), false);
    QCOMPARE(fixture_->view.refills, 2);
    QTest::mouseDClick(form.ImageLogo, Qt::LeftButton);
    form.reject();  // closing undoes nothing
    QVERIFY(core().Settings.ListColorize);
    QCOMPARE(StoredListColorize(), true);
  }

  void emailLinkOpensTheMailAddress() {
    core().Values.MakerEmail = "maker@example.org";
    TAboutForm form(core(), shell_);
    form.show();
    QVERIFY(form.LEmail->isVisible() && form.LEmail2->isVisible());
    // The events are sent straight to the label, so the real pointer's position does not matter,
    // and sendEvent returns only after they are handled.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form.LEmail2, &enter);
    QCOMPARE(form.LEmail2->palette().color(QPalette::WindowText), QColor(Qt::white));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.LEmail2, &leave);
    QCOMPARE(form.LEmail2->palette().color(QPalette::WindowText), QColor(214, 223, 245));
    QTest::mouseClick(form.LEmail2, Qt::LeftButton);
    // Comparing the whole list also shows that one click opens just one address.
    QCOMPARE(shell_.opened, QStringList{MailtoAddress("maker@example.org", "2.0.0.0")});
  }

  void noEmailAddressHidesTheEmailLine() {
    core().Values.MakerEmail.clear();
    TAboutForm form(core(), shell_);
    form.show();
    QVERIFY(!form.LEmail->isVisible());
    QVERIFY(!form.LEmail2->isVisible());
  }

  void licenseButtonShowsTheLicenseText() {
    WriteFile(core().Values.ProgramDir + "/License.txt", "MIT License\n\nCopyright \xC2\xA9 the makers\n");
    TAboutForm form(core(), shell_);
    form.show();
    form.BtnLicense->click();
    QCOMPARE(form.BtnLicense->text(), QStringLiteral("&Hide License"));
    QVERIFY(form.RichEdit->isVisible() && form.RichEditTab->isVisible());
    QVERIFY(!form.ScrollingCredits->isVisible());
    QCOMPARE(form.RichEdit->toPlainText(), QString::fromUtf8("MIT License\n\nCopyright \xC2\xA9 the makers\n"));
    QVERIFY(form.RichEdit->isReadOnly());
    form.BtnLicense->click();
    QCOMPARE(form.BtnLicense->text(), QStringLiteral("&Show License"));
    QVERIFY(!form.RichEdit->isVisible() && !form.RichEditTab->isVisible());
    QVERIFY(form.ScrollingCredits->isVisible());
  }

  void unreadableOrMissingLicenseLeavesTheAreaEmpty() {
    for (bool unreadable : {true, false}) {
      const QString license = core().Values.ProgramDir + "/License.txt";
      // Both passes share one fixture. The folder made in the first pass is removed here, so that
      // the second finds nothing at that path.
      QDir(license).removeRecursively();
      // A folder in the licence's place cannot be read, even by root.
      if (unreadable) QVERIFY(QDir().mkpath(license));
      TAboutForm form(core(), shell_);
      form.show();
      form.BtnLicense->click();
      QVERIFY(form.RichEdit->isVisible());
      QVERIFY(form.RichEdit->toPlainText().isEmpty());
      // The failure is silent: the user sees an empty area and no message box.
      QVERIFY(fixture_->messages.log.isEmpty());
    }
  }

 private:
  Core& core() { return fixture_->core; }
  // Reads the settings back from the registry into a fresh object, so the answer is what was saved
  // and not what the core holds in memory.
  bool StoredListColorize() {
    TSettings stored;
    LoadSettings(*fixture_->registry, "2.0.0", TSettings{}, stored);
    return stored.ListColorize;
  }

  std::unique_ptr<CoreFixture> fixture_;
  RecordingShell shell_;
};

int main(int argc, char** argv) { return RunIsolated<AboutFormTest>(argc, argv); }

#include "about_form_test.moc"
