#include "i18n/captions.h"

namespace chimeron {

QString PlainCaption(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      if (i + 1 == caption.size()) break;
      ++i;
    }
    plain += caption[i];
  }
  return plain;
}

QString CaptionWithoutMnemonic(const QString& caption) {
  return PlainCaption(caption).replace(u'&', QStringLiteral("&&"));
}

}  // namespace chimeron
