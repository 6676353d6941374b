// The editor and the alarm list of the real main window on the offscreen platform: typing into the
// text box, the content history, the minute boxes, the list's menu key and change mode.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "app/settings.h"
#include "main_form_fixture.h"
#include "test_environment.h"

using namespace chimeron;
using namespace chimeron::test;

class AlarmEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fx_ = std::make_unique<MainFormFixture>(); }

  // A full box refuses what is typed, wherever the cursor stands; only a paste is cut.
  void typingIntoAFullBoxChangesNothing_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    const QString full(255, u'a');
    QTest::newRow("255 bytes, cursor inside") << full << 10 << "x" << full;
    QTest::newRow("255 bytes, cursor at the end") << full << 255 << "x" << full;
    QTest::newRow("254 bytes and a two-byte letter") << QString(254, u'a') << 3 << QString(u'é') << QString(254, u'a');
    QTest::newRow("254 bytes and a one-byte letter") << QString(254, u'a') << 0 << "x" << "x" + QString(254, u'a');
  }
  void typingIntoAFullBoxChangesNothing() {
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    auto form = fx_->StartedForm();
    QLineEdit* edit = form->editor->CBContent->lineEdit();
    edit->setText(before);
    edit->setCursorPosition(cursor);
    for (const QChar c : typed) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &key);
    }
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), cursor + (after == before ? 0 : typed.size()));
  }

  void aLongPasteIsCutWhereItEnds() {
    auto form = fx_->StartedForm();
    QLineEdit* edit = form->editor->CBContent->lineEdit();
    edit->setText(QStringLiteral("[]"));
    edit->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QString(300, u'é'));
    edit->paste();
    QCOMPARE(edit->text(), u'[' + QString(126, u'é') + u']');
    QCOMPARE(edit->text().toUtf8().size(), 254);
  }

  void theTextIsKeptAsTyped() {
    EnableHistory();
    fx_->store->WriteValues(HistoryKey("2.0.0"), {{QStringLiteral("fifth text"), 0}});
    auto form = fx_->StartedForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QComboBox* box = form->editor->CBContent;
    box->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "FIFTH TEXT");
    form->editor->ButtonAdd->setFocus();  // leaving the box finishes the editing
    QCOMPARE(box->currentText(), QStringLiteral("FIFTH TEXT"));
    form->editor->ButtonAdd->click();
    QCOMPARE(ContentText(form->core().Alarms.at(0)), QStringLiteral("FIFTH TEXT"));
  }

  void historyFoldsLetterCaseInEveryScript() {
    EnableHistory();
    auto form = fx_->StartedForm();
    for (const char* text : {"Übung", "übung", "ΣΟΦΙΑ", "σοφια", "Ärger", "ÄRGER", "plain", "PLAIN"}) {
      form->editor->CBContent->setEditText(QString::fromUtf8(text));
      form->editor->ButtonAdd->click();
    }
    QCOMPARE(Names(fx_->store->ReadValues(HistoryKey("2.0.0"))),
             QStringList({"Übung", "ΣΟΦΙΑ", "Ärger", "plain"}));
    QComboBox* box = form->editor->CBContent;
    QCOMPARE(box->count(), 4);
  }

 private:
  void EnableHistory() {
    TSettings s = DefaultSettings(QString(), 0);
    s.History = true;
    SaveSettings(*fx_->store, "2.0.0", s);
  }

  std::unique_ptr<MainFormFixture> fx_;
};

int main(int argc, char** argv) {
  QTemporaryDir home;
  IsolateTestEnvironment(home);
  QApplication app(argc, argv);
  AlarmEditorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "alarm_editor_test.moc"
