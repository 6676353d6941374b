// The picture of the standard alarm window from themes and chosen files, and the file-type icons
// of the options dialog's sound rows, on the offscreen platform.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QMimeDatabase>
#include <QtTest>

#include "app/announcement_sound.h"
#include "fakes.h"
#include "pictures.h"
#include "platform/file_type_icon.h"
#include "test_environment.h"
#include "themes/theme_files.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_picture.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

// Brings both sides of a comparison into one pixel format, because QImage's == also compares
// formats: the same picture in two formats could count as different.
QImage Pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

// The window tests put theme files and settings in place first, then let Shown() build a window
// from them and compare its pixmap through Pixels(). The preview and icon tests call their
// functions directly, without a window.
class AlarmPictureTest : public QObject, protected AlarmWindowFixture {
  Q_OBJECT

 private slots:
  // QtTest runs this before each test function and again before each data row, so settings changed
  // by one row are set up anew for the next.
  void init() {
    MakeCore();
    fixture_->clock.Set(At(2026, 12, 14, 10, 0, 40));
    core().Values.ProgramDir = fixture_->dir_.path() + "/program";
    const QString themes = ThemesFolder(core().Values.ProgramDir);
    QDir().mkpath(themes + "pictures");
    // The sizes 799999 and 800000 differ by one; the rows below expect the first drawn and the
    // second refused, which pins the limit exactly.
    WriteFile(themes + "pictures/red.jpg", Picture("JPG", Qt::red, 799999));
    WriteFile(themes + "pictures/too-big.jpg", Picture("JPG", Qt::red, 800000));
    WriteFile(themes + "pictures/blue.bmp", Picture("BMP", Qt::blue));
    WriteFile(themes + "pictures/text.jpg", "Not a picture.\n");
    // A real JPEG picture like red.jpg, so a refusal can only come from the file's extension.
    WriteFile(themes + "pictures/red.jpeg", Picture("JPG", Qt::red));
    WriteFile(themes + "pictures/red.png", Picture("PNG", Qt::red));
  }

  void windowDrawsTheThemeOrChosenPictureElseTheBuiltInOne_data() {
    QTest::addColumn<int>("graphic");
    QTest::addColumn<QString>("picture");  // A1 of the theme, or Graphic0, in the Themes folder
    QTest::addColumn<QColor>("expected");  // invalid: the built-in picture
    QTest::newRow("theme, largest file") << 1 << "pictures/red.jpg" << QColor(Qt::red);
    QTest::newRow("theme, bitmap") << 1 << "pictures/blue.bmp" << QColor(Qt::blue);
    QTest::newRow("theme, too big") << 1 << "pictures/too-big.jpg" << QColor();
    QTest::newRow("theme, not a picture") << 1 << "pictures/text.jpg" << QColor();
    QTest::newRow("theme, .jpeg") << 1 << "pictures/red.jpeg" << QColor();
    QTest::newRow("theme, missing file") << 1 << "pictures/gone.jpg" << QColor();
    QTest::newRow("theme, empty key") << 1 << "" << QColor();
    QTest::newRow("file, largest") << 2 << "pictures/red.jpg" << QColor(Qt::red);
    QTest::newRow("file, too big") << 2 << "pictures/too-big.jpg" << QColor();
    QTest::newRow("file, png") << 2 << "pictures/red.png" << QColor();
    QTest::newRow("file, not a picture") << 2 << "pictures/text.jpg" << QColor();
    QTest::newRow("file, none chosen") << 2 << "" << QColor();
    // Both the theme and Graphic0 point to a usable picture here, so the built-in one can only
    // result from the number 7.
    QTest::newRow("unknown Graphic") << 7 << "pictures/red.jpg" << QColor();
  }
  void windowDrawsTheThemeOrChosenPictureElseTheBuiltInOne() {
    QFETCH(int, graphic);
    QFETCH(QString, picture);
    QFETCH(QColor, expected);
    const QString themes = ThemesFolder(core().Values.ProgramDir);
    // The same path goes into the theme's A1 and into Graphic0 below, so only the row's Graphic
    // value decides which of the two is used.
    WriteFile(themes + "test.CRTheme", "[Information]\nName=Test\n[Files]\nA1=" + picture.toUtf8() + "\n");
    core().UpdateSettings([&](TSettings& s) {
      s.Graphic = std::uint8_t(graphic);
      s.Theme = themes + "test.CRTheme";
      // An empty path stays empty; with the folder in front it would name the Themes folder
      // itself.
      s.Graphic0 = picture.isEmpty() ? QString() : themes + picture;
    });

    const QImage shown = Pixels(Shown(AnnouncementKind::Alarm));
    QCOMPARE(shown.size(), kAlarmPictureSize);
    if (expected.isValid()) {
      // One corner, the middle and a point far down on the right show that the picture covers the
      // area. JPEG changes colours slightly, so hues may differ by up to 7: blue, at 240, passes
      // from 233 to 247.
      for (const QPoint& at : {QPoint(0, 0), QPoint(40, 128), QPoint(79, 254)})
        QVERIFY2(qAbs(QColor(shown.pixel(at)).hue() - expected.hue()) < 8, qPrintable(QColor(shown.pixel(at)).name()));
    } else {
      QCOMPARE(shown, Pixels(DrawBuiltInAlarmPicture(1)));
    }
  }

