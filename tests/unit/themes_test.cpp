/*
 * Checks how theme files are found and read, and which picture files may be used with them. A
 * temporary directory plays the program folder, and the fixture writes small theme and picture
 * files into its themes folder. The tests then go from theme names to theme files, from there to
 * the pictures named under A1 to A3, and finally to the decoded images. The last test runs the
 * same functions on the data folder that the build names in CHIMERON_DATA.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtMath>
#include <cmath>

#include "pictures.h"
#include "themes/picture_files.h"
#include "themes/theme_files.h"

namespace chimeron {
namespace {

using test::Picture;

class ThemesFolderTest : public ::testing::Test {
 protected:
  QString Program() const { return dir_.path(); }
  // File names are appended to this path without a separator, so it has to end in a slash.
  QString Themes() const { return ThemesFolder(Program()); }

  // Creates the parent folders first, since QFile does not, and replaces a file that is already
  // there. A failed ASSERT leaves just this helper, not the calling test, but the test is still
  // marked as failed.
  void Write(const QString& relative, const QByteArray& bytes) const {
    const QString path = Themes() + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The lines in files go unchanged below [Files], so a test can write odd spacing, backslashes or
  // empty values.
  void Theme(const QString& file, const QByteArray& name, const QByteArray& files = {}) const {
    Write(file, "[Information]\nName=" + name + "\n[Files]\n" + files);
  }
  // The names of the files in folder order, as every lookup goes through them.
  QStringList EntryNames() const {
    QStringList names;
    for (const QString& entry : ThemeFileEntries(Program())) names << QFileInfo(entry).fileName();
    return names;
  }

  QTemporaryDir dir_;
};

TEST_F(ThemesFolderTest, WithoutAFolderOnlyTheBuiltInThemeExists) {
  EXPECT_EQ(ListThemes(Program()), QStringList{QStringLiteral("Blue Arc")});
  EXPECT_EQ(ThemeFileByName(Program(), QStringLiteral("Autumn")), QString());
  EXPECT_EQ(PreviewThemeFiles(Program(), 1, QStringLiteral("Autumn")), std::nullopt);
  EXPECT_EQ(ThemeNameOfFile(Themes() + "gone.CRTheme"), QString());
}

TEST_F(ThemesFolderTest, ListsNamedThemeFilesInFolderOrder) {
  // The spaces around the name are dropped, so the theme is listed as "Autumn".
  Theme("a.CRTheme", "  Autumn  ");
  Theme("b.crtheme", "Lower case extension");
  Theme("nameless.CRTheme", "");
  // A name of blanks counts as no name, and one outside the [Information] section is not found.
  Write("blank.CRTheme", "[Information]\nName=   \n");
  Write("nosection.CRTheme", "Name=Stray\n");
  Theme("notes.txt", "Not a theme file");
  Theme("arc.CRTheme", "Blue Arc");
  // A folder is no theme file even with the right extension, and the search does not go into it.
  QDir().mkpath(Themes() + "folder.CRTheme");
  Theme("folder.CRTheme/inner.CRTheme", "In a sub-folder");

  const QStringList entries = EntryNames();
  // Compared as a set because the folder order is not known here. The three files without a usable
  // name are still entries; it is ListThemes that leaves them out.
  ASSERT_EQ(QSet<QString>(entries.begin(), entries.end()),
            (QSet<QString>{"a.CRTheme", "b.crtheme", "nameless.CRTheme", "blank.CRTheme", "nosection.CRTheme",
                           "arc.CRTheme"}));
  QStringList expected{QStringLiteral("Blue Arc")};
  for (const QString& entry : entries) {
    if (entry == "a.CRTheme") expected << "Autumn";
    if (entry == "b.crtheme") expected << "Lower case extension";
    if (entry == "arc.CRTheme") expected << "Blue Arc";
  }
  EXPECT_EQ(ListThemes(Program()), expected);
  EXPECT_EQ(ThemeNameOfFile(Themes() + "a.CRTheme"), QStringLiteral("Autumn"));
  // A file carrying the built-in name is listed, but choosing it stores the built-in theme.
  EXPECT_EQ(ThemeFileByName(Program(), QStringLiteral("Blue Arc")), QString());
  EXPECT_EQ(ThemeFileByName(Program(), QString()), QString());
}

TEST_F(ThemesFolderTest, DuplicateNamesPreviewTheFirstAndStoreTheLast) {
  for (const char* file : {"one.CRTheme", "two.CRTheme", "three.CRTheme"}) {
    // A1 carries the name of its own theme file, so the preview path shows which of the three
    // files was read.
    Theme(file, "Twin", QByteArray("A1=") + file + ".jpg\nA2=") ;
  }
  const QStringList entries = EntryNames();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(ListThemes(Program()), (QStringList{"Blue Arc", "Twin", "Twin", "Twin"}));
  EXPECT_EQ(ThemeFileByName(Program(), QStringLiteral("Twin")), Themes() + entries.last());
  // Item 2 is the second "Twin", but the preview still comes from the first entry, so the name
  // decides and not the position.
  const auto preview = PreviewThemeFiles(Program(), 2, QStringLiteral("Twin"));
  ASSERT_TRUE(preview);
  EXPECT_EQ((*preview)[0], Themes() + entries.first() + ".jpg");
  EXPECT_EQ(ThemeFileByName(Program(), QStringLiteral("twin")), QString()) << "names are compared with case";
}

TEST_F(ThemesFolderTest, PreviewNamesOnlyPictureFilesAndFallsBackToTheBuiltInTheme) {
  // None of these pictures exists, so the preview goes by the names alone. The backslash becomes a
  // slash, .JPG passes, .jpeg is dropped, and an empty A2 stays empty. The order of the keys in
  // the file does not matter.
  Theme("dawn.CRTheme", "Dawn", "A1=dawn\\one.JPG\nA3= three.jpeg \nA2=\n");
  const auto preview = PreviewThemeFiles(Program(), 1, QStringLiteral("Dawn"));
  ASSERT_TRUE(preview);
  EXPECT_EQ(*preview, (KindPictureFiles{Themes() + "dawn/one.JPG", QString(), QString()}));
  // No item selected still searches by the text; the built-in item and unknown names do not.
  EXPECT_TRUE(PreviewThemeFiles(Program(), -1, QStringLiteral("Dawn")));
  EXPECT_EQ(PreviewThemeFiles(Program(), 0, QStringLiteral("Dawn")), std::nullopt);
  EXPECT_EQ(PreviewThemeFiles(Program(), 1, QStringLiteral("Dusk")), std::nullopt);
}

TEST_F(ThemesFolderTest, AlarmWindowTakesOnlyDrawableThemePictures) {
  Write("p/ok.jpg", Picture("JPG", Qt::red));
  Write("p/upper.JPG", Picture("JPG", Qt::red));
  // These two files mark the limit: 799999 bytes are still accepted and 800000 are not.
  Write("p/largest.jpg", Picture("JPG", Qt::red, 799999));
  Write("p/too-big.jpg", Picture("JPG", Qt::red, 800000));
  Write("p/long.jpeg", Picture("JPG", Qt::red));
  Write("p/empty.bmp", "");
  Theme("t.CRTheme", "T");
  const QString theme = Themes() + "t.CRTheme";
  const struct {
    const char* a1;
    bool drawn;
  } cases[] = {{"p/ok.jpg", true},       {"p\\upper.JPG", true}, {"p/largest.jpg", true},
               {"p/too-big.jpg", false}, {"p/long.jpeg", false}, {"p/empty.bmp", false},
               {"p/missing.jpg", false}, {"", false}};
  for (const auto& c : cases) {
    // The same theme file is rewritten for every case, so the lookup must read it again each time.
    // A3 stays valid throughout, which shows that a bad A1 does not spoil the other kinds.
    Theme("t.CRTheme", "T", QByteArray("A1=") + c.a1 + "\nA3=p/ok.jpg\n");
    const QString expected = c.drawn ? Themes() + QString::fromUtf8(c.a1).replace('\\', '/') : QString();
    EXPECT_EQ(ThemeAlarmPictureFile(theme, Program(), 1), expected) << c.a1;
    EXPECT_EQ(ThemeAlarmPictureFile(theme, Program(), 2), QString()) << "a missing A2";
    EXPECT_EQ(ThemeAlarmPictureFile(theme, Program(), 3), Themes() + "p/ok.jpg");
  }
  EXPECT_EQ(ThemeAlarmPictureFile(QString(), Program(), 3), QString()) << "the built-in theme";
  EXPECT_EQ(ThemeAlarmPictureFile(Themes() + "gone.CRTheme", Program(), 3), QString());
}

TEST_F(ThemesFolderTest, ThemePicturesResolveInTheThemesFolderWhereverTheThemeFileLies) {
  Write("p/ok.bmp", Picture("BMP", Qt::blue));
  const QString elsewhere = dir_.path() + "/elsewhere.CRTheme";
  QFile file(elsewhere);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Section and key are in lower case here and must be found all the same.
  file.write("[files]\na2=p/ok.bmp\n");
  // Closing flushes the text to disk; before that the lookup could find an empty file.
  file.close();
  EXPECT_EQ(ThemeAlarmPictureFile(elsewhere, Program(), 2), Themes() + "p/ok.bmp");
}

TEST_F(ThemesFolderTest, ChooserAndAlarmWindowRuleOnPictureFiles) {
  Write("0.jpg", "");
  Write("799999.jpg", Picture("JPG", Qt::red, 799999));
  Write("800000.jpg", Picture("JPG", Qt::red, 800000));
  Write("upper.JPG", Picture("JPG", Qt::red));
  Write("bitmap.Bmp", Picture("BMP", Qt::red));
  Write("long.jpeg", Picture("JPG", Qt::red));
  Write("image.png", Picture("PNG", Qt::red));
  // A folder with a picture's name must be refused like a missing file.
  QDir().mkpath(Themes() + "folder.jpg");
  const std::pair<const char*, bool> cases[] = {
      {"0.jpg", false},     {"799999.jpg", true}, {"800000.jpg", false}, {"upper.JPG", true},  {"bitmap.Bmp", true},
      {"long.jpeg", false}, {"image.png", false}, {"folder.jpg", false}, {"missing.jpg", false}};
  for (const auto& [name, accepted] : cases)
    EXPECT_EQ(IsDrawablePictureFile(Themes() + name), accepted) << name;

  EXPECT_EQ(FileSizeOf(Themes() + "799999.jpg"), 799999);
  // Folders and missing files both report 0, so the size alone does not tell them apart.
  EXPECT_EQ(FileSizeOf(Themes() + "folder.jpg"), 0);
  EXPECT_EQ(FileSizeOf(Themes() + "missing.jpg"), 0);
  // The filter names each extension in both cases, as a file dialog may match patterns with case.
  EXPECT_EQ(PictureFileFilter(QStringLiteral("All Picture Files")),
            QStringLiteral("All Picture Files (*.bmp *.jpg *.BMP *.JPG)"));
}

TEST_F(ThemesFolderTest, PicturesAreDecodedAsTheirExtensionSays) {
  Write("red.jpg", Picture("JPG", Qt::red));
  Write("blue.BMP", Picture("BMP", Qt::blue));
  Write("text.jpg", "This is not a picture at all.\n");
  // A proper PNG under a .bmp name is refused, because the extension selects the decoder and the
  // content is not used to guess another.
  Write("png-named.bmp", Picture("PNG", Qt::green));
  Write("real.jpeg", Picture("JPG", Qt::red));
  // JPEG loses some colour accuracy, so the red value needs a margin. BMP keeps the pixel exactly
  // and can be compared directly.
  EXPECT_GT(QColor(LoadPictureFile(Themes() + "red.jpg").pixel(4, 4)).red(), 200);
  EXPECT_EQ(QColor(LoadPictureFile(Themes() + "blue.BMP").pixel(4, 4)), QColor(Qt::blue));
  for (const char* name : {"red.jpg", "blue.BMP"})
    EXPECT_EQ(LoadPictureFile(Themes() + name, QSize(80, 255)).size(), QSize(80, 255)) << name;
  for (const char* refused : {"text.jpg", "png-named.bmp", "real.jpeg", "missing.jpg"})
    EXPECT_TRUE(LoadPictureFile(Themes() + refused).isNull()) << refused;
}

// The pictures of a shipped theme are drawable, fill the alarm window's area and keep to their
// kind's colours: green for the alarm, yellow before it, red after it.
TEST(ShippedThemes, SixThemesWithAPictureForEachKind) {
  const QString program = QStringLiteral(CHIMERON_DATA);
  const QStringList names = ListThemes(program);
  // Six theme files and the built-in theme make seven. The set below has the same size only if no
  // name occurs twice.
  EXPECT_EQ(names.size(), 7);
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 7) << names.join(", ").toStdString();
  // Hue ranges in degrees, indexed by kind - 1. Red lies on both sides of 0, so its range starts
  // below zero; this fits the result of atan2, which gives a hue of 350 as -10.
  const std::pair<int, int> hueRanges[] = {{70, 150}, {35, 65}, {-20, 15}};
  // Goes through the files and not the names, which leaves out the built-in theme, as it has no
  // file.
  for (const QString& theme : ThemeFileEntries(program)) {
    for (int kind = 1; kind <= 3; ++kind) {
      const QString file = ThemeAlarmPictureFile(theme, program, kind);
      ASSERT_FALSE(file.isEmpty()) << theme.toStdString() << " A" << kind;
      const QImage picture = LoadPictureFile(file);
      EXPECT_EQ(picture.size(), QSize(80, 255)) << file.toStdString();
      // Hue is an angle, so a plain average would fail: 350 and 10 would give 180 in place of 0.
      // Each pixel therefore adds an arrow that points along its hue and is as long as its
      // saturation. Grey pixels have no saturation and add nothing, whatever hue Qt reports for
      // them.
      double x = 0, y = 0;
      for (int row = 0; row < picture.height(); ++row)
        for (int column = 0; column < picture.width(); ++column) {
          const QColor pixel = picture.pixelColor(column, row);
          const double angle = qDegreesToRadians(pixel.hsvHueF() * 360.0);
          x += pixel.hsvSaturationF() * std::cos(angle);
          y += pixel.hsvSaturationF() * std::sin(angle);
        }
      // The direction of the summed arrows is the mean hue, between -180 and 180 degrees.
      const double hue = qRadiansToDegrees(std::atan2(y, x));
      const auto [low, high] = hueRanges[kind - 1];
      EXPECT_TRUE(hue >= low && hue <= high) << file.toStdString() << ": mean hue " << hue;
    }
  }
}

}  // namespace
}  // namespace chimeron
