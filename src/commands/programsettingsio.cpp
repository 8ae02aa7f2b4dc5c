/*
 * Moves program settings between the settings file and their owners: the folders in GlobalConfig,
 * the link session, the additional information of the data and the language. Loading seeds stored
 * with the config's folders before the file is read, then hands the values out. Saving gathers
 * them back into stored and writes the file. Both pass the data log column layout through a
 * callback on the same store and section.
 */
#include "commands/programsettingsio.h"

#include "base/language.h"
#include "commands/globalconfig.h"
#include "files/logcolumnstore.h"
#include "link/linksession.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

void LoadProgramSettings(GlobalConfig &config, TObject_Quorix &data, LinkSession &link,
                         StoredProgramSettings &stored)
{
    stored.StandardFolder = config.pathes().StandardFolder;
    stored.LastFolder = config.pathes().LastFolder;
    // The callback reads the data log column layout from the same store and section as the other
    // settings.
    LoadProgramSettings(config.settingsPath(), stored,
                        [&stored](const TMemINI &store, const QString &section) {
                            LoadLogColumns(stored.LogColumns, store, section);
                        });

    Language::setLetter(stored.LanguageLetter);
    config.pathes().StandardFolder = stored.StandardFolder;
    config.pathes().LastFolder = stored.LastFolder;
    link.SendInterval = stored.SendInterval;
    // The eight additional-information values are copied only when the load set AddInfoLoaded.
    if (stored.AddInfoLoaded) {
        const TLastAddInformation &a = stored.AddInfo;
        data.AddInfo.Place = a.Place;
        data.AddInfo.Car = a.Car;
        data.AddInfo.Comment = a.Comment;
        data.AddInfo.Motor = a.Motor;
        data.AddInfo.Pinion = a.Pinion;
        data.AddInfo.MainGear = a.MainGear;
        data.AddInfo.InternalGearRatio = a.InternalGearRatio;
        data.AddInfo.TireDiameter = a.TireDiameter;
    }
    link.LiveLog = stored.Settings.ShowReadWriteLog;
    // The port of the last run is the port of this one; otherwise the end of the run would
    // store the default port instead.
    if (stored.LastComPort > 0)
        link.ComPort = stored.LastComPort;
    // A first start has chosen no controller generation yet: the older one is assumed.
    if (stored.Settings.SoftVariant == 0)
        stored.Settings.SoftVariant = 1;
    // SoftVariant 2 selects the checksum firmware level; 1, and any other value, selects the
    // oldest supported one.
    data.SetAssumedFirmware(stored.Settings.SoftVariant == 2 ? FirmwareLevel::Checksum
                                                             : FirmwareLevel::OldestSupported);
}

bool SaveProgramSettings(const GlobalConfig &config, const TObject_Quorix &data,
                         const LinkSession &link, StoredProgramSettings &stored)
{
    // Collects every value from its owner just before the write, so the file holds the state at
    // the end of the run.
    stored.LanguageLetter = Language::letter();
    stored.StandardFolder = config.pathes().StandardFolder;
    stored.LastFolder = config.pathes().LastFolder;
    stored.LastComPort = quint8(link.ComPort);
    stored.SendInterval = link.SendInterval;
    TLastAddInformation &a = stored.AddInfo;
    a.Place = data.AddInfo.Place;
    a.Car = data.AddInfo.Car;
    a.Comment = data.AddInfo.Comment;
    a.Motor = data.AddInfo.Motor;
    a.Pinion = data.AddInfo.Pinion;
    a.MainGear = data.AddInfo.MainGear;
    a.InternalGearRatio = data.AddInfo.InternalGearRatio;
    a.TireDiameter = data.AddInfo.TireDiameter;
    // Returns the result of the file store; the callback writes the column layout into the same
    // section.
    return SaveProgramSettings(config.settingsPath(), stored,
                               [&stored](TMemINI &store, const QString &section) {
                                   SaveLogColumns(stored.LogColumns, store, section);
                               });
}
