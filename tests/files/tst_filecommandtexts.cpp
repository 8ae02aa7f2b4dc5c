/*
 * Tests the texts and file names of the file commands. ReplaceExtension swaps or adds an extension
 * on a path string. The dialog titles, questions and filter follow the language letter set with
 * Language::setLetter. FirmwareFileText formats a stored firmware value from a reset data object
 * as a version text.
 */
#include "base/language.h"
#include "files/filecommandtexts.h"
#include "model/tobject_quorix.h"

#include <QTest>

using namespace FileCommands;

class TestFileCommandTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replacesExtension_data();
    void replacesExtension();
    void texts_data();
    void texts();
    void firmwareOfFile_data();
    void firmwareOfFile();
};

void TestFileCommandTexts::replacesExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("result");
    // An empty name gives the bare extension.
    QTest::newRow("empty name") << ""
                                << ".qd2"
                                << ".qd2";
    QTest::newRow("old to current") << "/r/a.qda"
                                    << ".qd2"
                                    << "/r/a.qd2";
    // SettingsExtensionForType(2) must give .qda for this row to hold; type 1 gives .qd2, which
    // texts checks.
    QTest::newRow("typed txt, type 2")
        << "/r/data.txt" << SettingsExtensionForType(2) << "/r/data.qda";
    QTest::newRow("no extension") << "/r/data"
                                  << ".qd2"
                                  << "/r/data.qd2";
    // Only a dot after the last path separator counts as an extension, so the dot in the folder
    // name is kept and the extension is added.
    QTest::newRow("dot in folder only") << "/r/v1.0/data"
                                        << ".qd2"
                                        << "/r/v1.0/data.qd2";
    // With two dots only the last part is replaced, and backslash separators are handled too.
    QTest::newRow("two dots") << "C:\\R\\a.b.sct"
                              << ".qd2"
                              << "C:\\R\\a.b.qd2";
}

void TestFileCommandTexts::replacesExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, result);
    QCOMPARE(ReplaceExtension(name, extension), result);
}

void TestFileCommandTexts::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("German") << "D"
                            << QStringList{
                                   "Soll \"a.qd2\" wiederhergestellt werden?",
                                   "/r/a.qd2 besteht bereits.\nMöchten Sie sie ersetzen?",
                                   "Datei speichern unter",
                                   "<B><FONT color=\"#FF0000\">Datei wurde gesichert!</FONT></B>",
                                   "Datei auswählen",
                                   "Daten speichern unter",
                                   "Senderdaten (*.tda)"};
    QTest::newRow("English") << "E"
                             << QStringList{"Restore \"a.qd2\"?",
                                            "/r/a.qd2 already exists.\nDo you want to replace?",
                                            "File save as",
                                            "<B><FONT color=\"#FF0000\">File was saved!</FONT></B>",
                                            "Select File",
                                            "Save Data as",
                                            "Transmitterdat (*.tda)"};
}

void TestFileCommandTexts::texts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    Language::setLetter(language);
    const QString file = QStringLiteral("/r/a.qd2");
    // The whole list is compared, so its order must match the data rows: restore question, replace
    // question, replace title, saved notice, open title, save title, transmitter filter. The
    // replace question shows the full path, while the restore question quotes only the file name.
    QCOMPARE(QStringList({RestoreQuestion(file), ReplaceQuestion(file), ReplaceTitle(),
                          FileSavedHtml(), OpenTitle(), SaveTitle(), TransmitterFilter()}),
             texts);
    // The extension for type 1 is the same whatever the language.
    QCOMPARE(SettingsExtensionForType(1), QStringLiteral(".qd2"));
}

void TestFileCommandTexts::firmwareOfFile_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QString>("text");
    // The stored value is the version times ten: 72 gives 7.2 and 100 gives 10.0, and zero still
    // prints as 0.0.
    QTest::newRow("7.2") << 72 << "7.2";
    QTest::newRow("none") << 0 << "0.0";
    QTest::newRow("10.0") << 100 << "10.0";
}

void TestFileCommandTexts::firmwareOfFile()
{
    QFETCH(int, firmware);
    QFETCH(QString, text);
    TObject_Quorix data;
    data.Reset();
    // Reset gives known defaults first, so only this parameter differs when FirmwareFileText
    // formats it.
    data.ParamTable.SetValue(39, quint16(firmware));
    QCOMPARE(FirmwareFileText(data), text);
}

QTEST_GUILESS_MAIN(TestFileCommandTexts)
#include "tst_filecommandtexts.moc"
