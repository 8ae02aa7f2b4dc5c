/*
 * Builds a controller block whose values sit mid-range. It resets a data object and sets every
 * non-reserved table entry and fixed field to (Min + Max) / 2. It then sets a few fixed fields and
 * the firmware by hand and encodes the result.
 */
#include "sampleblock.h"

#include "link/controllerblock.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

QByteArray midRangeControllerBlock(int firmwareX10)
{
    TObject_Quorix data;
    data.Reset();
    for (const TBaseDat &entry : std::as_const(data.ParamTable.Table)) {
        if (entry.Id == ParamId::Reserved || entry.Id == ParamId::Reserved1)
            continue;
        // For example, Min 0 and Max 255 give 127.
        data.ParamTable.SetValue(entry.Id, quint16((entry.Min + entry.Max) / 2));
        data.Fixed.SetById(entry.Id, quint8((entry.Min + entry.Max) / 2));
    }
    data.Fixed.ABS = true;
    data.Fixed.BrakeMin = 20;
    data.Fixed.BrakeMax = 80;
    data.Fixed.Reserved = 0x02;
    data.Fixed.Timing = 0;
    data.Fixed.TimingWith = 2;
    data.FirmwareX10 = firmwareX10;
    data.ParamTable.SetValue(ParamId::Firmware, quint16(firmwareX10));
    data.ParamTable.SetValue(ParamId::FixTiming, 20);
    data.ParamTable.SetValue(ParamId::MaxTiming, 30);
    return ControllerBlock::fromData(data);
}
