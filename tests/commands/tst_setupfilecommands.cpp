/*
 * Drives the setup file commands (new, open, save, save as, transmitter data, newest backup and
 * controller mode change) through a rig made of a temporary folder, a global config, the current
 * setup, scripted file dialogs and a recording view. A ScriptedPrompt answers each question in
 * turn. Each case first queues its dialog answers and prompt buttons, then runs one command, then
 * checks the return value, what was asked, the data and the current file name. The edit history
 * cases check how record, undo, redo, restart and markClean decide whether data count as unsaved.
 * All cases run as an ordinary user, so file modes take effect.
 */
#include "base/language.h"
#include "commands/controllermodechange.h"
#include "commands/currentsetup.h"
#include "commands/edithistory.h"
#include "commands/filedialogs.h"
#include "commands/globalconfig.h"
#include "commands/setupbackups.h"
#include "commands/setupfilecommands.h"
#include "files/settingsfile.h"
#include "files/transmitterfile.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// File dialogs that answer from a script and record what they were shown.
class ScriptedDialogs final : public FileDialogs
{
public:
    // Each call takes the next scripted answer. With none left it returns an empty name, which the
    // commands treat as a cancelled dialog.
    QString openFileName(const QString &, const QString &, const QString &folder) override
    {
        ++opened;
        shownFolder = folder;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    // A default SaveChoice stands for a cancelled dialog. The folder and proposed name are kept so
    // cases can check what the user would have seen.
    SaveChoice saveFileName(const QString &, const QString &, const QString &folder,
                            const QString &proposedName, int) override
    {
        ++saved;
        shownFolder = folder;
        proposed = proposedName;
        return saveAnswers.isEmpty() ? SaveChoice{} : saveAnswers.takeFirst();
    }

    QStringList openAnswers;
    QList<SaveChoice> saveAnswers;
    // Counts of dialogs shown, so a case can assert that no dialog appeared at all.
    int opened = 0;
    int saved = 0;
    QString shownFolder;
    QString proposed;
};

// View that counts full refreshes and keeps the last status html and firmware text for the checks.
class RecordingView final : public SetupFileView
{
public:
    void showAllData() override { ++refreshes; }
    void showStatus(const QString &html) override { status = html; }
    void setFirmwareFileText(const QString &text) override { firmware = text; }
    int refreshes = 0;
    QString status;
    QString firmware;
};

// Members are built in declaration order: folder before config, config before setup, and dialogs
// and view before commands. The constructor hands each of them to the next, so reordering the
// fields would pass on an object that is not yet built.
struct FilesRig
{
    FilesRig()
        : config(folder.path(), QStringLiteral("1.2.3.4")), setup(config),
          commands(setup, dialogs, view)
    {
        // Every case starts from reset data.
        setup.data().Reset();
    }
    TempFolder folder;
    GlobalConfig config;
    CurrentSetup setup;
    ScriptedDialogs dialogs;
    RecordingView view;
    SetupFileCommands commands;
};

} // namespace

class TestSetupFileCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The write-protection cases need file modes to apply, and a process running as root could
    // write a read-only file anyway.
    void initTestCase() { QVERIFY(actAsOrdinaryUser()); }
    // The language is global state, so every case starts in English again.
    void init() { Language::setLetter(QStringLiteral("E")); }

    void openingTheCurrentFileAsksToRestore_data();
    void openingTheCurrentFileAsksToRestore();
    void saveAsTakesTheExtensionOfTheFileType_data();
    void saveAsTakesTheExtensionOfTheFileType();
    void saveAsProposesCarPlaceAndDate_data();
    void saveAsProposesCarPlaceAndDate();
    void saveOfADeletedFileRunsSaveAs();
    void replaceQuestionNoKeepsTheDialogOpen();
    void failedSaveKeepsTheDataModified();
    void writeProtectedFileIsNotReplaced_data();
    void writeProtectedFileIsNotReplaced();
    void unsavedChangesWithoutAFileRunSaveAs();
    void nothingRunsWhileWriting();
    void foreignFileLeavesTheData_data();
    void foreignFileLeavesTheData();
    void unreadableFileLeavesNameAndData_data();
    void unreadableFileLeavesNameAndData();
    void valuesOutsideTheirRangesAreSaidOnce();
    void everythingALoadChangedIsSaidOnce();
    void transmitterDataRoundTrip();
    void givenFileOpensLikeOpen_data();
    void givenFileOpensLikeOpen();
    void modeChangeFollowsTheAnswers_data();
    void modeChangeFollowsTheAnswers();
    void editsOnReadDataAreAskedFor_data();
    void editsOnReadDataAreAskedFor();
    void undoAndRedoWalkTheSteps();
    void editsOfOneKeyAreOneStep();
    void newHistoryKeepsUnsavedEditsUnsaved();
    void newTakesTheStandardPoleCount();
    void sctFileRecordsThePortInUse();
    void newestBackupLoadsAfterTheQuestions_data();
    void newestBackupLoadsAfterTheQuestions();
};

namespace {

// The data as a read leaves them: the controller's values are the reference, nothing edited.
void readFromController(CurrentSetup &setup)
{
    TObject_Quorix &data = setup.data();
    data.Reset();
    // A non-default brake value gives later edits something to move away from.
    data.Fixed.BrakeMax = 80;
    data.Source = SourceController;
    // Snapshot makes these values the reference, as a read from the controller would.
    data.Snapshot();
    // restart with true starts a clean history at these values, so nothing counts as edited.
    setup.Edits.restart(data, true);
}

void edit(CurrentSetup &setup, quint8 brakeMax)
{
    // Recorded without a key, so each call that changes the value is its own undo step.
    setup.data().Fixed.BrakeMax = brakeMax;
    setup.Edits.record(setup.data());
}

} // namespace

// ModeChange has to be a metatype to be used as a data column in modeChangeFollowsTheAnswers.
Q_DECLARE_METATYPE(ModeChange)

void TestSetupFileCommands::openingTheCurrentFileAsksToRestore_data()
{
    QTest::addColumn<PromptButton>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("Yes") << PromptButton::Yes << true;
    QTest::newRow("No") << PromptButton::No << false;
}

