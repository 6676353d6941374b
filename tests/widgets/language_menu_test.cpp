// The Language menu of the real main window: its items, the check, and what a click changes.
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include "fakes.h"
#include "platform/desktop_shell.h"
#include "state/settings.h"
#include "test_environment.h"
#include "ui/main/main_form.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

class LanguageMenuTest : public QObject, protected FakeDesktop {
  Q_OBJECT

 private slots:
  void init() {
    MakeHome();
    WriteLanguage("German.lng", "Deutsch", "[MainForm]\nBtnNew=Neu\nBtnAdd=Hinzu\nBtnCancel=Abbruch\nBtnChange=Aendern\n"
                                           "MenuLanguage=Sprache\nListViewDate=Datum\n"
                                           "MenuProgramBlock=Sperren\nMenuProgramUnblock=Entsperren\n");
    WriteLanguage("English.lng", "English");
    WriteLanguage("Polish.lng", "Polski");
    WriteLanguage("Old.lng", "Alt", "", "1.0.0");
  }

  void menuListsUsableFilesInFileNameOrderAndChecksTheDefault() {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    const QList<QAction*> items = form->MLanguage->actions();
    QStringList captions;
    for (QAction* item : items) captions.append(item->text());
    QCOMPARE(captions, QStringList({"English", "Deutsch", "Polski"}));
    for (int i = 0; i < items.size(); ++i) QCOMPARE(items[i]->data().toInt(), i);
    QVERIFY(items[0]->isChecked());
    QCOMPARE(form->MLanguage->title(), QStringLiteral("&Language"));
  }

  void choosingALanguageAppliesItAndStoresIt() {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    form->MLanguage->actions()[1]->trigger();
    QVERIFY(form->MLanguage->actions()[1]->isChecked());
    QVERIFY(!form->MLanguage->actions()[0]->isChecked());
    QCOMPARE(form->MLanguage->title(), QStringLiteral("Sprache"));
    QCOMPARE(form->ListView->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Datum"));
    QCOMPARE(form->editor->ButtonNew->text(), QStringLiteral("Neu"));
    TSettings stored;
    QVERIFY(LoadSettings(*store_, "2.0.0", TSettings{}, stored));
    QCOMPARE(stored.Language, 1);

    auto second = MakeForm();
    second->FormCreate();
    second->BuildWidgets();
    QVERIFY(second->MLanguage->actions()[1]->isChecked());
    QCOMPARE(second->editor->ButtonAdd->text(), QStringLiteral("Hinzu"));
  }

  void choosingALanguageDuringAChangeKeepsCancelAndChange() {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    form->core().AppendAlarms({MakeAlarm(At(2026, 12, 15, 9), kRepeatNone, "one")});
    form->RefillAlarmList();
    form->ListView->selectionModel()->setCurrentIndex(form->ListView->model()->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    form->EditAct->trigger();
    QVERIFY(form->core().Editor.EditMode);
    form->MLanguage->actions()[1]->trigger();
    QCOMPARE(form->editor->ButtonNew->text(), QStringLiteral("Abbruch"));
    QCOMPARE(form->editor->ButtonAdd->text(), QStringLiteral("Aendern"));
    form->editor->ButtonNew->click();
    QVERIFY(!form->core().Editor.EditMode);
    QCOMPARE(form->editor->ButtonNew->text(), QStringLiteral("Neu"));
    QCOMPARE(form->editor->ButtonAdd->text(), QStringLiteral("Hinzu"));
  }

  void lockItemTakesTheTextOfTheLockState() {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    SetSetting(form->core(), &TSettings::AlarmsNo, true);
    form->MLanguage->actions()[1]->trigger();
    QCOMPARE(form->TLockUnlock->text(), QStringLiteral("Entsperren"));
    SetSetting(form->core(), &TSettings::AlarmsNo, false);
    form->MLanguage->actions()[1]->trigger();
    QCOMPARE(form->TLockUnlock->text(), QStringLiteral("Sperren"));
  }

  void withoutLanguageFilesEveryTextIsEnglish() {
    QDir(programDir_ + "/Languages").removeRecursively();
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    QVERIFY(form->MLanguage->actions().isEmpty());
    QCOMPARE(form->editor->ButtonNew->text(), QStringLiteral("&New"));
    QCOMPARE(form->MLanguage->title(), QStringLiteral("&Language"));
  }

 private:
  void WriteLanguage(const QString& file, const QByteArray& language, const QByteArray& body = {},
                     const QByteArray& version = "2.0.0") {
    WriteFile(programDir_ + "/Languages/" + file,
              "[Chimeron]\nApplicationVer=" + version + "\nLanguage=" + language + "\n" + body);
  }

  std::unique_ptr<TMainForm> MakeForm() {
    const Services services = ServicesWith(*store_);
    return std::make_unique<TMainForm>(services, programDir_);
  }
};

int main(int argc, char** argv) { return RunIsolated<LanguageMenuTest>(argc, argv); }

#include "language_menu_test.moc"
