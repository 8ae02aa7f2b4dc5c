/*
 * Converts between raw block bytes 0 to 17 and TFixedParams fields. Most bytes are copied one to
 * one. Byte 11 is split into Switch, OnAfterUSB and a temperature flag. Byte 15 goes through
 * decodeTiming and encodeTiming because its layout depends on firmwareX10.
 */
#include "model/fixedblock.h"

namespace FixedBlock {

void decodeTiming(quint8 b, int firmwareX10, quint8 &timing, quint8 &timingWith)
{
    // Older firmware packs both values into byte 15: 26 (0x1A) decodes to Timing 2 and TimingWith
    // 3, and encodeTiming gives 3 * 8 + 2 = 26 back.
    if (firmwareX10 < TimingBitsFirmware) {
        timing = quint8(b & 0x07);
        timingWith = quint8((b >> 3) & 0x03);
        return;
    }
    // Single bits, the lowest set one decides.
    static constexpr quint8 kByBit[5] = {1, 2, 0, 1, 2};
    timing = 0;
    timingWith = 0;
    // Only bits 0 to 4 are looked at; with none of them set, TimingWith stays 0, and Timing is
    // always 0 on this firmware.
    for (int bit = 0; bit < 5; ++bit) {
        if (b & (1u << bit)) {
            timingWith = kByBit[bit];
            break;
        }
    }
}

quint8 encodeTiming(quint8 timing, quint8 timingWith, int firmwareX10)
{
    if (firmwareX10 < TimingBitsFirmware)
        return quint8((timingWith * 8 + timing) & 0xFF);
    return timingWith;
}

void unpack(const std::array<quint8, UnpackedLength> &bytes, int firmwareX10, TFixedParams &fixed,
            bool &tempExceeded)
{
    fixed.AmpLimit = bytes[0];
    fixed.Turbo = bytes[1];
    fixed.BrakeMin = bytes[2];
    fixed.BrakeMax = bytes[3];
    fixed.StartAmp = bytes[4];
    fixed.AutoBrake = bytes[5];
    fixed.Frequency = bytes[6];
    fixed.PowerCurve = bytes[7];
    fixed.Autogas = bytes[8];
    fixed.FullBrake = bytes[9];
    fixed.MaxReverse = bytes[10];
    // Bits 3 to 5 of byte 11 are ignored here, and the bit 6 flag is never written back by pack.
    fixed.Switch = quint8(bytes[11] & 0x07);
    fixed.OnAfterUSB = (bytes[11] & 0x80) != 0;
    if (bytes[11] & 0x40)
        tempExceeded = true;
    fixed.ABS = bytes[12] == 1;
    fixed.RPMLimit = bytes[13];
    fixed.Reserved = bytes[14];
    decodeTiming(bytes[15], firmwareX10, fixed.Timing, fixed.TimingWith);
    fixed.Softgas = bytes[16];
    fixed.Reserved1Copy = bytes[17];
}

// Byte 17 is left out, and in byte 11 only Switch and bit 7 are sent.
std::array<quint8, PackedLength> pack(const TFixedParams &fixed, int firmwareX10)
{
    return {
        fixed.AmpLimit,
        fixed.Turbo,
        fixed.BrakeMin,
        fixed.BrakeMax,
        fixed.StartAmp,
        fixed.AutoBrake,
        fixed.Frequency,
        fixed.PowerCurve,
        fixed.Autogas,
        fixed.FullBrake,
        fixed.MaxReverse,
        quint8((fixed.Switch + (fixed.OnAfterUSB ? 128 : 0)) & 0xFF),
        quint8(fixed.ABS ? 1 : 0),
        fixed.RPMLimit,
        fixed.Reserved,
        encodeTiming(fixed.Timing, fixed.TimingWith, firmwareX10),
        fixed.Softgas,
    };
}

} // namespace FixedBlock