void TestSetupFileCommands::openingTheCurrentFileAsksToRestore()
{
    QFETCH(PromptButton, answer);
    QFETCH(bool, restored);
    ScriptedPrompt prompt;
    FilesRig rig;
    const QString file = rig.folder.file(QStringLiteral("race.qd2"));
    rig.setup.data().Fixed.BrakeMax = 55;
    // The file holds 55. The data then move to 33 and are snapshotted, so Open asks only whether
    // to restore the current file.
    QVERIFY(SaveSettingsFile(rig.setup.data(), file));
    rig.setup.CurrentFileName = file;
    rig.setup.data().Fixed.BrakeMax = 33;
    rig.setup.data().Snapshot(); // nothing unsaved to ask about

    prompt.answerWith(answer);
    rig.dialogs.openAnswers << file;
    // Yes reloads the file's 55 and returns true. No keeps 33 and returns false. The file name is
    // kept either way.
    QCOMPARE(rig.commands.Open(), restored);
    QVERIFY2(prompt.count() == 1, qPrintable(prompt.lastText()));
    QCOMPARE(prompt.lastText(), QStringLiteral("Restore \"race.qd2\"?"));
    QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(restored ? 55 : 33));
    QCOMPARE(rig.setup.CurrentFileName, file);
}

void TestSetupFileCommands::saveAsTakesTheExtensionOfTheFileType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("saved");
    // The chosen type decides the extension and replaces any typed one: type 2 gives .qda, and
    // type 1 gives .qd2, even over a typed .qda.
    QTest::newRow("type 2, data.txt") << "data.txt" << 2 << "data.qda";
    QTest::newRow("type 1, data.qda") << "data.qda" << 1 << "data.qd2";
    QTest::newRow("type 1, no extension") << "data" << 1 << "data.qd2";
}

void TestSetupFileCommands::saveAsTakesTheExtensionOfTheFileType()
{
    QFETCH(QString, typed);
    QFETCH(int, fileType);
    QFETCH(QString, saved);
    ScriptedPrompt prompt;
    FilesRig rig;
    rig.dialogs.saveAnswers << FileDialogs::SaveChoice{rig.folder.file(typed), fileType};
    QVERIFY(rig.commands.SaveAs());
    // The reset data hold no car or place, so the proposal is the date alone.
    QCOMPARE(rig.dialogs.proposed,
             SetupFileCommands::ProposedFileName({}, {}, QDate::currentDate()));
    QCOMPARE(rig.setup.CurrentFileName, rig.folder.file(saved));
    QVERIFY(QFile::exists(rig.folder.file(saved)));
    // The typed name must not also be written, unless it already was the final name.
    QVERIFY(!QFile::exists(rig.folder.file(typed)) || typed == saved);
    // A successful save remembers its folder for the next dialog.
    QCOMPARE(rig.setup.lastFolder(), rig.folder.path());
    QCOMPARE(rig.view.status,
             QStringLiteral("<B><FONT color=\"#FF0000\">File was saved!</FONT></B>"));
    // The old form is recognised by its keys when read back.
    TObject_Quorix back;
    QVERIFY(LoadSettingsFile(back, rig.setup.CurrentFileName));
    // Type 2 writes the old form, and settingsFileForm tells the two forms apart by their keys.
    QCOMPARE(settingsFileForm(rig.setup.CurrentFileName),
             fileType == 2 ? SettingsFileForm::Old : SettingsFileForm::Current);
}

void TestSetupFileCommands::saveAsProposesCarPlaceAndDate_data()
{
    QTest::addColumn<QString>("car");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("car and place") << "Team A"
                                   << "Hall 3"
                                   << "Team A - Hall 3 - 2026-12-13.qd2";
    QTest::newRow("place only") << ""
                                << "Hall 3"
                                << "Hall 3 - 2026-12-13.qd2";
    // A place of only a space counts as nothing, so only the date is left.
    QTest::newRow("nothing known") << ""
                                   << " "
                                   << "2026-12-13.qd2";
    // No part may reach into another folder or hold what a file name cannot.
    QTest::newRow("slashes and colons") << "../Buggy 1/8"
                                        << "Ring: \"Nord\""
                                        << "-Buggy 1-8 - Ring- -Nord- - 2026-12-13.qd2";
    // Letters outside ASCII are kept as they are.
    QTest::newRow("umlauts stay") << "Käfer"
                                  << "Müller-Halle"
                                  << "Käfer - Müller-Halle - 2026-12-13.qd2";
}

void TestSetupFileCommands::saveAsProposesCarPlaceAndDate()
{
    QFETCH(QString, car);
    QFETCH(QString, place);
    QFETCH(QString, proposed);
    // A fixed date makes the expected text exact. The dialog check below uses the current date
    // instead, because SaveAs does.
    QCOMPARE(SetupFileCommands::ProposedFileName(car, place, QDate(2026, 12, 13)), proposed);
    // In the dialog: new data get it, in the folder of the last file.
    ScriptedPrompt prompt;
    FilesRig rig;
    rig.setup.data().AddInfo.Car = car;
    rig.setup.data().AddInfo.Place = place;
    // rememberFolderOf sets the folder that the save dialog opens in.
    rig.setup.rememberFolderOf(rig.folder.file(QStringLiteral("last.qd2")));
    QVERIFY(!rig.commands.SaveAs()); // the dialog is cancelled
    QCOMPARE(rig.dialogs.proposed,
             SetupFileCommands::ProposedFileName(car, place, QDate::currentDate()));
    QCOMPARE(rig.dialogs.shownFolder, rig.folder.path());
}

void TestSetupFileCommands::saveOfADeletedFileRunsSaveAs()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    rig.setup.CurrentFileName = rig.folder.file(QStringLiteral("gone.qd2"));
    QVERIFY(!rig.commands.Save()); // the dialog is cancelled
    QCOMPARE(rig.dialogs.saved, 1);
    // Save of a name whose file is gone falls back to Save As, which proposes that full name. The
    // cancelled dialog sets no status.
    QCOMPARE(rig.dialogs.proposed, rig.folder.file(QStringLiteral("gone.qd2")));
    QVERIFY(rig.view.status.isEmpty());
}

void TestSetupFileCommands::replaceQuestionNoKeepsTheDialogOpen()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    // The existing file makes Save As ask whether to replace it. No shows the dialog again, and
    // the second choice, answered Yes, writes.
    const QString existing = rig.folder.write(QStringLiteral("old.qd2"), "[AddData]\r\n");
    rig.dialogs.saveAnswers << FileDialogs::SaveChoice{existing, 1}
                            << FileDialogs::SaveChoice{existing, 1};
    prompt.answerWith(PromptButton::No);
    prompt.answerWith(PromptButton::Yes);
    QVERIFY(rig.commands.SaveAs());
    QCOMPARE(rig.dialogs.saved, 2);
    QCOMPARE(prompt.asked().first().text,
             existing + QStringLiteral(" already exists.\nDo you want to replace?"));
    QCOMPARE(prompt.asked().first().title, QStringLiteral("File save as"));
    // The stub was 11 bytes, so a size over 20 shows the whole setup replaced it.
    QVERIFY(QFile(existing).size() > 20);
}

