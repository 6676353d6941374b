/*
 * Creates the widgets of the client area and places them by fixed distances from its right and
 * bottom edges. Each resize event runs the placement again, and the alarm list takes whatever room
 * is left above the editor.
 */
#include "ui/main/main_form.h"

#include "state/core.h"

namespace chimeron {

void TMainForm::BuildClientArea() {
  client_ = new QWidget(this);
  setCentralWidget(client_);
  // The design's 8-point font: the editor's groups are laid out for it.
  QFont small = client_->font();
  small.setPointSize(8);
  client_->setFont(small);
  const MainFormTexts& t = core_.texts.MainForm;
  ListView = new AlarmListView(client_);
  ListView->move(8, 8);
  ListView->setModel(&model_);
  ButtonEdit = Named(new QPushButton(t.BtnEdit, client_), "BtnEdit");
  ButtonDelete = Named(new QPushButton(t.BtnDelete, client_), "BtnDelete");
  for (QPushButton* b : {ButtonEdit, ButtonDelete}) b->resize(83, 25);
  EditorDivider = new QFrame(client_);
  EditorDivider->setFrameShape(QFrame::HLine);
  EditorDivider->setFrameShadow(QFrame::Sunken);
  editor = new AlarmEditor(core_.clock, core_.texts.MainForm, client_);
  statusBar_ = new StatusBar(core_, client_);
  connect(editor->ButtonNew, &QPushButton::clicked, this, &TMainForm::ResetEditor);
  connect(editor->ButtonAdd, &QPushButton::clicked, this, &TMainForm::AddOrChangeAlarm);
  // The Add button and the editor's own request share one slot, so both ways of adding act alike.
  connect(editor, &AlarmEditor::addRequested, this, &TMainForm::AddOrChangeAlarm);
  connect(editor, &AlarmEditor::contentChanged, this, &TMainForm::UpdateActions);
}

void TMainForm::LayoutMainWindow() {
  // A resize event may come before the widgets exist.
  if (!WidgetsBuilt()) return;
  const int W = client_->width();
  const int H = client_->height();
  // The list starts at (8, 8), so it ends 8 pixels short of the right edge and at H - 224, 7
  // pixels above the buttons at H - 217.
  ListView->resize(W - 16, H - 232);
  ListView->FitColumns();
  EditorDivider->setGeometry(0, H - 187, W, 2);
  // At 83 pixels wide, Edit ends at W - 95, which leaves a gap of 5 before Delete.
  ButtonEdit->move(W - 178, H - 217);
  ButtonDelete->move(W - 90, H - 217);
  editor->GBOnlyIn->move(W - 572, H - 184);
  editor->RGRepeat->move(W - 444, H - 184);
  editor->GBAlarm->move(W - 316, H - 184);
  editor->GBRemaind->move(W - 316, H - 111);
  editor->ButtonNow->move(W - 316, H - 55);
  editor->ButtonNew->move(W - 179, H - 55);
  editor->ButtonAdd->move(W - 91, H - 55);
  statusBar_->setGeometry(0, H - statusBar_->height(), W, statusBar_->height());
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutMainWindow();
}

}  // namespace chimeron