  void themeWithoutAPictureForOneKindDrawsThatKindBuiltIn() {
    const QString themes = ThemesFolder(core().Values.ProgramDir);
    // A2 is left out on purpose: the before-reminder looks for it, while the after-reminder finds
    // A3.
    WriteFile(themes + "test.CRTheme", "[Information]\nName=Test\n[Files]\nA1=pictures/blue.bmp\nA3=pictures/blue.bmp\n");
    SetSetting(core(), &TSettings::Graphic, 1);
    SetSetting(core(), &TSettings::Theme, themes + "test.CRTheme");
    QCOMPARE(Pixels(Shown(AnnouncementKind::Before)), Pixels(DrawBuiltInAlarmPicture(2)));
    QCOMPARE(QColor(Pixels(Shown(AnnouncementKind::After)).pixel(40, 128)), QColor(Qt::blue));
    // If the built-in pictures 2 and 3 were alike, the check of the before-reminder could not tell
    // that the right kind was drawn.
    QVERIFY(Pixels(DrawBuiltInAlarmPicture(2)) != Pixels(DrawBuiltInAlarmPicture(3)));
  }

  void previewDrawsAnyExistingPictureElseTheBuiltInOne() {
    const QString themes = ThemesFolder(core().Values.ProgramDir);
    // The preview draws the file that the alarm window refuses for its size, yet it still turns
    // down .jpeg, as the loop below shows.
    const QImage big = Pixels(PreviewPictureFile(themes + "pictures/too-big.jpg", 2));
    QCOMPARE(big.size(), kPreviewPictureSize);
    QVERIFY(QColor(big.pixel(25, 80)).red() > 200);
    // With no path at all the kind's built-in picture is drawn; every unusable file gives the same.
    const QImage builtIn = Pixels(PreviewPictureFile(QString(), 3));
    QCOMPARE(builtIn.size(), kPreviewPictureSize);
    QVERIFY(builtIn != Pixels(PreviewPictureFile(QString(), 2)));
    for (const char* none : {"pictures/text.jpg", "pictures/red.jpeg", "pictures/gone.jpg"})
      QCOMPARE(Pixels(PreviewPictureFile(themes + none, 3)), builtIn);
  }

  void fileTypeIconsComeFromTheIconTheme() {
    const QString dir = fixture_->dir_.path();
    WriteFile(dir + "/chime.wav", QByteArray("RIFF") + QByteArray(40, '\0'));
    const QMimeType wave = QMimeDatabase().mimeTypeForFile(dir + "/chime.wav");
    const QIcon sound = GetFileTypeIcon(dir + "/chime.wav");
    QVERIFY(!sound.isNull());
    // Which of the two names is found depends on the icon theme, and the names themselves come
    // from the MIME database, so neither is written out here.
    QVERIFY2(sound.name() == wave.iconName() || sound.name() == wave.genericIconName(), qPrintable(sound.name()));
    QVERIFY(!GetFileTypeIcon(dir + "/gone.mp3").isNull());
    // This file is never created: the unknown extension alone leads to the generic icon.
    QCOMPARE(GetFileTypeIcon(dir + "/song.qqqz").name(), QStringLiteral("application-x-generic"));

    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(Qt::magenta);
    square.save(dir + "/own.ico", "ICO");
    const QIcon own = GetFileTypeIcon(dir + "/own.ico");
    QCOMPARE(QColor(own.pixmap(16, 16).toImage().pixel(8, 8)), QColor(Qt::magenta));
    // An icon file that cannot be read shows its type's icon instead.
    WriteFile(dir + "/broken.ico", "not an icon");
    const QIcon broken = GetFileTypeIcon(dir + "/broken.ico");
    QVERIFY(!broken.isNull());
    // An icon taken from the theme has a name, one loaded from an image file has none, so a name
    // proves the fallback.
    QVERIFY(!broken.name().isEmpty());
  }

 private:

  // Settings and theme file must be ready before the call: the window is built here but never
  // shown, so its picture has to be set by the constructor. The pixmap is returned by value and
  // outlives the form.
  QPixmap Shown(AnnouncementKind kind) {
    core().SetAlarms({MakeAlarm(At(2026, 12, 14, 10), kRepeatNone)});
    core().Announcement.AnnouncementBusy = true;
    TAlarmForm form(core(), *sound_, AnnouncementOf(core(), 0, kind));
    return form.ImgPicture->pixmap();
  }

};

int main(int argc, char** argv) {
  QTemporaryDir home;
  // Comes before QApplication, which reads its environment while being constructed. The temporary
  // folder is declared first and so is removed last, after the application is gone.
  IsolateTestEnvironment(home);
  QApplication app(argc, argv);
  UseDesktopIconThemes();
  AlarmPictureTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "alarm_picture_test.moc"
