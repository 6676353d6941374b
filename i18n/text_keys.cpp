/*
 * Maps the keys of a language file to members of Texts in two fixed tables, and copies a file's
 * texts through them. A caller passes LanguageKeys or OptionsDialogKeys to ReadTexts, which looks
 * up each row's section and key in the ProfileFile and writes the result through the row's entry
 * function. The tables hold no texts themselves: the values live in the caller's Texts. A new
 * translatable text needs both a member in texts.h and a KEY row here; ReadTexts leaves a member
 * without a row untouched.
 */
#include "i18n/text_keys.h"

#include <array>

#include "i18n/profile_file.h"

namespace chimeron {
namespace {

// The section's name in the file is the name of its member of Texts, and the key's the name of
// the entry, so one spelling gives all three.
#define KEY(section, key) \
  TextKey { #section, #key, [](Texts& t) -> QString& { return t.section.key; } }

// KEY(General, BtnOK) becomes the strings "General" and "BtnOK" and a function that returns
// t.General.BtnOK. The lambda captures nothing, which lets it convert to the plain function
// pointer in TextKey, and a misspelt member fails to compile. Rows are read independently, so
// their order does not change the result. The three CBGraphic rows must stay here although their
// section is OptionsForm: in the other table they would not be read with the main window's texts.
const auto kLanguageKeys = std::to_array<TextKey>({
    KEY(General, BtnOK),
    KEY(General, BtnCancel),
    KEY(Messages, TitleInformation),
    KEY(Messages, TitleConfirmation),
    KEY(Messages, TextAppExit),
    KEY(Messages, TextDeleteAlarm),
    KEY(Messages, TextDeleteAlarms),
    KEY(Messages, TextDeleteLog),
    KEY(Messages, TextAlarmExist1),
    KEY(Messages, TextAlarmExist2),
    KEY(Messages, TextWrongFile),
    KEY(Messages, TextWriteFileError),
    KEY(Messages, TextSettingsRestore),
    KEY(Messages, TextExport),
    KEY(Messages, TextExportError),
    KEY(Messages, TextImport),
    KEY(Messages, TextImportError),
    KEY(MainForm, HintNewAppTitle),
    KEY(MainForm, HintNewAppText),
    KEY(MainForm, HintBlock),
    KEY(MainForm, HintToday),
    KEY(MainForm, HintTomorrow),
    KEY(MainForm, HintNoAlarms),
    KEY(MainForm, HintNoActiveAlarms),
    KEY(MainForm, TrayPopupMenuShow),
    KEY(MainForm, TrayPopupMenuClose),
    KEY(MainForm, TrayPopupMenuOptions),
    KEY(OptionsForm, CBGraphic1),
    KEY(OptionsForm, CBGraphic2),
    KEY(OptionsForm, CBGraphic3),
    KEY(MainForm, TrayPopupMenuBlock),
    KEY(MainForm, TrayPopupMenuUnblock),
    KEY(MainForm, TrayPopupMenuEnd),
    KEY(MainForm, MenuProgram),
    KEY(MainForm, MenuProgramOptions),
    KEY(MainForm, MenuProgramBlock),
    KEY(MainForm, MenuProgramUnblock),
    KEY(MainForm, MenuProgramClose),
    KEY(MainForm, MenuProgramEnd),
    KEY(MainForm, MenuLanguage),
    KEY(MainForm, MenuHelp),
    KEY(MainForm, MenuHelpChimeronHelp),
    KEY(MainForm, MenuHelpUpdate),
    KEY(MainForm, MenuHelpAboutProgram),
    KEY(MainForm, ListViewDate),
    KEY(MainForm, ListViewTime),
    KEY(MainForm, ListViewDay),
    KEY(MainForm, ListViewBody),
    KEY(MainForm, ListViewPopupMenuEdit),
    KEY(MainForm, ListViewPopupMenuDelete),
    KEY(MainForm, ListViewPopupMenuSkip),
    KEY(MainForm, ListViewPopupMenuStop),
    KEY(MainForm, ListViewPopupMenuNoStop),
    KEY(MainForm, ListViewPopupMenuCopyBody),
    KEY(MainForm, GroupAlarm),
    KEY(MainForm, GroupRepeat),
    KEY(MainForm, GroupRemaind),
    KEY(MainForm, GroupOnlyOn),
    KEY(MainForm, BtnEdit),
    KEY(MainForm, BtnDelete),
    KEY(MainForm, BtnNow),
    KEY(MainForm, BtnCancel),
    KEY(MainForm, BtnChange),
    KEY(MainForm, BtnNew),
    KEY(MainForm, BtnAdd),
    KEY(MainForm, Repeat0),
    KEY(MainForm, RepeatD),
    KEY(MainForm, RepeatW),
    KEY(MainForm, RepeatM),
    KEY(MainForm, RepeatY),
    KEY(MainForm, RemaindBefore1),
    KEY(MainForm, RemaindBefore2),
    KEY(MainForm, RemaindAfter1),
    KEY(MainForm, RemaindAfter2),
    KEY(AlarmForm, Expire),
    KEY(AlarmForm, Remain),
    KEY(AlarmForm, StrNextAlarm),
    KEY(AlarmForm, RemaindAfter),
    KEY(AlarmForm, FromNow),
    KEY(AlarmForm, Delete),
    KEY(AlarmForm, DontShow),
    KEY(AlarmForm, Day),
    KEY(AlarmForm, Days),
    KEY(AlarmForm, And),
    KEY(AlarmForm, RemaindAfter1),
    KEY(AlarmForm, RemaindAfter2),
    KEY(AboutForm, Caption),
});

// No row here repeats one of kLanguageKeys, so reading that table alone leaves these entries as
// they were until this one is read too.
const auto kOptionsDialogKeys = std::to_array<TextKey>({
    KEY(OptionsForm, Caption),
    KEY(OptionsForm, TabSheet1),
    KEY(OptionsForm, Group1),
    KEY(OptionsForm, TabSheet2),
    KEY(OptionsForm, TabSheet3),
    KEY(OptionsForm, TabSheet4),
    KEY(OptionsForm, TabSheet5),
    KEY(OptionsForm, Group3),
    KEY(OptionsForm, Group4),
    KEY(OptionsForm, Group5),
    KEY(OptionsForm, Group6),
    KEY(OptionsForm, GBLog),
    KEY(OptionsForm, CB1),
    KEY(OptionsForm, CB2),
    KEY(OptionsForm, CB3),
    KEY(OptionsForm, CBWindowStyle),
    KEY(OptionsForm, CBStayOnTop),
    KEY(OptionsForm, CBTitle),
    KEY(OptionsForm, CBBGColors),
    KEY(OptionsForm, CBShortcut),
    KEY(OptionsForm, CBStick),
    KEY(OptionsForm, CBFastPaste),
    KEY(OptionsForm, CB9),
    KEY(OptionsForm, BtnChose),
    KEY(OptionsForm, Hint1),
    KEY(OptionsForm, Hint2),
    KEY(OptionsForm, Hint3),
    KEY(OptionsForm, BtnVolume),
    KEY(OptionsForm, BtnClear),
    KEY(OptionsForm, BtnChoseGraphic),
    KEY(OptionsForm, LPreview),
    KEY(OptionsForm, BtnExport),
    KEY(OptionsForm, BtnImport),
    KEY(OptionsForm, BtnLogShow),
    KEY(OptionsForm, BtnLogDel),
    KEY(OptionsForm, BtnRestore),
    KEY(OptionsForm, RBGraphic2),
    KEY(OptionsForm, CBSndRepeat),
    KEY(OptionsForm, RB3),
    KEY(OptionsForm, CBSndMedia2),
    KEY(OptionsForm, CBLog1),
    KEY(OptionsForm, CBLog2),
    KEY(OptionsForm, CBLog3),
    KEY(OptionsForm, RBGraphic1),
    KEY(OptionsForm, DialogGraphicFilter2),
    KEY(OptionsForm, DialogExp),
    KEY(OptionsForm, DialogImp),
    KEY(OptionsForm, StrFilter1),
    KEY(OptionsForm, StrFilter2),
    KEY(OptionsForm, LLogEv),
    KEY(OptionsForm, LLog1),
    KEY(OptionsForm, LLog2),
    KEY(OptionsForm, LLog3),
    KEY(OptionsForm, LLogSize),
    KEY(OptionsForm, StrFilter),
    KEY(OptionsForm, StrFile),
    KEY(OptionsForm, StrRestore),
    KEY(OptionsForm, DialogSndFilter),
    KEY(OptionsForm, DialogImpExpFilter1),
    KEY(OptionsForm, DialogImpExpFilter2),
});

#undef KEY

}  // namespace

// The span points into a table with static storage, so it stays valid for the whole run and the
// caller has nothing to free.
std::span<const TextKey> LanguageKeys() { return kLanguageKeys; }

std::span<const TextKey> OptionsDialogKeys() { return kOptionsDialogKeys; }

// Entries outside keys keep what texts held, so the two tables can be read into one Texts at
// different times without disturbing each other.
void ReadTexts(const ProfileFile& file, std::span<const TextKey> keys, Texts& texts) {
  // The fallback has to come from a fresh Texts, not from texts: after a switch from German to a
  // file that lacks BtnOK, texts would still hold the German word, while defaults gives "OK".
  Texts defaults;
  for (const TextKey& k : keys) {
    // The same entry function serves both objects: on texts it gives the place to write, on
    // defaults the fallback to pass.
    k.entry(texts) = file.Read(QString::fromLatin1(k.section), QString::fromLatin1(k.key),
                               k.entry(defaults));
  }
}

}  // namespace chimeron
