// The buttons that act at once on the Files and Advanced pages: export, import, the event log,
// the content history and the default settings.
#include "app/content_history.h"
#include "app/file_commands.h"
#include "app/log_commands.h"
#include "app/restore_defaults.h"
#include "log/log_info.h"
#include "platform/paths.h"
#include "state/core.h"
#include "state/main_view.h"
#include "state/startup_values.h"
#include "ui/options/file_dialogs.h"
#include "ui/options/options_form.h"

namespace chimeron {
namespace {

// The *.Chimeron entry must stay first: ButtonFileExpClick learns from SaveFile whether the first
// entry was selected and passes that on to ExportAlarms.
QString AlarmsFilter(const OptionsFormTexts& t) {
  return t.DialogImpExpFilter1 + QStringLiteral(" (*.Chimeron)|*.Chimeron|") + t.DialogImpExpFilter2 +
         QStringLiteral(" (*.*)|*.*");
}

}  // namespace

// Called by the constructor after the pages are built, as the buttons have to exist by then.
void TOptionsForm::ConnectButtons() {
  connect(ButtonFileExp, &QPushButton::clicked, this, &TOptionsForm::ButtonFileExpClick);
  connect(ButtonFileImp, &QPushButton::clicked, this, &TOptionsForm::ButtonFileImpClick);
  connect(BtnLogShow, &QPushButton::clicked, this, &TOptionsForm::BtnLogShowClick);
  connect(BtnLogDel, &QPushButton::clicked, this, &TOptionsForm::BtnLogDelClick);
  connect(ButtonClearHist, &QPushButton::clicked, this, &TOptionsForm::ButtonClearHistClick);
  connect(ButtonClearReg, &QPushButton::clicked, this, &TOptionsForm::ButtonClearRegClick);
}

void TOptionsForm::ButtonFileExpClick() {
  const OptionsFormTexts& t = core_.texts.OptionsForm;
  bool alarmsFilterChosen = true;
  // DialogImpExpFilter1 serves twice, as the caption of the first filter entry and as the proposed
  // file name.
  const QString chosen =
      files_.SaveFile(this, t.DialogExp, DocumentsDir(), AlarmsFilter(t), t.DialogImpExpFilter1, alarmsFilterChosen);
  if (!chosen.isEmpty()) ExportAlarms(core_, chosen, alarmsFilterChosen);
}

void TOptionsForm::ButtonFileImpClick() {
  const OptionsFormTexts& t = core_.texts.OptionsForm;
  const QString chosen = files_.OpenFile(this, t.DialogImp, DocumentsDir(), AlarmsFilter(t));
  if (!chosen.isEmpty()) ImportAlarms(core_, chosen);
}

// Reads the file's details anew at each call. Both log buttons are enabled only if the file
// existed at that moment.
void TOptionsForm::ShowLogInfo() {
  const LogInfo info = ReadLogInfo(core_.Values.LogFilePath);
  LLogValue[0]->setText(info.size);
  LLogValue[1]->setText(info.created);
  LLogValue[2]->setText(info.modified);
  BtnLogShow->setEnabled(info.exists);
  BtnLogDel->setEnabled(info.exists);
}

void TOptionsForm::BtnLogShowClick() { OpenLog(shell_, core_.Values.LogFilePath); }

void TOptionsForm::BtnLogDelClick() {
  // Shown again whatever the answer: a file that could not be deleted still shows.
  DeleteLog(core_);
  ShowLogInfo();
}

void TOptionsForm::ButtonClearHistClick() { ClearContentHistory(core_); }

// The current language is passed on to DefaultSettings. The dialog's own refresh goes along as a
// callback: picture files chosen but not yet stored are dropped, then the controls are filled
// again. Without that, the controls would still hold the old values and OK would write them over
// the defaults.
void TOptionsForm::ButtonClearRegClick() {
  const TSettings defaults = DefaultSettings(DefaultSoundFile(core_.Values.ProgramDir), core_.Settings.Language);
  RestoreDefaults(core_, defaults, [this] {
    pendingGraphic_ = {};
    ShowSettings();
  });
}

}  // namespace chimeron
