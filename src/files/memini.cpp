/*
 * Holds an INI file in memory as a list of sections, each a name with its raw lines, and reads and
 * writes values by section and key. Loading decodes the file's bytes, splits them at any line
 * break and parses them. Saving joins the sections with CRLF, encodes the text and replaces the
 * file through writeFileAtomically. Lookups go through locate, which ignores ASCII case and
 * searches only the first section of a name. Warnings go to LastMessage in the chosen language and
 * are shown only when the matching Show flag is set; a malformed boolean throws
 * TMemINIConversionError.
 */
#include "files/memini.h"

#include "base/language.h"
#include "base/prompt.h"
#include "files/atomicfile.h"
#include "files/regularfile.h"
#include "files/textcodec.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <limits>

namespace MemIni {

namespace {
bool isBlank(QChar c)
{
    // Every control character and the space count as blank, not only space and tab.
    return c.unicode() <= 0x20;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Hexadecimal digits only, at most 32 bits; the bit pattern is taken as signed.
bool parseHexDigits(QStringView digits, quint32 &value)
{
    // Eight digits at most, so value * 16 below cannot overflow quint32.
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    value = 0;
    for (QChar c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return false;
        value = value * 16 + quint32(d);
    }
    return true;
}
} // namespace

// Strips blanks as isBlank defines them from both ends; inner blanks stay.
QString trim(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Compares ignoring the case of ASCII letters only, so "ä" and "Ä" differ.
bool sameName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x -= 32;
        if (y >= u'a' && y <= u'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

bool parseInteger(const QString &text, qint32 &value)
{
    QStringView s(text);
    // Only leading spaces and tabs are skipped; anything after the digits, a trailing blank too,
    // makes the text invalid.
    while (!s.isEmpty() && (s.front() == u' ' || s.front() == u'\t'))
        s = s.mid(1);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    // Hexadecimal is marked by "$" or "0x" after an optional sign.
    if (s.startsWith(u'$') || s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        quint32 bits = 0;
        if (!parseHexDigits(s.mid(s.front() == u'$' ? 1 : 2), bits))
            return false;
        // The bits are taken as two's complement: "$FFFFFFFF" gives -1, and "-$1" gives -1 too.
        value = negative ? qint32(0u - bits) : qint32(bits);
        return true;
    }
    if (s.isEmpty())
        return false;
    qint64 v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
        // One past qint32's maximum is let through so that "-2147483648" parses; the positive form
        // is refused below.
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<qint32>::max())
        return false;
    value = qint32(v);
    return true;
}

// A "0x" with digits after it is rewritten to the "$" form before parsing; "0x" alone falls
// through and fails on its empty digits.
bool parseIntegerValue(const QString &text, qint32 &value)
{
    // "$" + the rest: bare hexadecimal digits or nothing.
    if (text.size() > 2 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return parseInteger(u'$' + text.mid(2), value);
    return parseInteger(text, value);
}

bool parseFloat(const QString &text, double &value)
{
    // The text is trimmed first, so surrounding blanks are allowed here, unlike in parseInteger.
    const QString s = trim(text);
    // sign, digits with at most one '.', optional exponent: nothing else (no "inf", no ',').
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    int digits = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // At least one mantissa digit is needed: ".5" and "5." pass, while "." and "-" fail.
    if (digits == 0)
        return false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < n && (s[i] == u'-' || s[i] == u'+'))
            ++i;
        int expDigits = 0;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Anything left after the number, such as "1.5kg" or "1,5", fails.
    if (i != n)
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    // QLocale::c() reads '.' as the decimal point whatever the system locale; an overflowing
    // "1e999" is refused as not finite.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QString formatFloat(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NOVALUE");
    if (value == 0.0)
        return QStringLiteral("0");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // 15 significant digits: "d.dddddddddddddde+XX".
    const QString sci = QString::number(std::fabs(value), 'e', 14);
    const qsizetype ePos = sci.indexOf(u'e');
    QString digits = sci.left(ePos).remove(u'.');
    const int exponent = sci.mid(ePos + 1).toInt();
    // Trace 1234.5: the mantissa digits "123450000000000" lose their trailing zeros and become
    // "12345", with exponent 3.
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString out = value < 0 ? QStringLiteral("-") : QString();
    // Exponents from -5 to 14 are written plainly and others in E form: 1e20 gives "1E20", and
    // 1.5e-6 gives "1.5E-6".
    if (exponent >= 15 || exponent < -5) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += u'.' + digits.mid(1);
        out += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        // Whole numbers get zeros appended: 100 has digits "1" and exponent 2, giving "100".
        // 1234.5 is split after exponent + 1 digits into "1234.5".
        if (digits.size() <= exponent + 1) {
            out += digits + QString(exponent + 1 - digits.size(), u'0');
        } else {
            out += digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
        }
    } else {
        // Negative exponent: 0.00012 has exponent -4, giving "0." + "000" + "12".
        out += QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    }
    return out;
}

} // namespace MemIni

using MemIni::sameName;
using MemIni::trim;

// what() carries an English text; message gives the text in the language asked for.
TMemINIConversionError::TMemINIConversionError(const QString &section, const QString &key,
                                               const QString &text)
    : std::runtime_error(
          QStringLiteral("'%1' is not a valid boolean value (key %2 in section [%3])")
              .arg(text, key, section)
              .toStdString()),
      m_section(section), m_key(key), m_text(text)
{}

QString TMemINIConversionError::message(const QString &language) const
{
    return SelectText(language,
                      QStringLiteral("\"") + m_text +
                          QStringLiteral("\" ist kein gültiger Wahrheitswert (Schlüssel ") + m_key +
                          QStringLiteral(" im Abschnitt [") + m_section + QStringLiteral("])."),
                      QStringLiteral("\"") + m_text +
                          QStringLiteral("\" is not a valid boolean value (key ") + m_key +
                          QStringLiteral(" in section [") + m_section + QStringLiteral("])."));
}

TMemINI::TMemINI()
{
    SetLanguage(Language::letter());
}

void TMemINI::SetLanguage(const QString &letter)
{
    // "D" in either case chooses German; every other letter gives English.
    Language = sameName(letter, QStringLiteral("D")) ? QStringLiteral("D") : QStringLiteral("E");
}

void TMemINI::ReportSaveFailure(const QString &name)
{
    TextPair refusal;
    // saveTargetOf is asked again only for its refusal text; when it gives one, that text goes on
    // its own line after the file name.
    saveTargetOf(name, refusal);
    const TextPair why{refusal.german.isEmpty() ? QString() : u'\n' + refusal.german,
                       refusal.english.isEmpty() ? QString() : u'\n' + refusal.english};
    warn(ShowSaveWarnings,
         QStringLiteral("WARNUNG: Datei kann nicht gespeichert werden!\n(") + name +
             QStringLiteral(")!") + why.german,
         QStringLiteral("WARNING: Unable to save file to disk!\n(") + name + QStringLiteral(")!") +
             why.english);
}

void TMemINI::warn(bool show, const QString &german, const QString &english)
{
    // LastMessage is set even when the warning is not shown, so callers can report it themselves.
    LastMessage = SelectText(Language, german, english);
    if (show)
        prompt().warn(LastMessage);
}

namespace {
// Splits at CR LF, LF or CR; a final line break does not start another line.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is taken as one break: "a\r\nb" gives two lines, while "a\n\nb" gives three with
        // an empty middle one.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool isComment(const QString &line)
{
    // "REM " needs its space and matches in any ASCII case.
    return line.startsWith(u';') || sameName(line.left(4), QStringLiteral("REM "));
}

QString sectionNameOf(const QString &header)
{
    // "[ Main ]" gives "Main"; a header without ']' takes the rest of the line.
    const qsizetype close = header.indexOf(u']');
    return trim(close < 0 ? header.mid(1) : header.mid(1, close - 1));
}

// A value must stay on its line: a line break inside it would split the file's line.
QString oneLine(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString s = text;
    s.replace(u'\r', u' ').replace(u'\n', u' ');
    return s;
}
} // namespace

void TMemINI::parse(const QStringList &lines)
{
    Section *current = nullptr;
    for (const QString &raw : lines) {
        const QString line = trim(raw);
        // Each header starts a new entry even when the name repeats; locate then sees only the
        // first.
        if (line.startsWith(u'[')) {
            Sections.append({sectionNameOf(line), {}});
            current = &Sections.last();
            continue;
        }
        // Lines before the first header, blank lines and, with SkipComments, comment lines are
        // dropped; the lines kept are stored trimmed.
        if (!current || line.isEmpty() || (SkipComments && isComment(line)))
            continue;
        current->lines.append(line);
    }
}

bool TMemINI::ReadFileLines(const QString &name, QStringList &lines)
{
    lines.clear();
    const QFileInfo info(name);
    // A missing name or a folder gets the not-found warning; other refusals come from
    // readRegularFile with its reason.
    if (!info.exists() || info.isDir()) {
        warn(ShowLoadWarnings,
             QStringLiteral("WARNUNG: Datei (") + name + QStringLiteral(")\nexistiert nicht!"),
             QStringLiteral("WARNING: Cannot find file\n(") + name + QStringLiteral(")!"));
        return false;
    }
    QByteArray bytes;
    TextPair reason;
    // Files longer than kMaxTextFileBytes are refused here as well.
    if (!readRegularFile(name, kMaxTextFileBytes, bytes, reason)) {
        warn(ShowLoadWarnings,
             QStringLiteral("WARNUNG: Datei kann nicht geladen werden!\n(") + name +
                 QStringLiteral(")!\n") + reason.german,
             QStringLiteral("WARNING: Unable to load file!\n(") + name + QStringLiteral(")!\n") +
                 reason.english);
        return false;
    }
    lines = MemIni::fileLines(bytes);
    return true;
}

QStringList MemIni::fileLines(const QByteArray &bytes)
{
    return splitLines(decodeFileText(bytes));
}

bool TMemINI::LoadFromFile(const QString &name)
{
    FileName = name;
    // Clear comes before reading, so a failed read leaves an empty store named after the file.
    Clear();
    QStringList lines;
    if (!ReadFileLines(name, lines) || lines.isEmpty())
        return true;
    parse(lines);
    return false;
}

bool TMemINI::LoadFromStrings(const QStringList &lines)
{
    Clear();
    // An empty list still clears the store.
    if (lines.isEmpty())
        return false;
    parse(lines);
    return true;
}

QByteArray TMemINI::fileBytes() const
{
    QString text;
    const QString crlf = QStringLiteral("\r\n");
    for (qsizetype i = 0; i < Sections.size(); ++i) {
        // Each section ends with a blank line, and this CRLF adds a second one before every later
        // header.
        if (i > 0)
            text += crlf;
        text += u'[' + Sections[i].name + u']' + crlf;
        for (const QString &line : Sections[i].lines)
            text += line + crlf;
        text += crlf;
    }
    return encodeFileText(text);
}

bool TMemINI::SaveToFile(const QString &name)
{
    // FileName changes even when the write fails.
    FileName = name;
    if (writeFileAtomically(name, fileBytes()))
        return true;
    ReportSaveFailure(name);
    return false;
}

bool TMemINI::SaveToStrings(QStringList &lines) const
{
    for (qsizetype i = 0; i < Sections.size(); ++i) {
        // One empty string goes between sections and none at the end; lines is appended to, not
        // cleared.
        if (i > 0)
            lines.append(QString());
        lines.append(u'[' + Sections[i].name + u']');
        lines.append(Sections[i].lines);
    }
    return true;
}

TMemINI::Place TMemINI::locate(const QString &section, const QString &key) const
{
    const QString sectionName = trim(section);
    const QString keyName = trim(key);
    Place place;
    for (qsizetype i = 0; i < Sections.size(); ++i) {
        if (!sameName(Sections[i].name, sectionName))
            continue;
        // Only the first section of a name is searched; later ones are kept as they are.
        place.section = i;
        const QStringList &lines = Sections[i].lines;
        for (qsizetype j = 0; j < lines.size(); ++j) {
            const qsizetype eq = lines[j].indexOf(u'=');
            // A line without '=' has an empty key and is found only by an empty key name; keys are
            // trimmed, so "Port = 3" is found as Port.
            if (sameName(trim(eq < 0 ? QString() : lines[j].left(eq)), keyName)) {
                place.line = j;
                break;
            }
        }
        break;
    }
    return place;
}

QString TMemINI::ReadString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const Place place = locate(section, key);
    if (place.line < 0)
        return defaultValue;
    const QString &line = Sections[place.section].lines[place.line];
    const qsizetype eq = line.indexOf(u'=');
    // The value is everything after the first '=', untrimmed: "Name= a=b" gives " a=b".
    return eq < 0 ? QString() : line.mid(eq + 1);
}

