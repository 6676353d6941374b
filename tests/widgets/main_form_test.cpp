// The real main window on the offscreen platform: creation, close query, Finish and session end.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/settings.h"
#include "app/window_placement.h"
#include "fakes.h"
#include "test_environment.h"
#include "platform/desktop_shell.h"
#include "ui/main/main_form.h"

using namespace chimeron;
using namespace chimeron::test;

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", home_->path().toUtf8() + "/data");
    store_ = SqliteRegistry::Open(home_->path() + "/registry.sqlite3").registry;
    programDir_ = home_->path() + "/program";
    WriteFile(programDir_ + "/Quick Help/index.html", "<html></html>");
    messages_.log.clear();
    messages_.answer = true;
    shell_.opened.clear();
  }

  void firstStartSavesDefaultsAndOpensQuickHelp() {
    {
      auto form = MakeForm();
      form->FormCreate();
      QCOMPARE(store_->ReadValues(OptionsKey("2.0.0")).size(), std::size_t(45));
      QCOMPARE(shell_.opened, QStringList({programDir_ + "/Quick Help/index.html"}));
      QCOMPARE(form->core().Values.AlarmsFilePath, home_->path() + "/data/Chimeron/My Alarms.Chimeron");
    }
    shell_.opened.clear();
    MakeForm()->FormCreate();
    QVERIFY(shell_.opened.isEmpty());
  }

  void placementIsRestored() {
    SaveWindowPlacement(*store_, "2.0.0", {0, QRect(30, 40, 640, 500), true});
    auto form = MakeForm();
    form->FormCreate();
    QCOMPARE(form->geometry(), QRect(30, 40, 640, 500));
  }

  void damagedAlarmsFileIsMovedAsideAtStart() {
    const QString alarms = home_->path() + "/data/Chimeron/My Alarms.Chimeron";
    WriteFile(alarms, QByteArray(0, '\0'));
    auto form = MakeForm();
    form->FormCreate();
    QVERIFY(QFileInfo::exists(alarms + ".old"));
    QVERIFY(!QFileInfo::exists(alarms));
    QVERIFY(form->core().Alarms.empty());
    QVERIFY(messages_.log.isEmpty());
  }

  void closingHidesToTheTrayAndSavesThePlacement() {
    auto form = MakeForm();
    form->FormCreate();
    QSignalSpy quit(form.get(), &TMainForm::quitRequested);
    form->show();
    form->setGeometry(10, 20, 700, 520);
    QVERIFY(!form->close());
    QVERIFY(!form->isVisible());
    QCOMPARE(quit.count(), 0);
    QCOMPARE(ReadWindowPlacement(*store_, "2.0.0")->bounds, QRect(10, 20, 700, 520));
  }

  void finishAsksFirst() {
    auto form = MakeForm();
    form->FormCreate();
    QSignalSpy quit(form.get(), &TMainForm::quitRequested);
    messages_.answer = false;
    form->Finish();
    QCOMPARE(quit.count(), 0);
    QVERIFY(!store_->KeyExists(WindowKey("2.0.0")));

    messages_.answer = true;
    form->Finish();
    QCOMPARE(quit.count(), 1);
    QVERIFY(store_->KeyExists(WindowKey("2.0.0")));
    QCOMPARE(messages_.log.size(), 2);
    QVERIFY(messages_.log[0].contains("Chimeron will be switched off. Alarms will not show."));
  }

  void sessionEndClosesForReal() {
    auto form = MakeForm();
    form->FormCreate();
    QSignalSpy quit(form.get(), &TMainForm::quitRequested);
    form->show();
    form->EndSession();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!form->isVisible());
    QVERIFY(store_->KeyExists(WindowKey("2.0.0")));
    QVERIFY(messages_.log.isEmpty());
  }

  void quitFromASecondStartSavesNothing() {
    auto form = MakeForm();
    form->FormCreate();
    QSignalSpy quit(form.get(), &TMainForm::quitRequested);
    form->QuitFromSecondStart();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!store_->KeyExists(WindowKey("2.0.0")));
  }

 private:
  std::unique_ptr<TMainForm> MakeForm() {
    const Services services{clock_, messages_, *store_, shell_, audio_, players_, screenSaver_};
    return std::make_unique<TMainForm>(services, 9, programDir_);
  }

  std::unique_ptr<QTemporaryDir> home_;
  std::unique_ptr<SqliteRegistry> store_;
  QString programDir_;
  FakeClock clock_;
  RecordingMessages messages_;
  RecordingShell shell_;
  RecordingAudio audio_;
  FakePlayers players_;
  CountingScreenSaver screenSaver_;
};

int main(int argc, char** argv) {
  QTemporaryDir home;
  IsolateTestEnvironment(home);
  QApplication app(argc, argv);
  MainFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_form_test.moc"