void TestSetupFileCommands::failedSaveKeepsTheDataModified()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    // A plain file stands where the folder should be, so even root cannot write there.
    const QString blocker = rig.folder.write(QStringLiteral("not a folder"), "x");
    // A changed value on data taken from a settings file makes them count as modified.
    rig.setup.data().Fixed.BrakeMax = 12;
    rig.setup.data().Source = SourceSettingsFile;
    QVERIFY(IsModified(rig.setup.data()));
    rig.dialogs.saveAnswers << FileDialogs::SaveChoice{blocker + QStringLiteral("/s.qd2"), 1};
    QVERIFY(!rig.commands.SaveAs());
    QVERIFY(rig.view.status.isEmpty());
    // A failed write must not mark the data as saved. It is reported by a warning, not by the
    // status line.
    QVERIFY(IsModified(rig.setup.data()));
    QCOMPARE(prompt.asked().last().kind, PromptKind::Warning);
}

void TestSetupFileCommands::writeProtectedFileIsNotReplaced_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("warning"); // {file} is the full name
    // Every row expects the same text in its language. {file} is filled in with the path before
    // comparing.
    const QString english = "WARNING: Unable to save file to disk!\n({file})!\nThe file is write "
                            "protected; nothing was written.";
    const QString german = "WARNUNG: Datei kann nicht gespeichert werden!\n({file})!\nDie Datei "
                           "ist schreibgeschützt; nichts wurde geschrieben.";
    QTest::newRow("Save, .qd2") << "Save"
                                << "race.qd2"
                                << "E" << english;
    QTest::newRow("Save, .qda, German") << "Save"
                                        << "race.qda"
                                        << "D" << german;
    QTest::newRow("Save, .sct") << "Save"
                                << "race.sct"
                                << "E" << english;
    // Save As and the transmitter save first ask to replace the file. Yes is answered, so only the
    // file's protection can stop them.
    QTest::newRow("Save As, replace answered Yes") << "SaveAs"
                                                   << "race.qd2"
                                                   << "E" << english;
    QTest::newRow("Save transmitter data, replace answered Yes") << "SaveTransmitter"
                                                                 << "radio.tda"
                                                                 << "E" << english;
}

// A file its user may not write is not replaced through its writable folder by any save of
// the window: the save warns once and the file keeps its content. The test runs as an
// ordinary user, for whom the file's mode counts.
void TestSetupFileCommands::writeProtectedFileIsNotReplaced()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, language);
    QFETCH(QString, warning);
    Language::setLetter(language);
    ScriptedPrompt prompt;
    FilesRig rig;
    // This content must still be in the file after the failed save.
    const QByteArray old = "[AddData]\r\nCar=theirs\r\n";
    const QString path = rig.folder.write(file, old);
    // Only read bits are set on the file. The folder keeps its write permission.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    rig.setup.data().Fixed.BrakeMax = 12;
    rig.setup.data().Source = SourceSettingsFile;
    bool done = true;
    if (command == QLatin1String("Save")) {
        rig.setup.CurrentFileName = path;
        done = rig.commands.Save();
    } else if (command == QLatin1String("SaveAs")) {
        rig.dialogs.saveAnswers << FileDialogs::SaveChoice{path, 1};
        prompt.answerWith(PromptButton::Yes); // replace the existing file
        done = rig.commands.SaveAs();
    } else {
        rig.dialogs.saveAnswers << FileDialogs::SaveChoice{path, 1};
        prompt.answerWith(PromptButton::Yes);
        done = rig.commands.SaveTransmitter();
    }
    QVERIFY(!done);
    QCOMPARE(readAll(path), old);
    QVERIFY(rig.view.status.isEmpty());
    QCOMPARE(prompt.asked().last().kind, PromptKind::Warning);
    QCOMPARE(prompt.lastText(), warning.replace(QStringLiteral("{file}"), path));
    // Both the English and the German warning begin with W, while the replace question begins with
    // the path. This counts warnings and holds the save to exactly one.
    QCOMPARE(std::count_if(prompt.asked().cbegin(), prompt.asked().cend(),
                           [](const auto &asked) { return asked.text.startsWith(u'W'); }),
             1);
}

void TestSetupFileCommands::unsavedChangesWithoutAFileRunSaveAs()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    rig.setup.data().Fixed.BrakeMax = 12;
    rig.setup.data().Source = SourceSettingsFile;
    // Yes to "Save changes?", then Save As is cancelled: New does not go on.
    prompt.answerWith(PromptButton::Yes);
    QVERIFY(!rig.commands.New());
    QCOMPARE(prompt.lastText(), QStringLiteral("Save changes?"));
    QCOMPARE(rig.dialogs.saved, 1);
    // The cancelled Save As leaves the data as they were.
    QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(12));
    // No: the data are replaced by the defaults and take the last port.
    rig.setup.Settings.LastComPort = 7;
    prompt.answerWith(PromptButton::No);
    QVERIFY(rig.commands.New());
    // No discards the unsaved 12, and the reset data hold 0.
    QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(0));
    QCOMPARE(rig.setup.Link.ComPort, 7);
    QVERIFY(rig.setup.CurrentFileName.isEmpty());
}

void TestSetupFileCommands::nothingRunsWhileWriting()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    rig.setup.data().Fixed.BrakeMax = 12;
    // While the link is writing, every command returns false before any dialog or question, and
    // the data stay.
    rig.setup.Link.Writing = true;
    rig.dialogs.openAnswers << rig.folder.file(QStringLiteral("a.qd2"));
    QVERIFY(!rig.commands.New());
    QVERIFY(!rig.commands.Open());
    QVERIFY(!rig.commands.SaveAs());
    QVERIFY(!rig.commands.Save());
    QCOMPARE(rig.dialogs.opened + rig.dialogs.saved, 0);
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(12));
}

void TestSetupFileCommands::foreignFileLeavesTheData_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text") << QByteArray("Dear racer,\r\nsee you on Sunday.\r\n");
    // The explicit length of 6 keeps the embedded zero byte in the content.
    QTest::newRow("random bytes") << QByteArray("\x01\xfe\x7f[\x00\x99", 6);
    QTest::newRow("empty") << QByteArray();
}

