#pragma once

#include <QString>

namespace chimeron {

// Section [General].
struct GeneralTexts {
  QString BtnOK = QStringLiteral("OK");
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
  QString TextAlarmExist1 = QStringLiteral("Alarm of the same date and time already exists.");
  QString TextAlarmExist2 = QStringLiteral("Add alarms to list?");
  QString TextWrongFile =
      QStringLiteral("File not matching the current version of Chimeron or damaged.");
  QString TextWriteFileError = QStringLiteral("Writing to file unsuccessful.");
  QString TextSettingsRestore = QStringLiteral("Default settings have been restored.");
  QString TextExport = QStringLiteral("File has been exported.");
  QString TextExportError = QStringLiteral("Error occurred while exporting file.");
  QString TextImport = QStringLiteral("File has been imported.");
  QString TextImportError = QStringLiteral("Incorrect path or file name.");
  QString TextAlarmGone = QStringLiteral("The alarm being changed no longer exists. Nothing has been written.");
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
  QString TrayPopupMenuShow = QStringLiteral("Show");
  QString TrayPopupMenuClose = QStringLiteral("Close");
  QString TrayPopupMenuEnd = QStringLiteral("Finish");
  QString TrayPopupMenuBlock = QStringLiteral("Lock");
  QString TrayPopupMenuUnblock = QStringLiteral("Unlock");
  QString MenuProgram = QStringLiteral("Program");
  QString MenuProgramClose = QStringLiteral("Close");
  QString MenuProgramEnd = QStringLiteral("Finish");
  QString MenuProgramBlock = QStringLiteral("Lock");
  QString MenuProgramUnblock = QStringLiteral("Unlock");
  QString ListViewDate = QStringLiteral("Date");
  QString ListViewTime = QStringLiteral("Time");
  QString ListViewDay = QStringLiteral("Day");
  QString ListViewBody = QStringLiteral("Content");
  QString ListViewPopupMenuEdit = QStringLiteral("Edit");
  QString ListViewPopupMenuDelete = QStringLiteral("Delete");
  QString ListViewPopupMenuSkip = QStringLiteral("Skip");
  QString ListViewPopupMenuStop = QStringLiteral("Pause");
  QString ListViewPopupMenuNoStop = QStringLiteral("Resume");
  QString ListViewPopupMenuCopyBody = QStringLiteral("Copy Content");
  QString GroupAlarm = QStringLiteral("Date, Time and Content");
  QString GroupRepeat = QStringLiteral("Repeat");
  QString GroupRemaind = QStringLiteral("Remind me");
  QString GroupOnlyOn = QStringLiteral("Only on..");
  QString BtnEdit = QStringLiteral("Edit");
  QString BtnDelete = QStringLiteral("Delete");
  QString BtnNow = QStringLiteral("Now");
  QString Repeat0 = QStringLiteral("off");
  QString RepeatD = QStringLiteral("daily");
  QString RepeatW = QStringLiteral("weekly");
  QString RepeatM = QStringLiteral("monthly");
  QString RepeatY = QStringLiteral("yearly");
  QString BtnCancel = QStringLiteral("Cancel");
  QString BtnChange = QStringLiteral("Change");
  QString BtnNew = QStringLiteral("New");
  QString BtnAdd = QStringLiteral("Add");
  QString RemaindBefore1 = QStringLiteral("minute before");
  QString RemaindBefore2 = QStringLiteral("minutes before");
  QString RemaindAfter1 = QStringLiteral("minute after");
  QString RemaindAfter2 = QStringLiteral("minutes after");
};

// Section [OptionsForm].
struct OptionsFormTexts {
  QString CBGraphic1 = QStringLiteral("Alarm");
  QString CBGraphic2 = QStringLiteral("Remind me before");
  QString CBGraphic3 = QStringLiteral("Remind me after");
  QString BtnExport = QStringLiteral("Export");
  QString BtnImport = QStringLiteral("Import");
  QString StrFilter1 = QStringLiteral("hour ago");
  QString StrFilter2 = QStringLiteral("hours ago");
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
  QString Day = QStringLiteral("day");
  QString Days = QStringLiteral("days");
  QString And = QStringLiteral("and");
  QString RemaindAfter1 = QStringLiteral("minute");
  QString RemaindAfter2 = QStringLiteral("minutes");
};

// Section [AboutForm].
struct AboutFormTexts {
  QString Caption = QStringLiteral("About Program");
};

// The localized texts that code uses after a language has been applied, one entry per
// language-file key, grouped by the file's sections. The English defaults stand until a
// language file is read, so that the program speaks even without one.
struct Texts {
  GeneralTexts General;
  MessagesTexts Messages;
  MainFormTexts MainForm;
  OptionsFormTexts OptionsForm;
  AlarmFormTexts AlarmForm;
  AboutFormTexts AboutForm;
};

}  // namespace chimeron
