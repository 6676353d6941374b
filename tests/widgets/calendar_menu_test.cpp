// The calendar file commands of the main window's menus, on the offscreen platform.
#include <QFileInfo>
#include <QtTest>
#include <deque>

#include "main_form_fixture.h"
#include "main_window_parts.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

// Answers the open and save dialogs from a queue and records their titles and filters.
class ScriptedFileDialogs final : public FileDialogs {
 public:
  QString OpenFile(QWidget*, const QString& title, const QString&, const QString& filter) override {
    asked.append(QStringList{QStringLiteral("open"), title, filter});
    return Next();
  }
  QString SaveFile(QWidget*, const QString& title, const QString&, const QString& filter, const QString& proposedName,
                   bool& firstFilterChosen) override {
    asked.append(QStringList{QStringLiteral("save"), title, filter, proposedName});
    firstFilterChosen = true;
    return Next();
  }
  std::deque<QString> answers;
  QList<QStringList> asked;

 private:
  QString Next() {
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class CalendarMenuTest : public QObject, protected MainFormFixture {
  Q_OBJECT

 private slots:
  void exportThenImportThroughTheMenus() {
    auto program = StartedProgram({"Water the plants", "Call home"});
    ScriptedFileDialogs dialogs;
    program->UseFileDialogs(dialogs);
    const QString chosen = home.path() + QStringLiteral("/alarms");
    dialogs.answers = {chosen, QString(), chosen + QStringLiteral(".ics")};

    // The list's menu lists both commands after the others.
    const QList<QAction*> items = MenuOf(program->window(), "ListViewPopupMenu")->actions();
    QCOMPARE(items.mid(items.size() - 2), (QList<QAction*>{ActionOf(program->window(), "ListViewPopupMenuExportICal"), ActionOf(program->window(), "ListViewPopupMenuImportICal")}));
    ActionOf(program->window(), "ListViewPopupMenuExportICal")->trigger();
    QVERIFY(QFileInfo::exists(chosen + QStringLiteral(".ics")));
    QCOMPARE(dialogs.asked.front(), (QStringList{"save", "Export to Calendar File", "Calendar files (*.ics)|*.ics", "Chimeron.ics"}));
    QCOMPARE(messages.log, QStringList({"notice: Information: 2 alarms have been written to the calendar file " + chosen + ".ics."}));

    // A cancelled dialog does nothing.
    messages.log.clear();
    ActionOf(program->window(), "ListViewPopupMenuImportICal")->trigger();
    QVERIFY(messages.log.isEmpty());

    program->core().SetAlarms({});
    ActionOf(program->window(), "ListViewPopupMenuImportICal")->trigger();
    QCOMPARE(dialogs.asked.last().first(), QStringLiteral("open"));
    // The file is read away from the event loop: the alarms come once it has been read.
    QTRY_COMPARE(messages.log, QStringList({"notice: Information: Alarms added: 2."}));
    QCOMPARE(ListOf(program->window())->model()->rowCount(), 2);
  }
};

}  // namespace

int main(int argc, char** argv) { return RunIsolated<CalendarMenuTest>(argc, argv); }

#include "calendar_menu_test.moc"
