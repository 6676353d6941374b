/*
 * Checks the stored form of an alarm against a record written out by hand, so that an error made
 * alike in encoding and decoding still shows. The same bytes are decoded field by field and
 * encoded back. Further tests cover the limits of the text area, flag values outside the usual
 * ones, and the conversion of text to and from its stored bytes.
 */
#include <gtest/gtest.h>

#include "alarms/alarm_codec.h"
#include "alarms/stored_text.h"

namespace chimeron {
namespace {

// One record built byte by byte from the file layout.
QByteArray HandBuiltRecord() {
  QByteArray b;
  b += "1010101";                                  // 0..6: the seven flags
  b += "1000001";                                  // 7..13: Monday and Sunday allowed
  b += QByteArray::fromHex("1e000000");            // 14: BeforeMinutes 30
  // Integers are little-endian two's complement: fe ff ff ff is 0xfffffffe, which is -2.
  b += QByteArray::fromHex("feffffff");            // 18: AfterMinutes -2
  b += QByteArray::fromHex("000000001076e640");    // 22: AlarmDate 46000.5
  b += QByteArray::fromHex("000000000876e640");    // 30: AfterDate 46000.25
  b += QByteArray::fromHex("000000000000fcbf");    // 38: ShownDate -1.75
  b += 'W';                                        // 46: RepeatKind
  b += char(5);                                    // 47: text length
  b += "hello";                                    // 48..52: text
  // The text area is 255 bytes from offset 48, so a record ends at 303; after "hello" 250 zeros
  // follow.
  b += QByteArray(303 - b.size(), '\0');           // the rest of the text area
  return b;
}

TEST(AlarmCodec, DecodesEveryFieldAtItsOffset) {
  const QByteArray bytes = HandBuiltRecord();
  ASSERT_EQ(bytes.size(), kAlarmRecSize);
  const TAlarmRec rec = DecodeAlarmRec(bytes.constData());
  EXPECT_EQ(rec.RemindBefore, '1');
  EXPECT_EQ(rec.Active, '0');
  EXPECT_EQ(rec.RemindAfter, '1');
  EXPECT_EQ(rec.BeforeDone, '0');
  EXPECT_EQ(rec.AlarmDone, '1');
  EXPECT_EQ(rec.AfterDone, '0');
  EXPECT_EQ(rec.SyncShownDate, '1');
  EXPECT_EQ(QByteArray(rec.OnlyOn.data(), 7), QByteArray("1000001"));
  EXPECT_EQ(rec.BeforeMinutes, 30);
  EXPECT_EQ(rec.AfterMinutes, -2);
  // Halves and quarters are exact in binary, so the dates can be compared without a tolerance.
  EXPECT_EQ(rec.AlarmDate, 46000.5);
  EXPECT_EQ(rec.AfterDate, 46000.25);
  EXPECT_EQ(rec.ShownDate, -1.75);
  EXPECT_EQ(rec.RepeatKind, 'W');
  EXPECT_EQ(rec.Content, QByteArray("hello"));
}

TEST(AlarmCodec, EncodesTheSameBytes) {
  const QByteArray bytes = HandBuiltRecord();
  // Filled with a non-zero byte, so that any place the encoder leaves unwritten shows up.
  QByteArray out(kAlarmRecSize, '\x55');
  EncodeAlarmRec(DecodeAlarmRec(bytes.constData()), out.data());
  EXPECT_EQ(out.toHex(), bytes.toHex());
}

TEST(AlarmCodec, TextAreaAfterTheTextIsZeroed) {
  TAlarmRec rec;
  rec.Content = "abc";
  QByteArray out(kAlarmRecSize, '\x55');
  EncodeAlarmRec(rec, out.data());
  EXPECT_EQ(out[47], char(3));
  EXPECT_EQ(out.mid(51), QByteArray(303 - 51, '\0'));
}

TEST(AlarmCodec, LongestAndEmptyTextsRoundTrip) {
  for (const QByteArray& text : {QByteArray(255, 'x'), QByteArray()}) {
    TAlarmRec rec;
    rec.Content = text;
    QByteArray out(kAlarmRecSize, '\0');
    EncodeAlarmRec(rec, out.data());
    // Where char is signed, a length byte of 255 would read as -1 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(out[47]), text.size());
    EXPECT_EQ(DecodeAlarmRec(out.constData()), rec);
  }
}

TEST(AlarmCodec, UnknownFlagBytesSurviveUnchanged) {
  QByteArray bytes = HandBuiltRecord();
  bytes[1] = 'x';
  bytes[46] = 'Q';
  QByteArray out(kAlarmRecSize, '\0');
  EncodeAlarmRec(DecodeAlarmRec(bytes.constData()), out.data());
  EXPECT_EQ(out, bytes);
}

TEST(StoredText, WindowsTextIsReadAsWindows1252) {
  // "Café – 5 €" as the Windows program stored it.
  const QByteArray cp1252("Caf\xe9 \x96 5 \x80");
  // These bytes are not valid UTF-8: e9 would need continuation bytes, but a space follows. The
  // next line reads the same text from UTF-8.
  EXPECT_EQ(DecodeStoredText(cp1252), QStringLiteral(u"Café – 5 €"));
  EXPECT_EQ(DecodeStoredText(QStringLiteral(u"Café – 5 €").toUtf8()), QStringLiteral(u"Café – 5 €"));
}

TEST(StoredText, LimitCutsAtACharacterBoundary) {
  const QString text = QString(254, u'a') + QStringLiteral(u"é");  // 256 bytes in UTF-8
  // A plain cut at 255 would keep half of the two-byte é, so the whole character goes and 254
  // bytes stay.
  const QByteArray cut = EncodeLimited(text, 255);
  EXPECT_EQ(cut.size(), 254);
  EXPECT_EQ(DecodeStoredText(cut), QString(254, u'a'));

  const QString emoji = QString(252, u'a') + QStringLiteral(u"😀");  // 4 bytes from 252 on
  EXPECT_EQ(EncodeLimited(emoji, 255).size(), 252);
  // A text that fits the limit exactly is left whole.
  EXPECT_EQ(EncodeLimited(QString(255, u'a'), 255).size(), 255);
}

TEST(AlarmRec, ContentTextIsStoredAsUtf8WithinTheLimit) {
  TAlarmRec rec;
  SetContentText(rec, QString(300, u'ä'));
  EXPECT_EQ(rec.Content.size(), 254);  // 127 two-byte characters
  EXPECT_EQ(ContentText(rec), QString(127, u'ä'));
}

}  // namespace
}  // namespace chimeron
