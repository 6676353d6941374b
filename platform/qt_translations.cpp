/*
 * Loads Qt's own catalogue, such as qtbase_de for German, into translator_, which the application
 * then uses without owning it.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace chimeron {

bool QtTranslations::Install(const QLocale& locale) {
  if (!translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  return QCoreApplication::installTranslator(&translator_);
}

}  // namespace chimeron