void TestSetupFileCommands::foreignFileLeavesTheData()
{
    QFETCH(QByteArray, content);
    ScriptedPrompt prompt;
    FilesRig rig;
    rig.setup.data().Fixed.BrakeMax = 44;
    rig.setup.data().Snapshot();
    rig.setup.CurrentFileName = rig.folder.file(QStringLiteral("mine.qd2"));
    const QString foreign = rig.folder.write(QStringLiteral("letter.qd2"), content);
    rig.dialogs.openAnswers << foreign;
    // A file without settings content, even an empty one, is refused with one warning that names
    // it. The data and the current name stay.
    QVERIFY(!rig.commands.Open());
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Warning);
    QVERIFY(prompt.lastText().contains(foreign));
    QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(44));
    QCOMPARE(rig.setup.CurrentFileName, rig.folder.file(QStringLiteral("mine.qd2")));
}

void TestSetupFileCommands::unreadableFileLeavesNameAndData_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("too large") << "large"
                               << "bytes long, more than 1048576 bytes";
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "a folder";
}

// A file that cannot be loaded leaves the data and the file name, so that the next Save
// cannot replace it; a FIFO does not hold the window.
void TestSetupFileCommands::unreadableFileLeavesNameAndData()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ScriptedPrompt prompt;
    FilesRig rig;
    rig.setup.data().Fixed.BrakeMax = 44;
    rig.setup.data().Snapshot();
    const QString mine = rig.folder.file(QStringLiteral("mine.qd2"));
    rig.setup.CurrentFileName = mine;
    const QString bad = rig.folder.file(QStringLiteral("bad.qd2"));
    if (kind == QLatin1String("large"))
        rig.folder.write(QStringLiteral("bad.qd2"), QByteArray("[QuorixData]\r\nBrakeMax=10\r\n") +
                                                        QByteArray(1024 * 1024, ' '));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(bad).constData(), 0666) == 0);
    else
        QVERIFY(QDir().mkdir(bad));
    const FifoGuard guard(bad);
    // OpenSettingsFile and Open both refuse the path and warn once each, which gives the count of
    // two below.
    QVERIFY(!rig.commands.OpenSettingsFile(bad));
    rig.dialogs.openAnswers << bad;
    QVERIFY(!rig.commands.Open());
    QVERIFY(!guard.released());
    QCOMPARE(prompt.count(), 2);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Warning);
    QVERIFY2(prompt.lastText().contains(reason), qPrintable(prompt.lastText()));
    QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(44));
    QCOMPARE(rig.setup.CurrentFileName, mine);
}

// Numbers no field can hold load at the nearest limit of their control, said once for the
// file with what the file held and what was taken; others are left to the controls as ever.
void TestSetupFileCommands::valuesOutsideTheirRangesAreSaidOnce()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    // AmpLimit 300, StartAmp -5 and MaxTiming 999 are beyond their controls and become 250, 0 and
    // 60. Turbo 5 and FullThrottle 40000 are stored as read.
    const QString file = rig.folder.write(
        QStringLiteral("wild.qd2"), "[QuorixData]\r\nAmpLimit=300\r\nStartAmp=-5\r\nTurbo=5\r\n"
                                    "[QuorixDataAdv]\r\nMaxTiming=999\r\nFullThrottle=40000\r\n");
    rig.dialogs.openAnswers << file;
    QVERIFY(rig.commands.Open());
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Warning);
    // The lines come in the order Start Amp, AMP Limit, MaxTiming, not in the order of the file.
    QCOMPARE(prompt.lastText(),
             QStringLiteral("\"") + file +
                 QStringLiteral("\" holds values outside their ranges; they were set to the "
                                "nearest limit:\nStart Amp: -5 \u2192 0\nAMP Limit: 300 "
                                "\u2192 250\nMaxTiming: 999 \u2192 60"));
    const TObject_Quorix &data = rig.setup.data();
    QCOMPARE(data.Fixed.AmpLimit, quint8(250));
    QCOMPARE(data.Fixed.StartAmp, quint8(0));
    QCOMPARE(data.Fixed.Turbo, quint8(5));
    QCOMPARE(data.ParamTable.GetValue(ParamId::MaxTiming), quint16(60));
    QCOMPARE(data.ParamTable.GetValue(ParamId::FullThrottle), quint16(40000));
    // Clamping does not fail the open: the file still becomes the current one.
    QCOMPARE(rig.setup.CurrentFileName, file);
}

// A file of a newer program with values that are no numbers and one beyond its range says
// all of it in one box: what was dropped, what was passed over, what was set to a limit.
void TestSetupFileCommands::everythingALoadChangedIsSaidOnce()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    // Firmware 110 is shown as 11.0, above the 10.0 known here. Boost is an unknown key and is
    // dropped. BrakeMax abc is passed over and ends at 100. AmpLimit 300 becomes 250.
    const QString file = rig.folder.write(QStringLiteral("future.qd2"),
                                          "[QuorixData]\r\nBrakeMax=abc\r\nAmpLimit=300\r\n"
                                          "Boost=2\r\n[QuorixDataAdv]\r\nFirmware=110\r\n");
    rig.dialogs.openAnswers << file;
    QVERIFY(rig.commands.Open());
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.asked().first().kind, PromptKind::Warning);
    const QString quoted = QStringLiteral("\"") + file + QStringLiteral("\"");
    // Three parts, each headed by the quoted path and separated by a blank line, in the order
    // newer source, not numbers, out of range.
    QCOMPARE(prompt.lastText(),
             quoted +
                 QStringLiteral(" comes from a newer program or firmware (firmware 11.0; "
                                "this program knows up to 10.0).\nkeys not known, dropped: "
                                "[QuorixData] Boost\n\n") +
                 quoted +
                 QStringLiteral(" holds values that are not numbers; they were passed "
                                "over:\nBrakeMax: \"abc\" \u2192 100\n\n") +
                 quoted +
                 QStringLiteral(" holds values outside their ranges; they were set to "
                                "the nearest limit:\nAMP Limit: 300 \u2192 250"));
    QCOMPARE(rig.setup.data().Fixed.BrakeMax, quint8(100));
    QCOMPARE(rig.setup.data().Fixed.AmpLimit, quint8(250));
}

