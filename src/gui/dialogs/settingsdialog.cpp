/*
 * Edits the program settings live: each check box, the colour buttons and the generation buttons
 * write straight into the settings object and, where the change is visible, apply it at once
 * through SettingsEffects. showEvent snapshots the settings and the data object's firmware fields
 * before the boxes are filled. done then either keeps the edits and copies the log choice to the
 * link, or puts the snapshot back and undoes the visible effects. Open chooses the starting page,
 * and F1, the title bar's help button and the page's help button all show the help topic of the
 * page in view.
 */
#include "gui/dialogs/settingsdialog.h"

#include "base/dialogtexts.h"
#include "base/language.h"
#include "link/linksession.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QCheckBox>

#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <utility>

namespace {

// The values stored in SoftVariant for the two generations; any other value leaves both buttons
// unchecked.
constexpr int SoftVariant72 = 1;
constexpr int SoftVariant10 = 2;

// BackgroundColour is kept as 0x00BBGGRR.
QColor colourOf(quint32 bgr)
{
    // For example, 0x000080FF gives red 255, green 128 and blue 0, and the top byte is ignored.
    // bgrOf packs the colour back the same way, so the two functions undo each other.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 bgrOf(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// Only names the box; its text comes from ApplyTexts.
QCheckBox *checkBox(const QString &name, QWidget *parent)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TForm_Settings::TForm_Settings(TProgramSettings &settings, TObject_Quorix &data, LinkSession &link,
                               SettingsEffects &effects, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_data(data), m_link(link), m_effects(effects)
{
    setObjectName(QStringLiteral("Form_Settings"));
    setModal(true);
    // The title bar's help button is handled in event rather than through Qt's what's-this mode.
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl_Settings"));
    // Tab captions are left empty here and set by ApplyTexts. Index 0 is the general page and
    // index 1 the version page, which Open, ApplyTexts and showHelp rely on.
    m_pages->addTab(buildGeneralPage(), QString());
    m_pages->addTab(buildVersionPage(), QString());
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("BitBtn_OK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("BitBtn_Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    ApplyTexts();
}

QWidget *TForm_Settings::buildGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_General"));
    m_banner = checkBox(QStringLiteral("CheckBox_Banner"), page);
    m_lastAddInfo = checkBox(QStringLiteral("CheckB_LastAddInfo"), page);
    m_colourLabel = new QLabel(page);
    m_colourLabel->setObjectName(QStringLiteral("Label_BKGAddInfo"));
    m_colour = new QPushButton(page);
    m_colour->setObjectName(QStringLiteral("AdvColor_BKGAddInfo"));
    m_colour->setFixedSize(64, 24);
    m_colourLabel->setBuddy(m_colour);
    m_standardColour = new QPushButton(QStringLiteral("S"), page);
    m_standardColour->setObjectName(QStringLiteral("BitBtn_StdBKGAadd"));
    m_standardColour->setFixedWidth(32);
    m_showLog = checkBox(QStringLiteral("CheckB_ShowDatalog"), page);
    m_tempWarning = checkBox(QStringLiteral("CheckB_ShowTemWarning"), page);
    m_connectHint = checkBox(QStringLiteral("CheckB_ConnectHint"), page);

    // The banner changes on screen at once; on Cancel, done restores it only when it differs from
    // the snapshot.
    connect(m_banner, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.ShowBanner = on;
        m_effects.setBannerVisible(on);
    });
    connect(m_lastAddInfo, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.LoadLastAddInfo = on; });
    connect(m_showLog, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.ShowReadWriteLog = on; });
    connect(m_tempWarning, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.ShowTempOffWarning = on; });
    connect(m_connectHint, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.ShowConnectMessage = on; });
    connect(m_colour, &QPushButton::clicked, this, &TForm_Settings::chooseColour);
    // StandardColour is applied like a picked colour, with the same live effect.
    connect(m_standardColour, &QPushButton::clicked, this, [this] { setColour(StandardColour); });

    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colourLabel);
    colourRow->addStretch();
    colourRow->addWidget(m_colour);
    colourRow->addWidget(m_standardColour);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_banner);
    layout->addWidget(m_lastAddInfo);
    layout->addLayout(colourRow);
    layout->addWidget(m_showLog);
    layout->addWidget(m_tempWarning);
    layout->addWidget(m_connectHint);
    layout->addStretch();
    return page;
}

