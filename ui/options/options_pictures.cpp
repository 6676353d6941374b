// The View page: the theme list, the three preview pictures and the choice of picture files.
#include <QFileInfo>

#include "state/core.h"
#include "themes/picture_files.h"
#include "themes/theme_files.h"
#include "ui/alarm/alarm_picture.h"
#include "ui/options/file_dialogs.h"
#include "ui/options/options_form.h"

namespace chimeron {

void TOptionsForm::ListThemes() {
  CBTheme->clear();
  CBTheme->addItems(chimeron::ListThemes(core_.Values.ProgramDir));
}

void TOptionsForm::PreviewTheme() {
  const std::optional<KindPictureFiles> files =
      PreviewThemeFiles(core_.Values.ProgramDir, CBTheme->currentIndex(), CBTheme->currentText());
  if (files) {
    // A kind the theme has no picture for shows its built-in picture, never the previous theme's.
    for (int kind = 1; kind <= 3; ++kind) PreviewPictureFile((*files)[std::size_t(kind - 1)], kind);
    return;
  }
  ListThemes();
  CBTheme->setCurrentIndex(0);
  for (int kind = 1; kind <= 3; ++kind) PreviewPictureFile(QString(), kind);
}

void TOptionsForm::PreviewPictureFile(const QString& path, int kind) {
  ImgGraphic[std::size_t(kind - 1)]->setPixmap(chimeron::PreviewPictureFile(path, kind));
}

void TOptionsForm::ChoosePictureFile() {
  const QString filter = PictureFileFilter(core_.texts.OptionsForm.DialogGraphicFilter2);
  const QString chosen = files_.OpenFile(this, QString(), ThemesFolder(core_.Values.ProgramDir), filter);
  if (chosen.isEmpty() || !IsDrawablePictureFile(chosen)) return;
  const int index = CBGraphic->currentIndex();
  if (index < 0 || index > 2) return;
  pendingGraphic_[std::size_t(index)] = QFileInfo(chosen).absoluteFilePath();
  PreviewPictureFile(chosen, index + 1);
}

}  // namespace chimeron