void TestSetupFileCommands::transmitterDataRoundTrip()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    TObject_Quorix &data = rig.setup.data();
    // Parameters 21 and 22 get values that the later load must bring back.
    data.ParamTable.SetValue(21, 31000);
    data.ParamTable.SetValue(22, 15500);
    rig.setup.CurrentFileName = rig.folder.file(QStringLiteral("race.qd2"));
    // The name is typed without an extension and is saved with .tda.
    rig.dialogs.saveAnswers << FileDialogs::SaveChoice{rig.folder.file(QStringLiteral("fx")), 1};
    QVERIFY(rig.commands.SaveTransmitter());
    QVERIFY(QFile::exists(rig.folder.file(QStringLiteral("fx.tda"))));
    QCOMPARE(rig.view.status,
             QStringLiteral("<B><FONT color=\"#FF0000\">File was saved!</FONT></B>"));

    // Changed so that the load visibly restores the saved values.
    data.ParamTable.SetValue(21, 20000);
    data.ParamTable.SetValue(22, 11000);
    const int refreshes = rig.view.refreshes;
    rig.dialogs.openAnswers << rig.folder.file(QStringLiteral("fx.tda"));
    QVERIFY(rig.commands.LoadTransmitter());
    QCOMPARE(data.ParamTable.GetValue(21), quint16(31000));
    QCOMPARE(data.ParamTable.GetValue(22), quint16(15500));
    // One load gives exactly one full refresh of the view.
    QCOMPARE(rig.view.refreshes, refreshes + 1);
    // The settings file stays the current one; nothing was asked.
    QCOMPARE(rig.setup.CurrentFileName, rig.folder.file(QStringLiteral("race.qd2")));
    QCOMPARE(prompt.count(), 0);
}

void TestSetupFileCommands::givenFileOpensLikeOpen_data()
{
    QTest::addColumn<QString>("given"); // a settings, transmitter, missing or foreign file
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer"); // to "Save changes?"; -1: not asked
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("lastText");
    QTest::newRow("settings file") << "race.qd2" << false << -1 << true << "";
    QTest::newRow("unsaved, No") << "race.qd2" << true << int(PromptButton::No) << true
                                 << "Save changes to mine.qd2?";
    QTest::newRow("unsaved, Cancel")
        << "race.qd2" << true << int(PromptButton::Cancel) << false << "Save changes to mine.qd2?";
    // A transmitter file opens without asking about unsaved settings changes and leaves the
    // settings file name.
    QTest::newRow("transmitter file, unsaved") << "fx.tda" << true << -1 << true << "";
    QTest::newRow("missing") << "gone.qd2" << false << -1 << false
                             << "The file \"{folder}gone.qd2\" was not found.\n"
                                "The data stay as they were.";
    QTest::newRow("foreign") << "letter.sct" << false << -1 << false
                             << "\"{folder}letter.sct\" is not a settings file.\n"
                                "The data stay as they were.";
}

void TestSetupFileCommands::givenFileOpensLikeOpen()
{
    QFETCH(QString, given);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(QString, lastText);
    ScriptedPrompt prompt;
    FilesRig rig;
    TObject_Quorix &data = rig.setup.data();
    data.Fixed.BrakeMax = 55;
    data.ParamTable.SetValue(21, 31000);
    // Both files hold BrakeMax 55 and parameter 21 at 31000. The data then go to 33 and 20000 and
    // are snapshotted as coming from a settings file.
    QVERIFY(SaveSettingsFile(data, rig.folder.file(QStringLiteral("race.qd2"))));
    QVERIFY(SaveTransmitterFile(data, rig.folder.file(QStringLiteral("fx.tda"))));
    rig.folder.write(QStringLiteral("letter.sct"), "Dear racer,\r\n");
    data.Fixed.BrakeMax = 33;
    data.ParamTable.SetValue(21, 20000);
    data.Snapshot();
    data.Source = SourceSettingsFile;
    rig.setup.CurrentFileName = rig.folder.file(QStringLiteral("mine.qd2"));
    // 34 over the snapshot of 33 makes the data unsaved.
    if (unsaved)
        data.Fixed.BrakeMax = 34;
    const quint8 brakeBefore = data.Fixed.BrakeMax;
    if (answer >= 0)
        prompt.answerWith(PromptButton(answer));

    QCOMPARE(rig.commands.OpenGiven(rig.folder.file(given)), opened);
    // OpenGiven never shows a file dialog.
    QCOMPARE(rig.dialogs.opened + rig.dialogs.saved, 0);
    QCOMPARE(prompt.count(), lastText.isEmpty() ? 0 : 1);
    // lastText is empty when nothing was asked, which matches an empty expectation.
    QCOMPARE(prompt.lastText(), lastText.replace(QStringLiteral("{folder}"), rig.folder.path()));
    // Only a settings file replaces BrakeMax and the file name. Parameter 21 becomes 31000 for any
    // opened file, because both files hold it.
    const bool settingsOpened = opened && given.endsWith(QStringLiteral(".qd2"));
    QCOMPARE(data.Fixed.BrakeMax, settingsOpened ? quint8(55) : brakeBefore);
    QCOMPARE(data.ParamTable.GetValue(21), quint16(opened ? 31000 : 20000));
    QCOMPARE(rig.setup.CurrentFileName,
             rig.folder.file(settingsOpened ? given : QStringLiteral("mine.qd2")));
}

void TestSetupFileCommands::newestBackupLoadsAfterTheQuestions_data()
{
    using B = PromptButton;
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("backups");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QList<PromptButton>>("answers");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("firstText"); // {backup}: the newest backup's path

    const QString question = "Load the controller's settings from before the last write?\n"
                             "{backup}";
    // With no backup, a single note is shown and nothing more is asked.
    QTest::newRow("none yet") << "E" << 0 << false << QList<B>{} << false
                              << "There is no backup yet: every write keeps one.";
    QTest::newRow("none yet, German") << "D" << 0 << false << QList<B>{} << false
                                      << "Es gibt noch keine Sicherung: jeder Schreibvorgang "
                                         "legt eine an.";
    QTest::newRow("Yes") << "E" << 2 << false << QList<B>{B::Yes} << true << question;
    QTest::newRow("German") << "D" << 1 << false << QList<B>{B::Yes} << true
                            << "Die Reglerdaten vor dem letzten Schreibvorgang laden?\n{backup}";
    QTest::newRow("No") << "E" << 1 << false << QList<B>{B::No} << false << question;
    // Yes to loading the backup, then No to saving the unsaved edit: the backup still loads.
    QTest::newRow("unsaved, not saved")
        << "E" << 1 << true << QList<B>{B::Yes, B::No} << true << question;
    QTest::newRow("unsaved, Cancel")
        << "E" << 1 << true << QList<B>{B::Yes, B::Cancel} << false << question;
}