QWidget *TForm_Settings::buildVersionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Version"));
    m_versionGroup = new QGroupBox(page);
    m_versionGroup->setObjectName(QStringLiteral("GroupBox_Version"));
    m_version72 = new QRadioButton(m_versionGroup);
    m_version72->setObjectName(QStringLiteral("RadioB_Version72"));
    m_version10 = new QRadioButton(m_versionGroup);
    m_version10->setObjectName(QStringLiteral("RadioB_Version10"));
    m_versionHelp = new QPushButton(QStringLiteral("?"), page);
    m_versionHelp->setObjectName(QStringLiteral("BitBtn_Version"));
    m_versionHelp->setFixedWidth(32);
    connect(m_version72, &QRadioButton::clicked, this, [this] { chooseGeneration(SoftVariant72); });
    connect(m_version10, &QRadioButton::clicked, this, [this] { chooseGeneration(SoftVariant10); });
    connect(m_versionHelp, &QPushButton::clicked, this, &TForm_Settings::showHelp);
    auto *groupLayout = new QVBoxLayout(m_versionGroup);
    groupLayout->addWidget(m_version72);
    groupLayout->addWidget(m_version10);
    auto *row = new QHBoxLayout;
    row->addWidget(m_versionGroup, 1);
    row->addWidget(m_versionHelp, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

void TForm_Settings::ApplyTexts()
{
    setWindowTitle(pickText(QStringLiteral("Einstellungen"), QStringLiteral("Settings")));
    m_pages->setTabText(0, pickText(QStringLiteral("Allgemein"), QStringLiteral("General")));
    m_pages->setTabText(1, QStringLiteral("Version"));
    m_banner->setText(
        pickText(QStringLiteral("Zeige Werbebanner"), QStringLiteral("Show Advertising Banner")));
    m_lastAddInfo->setText(
        pickText(QStringLiteral("Zuletzt benutzte Zusatzinformationen bei Start laden."),
                 QStringLiteral("Load last used additional information when starting.")));
    m_colourLabel->setText(pickText(QStringLiteral("Hintergrundfarbe Zusatzinformationen"),
                                    QStringLiteral("Background color additional Information")));
    m_colour->setAccessibleName(m_colourLabel->text());
    m_standardColour->setToolTip(
        pickText(QStringLiteral("Standardfarbe"), QStringLiteral("Standard color")));
    m_standardColour->setAccessibleName(m_standardColour->toolTip());
    m_showLog->setText(pickText(QStringLiteral("Datenlogdialog für lesen/speichern"),
                                QStringLiteral("Show dialog for data (read and write)")));
    m_tempWarning->setText(
        pickText(QStringLiteral("Warnung wenn Temperaturabschaltung deaktiviert"),
                 QStringLiteral("Warning if temperature protection is off")));
    m_connectHint->setText(pickText(QStringLiteral("Verbindungshinweis anzeigen"),
                                    QStringLiteral("Show connection hint")));
    m_versionGroup->setTitle(pickText(QStringLiteral("Standard für neue Einstellungen"),
                                      QStringLiteral("Standard for new controller settings")));
    m_version72->setText(pickText(QStringLiteral("ZQ Pyrant Regler mit Firmware >= 7.2"),
                                  QStringLiteral("ZQ Pyrant Controllers with Firmware >= 7.2")));
    m_version10->setText(pickText(QStringLiteral("ZQ Pyrant Regler mit Firmware >= 10.0"),
                                  QStringLiteral("ZQ Pyrant Controllers with Firmware >= 10.0")));
    m_versionHelp->setAccessibleName(pickText(QStringLiteral("Hilfe"), QStringLiteral("Help")));
    m_ok->setText(dialogText(DialogText::ButtonOk));
    m_cancel->setText(pickText(QStringLiteral("Abbrechen"), QStringLiteral("Cancel")));
}

int TForm_Settings::Open(bool versionPage)
{
    // Read in showEvent and reset in done, so only this run opens on the version page.
    m_openOnVersion = versionPage;
    return exec();
}

void TForm_Settings::showEvent(QShowEvent *event)
{
    // Taken at each showing, before any box can change the settings, so Cancel returns to the
    // state the window opened with.
    m_snapshot = m_settings;
    // The data object's firmware is saved too, since choosing a generation changes it.
    m_firmwareBefore = m_data.FirmwareX10;
    m_fw61Before = m_data.Fw61Detected;
    ApplyTexts();
    showSettings();
    SetDialogLanguage(Language::letter());
    if (m_openOnVersion)
        m_pages->setCurrentIndex(1);
    if (parentWidget())
        move(parentWidget()->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TForm_Settings::showSettings()
{
    // The boxes act on every change of state (a click, a key, a screen reader's toggle);
    // showing the settings is none of those.
    const std::pair<QCheckBox *, bool> boxes[] = {
        {m_banner, m_settings.ShowBanner},
        {m_lastAddInfo, m_settings.LoadLastAddInfo},
        {m_showLog, m_settings.ShowReadWriteLog},
        {m_tempWarning, m_settings.ShowTempOffWarning},
        {m_connectHint, m_settings.ShowConnectMessage},
    };
    // Each blocker lives for one iteration only, so it silences just the setChecked of its own
    // box.
    for (const auto &[box, on] : boxes) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    m_colour->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(colourOf(m_settings.BackgroundColour).name()));
    const QSignalBlocker block72(m_version72);
    const QSignalBlocker block10(m_version10);
    // With no generation chosen yet neither button is checked.
    m_version72->setAutoExclusive(false);
    m_version10->setAutoExclusive(false);
    m_version72->setChecked(m_settings.SoftVariant == SoftVariant72);
    m_version10->setChecked(m_settings.SoftVariant == SoftVariant10);
    m_version72->setAutoExclusive(true);
    m_version10->setAutoExclusive(true);
}

void TForm_Settings::chooseColour()
{
    // The picker's title is the label's text; a cancelled picker gives an invalid colour and
    // changes nothing.
    const QColor chosen =
        QColorDialog::getColor(colourOf(m_settings.BackgroundColour), this, m_colourLabel->text());
    if (chosen.isValid())
        setColour(bgrOf(chosen));
}

void TForm_Settings::setColour(quint32 colour)
{
    // Stored in the 0x00BBGGRR form that colourOf reads.
    m_settings.BackgroundColour = colour;
    m_colour->setStyleSheet(QStringLiteral("background-color: %1;").arg(colourOf(colour).name()));
    // The colour takes effect at once; on Cancel, done reapplies the snapshot's colour.
    m_effects.applyBackgroundColour(colour);
}

void TForm_Settings::chooseGeneration(int softVariant)
{
    m_settings.SoftVariant = softVariant;
    // Variant 2 assumes checksum firmware, and any other variant the oldest supported level.
    m_data.SetAssumedFirmware(softVariant == SoftVariant10 ? FirmwareLevel::Checksum
                                                           : FirmwareLevel::OldestSupported);
    m_effects.refreshForFirmware();
}

void TForm_Settings::done(int result)
{
    if (result == QDialog::Accepted) {
        // On OK the settings already hold every change, so only the log choice still has to reach
        // the link.
        m_link.LiveLog = m_settings.ShowReadWriteLog;
    } else {
        // Both comparisons must be made before the snapshot overwrites the settings.
        const bool bannerChanged = m_settings.ShowBanner != m_snapshot.ShowBanner;
        const bool generationChanged = m_settings.SoftVariant != m_snapshot.SoftVariant;
        m_settings = m_snapshot;
        if (bannerChanged)
            m_effects.setBannerVisible(m_settings.ShowBanner);
        // Reapplied without comparison, so whatever colour was shown during the run gives way to
        // the snapshot's colour.
        m_effects.applyBackgroundColour(m_settings.BackgroundColour);
        // A generation change rewrote the assumed firmware, so both firmware fields are restored
        // directly from showEvent's copies before the refresh; otherwise only the mode-dependent
        // views are refreshed.
        if (generationChanged) {
            // The firmware assumed for new settings goes back with the generation.
            m_data.FirmwareX10 = m_firmwareBefore;
            m_data.Fw61Detected = m_fw61Before;
            m_effects.refreshForFirmware();
        } else {
            m_effects.modeDependentRefresh();
        }
    }
    // Reset so that a later plain exec does not open on the version page.
    m_openOnVersion = false;
    QDialog::done(result);
}

bool TForm_Settings::event(QEvent *event)
{
    // The title bar's help button.
    if (event->type() == QEvent::EnterWhatsThisMode) {
        // Leaves what's-this mode at once, so the cursor does not stay in it, and shows the page's
        // topic instead; returning true ends the event's handling here.
        QWhatsThis::leaveWhatsThisMode();
        showHelp();
        return true;
    }
    return QDialog::event(event);
}

void TForm_Settings::keyPressEvent(QKeyEvent *event)
{
    // F1 is consumed here and never passed to the base class.
    if (event->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm_Settings::showHelp()
{
    // Page 1 is the version page; every other page uses the options topic.
    m_effects.showHelpTopic(m_pages->currentIndex() == 1 ? QStringLiteral("Version")
                                                         : QStringLiteral("Optionen"));
}
