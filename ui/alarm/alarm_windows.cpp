#include "ui/alarm/alarm_windows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core.h"

namespace chimeron {
namespace {

QString KindName(const Core& core) {
  switch (core.Announcement.Kind) {
    case AnnouncementKind::Before:
      return core.texts.OptionsForm.CBGraphic2;
    case AnnouncementKind::After:
      return core.texts.OptionsForm.CBGraphic3;
    default:
      return core.texts.OptionsForm.CBGraphic1;
  }
}

}  // namespace

void AlarmWindows::ShowModal(int) {
  const int index = core_.Announcement.CurrentIndex;
  if (index < 0 || index >= int(core_.Alarms.size())) return;
  const TAlarmRec& rec = core_.Alarms[std::size_t(index)];

  QDialog window;
  window.setWindowFlag(Qt::WindowStaysOnTopHint, core_.Settings.WindowStayOnTop);
  window.setWindowTitle(core_.Settings.WindowTitle ? KindName(core_) : QString());
  auto* layout = new QVBoxLayout(&window);
  const QDateTime shown = ToQDateTime(rec.ShownDate);
  const QLocale locale;
  auto* when = new QLabel(locale.toString(shown.date(), QLocale::LongFormat) + QStringLiteral("  ") +
                          locale.toString(shown.time(), QLocale::ShortFormat));
  QFont bold = when->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  when->setFont(bold);
  auto* content = new QLabel(ContentText(rec));
  content->setWordWrap(true);
  content->setTextFormat(Qt::PlainText);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Ok)->setText(core_.texts.General.BtnOK);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
  layout->addWidget(when);
  layout->addWidget(content);
  layout->addWidget(buttons);
  window.setMinimumWidth(360);
  window.exec();
}

}  // namespace chimeron
