/*
 * Holds the wording the program shows as plain QString members, so that code reads a text without
 * looking up a key. The names matter beyond C++: for entries listed in text_keys.cpp, the KEY
 * macro makes the member's name the key in the language file and the name of the Texts member the
 * section. ReadTexts overwrites just the entries in the list it is given, and an entry in neither
 * list keeps its value through a language change. Within the texts, & marks the mnemonic letter of
 * a menu item or button, and %1 or %2 the place of a value.
 */
#pragma once

#include <QString>

namespace chimeron {

// The texts of the language files, one entry per key, grouped by the files' sections. Each entry
// starts with its English default, which also stands for a key a language file lacks.

// Section [General].
struct GeneralTexts {
  QString BtnOK = QStringLiteral("OK");
  // MainForm has a BtnCancel of its own, "&Cancel" with a mnemonic. The section keeps the two
  // apart, so a language file can translate them differently.
  QString BtnCancel = QStringLiteral("Cancel");
};

// Section [Messages].
struct MessagesTexts {
  QString TitleInformation = QStringLiteral("Information");
  QString TitleConfirmation = QStringLiteral("Confirmation");
  QString TextAppExit = QStringLiteral("Chimeron will be switched off. Alarms will not show.");
  QString TextDeleteAlarm = QStringLiteral("Are you sure you want to delete marked alarm?");
  QString TextDeleteAlarms = QStringLiteral("Are you sure you want to delete marked alarms?");
  QString TextDeleteLog = QStringLiteral("Are you sure you want to delete Log file?");
  // The statement and the question after it are separate keys, so a language file with just one of
  // them leaves the other in English.
  QString TextAlarmExist1 = QStringLiteral("Alarm of the same date and time already exists.");
  QString TextAlarmExist2 = QStringLiteral("Add alarms to list?");
  QString TextWrongFile =
      QStringLiteral("File not matching the current version of Chimeron or damaged.");
  QString TextWriteFileError = QStringLiteral("Writing to file unsuccessful.");
  QString TextSettingsRestore = QStringLiteral("Default settings have been restored.");
  // This text and the next are in neither key list, so ReadTexts leaves them in English whatever
  // the language file holds. Making one translatable takes a KEY row in text_keys.cpp.
  QString TextSettingsStoreRemoved = QStringLiteral(
      "The settings store was removed while Chimeron was running. Chimeron has made a new one and writes every setting to it again.");
  // %1 marks where the new place of the damaged store goes, in the form QString::arg fills.
  QString TextSettingsStoreDamaged = QStringLiteral(
      "The settings store was damaged while Chimeron was running and has been moved aside to %1. Chimeron has made a new one and writes every setting to it again.");
  QString TextExport = QStringLiteral("File has been exported.");
  QString TextExportError = QStringLiteral("Error occurred while exporting file.");
  QString TextImport = QStringLiteral("File has been imported.");
  QString TextImportError = QStringLiteral("Incorrect path or file name.");
  // From here to the end of the section no entry is in a key list, so a language change leaves
  // them all as they are.
  QString TextNoSoundDevice = QStringLiteral(
      "No sound device can be opened, so alarm windows open without sound. The next alarm tries again.");
  // The key and the command are fixed parts of the wording, and CBShortcut names the same key, so
  // a change of shortcut has to reach both texts.
  QString TextNoHotKey = QStringLiteral(
      "Ctrl+F12 could not be taken on this desktop. To show and hide Chimeron with a key, bind one in "
      "the desktop's keyboard settings to the command: chimeron --show");
  // Ends in a colon, like TextCannotOpenPage and TextAutostartError: each is a lead-in that needs
  // what it announces put after it.
  QString TextHelpMissing = QStringLiteral("The help file cannot be found. Chimeron looked for:");
  QString TextCannotOpenPage =
      QStringLiteral("The desktop has no program to open this page. Open it in your web browser:");
  QString TextAlarmGone = QStringLiteral("The alarm being changed no longer exists. Nothing has been written.");
  QString TextAutostartError = QStringLiteral("The entry that starts Chimeron at login could not be changed:");
  // %1 is the number of alarms and %2 the file. QString::arg fills the lowest number first, so
  // chained calls must pass the count before the name: 3 and a.ics give "3 alarms have been
  // written to the calendar file a.ics."
  QString TextICalExport = QStringLiteral("%1 alarms have been written to the calendar file %2.");
  QString TextICalExportError = QStringLiteral("The calendar file %1 could not be written.");
  // %1 is the file and %2 the reason, which comes before a full stop already in the text and so
  // needs none of its own. Filling both in one arg(file, reason) call keeps a %2 inside a file
  // name from being taken for the marker.
  QString TextICalRefused = QStringLiteral("The file %1 cannot be imported: %2. No alarm has been added.");
  QString TextICalAdded = QStringLiteral("Alarms added: %1.");
  QString TextICalSimplified = QStringLiteral("Added in a simpler form: %1.");
  QString TextICalSkipped = QStringLiteral("Not added: %1.");
  // The Why entries tell what changed in an alarm that was added, the Skip entries why something
  // gave no alarm. All are fragments in lower case without a full stop, so that they can stand
  // inside or after another text.
  QString TextICalWhyRepeatRule = QStringLiteral("the repeat rule has no equal in Chimeron, so only the next occurrence was added");
  // For a monthly alarm on 31 January this means 28 February in a common year, and then 28 March
  // rather than 31 March.
  QString TextICalWhyMonthEnd = QStringLiteral("a day after the 28th moves to the last day of a shorter month and stays there");
  QString TextICalWhyZoneShift = QStringLiteral("the event's time zone changes its clocks on other dates than yours; the alarm keeps your local time");
  QString TextICalWhyUnknownZone = QStringLiteral("an unknown time zone was read as local time");
  // The limit is written into the wording, twice, and not passed in through a marker. It has to
  // change together with the limit it reports, as do the 255 bytes and the 09:00 below.
  QString TextICalWhyReminderCut = QStringLiteral("a reminder further than 180 minutes away was set to 180 minutes");
  QString TextICalWhyExtraReminders = QStringLiteral("only one reminder before and one after were kept");
  QString TextICalWhyTextCut = QStringLiteral("the text was cut to 255 bytes");
  QString TextICalWhyAllDay = QStringLiteral("an all-day event rings at 09:00");
  QString TextICalSkipPast = QStringLiteral("no occurrence lies in the future");
  QString TextICalSkipNoTime = QStringLiteral("no start or due time");
  QString TextICalSkipNoText = QStringLiteral("no text");
  QString TextICalSkipCancelled = QStringLiteral("cancelled or completed");
  QString TextICalSkipDuplicate = QStringLiteral("already in the list");
  QString TextICalSkipNotMessage = QStringLiteral("a KAlarm alarm that runs a command, plays a sound or sends e-mail");
  QString TextICalSkipChanged = QStringLiteral("a changed single occurrence of a repeating event");
  QString TextICalSkipUnreadable = QStringLiteral("its date or repeat rule could not be read");
  QString TextICalSkipTooOften = QStringLiteral("repeats more often than once a day and its start is past");
  QString TextKAlarmOffer = QStringLiteral("Chimeron found a KAlarm calendar (%1). Do you want to add its alarms to Chimeron?");
};

// Section [MainForm].
struct MainFormTexts {
  QString HintNewAppTitle = QStringLiteral("New Program");
  QString HintNewAppText = QStringLiteral("Double click on the icon to access Chimeron.");
  QString HintBlock = QStringLiteral("Lock is activated");
  QString HintToday = QStringLiteral("Today");
  QString HintTomorrow = QStringLiteral("Tomorrow");
  QString HintNoAlarms = QStringLiteral("No alarms");
  QString HintNoActiveAlarms = QStringLiteral("No active alarms");
  // The mnemonics of the tray menu, S, C, O, L, U and F, are all different. Two equal letters in
  // one menu would make the key move between the items instead of choosing one.
  QString TrayPopupMenuShow = QStringLiteral("&Show");
  QString TrayPopupMenuClose = QStringLiteral("&Close");
  QString TrayPopupMenuOptions = QStringLiteral("&Options");
  QString TrayPopupMenuBlock = QStringLiteral("&Lock");
  QString TrayPopupMenuUnblock = QStringLiteral("&Unlock");
  QString TrayPopupMenuEnd = QStringLiteral("&Finish");
  QString MenuProgram = QStringLiteral("&Program");
  QString MenuProgramOptions = QStringLiteral("&Options");
  // The keys say Block, Unblock and End where the English says Lock, Unlock and Finish, so a
  // search for the visible word does not lead to the code that uses it.
  QString MenuProgramBlock = QStringLiteral("&Lock");
  QString MenuProgramUnblock = QStringLiteral("&Unlock");
  QString MenuProgramClose = QStringLiteral("&Close");
  QString MenuProgramEnd = QStringLiteral("&Finish");
  QString MenuLanguage = QStringLiteral("&Language");
  QString MenuHelp = QStringLiteral("&Help");
  QString MenuHelpChimeronHelp = QStringLiteral("Chimeron - &Help");
  QString MenuHelpUpdate = QStringLiteral("Check for &Updates...");
  QString MenuHelpAboutProgram = QStringLiteral("&About Program");
  QString ListViewDate = QStringLiteral("Date");
  QString ListViewTime = QStringLiteral("Time");
  QString ListViewDay = QStringLiteral("Day");
  QString ListViewBody = QStringLiteral("Content");
  // The names a screen reader gives the list, the state of a row and the status bar's indicators.
  QString ListViewName = QStringLiteral("Alarm list");
  // Like ListViewName above, the Row and Status entries are in neither key list and stay in
  // English after ReadTexts.
  QString RowActive = QStringLiteral("active");
  QString RowPaused = QStringLiteral("paused");
  QString RowDone = QStringLiteral("finished");
  QString RowEditing = QStringLiteral("being changed");
  QString StatusFilter = QStringLiteral("Old alarms are not shown");
  QString StatusNoReminders = QStringLiteral("Reminders are not shown");
  // The letters of this menu are E, D, S, P, R, C, X and I. Export takes X because Edit already
  // has E.
  QString ListViewPopupMenuEdit = QStringLiteral("&Edit");
  QString ListViewPopupMenuDelete = QStringLiteral("&Delete");
  QString ListViewPopupMenuSkip = QStringLiteral("&Skip");
  QString ListViewPopupMenuStop = QStringLiteral("&Pause");
  QString ListViewPopupMenuNoStop = QStringLiteral("&Resume");
  QString ListViewPopupMenuCopyBody = QStringLiteral("&Copy Content");
  // This entry, the import below it and DialogICalFilter are in neither key list.
  QString ListViewPopupMenuExportICal = QStringLiteral("E&xport to Calendar File...");
  QString ListViewPopupMenuImportICal = QStringLiteral("&Import from Calendar File...");
  QString DialogICalFilter = QStringLiteral("Calendar files");
  QString GroupAlarm = QStringLiteral("Date, Time and Content");
  QString GroupRepeat = QStringLiteral("Repeat");
  // The spelling Remaind is part of the key. Correcting it here alone would make ReadTexts look
  // for a key that existing language files lack, and their translation would give way to the
  // English.
  QString GroupRemaind = QStringLiteral("Remind me");
  QString GroupOnlyOn = QStringLiteral("Only on..");
  QString BtnEdit = QStringLiteral("&Edit");
  QString BtnDelete = QStringLiteral("&Delete");
  QString BtnNow = QStringLiteral("No&w");
  QString BtnCancel = QStringLiteral("&Cancel");
  // The buttons and the menus Program, Language and Help use different letters throughout. In
  // "Change", C belongs to Cancel, h to Help, a to Add and n to New, which leaves g as the first
  // free one; Now takes w for the same reason.
  QString BtnChange = QStringLiteral("Chan&ge");
  QString BtnNew = QStringLiteral("&New");
  QString BtnAdd = QStringLiteral("&Add");
  QString Repeat0 = QStringLiteral("off");
  QString RepeatD = QStringLiteral("daily");
  QString RepeatW = QStringLiteral("weekly");
  QString RepeatM = QStringLiteral("monthly");
  QString RepeatY = QStringLiteral("yearly");
  // The ending 1 marks the singular and 2 the plural, here and in RemaindAfter, so the choice
  // between them depends on the number shown.
  QString RemaindBefore1 = QStringLiteral("minute before");
  QString RemaindBefore2 = QStringLiteral("minutes before");
  QString RemaindAfter1 = QStringLiteral("minute after");
  QString RemaindAfter2 = QStringLiteral("minutes after");
  // In neither key list, so it stays in English.
  QString ListViewInvalidDate = QStringLiteral("Invalid date");
};

// Section [OptionsForm]. The names of the three window kinds are read with the main window's
// texts; the rest each time the options dialog opens.
struct OptionsFormTexts {
  // These three are in LanguageKeys; the entries below them, up to DialogImpExpFilter2, are in
  // OptionsDialogKeys.
  QString CBGraphic1 = QStringLiteral("Alarm");
  QString CBGraphic2 = QStringLiteral("Remind me before");
  QString CBGraphic3 = QStringLiteral("Remind me after");
  QString Caption = QStringLiteral("Options");
  // The tabs use S, V, O, F and A, and the buttons below C, L, X, I, H, D and R. No letter occurs
  // twice, which a new tab or button has to respect.
  QString TabSheet1 = QStringLiteral("&Settings");
  QString Group1 = QStringLiteral("Alarms and Reminders");
  QString TabSheet2 = QStringLiteral("&View");
  QString TabSheet3 = QStringLiteral("S&ounds");
  QString TabSheet4 = QStringLiteral("&Files");
  QString TabSheet5 = QStringLiteral("&Advanced");
  QString Group3 = QStringLiteral("AutoComplete");
  QString Group4 = QStringLiteral("Main window");
  QString Group5 = QStringLiteral("Alarms File");
  QString Group6 = QStringLiteral("Default Settings");
  QString GBLog = QStringLiteral("Log File");
  QString CB1 = QStringLiteral("Do not show alarms and reminders");
  QString CB2 = QStringLiteral("Do not show reminders");
  // The wording breaks off where a number can follow, with StrFilter1 for one hour or StrFilter2
  // for more: "more than 2 hours ago".
  QString CB3 = QStringLiteral("Do not show alarms which were more than");
  QString CBWindowStyle = QStringLiteral("Expert-mode window");
  QString CBStayOnTop = QStringLiteral("Window always on top");
  QString CBTitle = QStringLiteral("Window title");
  QString CBBGColors = QStringLiteral("Background colors");
  QString CBShortcut = QStringLiteral("Ctrl+F12 shortcut");
  QString CBStick = QStringLiteral("Stick main window to the edge of screen");
  QString CBFastPaste = QStringLiteral("Fast Paste from clipboard");
  QString CB9 = QStringLiteral("Set maximum amount of content in memory to");
  QString BtnChose = QStringLiteral("Select");
  QString Hint1 = QStringLiteral("Clear");
  QString Hint2 = QStringLiteral("Play");
  QString Hint3 = QStringLiteral("Stop");
  QString BtnVolume = QStringLiteral("Volume");
  QString BtnClear = QStringLiteral("&Clear");
  QString BtnChoseGraphic = QStringLiteral("Se&lect");
  QString LPreview = QStringLiteral("Preview:");
  QString BtnExport = QStringLiteral("E&xport");
  QString BtnImport = QStringLiteral("&Import");
  QString BtnLogShow = QStringLiteral("S&how");
  QString BtnLogDel = QStringLiteral("&Delete");
  QString BtnRestore = QStringLiteral("&Restore");
  QString RBGraphic2 = QStringLiteral("From file for");
  QString CBSndRepeat = QStringLiteral("Repeat");
  QString RB3 = QStringLiteral("Speaker");
  QString CBSndMedia2 = QStringLiteral("Pause media players");
  QString CBLog1 = QStringLiteral("Add");
  QString CBLog2 = QStringLiteral("Delete");
  QString CBLog3 = QStringLiteral("Exported or Imported");
  QString RBGraphic1 = QStringLiteral("From theme");
  // The filter entries hold a name only, without the file patterns in brackets that a Qt name
  // filter carries.
  QString DialogGraphicFilter2 = QStringLiteral("All Picture Files");
  QString DialogExp = QStringLiteral("Export");
  QString DialogImp = QStringLiteral("Import");
  QString StrFilter1 = QStringLiteral("hour ago");
  QString StrFilter2 = QStringLiteral("hours ago");
  QString LLogEv = QStringLiteral("Save event types:");
  QString LLog1 = QStringLiteral("Size:");
  QString LLog2 = QStringLiteral("Created:");
  QString LLog3 = QStringLiteral("Modified:");
  QString LLogSize = QStringLiteral("Maximum file size:");
  QString StrFilter = QStringLiteral("with repeat set");
  QString StrFile =
      QStringLiteral("Manage your alarms by export and import of \"My Alarms.Chimeron\" file.");
  QString StrRestore =
      QStringLiteral(u"Program’s settings are recorded in the system register. You may restore their default value.");
  QString DialogSndFilter = QStringLiteral("Sounds");
  QString DialogImpExpFilter1 = QStringLiteral("Alarms");
  QString DialogImpExpFilter2 = QStringLiteral("All Files");
  // Has no row in either key list, so it stays in English even when the dialog's other texts are
  // read again.
  QString CBAutostart = QStringLiteral("Start Chimeron when I log in");
};

// Section [AlarmForm].
struct AlarmFormTexts {
  QString Expire = QStringLiteral("Passed");
  QString Remain = QStringLiteral("Remains");
  QString StrNextAlarm = QStringLiteral("Next alarm");
  QString RemaindAfter = QStringLiteral("Remind me");
  QString FromNow = QStringLiteral("from now on");
  QString Delete = QStringLiteral("Delete");
  QString DontShow = QStringLiteral("Do not show alarm");
  // Day, Days and And are single words for building a longer text, with the singular and the
  // plural as separate keys.
  QString Day = QStringLiteral("day");
  QString Days = QStringLiteral("days");
  QString And = QStringLiteral("and");
  // MainForm uses the same two names for "minute after" and "minutes after"; here the word stands
  // alone, so the texts cannot be exchanged.
  QString RemaindAfter1 = QStringLiteral("minute");
  QString RemaindAfter2 = QStringLiteral("minutes");
};

// Section [AboutForm].
struct AboutFormTexts {
  QString Caption = QStringLiteral("About Program");
};

// One object holds a complete set of texts. A default-constructed one is the full English set,
// which ReadTexts relies on for its fallbacks. QStringLiteral keeps the characters in the
// program's read-only data, so making such an object needs no allocation for each text.
struct Texts {
  // Renaming one of these members also renames the section that ReadTexts looks for in the
  // language files.
  GeneralTexts General;
  MessagesTexts Messages;
  MainFormTexts MainForm;
  OptionsFormTexts OptionsForm;
  AlarmFormTexts AlarmForm;
  AboutFormTexts AboutForm;
};

}  // namespace chimeron
