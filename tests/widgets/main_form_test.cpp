// The real main window on the offscreen platform: creation, close query, Finish and session end.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "alarms/alarms_file.h"
#include "app/restore_defaults.h"
#include "app/window_placement.h"
#include "fakes.h"
#include "main_form_fixture.h"
#include "platform/desktop_shell.h"
#include "schedule/calendar.h"
#include "state/settings.h"
#include "test_environment.h"
#include "ui/about/about_form.h"
#include "ui/main/main_form.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fx_ = std::make_unique<MainFormFixture>();
    WriteFile(fx_->ProgramDir() + "/Quick Help/index.html", "<html></html>");
    fx_->messages.answer = true;
  }

  void firstStartSavesDefaultsAndOpensQuickHelp() {
    {
      auto form = MakeForm();
      form->FormCreate();
      form->BuildWidgets();
      QCOMPARE(fx_->store->ReadValues(OptionsKey("2.0.0")).size(), std::size_t(45));
      QCOMPARE(fx_->shell.opened, QStringList({fx_->ProgramDir() + "/Quick Help/index.html"}));
      QCOMPARE(form->core().Values.AlarmsFilePath, fx_->home.path() + "/data/Chimeron/My Alarms.Chimeron");
    }
    fx_->shell.opened.clear();
    const quint32 changes = StoreChangeCounter(fx_->home.path() + "/registry.sqlite3");
    MakeForm()->FormCreate();
    QVERIFY(fx_->shell.opened.isEmpty());
    // A start over a store that holds every setting already writes nothing to it.
    QCOMPARE(StoreChangeCounter(fx_->home.path() + "/registry.sqlite3"), changes);
  }

  void placementIsRestored() {
    WriteWindowPlacement(*fx_->store, "2.0.0", {0, QRect(30, 40, 640, 500), true});
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    QCOMPARE(form->geometry(), QRect(30, 40, 640, 500));
  }

  // The placement is read at start, though the window is built at its first show: a Restore
  // before that show leaves it to the window, as it would a window built at start, and a Finish
  // stores it again.
  void placementReadAtStartOutlivesARestoreBeforeTheFirstShow() {
    WriteWindowPlacement(*fx_->store, "2.0.0", {0, QRect(30, 40, 640, 500), true});
    auto form = MakeForm();
    form->FormCreate();
    QVERIFY(!form->WidgetsBuilt());
    RestoreDefaults(form->core(), DefaultSettings(QString(), 0));
    QVERIFY(!fx_->store->KeyExists(WindowKey("2.0.0")));
    form->Finish();
    QCOMPARE(form->geometry(), QRect(30, 40, 640, 500));
    const std::optional<WindowPlacement> stored = ReadWindowPlacement(*fx_->store, "2.0.0");
    QVERIFY(stored);
    QCOMPARE(stored->bounds, QRect(30, 40, 640, 500));
  }

  void placementOutsideTheScreenIsBroughtOntoIt() {
    fx_->store->WriteValues(WindowKey("2.0.0"), {{"WindowState", 0}, {"Top", -2147483647 - 1}, {"Left", 2147483647},
                                            {"Width", 100000}, {"Height", 100000}});
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(area.contains(form->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(form->x()).arg(form->y()).arg(form->width()).arg(form->height())));
  }

  void damagedAlarmsFileIsMovedAsideAtStart() {
    const QString alarms = fx_->home.path() + "/data/Chimeron/My Alarms.Chimeron";
    WriteFile(alarms, QByteArray(0, '\0'));
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    QVERIFY(QFileInfo::exists(alarms + ".old"));
    QVERIFY(!QFileInfo::exists(alarms));
    QVERIFY(form->core().Alarms.empty());
    QVERIFY(fx_->messages.log.isEmpty());
  }

  // The first alarm after a start is as quick to sound as any later one.
  void anAlarmSoonAfterTheStartWarmsTheSoundUp() {
    const QString dataDir = fx_->home.path() + "/data/Chimeron";
    QVERIFY(WriteAlarmsFile(dataDir + "/My Alarms.Chimeron", dataDir,
                            {MakeAlarm(fx_->clock.now().addSecs(3), kRepeatNone, "soon")}));
    MakeForm()->FormCreate();
    QCOMPARE(fx_->audio.calls.count("warm up"), 1);
  }

  void closingHidesToTheTrayAndSavesThePlacement() {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    QSignalSpy quit(form.get(), &TMainForm::quitRequested);
    form->show();
    form->setGeometry(10, 20, 700, 520);
    QVERIFY(!form->close());
    QVERIFY(!form->isVisible());
    QCOMPARE(quit.count(), 0);
    QCOMPARE(ReadWindowPlacement(*fx_->store, "2.0.0")->bounds, QRect(10, 20, 700, 520));
  }

  void finishAsksFirst() {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    QSignalSpy quit(form.get(), &TMainForm::quitRequested);
    fx_->messages.answer = false;
    form->Finish();
    QCOMPARE(quit.count(), 0);
    QVERIFY(!fx_->store->KeyExists(WindowKey("2.0.0")));

    fx_->messages.answer = true;
    form->Finish();
    QCOMPARE(quit.count(), 1);
    QVERIFY(fx_->store->KeyExists(WindowKey("2.0.0")));
    QCOMPARE(fx_->messages.log.size(), 2);
    QVERIFY(fx_->messages.log[0].contains("Chimeron will be switched off. Alarms will not show."));
  }

  void sessionEndClosesForReal() {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    QSignalSpy quit(form.get(), &TMainForm::quitRequested);
    form->show();
    form->EndSession();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!form->isVisible());
    QVERIFY(fx_->store->KeyExists(WindowKey("2.0.0")));
    QVERIFY(fx_->messages.log.isEmpty());
  }

  void addAnAlarmThroughTheEditor() {
    auto form = StartedForm();
    AlarmEditor& e = *form->editor;
    QVERIFY(!e.ButtonAdd->isEnabled());
    e.DatePicker->setDate(QDate(2026, 12, 24));
    e.TimePicker->setTime(QTime(18, 30));
    QTest::keyClicks(e.CBContent->lineEdit(), "Light the candles");
    e.repeatButtons->button(4)->click();  // yearly
    e.CBD[0]->click();                    // Mondays only
    e.CBRemaind1->click();
    QVERIFY(e.SEBefore->isEnabled());
    e.ButtonAdd->click();
    const AlarmList& alarms = form->core().Alarms;
    QCOMPARE(alarms.size(), std::size_t(1));
    QCOMPARE(Format(alarms[0].AlarmDate), QStringLiteral("2026-12-28 18:30"));  // the next Monday
    QCOMPARE(alarms[0].RepeatKind, kRepeatYearly);
    QCOMPARE(alarms[0].RemindBefore, kFlagOn);
    QVERIFY(QFileInfo::exists(form->core().Values.AlarmsFilePath));
    QVERIFY(e.CBContent->currentText().isEmpty());  // the editor is reset
    QVERIFY(e.repeatButtons->button(0)->isChecked());
    QCOMPARE(form->ListView->model()->rowCount(), 1);
  }

  // The picker's dates run from 2000 to the end of the calendar; an alarm on its last minute,
  // repeating and with a reminder after, is added like any other.
  void theDatePickerReachesTheEndOfTheCalendar() {
    auto form = StartedForm();
    AlarmEditor& e = *form->editor;
    QCOMPARE(e.DatePicker->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(e.DatePicker->maximumDate(), QDate(9999, 12, 31));
    e.DatePicker->setDate(QDate(2030, 12, 24));
    QCOMPARE(e.DatePicker->date(), QDate(2030, 12, 24));
    e.DatePicker->setDate(QDate(9999, 12, 31));
    e.TimePicker->setTime(QTime(23, 59));
    QTest::keyClicks(e.CBContent->lineEdit(), "Last minute");
    e.repeatButtons->button(1)->click();  // daily
    e.CBRemaind2->click();
    e.ButtonAdd->click();
    const AlarmList& alarms = form->core().Alarms;
    QCOMPARE(alarms.size(), std::size_t(1));
    QCOMPARE(Format(alarms[0].AlarmDate), QStringLiteral("9999-12-31 23:59"));
    QCOMPARE(alarms[0].RemindAfter, kFlagOn);
    // Its reminder after cannot lie past the calendar; the alarm is a usable one.
    QCOMPARE(Format(alarms[0].AfterDate), QStringLiteral("9999-12-31 23:59"));
    QVERIFY(HasUsableDates(alarms[0]));
    QCOMPARE(form->ListView->model()->rowCount(), 1);
  }

  void enterMovesFromDateToTimeToTextAndAdds() {
    auto form = StartedForm();
    AlarmEditor& e = *form->editor;
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    e.DatePicker->setFocus();
    QTest::keyClick(e.DatePicker, Qt::Key_Return);
    QVERIFY(e.TimePicker->hasFocus());
    QTest::keyClick(e.TimePicker, Qt::Key_Return);
    QVERIFY(e.CBContent->hasFocus());
    QTest::keyClick(e.CBContent->lineEdit(), Qt::Key_Return);  // no text: nothing
    QVERIFY(form->core().Alarms.empty());
    QTest::keyClicks(e.CBContent->lineEdit(), "Tea");
    QTest::keyClick(e.CBContent->lineEdit(), Qt::Key_Return);
    QCOMPARE(form->core().Alarms.size(), std::size_t(1));
  }

  void longPasteIsCutAtACharacterBoundary() {
    auto form = StartedForm();
    form->editor->CBContent->lineEdit()->setText(QString(300, u'é'));
    QCOMPARE(form->editor->CBContent->currentText(), QString(127, u'é'));
  }

  void deleteThreeRowsAsksAndLogsTheLastFirst() {
    auto form = StartedForm({"one", "two", "three", "four"});
    Select(*form, {0, 2, 3});
    form->DeleteAct->trigger();
    QCOMPARE(fx_->messages.log, QStringList({"question: Are you sure you want to delete marked alarms?"}));
    QCOMPARE(form->core().Alarms.size(), std::size_t(1));
    QCOMPARE(ContentText(form->core().Alarms[0]), QStringLiteral("two"));
    QVERIFY(form->ListView->SelectedRows().empty());
    const QString log = QString::fromUtf8(ReadFile(form->core().Values.LogFilePath));
    QVERIFY(log.indexOf("four") < log.indexOf("three"));
    QVERIFY(log.indexOf("three") < log.indexOf("one"));

    fx_->messages.answer = false;
    Select(*form, {0});
    form->DeleteAct->trigger();
    QCOMPARE(fx_->messages.log.last(), QStringLiteral("question: Are you sure you want to delete marked alarm?"));
    QCOMPARE(form->core().Alarms.size(), std::size_t(1));
  }

  void changeModeLoadsTheAlarmAndDisablesCommands() {
    auto form = StartedForm({"one", "two"});
    form->core().UpdateAlarm(1, [&](TAlarmRec& r) { r.Active = kFlagOff; });
    Select(*form, {1});
    QVERIFY(form->EditAct->isEnabled());
    form->EditAct->trigger();
    AlarmEditor& e = *form->editor;
    QCOMPARE(e.CBContent->currentText(), QStringLiteral("two"));
    QCOMPARE(e.ButtonAdd->text(), QStringLiteral("Chan&ge"));
    QCOMPARE(e.ButtonNew->text(), QStringLiteral("&Cancel"));
    QVERIFY(!e.ButtonNow->isHidden());
    QVERIFY(!form->EditAct->isEnabled());
    QVERIFY(!form->DeleteAct->isEnabled());
    QVERIFY(!form->PauseItem->isEnabled());
    e.CBContent->setEditText("two, changed");
    e.ButtonAdd->click();
    QCOMPARE(ContentText(form->core().Alarms[1]), QStringLiteral("two, changed"));
    QCOMPARE(form->core().Alarms[1].Active, kFlagOff);  // still paused
    QCOMPARE(e.ButtonAdd->text(), QStringLiteral("&Add"));
    QVERIFY(e.ButtonNow->isHidden());
    QVERIFY(form->PauseItem->isEnabled());

    Select(*form, {0});
    form->EditAct->trigger();
    e.ButtonNew->click();  // Cancel: nothing written
    QVERIFY(!form->core().Editor.EditMode);
    QCOMPARE(ContentText(form->core().Alarms[0]), QStringLiteral("one"));
  }

  void listKeys() {
    auto form = StartedForm({"one", "two", "three"});
    form->core().UpdateAlarm(2, [&](TAlarmRec& r) { r.RepeatKind = kRepeatDaily; });
    AlarmListView* list = form->ListView;
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list->SelectedRows(), std::vector<int>({0, 1, 2}));
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(form->core().Alarms[0].Active, kFlagOff);
    QCOMPARE(form->core().Alarms[2].Active, kFlagOff);
    Select(*form, {2});
    QTest::keyClick(list, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(Format(form->core().Alarms[2].AlarmDate), QStringLiteral("2026-12-18 09:00"));

    Select(*form, {1});
    form->EditAct->trigger();
    Select(*form, {0});
    QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);  // nothing while an alarm is being changed
    QCOMPARE(form->core().Alarms.size(), std::size_t(3));
    form->ResetEditor();
    Select(*form, {0});
    QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);  // Shift: no question
    QCOMPARE(form->core().Alarms.size(), std::size_t(2));
    QVERIFY(fx_->messages.log.isEmpty());
  }

  void colorizedListTintsEveryOtherRowFromTheFirst() {
    auto form = StartedForm({"one", "two", "three"});
    QAbstractItemModel* model = form->ListView->model();
    QVERIFY(!model->data(model->index(0, 3), Qt::BackgroundRole).isValid());
    SetSetting(form->core(), &TSettings::ListColorize, true);
    form->RefillAlarmList();
    QCOMPARE(model->data(model->index(0, 3), Qt::BackgroundRole).value<QColor>(), QColor(237, 243, 254));
    QVERIFY(!model->data(model->index(1, 3), Qt::BackgroundRole).isValid());
    QCOMPARE(model->data(model->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(237, 243, 254));
    QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Content"));
  }

  void copyContentOfTwoAlarms() {
    auto form = StartedForm({"first\r\nline", "second"});
    Select(*form, {0, 1});
    form->CopyBodyAct->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("first\r\nline\r\nsecond"));
  }

  void historyShowsTheNewestTexts() {
    TSettings s = DefaultSettings(QString(), 0);
    s.History = true;
    s.HistoryValue = 3;
    WriteSettings(*fx_->store, "2.0.0", s);
    for (const char* text : {"a", "b", "c", "d", "e"}) fx_->store->WriteValues(HistoryKey("2.0.0"), {{text, 0}});
    auto form = StartedForm();
    QComboBox* box = form->editor->CBContent;
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("c"));
    QCOMPARE(box->itemText(2), QStringLiteral("e"));
  }

  void layoutKeepsTheEditorAtTheBottomRight() {
    auto form = StartedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->resize(900, 700);
    QWidget* client = form->centralWidget();
    QTRY_VERIFY(client->width() > 800);
    const int W = client->width();
    const int H = client->height();
    QCOMPARE(form->editor->ButtonAdd->pos(), QPoint(W - 91, H - 55));
    QCOMPARE(form->editor->GBOnlyIn->pos(), QPoint(W - 572, H - 184));
    QCOMPARE(form->ButtonDelete->pos(), QPoint(W - 90, H - 217));
    QCOMPARE(form->ListView->size(), QSize(W - 16, H - 232));
    form->resize(300, 200);
    QTRY_VERIFY(client->width() < 800);
    QCOMPARE(client->size(), QSize(580, 426));
  }

  void quitFromASecondStartSavesNothing() {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    QSignalSpy quit(form.get(), &TMainForm::quitRequested);
    form->QuitFromSecondStart();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!fx_->store->KeyExists(WindowKey("2.0.0")));
  }

  void helpMenuHasHelpUpdatesAndAbout() {
    auto form = StartedForm();
    QCOMPARE(form->MHelp->title(), QStringLiteral("&Help"));
    QCOMPARE(form->MChimeronHelp->text(), QStringLiteral("Chimeron - &Help"));
    QCOMPARE(form->MChimeronHelp->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(form->CheckForUpdates->text(), QStringLiteral("Check for &Updates..."));
    // Hidden exactly when the build names no web site.
    QCOMPARE(form->CheckForUpdates->isVisible(), !form->core().Values.WebSite.isEmpty());
    QCOMPARE(form->MAboutProgram->text(), QStringLiteral("&About Program"));
  }

  void f1OpensTheHelpFileElseTheWebHelpPage() {
    auto form = StartedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QString help = form->core().Values.HelpFilePath;
    QCOMPARE(help, fx_->ProgramDir() + "/Help/English.html");
    WriteFile(help, "<html></html>");
    form->core().Values.WebSite = "https://example.org/chimeron";
    fx_->shell.opened.clear();
    QTest::keyClick(form->ListView, Qt::Key_F1);
    QCOMPARE(fx_->shell.opened, QStringList{help});

    QFile::remove(help);
    QTest::keyClick(form->ListView, Qt::Key_F1);
    QCOMPARE(fx_->shell.opened.last(), QStringLiteral("https://example.org/chimeron/help.html"));

    form->core().Values.WebSite.clear();  // no web site: the local file only
    QTest::keyClick(form->ListView, Qt::Key_F1);
    QCOMPARE(fx_->shell.opened.size(), 2);
  }

  void f1InTheOptionsDialogOpensTheHelpFile() {
    auto form = StartedForm();
    form->show();
    const QString help = form->core().Values.HelpFilePath;
    WriteFile(help, "<html></html>");
    fx_->shell.opened.clear();
    bool optionsOpened = false;
    QTimer::singleShot(0, this, [&optionsOpened] {
      QWidget* options = QApplication::activeModalWidget();
      if (!options) return;
      optionsOpened = QTest::qWaitForWindowActive(options);
      QTest::keyClick(options->focusWidget() ? options->focusWidget() : options, Qt::Key_F1);
      options->close();
    });
    form->ShowOptions();
    QVERIFY(optionsOpened);
    QCOMPARE(fx_->shell.opened, QStringList{help});
  }

  void aboutProgramOpensTheAboutDialogModally() {
    auto form = StartedForm();
    form->show();
    QString caption;
    QTimer::singleShot(0, this, [&caption] {
      auto* about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
      if (!about) return;
      caption = about->windowTitle();
      about->BtnOk->click();
    });
    form->MAboutProgram->trigger();
    QCOMPARE(caption, QStringLiteral("About Program"));
    QVERIFY(!QApplication::activeModalWidget());
  }

 private:
  std::unique_ptr<TMainForm> StartedForm(const QStringList& texts = {}) { return fx_->StartedForm(texts); }
  std::unique_ptr<TMainForm> MakeForm() { return fx_->MakeForm(); }
  static void Select(TMainForm& form, const std::vector<int>& rows) { MainFormFixture::Select(form, rows); }

  std::unique_ptr<MainFormFixture> fx_;
};

int main(int argc, char** argv) { return RunIsolated<MainFormTest>(argc, argv); }

#include "main_form_test.moc"
