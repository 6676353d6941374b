// The Language menu of the real main window: its items, the check, and what a click changes.
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include "fakes.h"
#include "main_window_parts.h"
#include "platform/desktop_shell.h"
#include "program/program.h"
#include "state/settings.h"
#include "test_environment.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

// Runs the real program over language files written to a throwaway program folder and works its
// Language menu. Each test starts a program, builds the window, triggers menu items and reads the
// captions back from the menus, the editor's buttons and the list header. The files must exist
// before Start, so init writes them first. Programs made in one test share one settings store,
// which lets a second program show what the first has saved.
class LanguageMenuTest : public QObject, protected FakeDesktop {
  Q_OBJECT

 private slots:
  void init() {
    MakeHome();
    // Only the German file carries captions of its own, so the tests switch to it to see texts
    // change.
    WriteLanguage("German.lng", "Deutsch", "[MainForm]\nBtnNew=Neu\nBtnAdd=Hinzu\nBtnCancel=Abbruch\nBtnChange=Aendern\n"
                                           "MenuLanguage=Sprache\nListViewDate=Datum\n"
                                           "MenuProgramBlock=Sperren\nMenuProgramUnblock=Entsperren\n");
    WriteLanguage("English.lng", "English");
    WriteLanguage("Polish.lng", "Polski");
    // This file names application version 1.0.0 where the others name 2.0.0, and the menu is
    // expected to leave it out.
    WriteLanguage("Old.lng", "Alt", "", "1.0.0");
  }

  void menuListsUsableFilesInFileNameOrderAndChecksTheDefault() {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    const QList<QAction*> items = MenuOf(program->window(), "MenuLanguage")->actions();
    QStringList captions;
    for (QAction* item : items) captions.append(item->text());
    // The order follows the file names, not the captions: English.lng, German.lng, Polish.lng.
    // Sorted by caption, Deutsch would come first.
    QCOMPARE(captions, QStringList({"English", "Deutsch", "Polski"}));
    // Each item carries its own position as data, counted from 0.
    for (int i = 0; i < items.size(); ++i) QCOMPARE(items[i]->data().toInt(), i);
    QVERIFY(items[0]->isChecked());
    QCOMPARE(MenuOf(program->window(), "MenuLanguage")->title(), QStringLiteral("&Language"));
  }

  void choosingALanguageAppliesItAndStoresIt() {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    // Item 1 is German, the second file by name.
    MenuOf(program->window(), "MenuLanguage")->actions()[1]->trigger();
    QVERIFY(MenuOf(program->window(), "MenuLanguage")->actions()[1]->isChecked());
    QVERIFY(!MenuOf(program->window(), "MenuLanguage")->actions()[0]->isChecked());
    QCOMPARE(MenuOf(program->window(), "MenuLanguage")->title(), QStringLiteral("Sprache"));
    QCOMPARE(ListOf(program->window())->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Datum"));
    QCOMPARE(EditorOf(program->window()).ButtonNew->text(), QStringLiteral("Neu"));
    TSettings stored;
    // The settings are read back from the store rather than from the running program, so this
    // shows that the choice was written.
    QVERIFY(LoadSettings(*store_, "2.0.0", TSettings{}, stored));
    QCOMPARE(stored.Language, 1);

    // A second program over the same store must come up in German without a click.
    auto second = MakeProgram();
    second->Start();
    second->window().BuildWidgets();
    QVERIFY(MenuOf(second->window(), "MenuLanguage")->actions()[1]->isChecked());
    QCOMPARE(EditorOf(second->window()).ButtonAdd->text(), QStringLiteral("Hinzu"));
  }

  void choosingALanguageDuringAChangeKeepsCancelAndChange() {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    program->core().AppendAlarms({MakeAlarm(At(2026, 12, 15, 9), kRepeatNone, "one")});
    // The alarm went straight into the core, so the list is refilled before its row 0 is selected.
    program->RefillAlarmList();
    ListOf(program->window())->selectionModel()->setCurrentIndex(ListOf(program->window())->model()->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ActionOf(program->window(), "ListViewPopupMenuEdit")->trigger();
    QVERIFY(program->core().Editor.EditMode);
    MenuOf(program->window(), "MenuLanguage")->actions()[1]->trigger();
    // While an alarm is being changed, the New and Add buttons serve as Cancel and Change. The new
    // language must give them the texts of those roles, BtnCancel and BtnChange, not BtnNew and
    // BtnAdd.
    QCOMPARE(EditorOf(program->window()).ButtonNew->text(), QStringLiteral("Abbruch"));
    QCOMPARE(EditorOf(program->window()).ButtonAdd->text(), QStringLiteral("Aendern"));
    // In this mode the click cancels the change, and both buttons go back to their usual roles,
    // now in German.
    EditorOf(program->window()).ButtonNew->click();
    QVERIFY(!program->core().Editor.EditMode);
    QCOMPARE(EditorOf(program->window()).ButtonNew->text(), QStringLiteral("Neu"));
    QCOMPARE(EditorOf(program->window()).ButtonAdd->text(), QStringLiteral("Hinzu"));
  }

  void lockItemTakesTheTextOfTheLockState() {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    SetSetting(program->core(), &TSettings::AlarmsNo, true);
    // Choosing the language sets the item's text anew from AlarmsNo: true gives the
    // MenuProgramUnblock text, false the MenuProgramBlock text. The second choice below picks the
    // language already in use, and the text must still follow the setting.
    MenuOf(program->window(), "MenuLanguage")->actions()[1]->trigger();
    QCOMPARE(ActionOf(program->window(), "MenuProgramBlock")->text(), QStringLiteral("Entsperren"));
    SetSetting(program->core(), &TSettings::AlarmsNo, false);
    MenuOf(program->window(), "MenuLanguage")->actions()[1]->trigger();
    QCOMPARE(ActionOf(program->window(), "MenuProgramBlock")->text(), QStringLiteral("Sperren"));
  }

  void withoutLanguageFilesEveryTextIsEnglish() {
    // The folder that init filled is removed before the program is made, so Start finds no
    // language file and the built-in texts remain.
    QDir(programDir_ + "/Languages").removeRecursively();
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    QVERIFY(MenuOf(program->window(), "MenuLanguage")->actions().isEmpty());
    QCOMPARE(EditorOf(program->window()).ButtonNew->text(), QStringLiteral("&New"));
    QCOMPARE(MenuOf(program->window(), "MenuLanguage")->title(), QStringLiteral("&Language"));
  }

 private:
  // Writes a language file with its header section first; body follows on a new line and brings
  // its own section name, such as [MainForm].
  void WriteLanguage(const QString& file, const QByteArray& language, const QByteArray& body = {},
                     const QByteArray& version = "2.0.0") {
    WriteFile(programDir_ + "/Languages/" + file,
              "[Chimeron]\nApplicationVer=" + version + "\nLanguage=" + language + "\n" + body);
  }

  std::unique_ptr<Program> MakeProgram() {
    const Services services = ServicesWith(*store_);
    return std::make_unique<Program>(services, programDir_);
  }
};

int main(int argc, char** argv) { return RunIsolated<LanguageMenuTest>(argc, argv); }

#include "language_menu_test.moc"
