#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A boolean value that is neither a number nor "True"/"False". It names the section,
// key and text so the caller can say exactly what is wrong.
class TMemINIConversionError : public std::runtime_error
{
public:
    TMemINIConversionError(const QString &section, const QString &key, const QString &text);

    const QString &section() const { return m_section; }
    const QString &key() const { return m_key; }
    const QString &text() const { return m_text; }
    // A one-line explanation in the given language ("D" German, otherwise English).
    QString message(const QString &language) const;

private:
    QString m_section;
    QString m_key;
    QString m_text;
};

// One INI text file held in memory: ordered sections, each an ordered list of the
// file's trimmed lines. Every user loads, reads or writes and saves a fresh store;
// nothing keeps a file open.
class TMemINI
{
public:
    struct Section
    {
        QString name;
        QStringList lines;
    };

    // Language follows the current user-interface language; warnings are shown.
    TMemINI();

    QList<Section> Sections;
    QString LastMessage; // the last warning composed
    QString FileName;    // the file last loaded or saved
    QString Language;    // "D" or "E", chooses the language of the warnings
    bool ShowLoadWarnings = true;
    bool ShowSaveWarnings = true;
    bool SkipComments = false;

    // "D" (any case) selects German warnings, anything else English.
    void SetLanguage(const QString &letter);

    // True on failure: the file is missing, cannot be read (also when it is larger than
    // the 1 MiB a text file of the program can have) or holds no lines. The store is
    // empty after every failure.
    bool LoadFromFile(const QString &name);
    // The file's lines, split at CR LF, LF or CR; false after the missing-file or
    // unreadable-file warning. For files that are not INI text (".sct").
    bool ReadFileLines(const QString &name, QStringList &lines);
    // True when lines were parsed; an empty list leaves the store empty and gives false.
    bool LoadFromStrings(const QStringList &lines);

    // Writes the whole store, replacing the file only once everything is written; on
    // failure the old file stays, the warning is given and the result is false.
    bool SaveToFile(const QString &name);
    // Appends the store's text: one empty line between sections, none at the end.
    bool SaveToStrings(QStringList &lines) const;
    // The exact bytes SaveToFile writes (Windows-1252 when every character fits).
    QByteArray fileBytes() const;

    // Composes (and shows, with ShowSaveWarnings) the warning of a file that cannot be
    // written; for users that write a file in another layout.
    void ReportSaveFailure(const QString &name);

    void Clear() { Sections.clear(); }

    QString ReadString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &key, const QString &text);

    // Whether the section holds the key (with any value, an empty one too).
    bool HasKey(const QString &section, const QString &key) const;

    qint32 ReadInteger(const QString &section, const QString &key, qint32 defaultValue) const;
    void WriteInteger(const QString &section, const QString &key, qint32 value);

    // NOVALUE (any case) reads as the no-value marker NaN.
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;
    void WriteFloat(const QString &section, const QString &key, double value);

    // Throws TMemINIConversionError for a text that is neither a number nor
    // "True"/"False" (any case), including a present key with an empty value.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // wordForm false writes "1"/"0", true writes "True"/"False".
    void WriteBool(const QString &section, const QString &key, bool value, bool wordForm = false);

    static double noValue();
    static bool isNoValue(double value);

private:
    void parse(const QStringList &lines);
    struct Place
    {
        qsizetype section = -1; // the first section of the name
        qsizetype line = -1;    // the first line of the key in it
    };
    Place locate(const QString &section, const QString &key) const;
    void warn(bool show, const QString &german, const QString &english);
};

// Text conversions shared by the store and its users.
namespace MemIni {
// Removes leading and trailing characters up to and including the blank (as the
// program's files have always been trimmed).
QString trim(const QString &text);
// Compares ignoring the case of the ASCII letters A to Z only.
bool sameName(const QString &a, const QString &b);
// Reads an integer the way the store does; false for empty or unreadable text.
bool parseInteger(const QString &text, qint32 &value);
// Reads an integer value as ReadInteger does ("0x1F" too); false for empty or unreadable text.
bool parseIntegerValue(const QString &text, qint32 &value);
// Reads a decimal number with '.'; false for anything else.
bool parseFloat(const QString &text, double &value);
// The lines of a file's bytes, decoded as the store reads files.
QStringList fileLines(const QByteArray &bytes);
// General format, at most 15 significant digits, '.' as separator (2.5, 3, 0.125).
QString formatFloat(double value);
} // namespace MemIni
