#include "app/ical_html.h"

#include <QRegularExpression>

namespace chimeron {
namespace {

// Any tag: "<" and a letter, or "</" and a letter, up to its ">".
const QRegularExpression& AnyTag() {
  static const QRegularExpression tag(QStringLiteral(R"(</?([A-Za-z][A-Za-z0-9:]*)[^<>]*>)"));
  return tag;
}

// The tags that make a description HTML when nothing else says so.
const QRegularExpression& EditorTag() {
  static const QRegularExpression tag(
      QStringLiteral(R"(</?(a|b|i|u|p|br|hr|div|span|strong|em|ul|ol|li|font|html|body|table|tr|td|h[1-6])(\s[^<>]*)?/?>)"),
      QRegularExpression::CaseInsensitiveOption);
  return tag;
}

// Elements whose content is no text to show, dropped whole.
const QRegularExpression& HiddenParts() {
  static const QRegularExpression hidden(QStringLiteral(R"(<!--.*?-->|<(head|style|script|title)\b[^<>]*>.*?</\1\s*>)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
  return hidden;
}

// The tags a line break stands for at their place, where the text does not break already.
bool BreaksLine(const QString& name) {
  static const QRegularExpression blocks(QStringLiteral("^(p|div|li|ul|ol|tr|table|blockquote|h[1-6]|hr)$"));
  return blocks.match(name).hasMatch();
}

QString Entity(const QString& name) {
  if (name.startsWith(u'#')) {
    bool ok = false;
    const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
    const uint code = (hex ? name.mid(2) : name.mid(1)).toUInt(&ok, hex ? 16 : 10);
    const bool character = ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!character) return {};
    const char32_t c = code;
    return QString::fromUcs4(&c, 1);
  }
  if (name == QLatin1String("amp")) return QStringLiteral("&");
  if (name == QLatin1String("lt")) return QStringLiteral("<");
  if (name == QLatin1String("gt")) return QStringLiteral(">");
  if (name == QLatin1String("quot")) return QStringLiteral("\"");
  if (name == QLatin1String("apos")) return QStringLiteral("'");
  if (name == QLatin1String("nbsp")) return QStringLiteral(" ");
  return {};
}

// The text between two tags: blanks run together as HTML shows them, entities read, an unknown
// entity left as it is.
QString TextPart(QStringView part) {
  static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\f]+"));
  static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]+);"));
  QString text = part.toString().replace(blanks, QStringLiteral(" "));
  QString read;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& m : entity.globalMatch(text)) {
    const QString character = Entity(m.captured(1));
    read += QStringView(text).mid(from, m.capturedStart() - from);
    read += character.isEmpty() ? m.captured() : character;
    from = m.capturedEnd();
  }
  read += QStringView(text).mid(from);
  return read;
}

}  // namespace

bool IsHtmlDescription(const QString& description, bool htmlCopyBeside) {
  return description.contains(htmlCopyBeside ? AnyTag() : EditorTag());
}

QString PlainTextOfHtml(const QString& html) {
  const QString shown = QString(html).replace(HiddenParts(), QString());
  QString text;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& tag : AnyTag().globalMatch(shown)) {
    text += TextPart(QStringView(shown).mid(from, tag.capturedStart() - from));
    from = tag.capturedEnd();
    const QString name = tag.captured(1).toLower();
    if (name == QLatin1String("br"))
      text += u'\n';
    else if (BreaksLine(name) && !text.isEmpty() && !text.endsWith(u'\n'))
      text += u'\n';
  }
  text += TextPart(QStringView(shown).mid(from));
  static const QRegularExpression blanksAroundBreaks(QStringLiteral(" *\\n *"));
  static const QRegularExpression emptyLines(QStringLiteral("\\n{3,}"));
  return text.replace(blanksAroundBreaks, QStringLiteral("\n")).replace(emptyLines, QStringLiteral("\n\n")).trimmed();
}

}  // namespace chimeron
