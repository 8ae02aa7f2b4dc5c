-- The data log database "DataQ2.db" as the build and the installation create it.
-- The program never creates tables: everything it needs exists before its first start.
-- Editing this script makes the next build regenerate build/bin/DataQ2.db (the developer's
-- copy); an installation puts the empty database into its share folder, and each user's
-- log starts as a copy of it.

-- One row per schema version; the row with the highest idDBVersion is the current one.
CREATE TABLE tDBVersion (
    idDBVersion INTEGER PRIMARY KEY AUTOINCREMENT,
    Version TEXT,
    VersionCode INTEGER
);
INSERT INTO tDBVersion (Version, VersionCode) VALUES ('1.0.0.2', 10000002);

-- The data log: one row per write to a controller; WriteFailed is 1 for a write that did not
-- complete (null in rows of older versions, which logged completed writes only).
-- LogDateTime is local time as text "YYYY-MM-DD HH:MM:SS", so it orders and compares as text.
CREATE TABLE tQuorix_Q2 (
    idQuorix INTEGER PRIMARY KEY AUTOINCREMENT,
    AMPLimit INTEGER,
    Turbo INTEGER,
    BrakeMin INTEGER,
    BrakeMax INTEGER,
    StartAMP INTEGER,
    AutoBrake INTEGER,
    Frequency INTEGER,
    PowerCurve INTEGER,
    Autogas INTEGER,
    FullBrake INTEGER,
    MaxReverse INTEGER,
    Switch INTEGER,
    ABS INTEGER,
    RPMLimit INTEGER,
    Reserved INTEGER,
    Timing INTEGER,
    Softgas INTEGER,
    Armature INTEGER,
    Location TEXT,
    Car TEXT,
    Comment TEXT,
    Barcode TEXT,
    Motor TEXT,
    Reserved1 INTEGER,
    Softbrake INTEGER,
    FullThrottle INTEGER,
    NeutralPoint INTEGER,
    FullBrakePoint INTEGER,
    NeutralPointWidth INTEGER,
    ControllerMode INTEGER,
    VoltageCutOff INTEGER,
    PWMStartNoSensor INTEGER,
    LimStartNoSensor INTEGER,
    EffectNewBrake INTEGER,
    Reserved2 INTEGER,
    SwitchPointRPM INTEGER,
    MaxTiming INTEGER,
    FixTiming INTEGER,
    Timing2 INTEGER,
    Timing1 INTEGER,
    CutOffTempContr INTEGER,
    CutOffTempMotor INTEGER,
    CurLimit_Temp INTEGER,
    TimeToFull INTEGER,
    CorrectCurLimit INTEGER,
    MaxCapacity INTEGER,
    VoltageCorrect INTEGER,
    Telemetry INTEGER,
    Poles INTEGER,
    Pinion INTEGER,
    MainGear INTEGER,
    TireDiam INTEGER,
    InternGear INTEGER,
    OverallGear INTEGER,
    Reserved4 INTEGER,
    LogDateTime TEXT,
    WriteFailed INTEGER
);
-- The period filter and the newest-first order of the data log window use this index.
CREATE INDEX ixQuorix_Q2_LogDateTime ON tQuorix_Q2 (LogDateTime);

-- The drive data history: one row per run, kept from a read of a whole block with a good
-- checksum. The drive data columns hold the parameter table values of the same keys (raw,
-- as the controller sends them); SetupBlock holds the 77 bytes as read. LogDateTime as in
-- tQuorix_Q2.
CREATE TABLE tQuorix_Runs (
    idRun INTEGER PRIMARY KEY AUTOINCREMENT,
    LogDateTime TEXT,
    Car TEXT,
    Location TEXT,
    Motor TEXT,
    Firmware INTEGER,
    MaxESCTemp INTEGER,
    MaxMotorTemp INTEGER,
    ActESCTemp INTEGER,
    ActMotorTemp INTEGER,
    MaxTempContr INTEGER,
    MaxTempMotor INTEGER,
    MaxCurrent INTEGER,
    AbsMaxCurrent INTEGER,
    DisCapacity INTEGER,
    MaxRPM INTEGER,
    ActVoltage INTEGER,
    MaxVoltage INTEGER,
    EEProm INTEGER,
    SetupBlock BLOB
);
CREATE INDEX ixQuorix_Runs_LogDateTime ON tQuorix_Runs (LogDateTime);

-- The data log of older program versions, with the columns that version 1.0.0.0 added.
-- The program never reads or writes its rows.
CREATE TABLE tQuorix (
    idQuorix INTEGER PRIMARY KEY AUTOINCREMENT,
    AMPLimit INTEGER,
    Turbo INTEGER,
    BrakeMin INTEGER,
    BrakeMax INTEGER,
    StartAMP INTEGER,
    AutoBrake INTEGER,
    Frequency INTEGER,
    PowerCurve INTEGER,
    Autogas INTEGER,
    FullBrake INTEGER,
    MaxReverse INTEGER,
    Switch INTEGER,
    ABS INTEGER,
    RPMLimit INTEGER,
    Reserved INTEGER,
    Timing INTEGER,
    Softgas INTEGER,
    Armature INTEGER,
    Location TEXT,
    Car TEXT,
    Comment TEXT,
    Barcode TEXT,
    Motor TEXT,
    LogDateTime TEXT,
    Reserved1 INTEGER,
    Softbrake INTEGER,
    FullThrottle INTEGER,
    NeutralPoint INTEGER,
    FullBrakePoint INTEGER,
    NeutralPointWidth INTEGER,
    ControllerMode INTEGER,
    VoltageCutOff INTEGER,
    PWMStartNoSensor INTEGER,
    LimStartNoSensor INTEGER,
    ProgramNumber INTEGER,
    AktiveDiodeMode INTEGER,
    SwitchStartMode INTEGER,
    DelayTimeComp INTEGER,
    AktiveDiodeMaxDiff INTEGER,
    AktiveDiodeMaxTime INTEGER,
    AktiveDiodeMinTime INTEGER,
    DeadTimeFets INTEGER
);

-- Answers the test query that tells a failed statement from an unreachable database.
CREATE TABLE tTestOpenDB (
    idTestOpenDB INTEGER PRIMARY KEY AUTOINCREMENT,
    Test TEXT
);
INSERT INTO tTestOpenDB (Test) VALUES ('ok');