// Restoring the previous controller settings loads the newest backup as data without a file,
// after the user agreed and the unsaved changes are settled.
void TestSetupFileCommands::newestBackupLoadsAfterTheQuestions()
{
    QFETCH(QString, language);
    QFETCH(int, backups);
    QFETCH(bool, unsaved);
    QFETCH(QList<PromptButton>, answers);
    QFETCH(bool, loaded);
    QFETCH(QString, firstText);
    Language::setLetter(language);
    ScriptedPrompt prompt;
    FilesRig rig;
    // The backups are kept in the temporary folder.
    const SetupBackups kept(rig.folder.path());
    TObject_Quorix read;
    read.Reset();
    const QDateTime when(QDate(2026, 12, 13), QTime(10, 0));
    QString newest;
    for (int i = 0; i < backups; ++i) {
        // Backup i holds BrakeMax 60+i, one second later than the one before. With two backups the
        // newest holds 61, and Save reports its path in newest.
        read.Fixed.BrakeMax = quint8(60 + i);
        QString error;
        QVERIFY2(kept.Save(read, when.addSecs(i), newest, error), qPrintable(error));
    }
    TObject_Quorix &data = rig.setup.data();
    data.Fixed.BrakeMax = 33;
    data.Source = SourceSettingsFile;
    data.Snapshot();
    const QString mine = rig.folder.file(QStringLiteral("mine.qd2"));
    rig.setup.CurrentFileName = mine;
    if (unsaved)
        edit(rig.setup, 34);
    const quint8 brakeBefore = data.Fixed.BrakeMax;
    for (PromptButton answer : std::as_const(answers))
        prompt.answerWith(answer);

    QCOMPARE(rig.commands.OpenNewestBackup(kept), loaded);
    QVERIFY(prompt.count() >= 1);
    QCOMPARE(prompt.asked().first().text, firstText.replace(QStringLiteral("{backup}"), newest));
    // At least the one note is shown, otherwise one prompt per scripted answer.
    QCOMPARE(prompt.count(), qMax(1, int(answers.size())));
    QCOMPARE(rig.dialogs.opened + rig.dialogs.saved, 0);
    // The newest of the backups, as a file of no one's: a later Save asks for a name.
    QCOMPARE(data.Fixed.BrakeMax, loaded ? quint8(60 + backups - 1) : brakeBefore);
    QCOMPARE(rig.setup.CurrentFileName, loaded ? QString() : mine);
    // A loaded backup starts a clean history. Declining keeps an earlier edit.
    QCOMPARE(rig.setup.Edits.isEdited(), !loaded && unsaved);
}

void TestSetupFileCommands::modeChangeFollowsTheAnswers_data()
{
    using B = PromptButton;
    QTest::addColumn<QList<PromptButton>>("answers");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("chosenFile"); // in the program folder's "Files" folder
    QTest::addColumn<ModeChange>("outcome");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("lastText"); // how the last message begins

    // The rows queue buttons for the hidden-values warning, then the standard-values question,
    // then the save question when data are unsaved.
    const QString battery = QStringLiteral("Warning : Please check your battery type(NiMh-LiPo)");
    const QString standard = QStringLiteral("Do you want to set standard values for Mode 6");
    QTest::newRow("warning cancelled")
        << QList<B>{B::Cancel} << false << QString() << ModeChange::Revert << false
        << QStringLiteral("Warning: Hidden values for Stock or modified modes will be exchanged");
    QTest::newRow("standard values cancelled") << QList<B>{B::Yes, B::Cancel} << false << QString()
                                               << ModeChange::Revert << false << standard;
    QTest::newRow("no standard values")
        << QList<B>{B::Yes, B::No} << false << QString() << ModeChange::Keep << false << battery;
    // Cancel at the save question reverts the mode as well.
    QTest::newRow("save question cancelled")
        << QList<B>{B::Yes, B::Yes, B::Cancel} << true << QStringLiteral("stock.qda")
        << ModeChange::Revert << false << QStringLiteral("Save changes?");
    // Yes to saving runs Save As, whose dialog has no answer, so the mode is kept but nothing is
    // loaded.
    QTest::newRow("save as cancelled")
        << QList<B>{B::Yes, B::Yes, B::Yes} << true << QStringLiteral("stock.qda")
        << ModeChange::Keep << false << QStringLiteral("Save changes?");
    QTest::newRow("no file chosen")
        << QList<B>{B::Yes, B::Yes} << false << QString() << ModeChange::Keep << false << standard;
    QTest::newRow("standard file")
        << QList<B>{B::Yes, B::Yes} << false << QStringLiteral("stock.qda") << ModeChange::Keep
        << true << standard;
    QTest::newRow("unsaved, not saved")
        << QList<B>{B::Yes, B::Yes, B::No} << true << QStringLiteral("stock.qda")
        << ModeChange::Keep << true << QStringLiteral("Save changes?");
    // %1 is filled in with the Files folder.
    QTest::newRow("missing file") << QList<B>{B::Yes, B::Yes} << false << QStringLiteral("gone.qda")
                                  << ModeChange::Keep << false
                                  << QStringLiteral("WARNING: Cannot find file\n(%1gone.qda)!");
    QTest::newRow("not a settings file")
        << QList<B>{B::Yes, B::Yes} << false << QStringLiteral("letter.sct") << ModeChange::Keep
        << false
        << QStringLiteral("\"%1letter.sct\" is not a settings file.\nThe data stay as they were.");
}

