/*
 * Qt Test cases run the settings dialog TForm_Settings in its modal loop and check what it leaves
 * behind in TProgramSettings, TObject_Quorix, LinkSession and a recording SettingsEffects.
 * RecordingEffects turns each effect call into a string, so a test can compare the whole sequence
 * of side effects at once. whileOpen queues the test's action on a zero-delay timer before calling
 * Open, so the action runs inside the dialog's own event loop and then ends that loop with OK or
 * Cancel. Each test builds fresh objects, and init sets the language letter to E before every test
 * function.
 */
#include "base/language.h"
#include "gui/dialogs/settingsdialog.h"
#include "link/linksession.h"
#include "model/tobject_quorix.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

class RecordingEffects final : public SettingsEffects
{
public:
    void setBannerVisible(bool visible) override
    {
        // The flag prints as 0 or 1, which is the form the expected call lists use.
        calls << QStringLiteral("banner %1").arg(visible);
    }
    void applyBackgroundColour(quint32 colour) override
    {
        // Six zero-padded hex digits, so 0x2ac4f0 is recorded as "colour 2ac4f0".
        calls << QStringLiteral("colour %1").arg(colour, 6, 16, QLatin1Char('0'));
    }
    void refreshForFirmware() override { calls << QStringLiteral("firmware refresh"); }
    void modeDependentRefresh() override { calls << QStringLiteral("mode refresh"); }
    void showHelpTopic(const QString &topic) override { calls << QStringLiteral("help ") + topic; }
    QStringList calls;
};

// Runs action inside the modal dialog, then closes it with OK or Cancel.
void whileOpen(TForm_Settings &dialog, bool versionPage, const std::function<void()> &action,
               bool ok)
{
    // The timer has to be queued before Open, because Open blocks until the dialog closes. The
    // by-reference captures stay valid for the same reason: whileOpen does not return before the
    // lambda has run.
    QTimer::singleShot(0, &dialog, [&] {
        action();
        dialog
            .findChild<QPushButton *>(ok ? QStringLiteral("BitBtn_OK")
                                         : QStringLiteral("BitBtn_Cancel"))
            ->click();
    });
    // Passing true opens the dialog on the version page, which showingAndOkChangesNothing sees as
    // page index 1.
    dialog.Open(versionPage);
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // init runs before every test function, so each dialog starts with the same language and the
    // English title "Settings".
    void init() { Language::setLetter(QStringLiteral("E")); }

    void showingAndOkChangesNothing();
    void cancelPutsEverythingBack();
    void okKeepsTheChangesAndTheLiveLog();
};

// With no edits, OK must leave the settings exactly as they were and must not fire a single
// effect.
void TestSettingsDialog::showingAndOkChangesNothing()
{
    TProgramSettings settings;
    settings.SoftVariant = 0;
    const TProgramSettings before = settings;
    TObject_Quorix data;
    LinkSession link;
    RecordingEffects effects;
    TForm_Settings dialog(settings, data, link, effects, nullptr);
    whileOpen(
        dialog, true,
        [&] {
            QCOMPARE(dialog.pages()->currentIndex(), 1);
            QVERIFY(
                !dialog.findChild<QRadioButton *>(QStringLiteral("RadioB_Version72"))->isChecked());
            QVERIFY(
                !dialog.findChild<QRadioButton *>(QStringLiteral("RadioB_Version10"))->isChecked());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
        },
        true);
    QVERIFY(settings == before);
    QVERIFY(effects.calls.isEmpty());
}

// Edits take effect while the dialog is still open, and Cancel has to undo both the settings and
// the assumed firmware.
void TestSettingsDialog::cancelPutsEverythingBack()
{
    TProgramSettings settings;
    settings.SoftVariant = 1;
    const TProgramSettings before = settings;
    TObject_Quorix data;
    LinkSession link;
    data.SetAssumedFirmware(72);
    RecordingEffects effects;
    TForm_Settings dialog(settings, data, link, effects, nullptr);
    whileOpen(
        dialog, false,
        [&] {
            dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox_Banner"))->click();
            // The banner flag changes as soon as the box is clicked, before any OK or Cancel.
            QVERIFY(!settings.ShowBanner);
            dialog.findChild<QPushButton *>(QStringLiteral("BitBtn_StdBKGAadd"))->click();
            dialog.findChild<QRadioButton *>(QStringLiteral("RadioB_Version10"))->click();
            // Picking the version radio button changes SoftVariant and FirmwareX10 live, here from
            // 1 and 72 to 2 and 100.
            QCOMPARE(settings.SoftVariant, 2);
            QCOMPARE(data.FirmwareX10, 100);
        },
        false);
    QVERIFY(settings == before);
    QCOMPARE(data.FirmwareX10, 72);
    // The first three calls come from the edits. The last three come from Cancel, which replays
    // banner, colour and firmware for the restored values.
    QCOMPARE(effects.calls, QStringList({"banner 0", "colour 2ac4f0", "firmware refresh",
                                         "banner 1", "colour 2ac4f0", "firmware refresh"}));
}

// OK keeps the edits, and a state change made with toggle() counts the same as a click.
void TestSettingsDialog::okKeepsTheChangesAndTheLiveLog()
{
    TProgramSettings settings;
    TObject_Quorix data;
    LinkSession link;
    RecordingEffects effects;
    TForm_Settings dialog(settings, data, link, effects, nullptr);
    whileOpen(
        dialog, false,
        [&] {
            QCOMPARE(dialog.pages()->currentIndex(), 0);
            dialog.findChild<QCheckBox *>(QStringLiteral("CheckB_ShowDatalog"))->click();
            // As a screen reader does it: the state changes without a click.
            dialog.findChild<QCheckBox *>(QStringLiteral("CheckB_ConnectHint"))->toggle();
            // F1 is the only effect this test expects: a help call with the topic "Optionen".
            QTest::keyClick(&dialog, Qt::Key_F1);
        },
        true);
    QVERIFY(settings.ShowReadWriteLog);
    QVERIFY(!settings.ShowConnectMessage);
    // The test expects the link's LiveLog to be on after OK as well.
    QVERIFY(link.LiveLog);
    QCOMPARE(effects.calls, QStringList({"help Optionen"}));
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
