// The dialog's captions, hints and list items from the current language.
#include <QLocale>

#include "app/apply_language.h"
#include "i18n/date_format.h"
#include "platform/clock.h"
#include "state/core.h"
#include "ui/accessible_names.h"
#include "ui/options/arrow_spin_box.h"
#include "ui/options/options_form.h"

namespace chimeron {

void TOptionsForm::ApplyOptionsTexts() {
  ReadOptionsTexts(core_);
  const OptionsFormTexts& t = core_.texts.OptionsForm;
  const MainFormTexts& m = core_.texts.MainForm;
  setWindowTitle(t.Caption);
  const QString pages[] = {t.TabSheet1, t.TabSheet2, t.TabSheet3, t.TabSheet4, t.TabSheet5};
  for (int k = 0; k < 5; ++k) PageControl->setTabText(k, pages[k]);
  GBAlarms->setTitle(t.Group1);
  // The groups repeat their page's title, whose Alt+letter belongs to the page tab alone.
  GBGraphic->setTitle(CaptionWithoutMnemonic(t.TabSheet2));
  GBSounds->setTitle(CaptionWithoutMnemonic(t.TabSheet3));
  GBAutoComplete->setTitle(t.Group3);
  GBMainWindow->setTitle(t.Group4);
  GBAlarmsFile->setTitle(t.Group5);
  GBDefaults->setTitle(t.Group6);
  GBLog->setTitle(t.GBLog);
  CBAlarmsNo->setText(t.CB1);
  CBPreAlarmsNo->setText(t.CB2);
  CBFiltr->setText(t.CB3);
  const QString repeats[] = {m.Repeat0, m.RepeatD, m.RepeatW, m.RepeatM, m.RepeatY};
  for (std::size_t k = 0; k < 5; ++k) CBFiltrRepeat[k]->setText(repeats[k]);
  CBWindowStyle->setText(t.CBWindowStyle);
  CBStayOnTop->setText(t.CBStayOnTop);
  CBAutostart->setText(t.CBAutostart);
  CBTitle->setText(t.CBTitle);
  CBBGColors->setText(t.CBBGColors);
  CBShortcut->setText(t.CBShortcut);
  CBStick->setText(t.CBStick);
  CBFastPaste->setText(t.CBFastPaste);
  CBHistory->setText(t.CB9);
  for (SoundRow& row : Rows) {
    row.SBSndSelect->setText(t.BtnChose);
    row.SBSndDelete->setToolTip(t.Hint1);
    row.SBSndPlay->setToolTip(t.Hint2);
    row.SBSndStop->setToolTip(t.Hint3);
    row.TBVolume->setToolTip(t.BtnVolume);
    row.CBSndRepeat->setText(t.CBSndRepeat);
  }
  SBSndPlay4->setToolTip(t.Hint2);
  ButtonClearHist->setText(t.BtnClear);
  BtnChoseGraphic->setText(t.BtnChoseGraphic);
  LPreview->setText(t.LPreview);
  ButtonFileExp->setText(t.BtnExport);
  ButtonFileImp->setText(t.BtnImport);
  BtnLogShow->setText(t.BtnLogShow);
  BtnLogDel->setText(t.BtnLogDel);
  ButtonClearReg->setText(t.BtnRestore);
  RBSnd1->setText(t.RBGraphic2);
  RBSnd2->setText(t.RB3);
  CBSndMediaPause->setText(t.CBSndMedia2);
  const QString* names[] = {&t.CBGraphic1, &t.CBGraphic2, &t.CBGraphic3};
  CBLog[0]->setText(t.CBLog1);
  CBLog[1]->setText(t.CBLog2);
  CBLog[2]->setText(t.CBLog3);
  RBGraphic1->setText(t.RBGraphic1);
  RBGraphic2->setText(t.RBGraphic2);
  LLogEv->setText(t.LLogEv);
  const QString logLabels[] = {t.LLog1, t.LLog2, t.LLog3};
  for (std::size_t k = 0; k < 3; ++k) LLog[k]->setText(logLabels[k]);
  LLogSize->setText(t.LLogSize);
  LFiltr3->setText(t.StrFilter);
  LFile->setText(t.StrFile);
  LRestore->setText(t.StrRestore);
  const QString today = DateText(core_.clock.now().date(), QLocale::ShortFormat);
  CBGraphic->clear();
  for (std::size_t k = 0; k < 3; ++k) {
    Rows[k].CBSnd->setText(*names[k]);
    CBGraphic->addItem(*names[k]);
    LGrPrA[k]->setText(today);
    // A long short-date format widens the colour previews instead of being cut off.
    const int needed = LGrPrA[k]->fontMetrics().horizontalAdvance(today) + 4;
    if (Shape[k]->minimumWidth() < needed) {
      Shape[k]->setFixedWidth(needed);
      LGrPrA[k]->setGeometry(1, 8, needed - 2, 20);
    }
  }
  BtnOK->setText(core_.texts.General.BtnOK);
  BtnCancel->setText(core_.texts.General.BtnCancel);
  SEFiltrChange();
  NameControlsForScreenReaders();
  // Pages behind other tabs are hidden and do not report their new sizes by themselves; the
  // dialog's fixed size must fit the widest captions of every page.
  for (int page = 0; page < PageControl->count(); ++page) PageControl->widget(page)->layout()->invalidate();
  PageControl->updateGeometry();
  layout()->activate();
}

}  // namespace chimeron

namespace chimeron {

void TOptionsForm::NameControlsForScreenReaders() {
  // Controls without a caption of their own, and those whose caption another control of the
  // dialog also shows, are named after their caption and what they belong to.
  const OptionsFormTexts& t = core_.texts.OptionsForm;
  const QString* kinds[] = {&t.CBGraphic1, &t.CBGraphic2, &t.CBGraphic3};
  for (std::size_t k = 0; k < 3; ++k) {
    SoundRow& row = Rows[k];
    SetAccessibleName(row.SBSndSelect, CaptionFor(t.BtnChose, *kinds[k]));
    SetAccessibleName(row.SBSndDelete, CaptionFor(t.Hint1, *kinds[k]));
    SetAccessibleName(row.SBSndPlay, CaptionFor(t.Hint2, *kinds[k]));
    SetAccessibleName(row.SBSndStop, CaptionFor(t.Hint3, *kinds[k]));
    SetAccessibleName(row.CBSndRepeat, CaptionFor(t.CBSndRepeat, *kinds[k]));
    SetAccessibleName(row.TBVolume, CaptionFor(t.BtnVolume, *kinds[k]));
  }
  SetAccessibleName(SBSndPlay4, CaptionFor(t.Hint2, t.RB3));
  SetAccessibleName(RBSnd1, CaptionFor(t.RBGraphic2, t.TabSheet3));
  SetAccessibleName(CBTheme, CaptionFor(t.RBGraphic1, t.TabSheet2));
  SetAccessibleName(CBGraphic, CaptionFor(t.RBGraphic2, t.TabSheet2));
  SetAccessibleName(BtnLogDel, CaptionFor(t.BtnLogDel, t.GBLog));
  SetAccessibleName(SpinEditHistory, PlainCaption(t.CB9) + QStringLiteral(" …"));
  SetAccessibleName(SELogSize, PlainCaption(t.LLogSize) + u' ' + LogKB->text());
}

}  // namespace chimeron
