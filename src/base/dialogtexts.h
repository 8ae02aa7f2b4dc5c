#pragma once

#include <QString>

// The texts that message boxes and standard buttons show: titles by message kind and
// button captions. They follow the language through SetDialogLanguage.
enum class DialogText
{
    TitleWarning,
    TitleError,
    TitleInformation,
    TitleConfirmation,
    BoxYes,
    BoxNo,
    BoxOk,
    BoxCancel,
    BoxHelp,
    BoxAbort,
    BoxRetry,
    BoxIgnore,
    BoxAll,
    BoxNoToAll,
    BoxYesToAll,
    NoHelpAvailable,
    HelpTitle,
    ButtonOk,
    ButtonCancel,
    ButtonYes,
    ButtonNo,
    ButtonHelp,
    ButtonClose,
    ButtonIgnore,
    ButtonRetry,
    ButtonAbort,
    ButtonAll,
};
inline constexpr int DialogTextCount = int(DialogText::ButtonAll) + 1;

// The text in force for one entry.
QString dialogText(DialogText which);

// "Init" remembers the German forms, "E" switches to English, "D" back to the remembered
// German forms; any other mode changes nothing and returns false.
bool SetDialogLanguage(const QString &mode);

// The fixed German and English forms of an entry (the table the switch uses).
QString dialogTextGerman(DialogText which);
QString dialogTextEnglish(DialogText which);
