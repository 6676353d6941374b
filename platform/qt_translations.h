#pragma once

#include <QLocale>
#include <QTranslator>

namespace chimeron {

// Qt's own texts (the buttons of standard message boxes and file dialogs) in the user's
// language, from the translations Qt ships; without them Qt speaks English.
class QtTranslations {
 public:
  // Installs the translation for locale on the running application; false when none is found.
  bool Install(const QLocale& locale);

 private:
  QTranslator translator_;
};

}  // namespace chimeron
