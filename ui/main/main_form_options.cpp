// What the options dialog and the settings it changes need from the main window.
#include "app/content_history.h"
#include "ui/main/main_form.h"

namespace chimeron {

// Without the editor there is nothing to bring up to date: BuildWidgets does it when it comes.
void TMainForm::LoadContentHistory() {
  if (editor) editor->SetHistory(chimeron::LoadContentHistory(core_));
}

void TMainForm::SetContentBoxStyle() {
  if (editor) editor->SetContentBoxStyle(core_.Settings.History);
}

void TMainForm::ColourMinuteBoxes() {
  if (editor) editor->ColourMinuteBoxes(core_.Settings.WindowBGColors);
}

void TMainForm::StopSound() { sound_.StopSound(); }

void TMainForm::ShowLogInfo() {
  if (optionsForm_) optionsForm_->ShowLogInfo();
}

void TMainForm::ConnectOptions() {
  connect(this, &TMainForm::optionsRequested, this, &TMainForm::ShowOptions);
  connect(this, &TMainForm::lockToggled, this, [this] {
    if (optionsForm_) optionsForm_->ShowLockState();
  });
}

void TMainForm::ShowOptions() {
  TOptionsForm form({core_, sound_, audio_, shell_, *fileDialogs_}, this);
  optionsForm_ = &form;
  connect(&form, &TOptionsForm::helpRequested, this, &TMainForm::OpenHelp);
  form.exec();
}

}  // namespace chimeron