void TMemINI::WriteString(const QString &section, const QString &key, const QString &text)
{
    const QString line = trim(key) + u'=' + oneLine(text);
    const Place place = locate(section, key);
    // An existing key is rewritten where it stands; a new key goes to the end of the first section
    // of that name, and a new section goes to the end of the file.
    if (place.line >= 0)
        Sections[place.section].lines[place.line] = line;
    else if (place.section >= 0)
        Sections[place.section].lines.append(line);
    else
        Sections.append({trim(section), {line}});
}

bool TMemINI::HasKey(const QString &section, const QString &key) const
{
    return locate(section, key).line >= 0;
}

qint32 TMemINI::ReadInteger(const QString &section, const QString &key, qint32 defaultValue) const
{
    qint32 value = 0;
    // A missing key reads as empty text, which fails to parse and gives defaultValue, as any
    // invalid text does.
    return MemIni::parseIntegerValue(ReadString(section, key, QString()), value) ? value
                                                                                 : defaultValue;
}

void TMemINI::WriteInteger(const QString &section, const QString &key, qint32 value)
{
    WriteString(section, key, QString::number(value));
}

double TMemINI::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    // "NotFound" never parses as a number, so a missing key gives defaultValue.
    const QString text = ReadString(section, key, QStringLiteral("NotFound"));
    // NOVALUE in any ASCII case, as formatFloat writes NaN, reads back as noValue().
    if (sameName(text, QStringLiteral("NOVALUE")))
        return noValue();
    double value = 0;
    return MemIni::parseFloat(text, value) ? value : defaultValue;
}

void TMemINI::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, MemIni::formatFloat(value));
}

bool TMemINI::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // A missing key reads as "1" or "0", so the number branch returns defaultValue.
    const QString text =
        ReadString(section, key, defaultValue ? QStringLiteral("1") : QStringLiteral("0"));
    double number = 0;
    // Any number counts: "0.0" is false, while "2" and "-1" are true.
    if (MemIni::parseFloat(text, number))
        return number != 0;
    const QString word = trim(text);
    if (sameName(word, QStringLiteral("True")))
        return true;
    if (sameName(word, QStringLiteral("False")))
        return false;
    // The exception carries the trimmed names and the text as stored.
    throw TMemINIConversionError(trim(section), trim(key), text);
}

void TMemINI::WriteBool(const QString &section, const QString &key, bool value, bool wordForm)
{
    if (wordForm)
        WriteString(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
    else
        WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TMemINI::noValue()
{
    // NaN marks an absent value; isNoValue tests for any NaN, because a NaN never compares equal,
    // not even to itself.
    return std::numeric_limits<double>::quiet_NaN();
}

bool TMemINI::isNoValue(double value)
{
    return std::isnan(value);
}