void TestSetupFileCommands::modeChangeFollowsTheAnswers()
{
    QFETCH(QList<PromptButton>, answers);
    QFETCH(bool, unsaved);
    QFETCH(QString, chosenFile);
    QFETCH(ModeChange, outcome);
    QFETCH(bool, loaded);
    QFETCH(QString, lastText);
    ScriptedPrompt prompt;
    FilesRig rig;
    const QString files = rig.folder.path() + QStringLiteral("Files/");
    QVERIFY(QDir().mkpath(files));
    // The standard file sets BrakeMax 77, a motor, a controller mode and a firmware. The checks
    // below show that its mode and firmware do not replace the data's.
    rig.folder.write(QStringLiteral("Files/stock.qda"),
                     "[AddData]\r\nMotor=17.5T\r\n\r\n[QuorixData]\r\nBrakeMax=77\r\n\r\n"
                     "[QuorixDataAdv]\r\nControllerMode=2\r\nFirmware=72\r\n");
    rig.folder.write(QStringLiteral("Files/letter.sct"), "Dear racer,\r\n");
    TObject_Quorix &data = rig.setup.data();
    data.FirmwareX10 = 100;
    data.AddInfo.Car = QStringLiteral("Buggy");
    data.ParamTable.SetValue(ParamId::ControllerMode, 16); // the mode just chosen
    data.Fixed.BrakeMax = 40;
    // Without a snapshot the changes count as unsaved, which adds the save question.
    if (!unsaved)
        data.Snapshot();
    for (PromptButton answer : answers)
        prompt.answerWith(answer);
    if (!chosenFile.isEmpty())
        rig.dialogs.openAnswers << files + chosenFile;

    QCOMPARE(ConfirmControllerModeChange(rig.commands, QStringLiteral("Mode 6")), outcome);
    // Only the beginning of the last message is compared, with %1 filled in when present.
    QVERIFY2(prompt.lastText().startsWith(
                 lastText.contains(QStringLiteral("%1")) ? lastText.arg(files) : lastText),
             qPrintable(prompt.lastText()));
    if (rig.dialogs.opened)
        QCOMPARE(rig.dialogs.shownFolder, files);
    // Standard values go on top: the chosen mode, the controller's firmware and what the
    // file does not hold stay.
    QCOMPARE(data.Fixed.BrakeMax, quint8(loaded ? 77 : 40));
    QCOMPARE(data.AddInfo.Motor, loaded ? QStringLiteral("17.5T") : QString());
    QCOMPARE(data.ParamTable.GetValue(ParamId::ControllerMode), quint16(16));
    QCOMPARE(data.FirmwareX10, 100);
    QCOMPARE(data.AddInfo.Car, QStringLiteral("Buggy"));
}

void TestSetupFileCommands::editsOnReadDataAreAskedFor_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("asks");
    QTest::newRow("read") << QStringList{} << false;
    QTest::newRow("read, edit") << QStringList{"edit"} << true;
    QTest::newRow("read, edit, undo") << QStringList{"edit", "undo"} << false;
    QTest::newRow("read, edit, undo, redo") << QStringList{"edit", "undo", "redo"} << true;
    QTest::newRow("read, edit, save") << QStringList{"edit", "save"} << false;
    // Undoing past the save point makes the data differ from what was saved.
    QTest::newRow("read, edit, save, undo") << QStringList{"edit", "save", "undo"} << true;
    // Loading a file over a read keeps the controller's values as the reference and is no
    // edit: the controller's values are only a read away.
    QTest::newRow("read, load") << QStringList{"load"} << false;
    QTest::newRow("read, load, edit") << QStringList{"load", "edit"} << true;
    // A transmitter load does not clear an earlier edit.
    QTest::newRow("read, edit, transmitter file") << QStringList{"edit", "transmitter"} << true;
}

void TestSetupFileCommands::editsOnReadDataAreAskedFor()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, asks);
    ScriptedPrompt prompt;
    FilesRig rig;
    const QString file = rig.folder.file(QStringLiteral("race.qd2"));
    QVERIFY(SaveSettingsFile(rig.setup.data(), file));
    const QString transmitter = rig.folder.file(QStringLiteral("tx.tda"));
    // A transmitter file is written first and its name queued, for the transmitter step.
    rig.dialogs.saveAnswers << FileDialogs::SaveChoice{transmitter, 1};
    QVERIFY(rig.commands.SaveTransmitter());
    rig.dialogs.openAnswers << transmitter;
    // The read restarts the history, and the name is set afterwards so the question names
    // race.qd2.
    readFromController(rig.setup);
    rig.setup.CurrentFileName = file;
    for (const QString &step : steps) {
        if (step == QLatin1String("edit"))
            edit(rig.setup, quint8(rig.setup.data().Fixed.BrakeMax - 10));
        else if (step == QLatin1String("undo"))
            QVERIFY(rig.setup.Edits.undo(rig.setup.data()));
        else if (step == QLatin1String("redo"))
            QVERIFY(rig.setup.Edits.redo(rig.setup.data()));
        else if (step == QLatin1String("save"))
            QVERIFY(rig.commands.Save());
        else if (step == QLatin1String("load"))
            QVERIFY(rig.commands.OpenSettingsFile(file));
        else if (step == QLatin1String("transmitter"))
            QVERIFY(rig.commands.LoadTransmitter());
    }
    // Whether unsaved changes are reported must match whether New asks.
    QCOMPARE(rig.setup.hasUnsavedChanges(), asks);
    const quint8 brakeMax = rig.setup.data().Fixed.BrakeMax;
    // Cancel is only taken when New asks, and then it stops New with the data unchanged.
    prompt.answerWith(PromptButton::Cancel);
    QCOMPARE(rig.commands.New(), !asks);
    QCOMPARE(prompt.count(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(prompt.lastText(), QStringLiteral("Save changes to race.qd2?"));
        QCOMPARE(rig.setup.data().Fixed.BrakeMax, brakeMax);
    } else {
        // New is a new start: nothing edited, nothing to undo.
        QVERIFY(!rig.setup.Edits.isEdited());
        QVERIFY(!rig.setup.Edits.canUndo());
    }
}

void TestSetupFileCommands::undoAndRedoWalkTheSteps()
{
    TObject_Quorix data;
    data.Reset();
    const quint8 brakeMax = data.Fixed.BrakeMax;
    const quint16 neutral = data.ParamTable.GetValue(ParamId::NeutralPoint);
    EditHistory edits;
    edits.restart(data, true);
    QVERIFY(!edits.isEdited() && !edits.canUndo() && !edits.canRedo());
    // Recording unchanged data adds no step and returns false.
    QVERIFY(!edits.record(data));

    data.Fixed.BrakeMax = 70;
    QVERIFY(edits.record(data));
    // Two changes before one record form one step, so one undo reverts both.
    data.ParamTable.SetValue(ParamId::NeutralPoint, 15500);
    data.AddInfo.Car = QStringLiteral("buggy");
    QVERIFY(edits.record(data));

    QVERIFY(edits.undo(data));
    QCOMPARE(data.Fixed.BrakeMax, quint8(70));
    QCOMPARE(data.ParamTable.GetValue(ParamId::NeutralPoint), neutral);
    QCOMPARE(data.AddInfo.Car, QString());
    QVERIFY(edits.isEdited());
    QVERIFY(edits.undo(data));
    QCOMPARE(data.Fixed.BrakeMax, brakeMax);
    // Back at the start of the history: clean, and nothing left to undo.
    QVERIFY(!edits.isEdited() && !edits.canUndo());
    QVERIFY(!edits.undo(data));
    QVERIFY(edits.redo(data));
    QCOMPARE(data.Fixed.BrakeMax, quint8(70));
    QVERIFY(edits.isEdited() && edits.canRedo());
    // The references are no part of a step.
    QCOMPARE(data.ReferenceFixed.BrakeMax, brakeMax);

    // A new edit after an undo drops what could have been redone.
    data.Fixed.StartAmp = 9;
    // This edit after the undo drops the step that could have been redone.
    QVERIFY(edits.record(data));
    QVERIFY(!edits.canRedo() && !edits.redo(data));
    // Saved: clean there, edited on either side of it.
    edits.markClean(data);
    QVERIFY(!edits.isEdited());
    QVERIFY(edits.undo(data));
    QVERIFY(edits.isEdited());
    QVERIFY(edits.redo(data));
    QVERIFY(!edits.isEdited());
    QCOMPARE(data.Fixed.StartAmp, quint8(9));
}

