#pragma once

#include "files/programsettings.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TObject_Quorix;
struct LinkSession;

// What a change in the user settings does to the main window at once.
class SettingsEffects
{
public:
    virtual ~SettingsEffects() = default;
    // Shows or hides the banner, changing the window's height with it.
    virtual void setBannerVisible(bool visible) { (void)visible; }
    // Recolours the additional-information panel.
    virtual void applyBackgroundColour(quint32 colour) { (void)colour; }
    // The controller generation changed the assumed firmware: the full refresh (mode-
    // dependent refresh, texts, ranges, firmware availability, all data).
    virtual void refreshForFirmware() {}
    // The mode-dependent refresh alone (after Cancel).
    virtual void modeDependentRefresh() {}
    virtual void showHelpTopic(const QString &topic) { (void)topic; }
};

// The user settings dialog: banner, additional information, background colour, read/write
// log, warnings, connect hint and the controller generation of new settings. Every change
// takes effect at once; Cancel puts everything back as it was when the dialog opened.
class TForm_Settings : public QDialog
{
    Q_OBJECT
public:
    TForm_Settings(TProgramSettings &settings, TObject_Quorix &data, LinkSession &link,
                   SettingsEffects &effects, QWidget *parent);

    // Opens modally on the general page (or the page shown last) or on the version page.
    int Open(bool versionPage);
    void ApplyTexts();

    QTabWidget *pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildVersionPage();
    void showSettings();
    void chooseColour();
    void setColour(quint32 colour);
    void chooseGeneration(int softVariant);
    void showHelp();

    TProgramSettings &m_settings;
    TObject_Quorix &m_data;
    LinkSession &m_link;
    SettingsEffects &m_effects;
    TProgramSettings m_snapshot;
    int m_firmwareBefore = 0;
    bool m_fw61Before = false;
    bool m_openOnVersion = false;

    QTabWidget *m_pages = nullptr;
    QCheckBox *m_banner = nullptr;
    QCheckBox *m_lastAddInfo = nullptr;
    QLabel *m_colourLabel = nullptr;
    QPushButton *m_colour = nullptr;
    QPushButton *m_standardColour = nullptr;
    QCheckBox *m_showLog = nullptr;
    QCheckBox *m_tempWarning = nullptr;
    QCheckBox *m_connectHint = nullptr;
    QGroupBox *m_versionGroup = nullptr;
    QRadioButton *m_version72 = nullptr;
    QRadioButton *m_version10 = nullptr;
    QPushButton *m_versionHelp = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
