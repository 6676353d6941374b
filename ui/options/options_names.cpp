// The controls' object names, by which tools that read the dialog (tests, accessibility checks)
// find them: the language key of a control's caption where that key names it alone, the stored
// setting it edits for a number box, else its own name, numbered from 1 in a row or a set.
#include <QWidget>
#include <array>

#include "ui/options/arrow_spin_box.h"
#include "ui/options/options_form.h"

namespace chimeron {
namespace {

// Gives the dialog's controls fixed object names, single ones through Name and arrays through
// NameNumbered, while the sound rows are named in a loop of their own. The names are literals that
// do not depend on the language, so a lookup still works after the captions change. Qt accepts
// duplicate object names, so keeping them distinct is up to the strings chosen here.
void Name(QObject* object, const char* name) { object->setObjectName(QLatin1String(name)); }

template <typename T, std::size_t N>
void NameNumbered(const std::array<T*, N>& objects, const char* name) {
  for (std::size_t k = 0; k < N; ++k) objects[k]->setObjectName(QLatin1String(name) + QString::number(k + 1));
}

}  // namespace

void TOptionsForm::NameControls() {
  Name(PageControl, "PageControl");
  Name(BtnOK, "BtnOK");
  Name(BtnCancel, "BtnCancel");

  Name(GBAlarms, "Group1");
  Name(CBAlarmsNo, "CB1");
  Name(CBPreAlarmsNo, "CB2");
  Name(CBFiltr, "CB3");
  Name(SEFiltr, "FiltrValue");
  Name(LFiltr2, "LFiltr2");
  Name(LFiltr3, "StrFilter");
  // The order matches the settings Filtr0 to FiltrY, which the dialog reads and writes by index.
  // The loop runs to the size of CBFiltrRepeat, so a box added there needs a name here too.
  const char* repeats[] = {"CBFiltr0", "CBFiltrD", "CBFiltrW", "CBFiltrM", "CBFiltrY"};
  for (std::size_t k = 0; k < CBFiltrRepeat.size(); ++k) Name(CBFiltrRepeat[k], repeats[k]);
  Name(CBWindowStyle, "CBWindowStyle");
  Name(CBStayOnTop, "CBStayOnTop");
  Name(CBAutostart, "CBAutostart");

  Name(GBGraphic, "GBGraphic");
  Name(RBGraphic1, "RBGraphic1");
  Name(RBGraphic2, "RBGraphic2");
  Name(CBTheme, "Theme");
  Name(CBGraphic, "CBGraphic");
  Name(BtnChoseGraphic, "BtnChoseGraphic");
  Name(LPreview, "LPreview");
  NameNumbered(ImgGraphic, "ImgGraphic");
  NameNumbered(Shape, "Shape");
  NameNumbered(LGrPrA, "LGrPrA");
  Name(CBBGColors, "CBBGColors");
  Name(CBTitle, "CBTitle");

  Name(GBSounds, "GBSounds");
  // The caption key of RBSnd1 is RBGraphic2, which a button on the picture page also shows, so
  // RBSnd1 keeps its own name.
  Name(RBSnd1, "RBSnd1");
  Name(RBSnd2, "RB3");
  for (std::size_t k = 0; k < Rows.size(); ++k) {
    const QString number = QString::number(k + 1);
    const SoundRow& row = Rows[k];
    const std::pair<QObject*, const char*> parts[] = {
        {row.CBSnd, "CBSnd"},         {row.ImgSnd, "ImgSnd"},       {row.SBSndSelect, "SBSndSelect"},
        {row.SBSndDelete, "SBSndDelete"}, {row.SBSndPlay, "SBSndPlay"}, {row.SBSndStop, "SBSndStop"},
        {row.CBSndRepeat, "CBSndRepeat"}, {row.ImgVL, "ImgVL"},       {row.TBVolume, "TBVolume"},
        {row.ImgVH, "ImgVH"}};
    // The second row's slider, for example, becomes TBVolume2.
    for (const auto& [object, name] : parts) object->setObjectName(QLatin1String(name) + number);
  }
  // Continues SBSndPlay1 to SBSndPlay3 from the rows above; a fourth row would produce this name a
  // second time.
  Name(SBSndPlay4, "SBSndPlay4");
  Name(CBSndMediaPause, "CBSndMedia2");

  Name(GBAlarmsFile, "Group5");
  Name(LFile, "StrFile");
  Name(ButtonFileExp, "BtnExport");
  Name(ButtonFileImp, "BtnImport");
  Name(GBLog, "GBLog");
  Name(LLogEv, "LLogEv");
  NameNumbered(CBLog, "CBLog");
  Name(LLogSize, "LLogSize");
  Name(SELogSize, "LogFileMaxSize");
  Name(LogKB, "LogKB");
  NameNumbered(LLog, "LLog");
  // The number follows a name that already ends in 1, giving LLog11, LLog12 and so on, distinct
  // from the labels LLog1 and LLog2.
  NameNumbered(LLogValue, "LLog1");
  Name(BtnLogShow, "BtnLogShow");
  Name(BtnLogDel, "BtnLogDel");

  Name(GBMainWindow, "Group4");
  Name(CBShortcut, "CBShortcut");
  Name(CBStick, "CBStick");
  Name(CBFastPaste, "CBFastPaste");
  Name(GBAutoComplete, "Group3");
  Name(CBHistory, "CB9");
  Name(SpinEditHistory, "HistoryValue");
  Name(ButtonClearHist, "BtnClear");
  Name(GBDefaults, "Group6");
  Name(LRestore, "StrRestore");
  Name(ButtonClearReg, "BtnRestore");
}

}  // namespace chimeron
