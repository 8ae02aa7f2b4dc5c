#pragma once

#include "model/logcolumns.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class TMemINI;

// The standard background of the additional-information panel: red 240, green 196,
// blue 42 as 0x00BBGGRR.
inline constexpr quint32 StandardColour = 0x002AC4F0;

// The program settings record (one instance; the user settings dialog copies it whole).
struct TProgramSettings
{
    quint32 BackgroundColour = StandardColour; // 0x00BBGGRR
    bool ShowBanner = true;
    bool LoadLastAddInfo = true;
    bool ShowReadWriteLog = false;
    bool ShowTempOffWarning = true;
    qint32 SoftVariant = 0; // 1 = firmware 7.2, 2 = 10.0, 0 = not chosen yet
    bool ShowConnectMessage = true;
    bool AdvancedView = false;
    bool SimpleView = true;

    friend bool operator==(const TProgramSettings &, const TProgramSettings &) = default;
};

// The additional information kept from the last run, section [AddInformation].
struct TLastAddInformation
{
    QString Place; // key Location
    QString Car;
    QString Comment;
    QString Motor;
    qint32 Pinion = 0;
    qint32 MainGear = 0;
    double InternalGearRatio = 0;
    double TireDiameter = 0;

    friend bool operator==(const TLastAddInformation &, const TLastAddInformation &) = default;
};

// Everything "ZQ Tool.ini" holds for the program apart from the sections that other
// owners write themselves ([QuorixHistory], [Form_LogInOut]). The caller fills the
// folders with their current values (the exe folder at start) before loading: they are
// the defaults of a missing key.
struct StoredProgramSettings
{
    QString LanguageLetter = QStringLiteral("D");
    TProgramSettings Settings;
    QString StandardFolder;
    QString LastFolder;
    quint8 LastComPort = 1;
    bool LogData = true;
    bool RecordRuns = true;  // keep each trusted read's drive data in the history
    qint32 TimeRange = 0;    // data log period
    quint8 SendInterval = 1; // written as WriteIntervall, never read: every run starts at 1
    quint8 AddCom = 5;       // carried through only
    qint32 StdPoles = 2;     // the pole count a reset gives the data
    // The data log window's columns in display order with their visibility; read and
    // written through the log column callbacks below.
    tLogDatArray LogColumns = BuiltLogColumns();
    // Read only when Settings.LoadLastAddInfo; otherwise left as it is.
    TLastAddInformation AddInfo;
    bool AddInfoLoaded = false;
};

// The data log's column layout lives in section [Quorix] of the same store; its owner
// reads and writes it.
using LogColumnsReader = std::function<void(const TMemINI &store, const QString &section)>;
using LogColumnsWriter = std::function<void(TMemINI &store, const QString &section)>;

// Reads the file into settings (a missing or unreadable file is reported by the store and
// leaves every default). A boolean that is neither a number nor True/False keeps its
// default and is reported in one error message naming key and text; the rest is read.
void LoadProgramSettings(const QString &path, StoredProgramSettings &settings,
                         const LogColumnsReader &readLogColumns = {});

// Loads the file afresh (so other owners' sections survive), replaces or appends every
// key in the fixed order and saves. False, after the store's warning, when the file
// cannot be written; the old file then stays whole.
bool SaveProgramSettings(const QString &path, const StoredProgramSettings &settings,
                         const LogColumnsWriter &writeLogColumns = {});

// BKGAddData: eight upper-case hexadecimal digits, and back (standard colour when the
// text is not a hexadecimal number).
QString colourText(quint32 colour);
quint32 colourFromText(const QString &text);