void TestSetupFileCommands::editsOfOneKeyAreOneStep()
{
    TObject_Quorix data;
    data.Reset();
    data.Fixed.BrakeMax = 60;
    EditHistory edits;
    edits.restart(data, true);
    // A bar dragged across several values, then let go.
    for (quint8 v : {70, 75, 80}) {
        data.Fixed.BrakeMax = v;
        // Every record with the same key merges into the step of the first, so one undo goes from
        // 80 straight back to 60.
        QVERIFY(edits.record(data, QStringLiteral("AdvTrackBar_BrakeMax")));
    }
    QVERIFY(edits.undo(data));
    QCOMPARE(data.Fixed.BrakeMax, quint8(60));
    QVERIFY(!edits.canUndo());
    QVERIFY(edits.redo(data));
    QCOMPARE(data.Fixed.BrakeMax, quint8(80));

    // Dragged back to where it began: no step, nothing edited.
    edits.restart(data, true);
    data.Fixed.BrakeMax = 50;
    edits.record(data, QStringLiteral("AdvTrackBar_BrakeMax"));
    data.Fixed.BrakeMax = 80;
    // Dragged to 50 and back to 80 under one key: the merged step equals the start and disappears.
    edits.record(data, QStringLiteral("AdvTrackBar_BrakeMax"));
    QVERIFY(!edits.canUndo() && !edits.isEdited());

    // Typing goes on in one step until another edit or a save comes between.
    for (const char *text : {"a", "ab"}) {
        data.AddInfo.Car = QString::fromLatin1(text);
        edits.record(data, QStringLiteral("Edit_Fahrzeug"));
    }
    // An edit without a key ends the typing step.
    data.Fixed.StartAmp = 3;
    edits.record(data);
    data.AddInfo.Car = QStringLiteral("abc");
    edits.record(data, QStringLiteral("Edit_Fahrzeug"));
    // markClean also ends the step, so abcd is a new step and undo lands on the saved abc.
    edits.markClean(data);
    data.AddInfo.Car = QStringLiteral("abcd");
    edits.record(data, QStringLiteral("Edit_Fahrzeug"));
    QVERIFY(edits.isEdited());
    QVERIFY(edits.undo(data));
    QCOMPARE(data.AddInfo.Car, QStringLiteral("abc"));
    QVERIFY(!edits.isEdited());
    // Undo then walks back: abc to ab, StartAmp 3 to 0, ab to empty.
    QVERIFY(edits.undo(data));
    QCOMPARE(data.AddInfo.Car, QStringLiteral("ab"));
    QCOMPARE(data.Fixed.StartAmp, quint8(3));
    QVERIFY(edits.undo(data));
    QCOMPARE(data.Fixed.StartAmp, quint8(0));
    QVERIFY(edits.undo(data));
    QCOMPARE(data.AddInfo.Car, QString());
    QVERIFY(!edits.canUndo());
}

void TestSetupFileCommands::newHistoryKeepsUnsavedEditsUnsaved()
{
    TObject_Quorix data;
    data.Reset();
    EditHistory edits;
    edits.restart(data, true);
    data.Fixed.BrakeMax = 70;
    edits.record(data);
    // Data changed as a whole on top of an edit: no undo across it, still unsaved.
    data.Fixed.StartAmp = 5;
    // follows is false once the data differ from the history's last recorded state.
    QVERIFY(!edits.follows(data));
    // restart with false keeps the data unsaved but leaves nothing to undo.
    edits.restart(data, false);
    QVERIFY(edits.follows(data));
    QVERIFY(edits.isEdited() && !edits.canUndo());
    // restart with true marks the current values clean.
    edits.restart(data, true);
    QVERIFY(!edits.isEdited());
    // Without an edit before it, a new history is not an edit either.
    data.Fixed.StartAmp = 6;
    edits.restart(data, false);
    QVERIFY(!edits.isEdited());
    // A save of values the history never saw starts from them.
    data.Fixed.StartAmp = 7;
    edits.record(data);
    data.Fixed.StartAmp = 8;
    // markClean at 8, a value never recorded, makes 8 the clean start with no undo.
    edits.markClean(data);
    QVERIFY(!edits.isEdited() && !edits.canUndo());
}

// Generates main for TestSetupFileCommands. The slots defined below still belong to the class.
QTEST_GUILESS_MAIN(TestSetupFileCommands)
// The block of a controller has no pole count: New starts from the user's standard one.
void TestSetupFileCommands::newTakesTheStandardPoleCount()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    // The standard pole count of 8 from the settings must reach Polzahl after New.
    rig.setup.Settings.StdPoles = 8;
    QVERIFY(rig.commands.New(false));
    QCOMPARE(int(rig.setup.data().Fixed.Polzahl), 8);
}

void TestSetupFileCommands::sctFileRecordsThePortInUse()
{
    ScriptedPrompt prompt;
    FilesRig rig;
    // The .sct file holds the port. Save writes the port in use, 5, over the file's 1 as its first
    // line.
    const QString path = rig.folder.write(QStringLiteral("race.sct"), "LastPort=1\r\n");
    rig.setup.CurrentFileName = path;
    rig.setup.Link.ComPort = 5;
    QVERIFY(rig.commands.Save());
    QVERIFY2(readAll(path).startsWith("LastPort=5\r\n"), readAll(path).constData());
}

#include "tst_setupfilecommands.moc"
