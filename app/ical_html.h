#pragma once

#include <QString>

namespace chimeron {

// Descriptions of calendar events that are HTML rather than text (Google writes an invitation's
// description so, Zoom's among them), and the text a calendar shows for them.

// Whether the description is HTML: it holds tags a rich-text editor writes (<br>, <p>, <a href>,
// <b>, ...), or, beside an HTML copy of it (Outlook's X-ALT-DESC;FMTTYPE=text/html), any tag.
bool IsHtmlDescription(const QString& description, bool htmlCopyBeside);

// The text of HTML: tags, comments and what head, style and script hold are dropped; <br> and the
// ends of paragraphs, blocks and list items become line breaks (no more than one empty line in a
// row); the common entities (&amp; &lt; &gt; &quot; &apos; &nbsp; and numbered ones) are read.
// A line break written as such is kept.
QString PlainTextOfHtml(const QString& html);

}  // namespace chimeron
