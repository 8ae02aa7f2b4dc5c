/*
 * Converts between raw controller values and physical quantities using double arithmetic
 * throughout and rounding only at the end. The RPM quotients and the capacity position round half
 * to even, while the correction factor and OverallGear round half up. Each division checks its
 * divisor first, and non-finite or out-of-range intermediate results become 0 or are clamped to
 * int, so every function returns a defined value.
 */
#include "editor/conversions.h"
#include "model/parameterid.h"

#include "editor/numbertext.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double RpmNumerator = 5000000.0;
constexpr double RpmLimitOffset = 12.0;
constexpr double Pi = std::numbers::pi;

// numerator / divisor, rounded half to even; 0 when the divisor is 0. Operands are doubles,
// so products of large inputs cannot overflow.
int roundedQuotient(double numerator, double divisor)
{
    if (divisor == 0.0)
        return 0;
    // clampToInt holds quotients outside the int range, such as those from a tiny nonzero divisor,
    // at the int limits.
    return clampToInt(roundHalfEven(numerator / divisor));
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}
} // namespace

// Example: limitStep 88 with 2 poles gives 5 000 000 / (100 x 2) = 25000.
int RpmFromLimit(int limitStep, int poles)
{
    return roundedQuotient(RpmNumerator, (double(limitStep) + RpmLimitOffset) * double(poles));
}

int RpmFromPeriod(int period, int poles)
{
    return roundedQuotient(RpmNumerator, double(period) * double(poles));
}

int SwitchPointRpm(int value, int poles, int firmwareX10)
{
    // From the Checksum firmware level the switch-point value counts double: value 100 with 2
    // poles gives 25000 RPM below that level and 12500 from it on.
    const double m = firmwareX10 >= FirmwareLevel::Checksum ? 2.0 : 1.0;
    return roundedQuotient(RpmNumerator, double(value) * double(poles) * m);
}

double MainGearRatio(const AddGearing &gearing)
{
    if (gearing.pinion == 0)
        return 0.0;
    // finiteOrZero covers an internal gear ratio that is infinite or NaN.
    return finiteOrZero(double(gearing.mainGear) / double(gearing.pinion) *
                        gearing.internalGearRatio);
}

double TelemetryGearRatio(const TelemetryGearing &gearing)
{
    if (gearing.pinion == 0)
        return 0.0;
    // Example: internGear 25, mainGear 80 and pinion 20 give 2.5 x 80 / 20 = 10.
    return double(gearing.internGear) / 10.0 * double(gearing.mainGear) / double(gearing.pinion);
}

double DistancePerMotorRev(const TelemetryGearing &gearing)
{
    const double ratio = TelemetryGearRatio(gearing);
    if (ratio == 0.0)
        return 0.0;
    return double(gearing.tireDiam) * Pi / ratio;
}

double SpeedFromRpm(double rpm, double ratio, double diameterMm)
{
    if (ratio == 0.0)
        return 0.0;
    return finiteOrZero(rpm * 60.0 / ratio * (diameterMm / 1000000.0) * Pi);
}

bool MilesFlag(int telemetry)
{
    return (telemetry & 2) != 0;
}

int CorrectionFactor(const TelemetryGearing &gearing)
{
    const double k = MilesFlag(gearing.telemetry) ? KmPerMile : 1.0;
    const double divisor = double(gearing.pinion) * (double(gearing.overallGear) / 100.0) *
                           double(gearing.tireDiam) * Pi * 60.0;
    if (divisor == 0.0)
        return 0;
    const double numerator =
        100.0 * k * double(gearing.mainGear) * (double(gearing.internGear) / 10.0) * 100000.0;
    const double factor = roundHalfUp(numerator / divisor);
    // A negative result, which is possible only with negative inputs, becomes 0.
    return factor < 0.0 ? 0 : clampToInt(factor);
}

int OverallGearFromFactor(double factor, bool miles, const TelemetryGearing &gearing)
{
    const double k = miles ? KmPerMile : 1.0;
    const double numerator =
        100.0 * k * (double(gearing.internGear) / 10.0) * double(gearing.mainGear) * 100000.0;
    const double divisor = factor * double(gearing.tireDiam) * double(gearing.pinion) * Pi * 60.0;
    // NaN operands or a zero numerator give 0 before the divisor is examined.
    if (std::isnan(numerator) || std::isnan(divisor) || numerator == 0.0)
        return 0;
    if (divisor == 0.0)
        return numerator > 0.0 ? OverallGearLimit : 0;
    const double gear = roundHalfUp(numerator / divisor);
    // A negative quotient, for example from a negative factor, gives 0; the negated test also
    // rejects NaN.
    if (!(gear >= 0.0))
        return 0;
    return gear > OverallGearLimit ? OverallGearLimit : int(gear);
}

double VoltsFromRaw(int raw, int firmwareX10, int voltageCorrect)
{
    if (firmwareX10 < FirmwareLevel::Checksum)
        return double(raw) / 14.2;
    return double(raw) * double(voltageCorrect) / 2560.0;
}

double PulseMs(int value)
{
    // The scale is centred on 16435 at 1.5 ms, with 8000 steps per 0.5 ms: 24435 gives 2.0 ms and
    // 8435 gives 1.0 ms.
    return (double(value) - 16435.0) * 0.5 / 8000.0 + 1.5;
}

double WidthMs(int value)
{
    return double(value) * 0.00025;
}

int FixedTimingFromByte(int storedByte)
{
    const int b = storedByte & 0xFF;
    // Example: 250 reads as -6, 60 as 60, and 61 as -195.
    return b <= 60 ? b : b - 256;
}

int FixedTimingToByte(int position)
{
    // Negative positions wrap through the mask: -6 becomes 250.
    return position & 0xFF;
}

int CapacityPosition(int value)
{
    // Example: 125 gives 12 (12.5 rounds to the even neighbour) and 135 gives 14.
    return clampToInt(roundHalfEven(double(value) / 10.0));
}

int CapacityFromPosition(int position)
{
    if (position <= 0)
        return 0;
    // A position of 6554 or more would pass 65535 (6554 x 10 = 65540), so it stores the two-byte
    // maximum instead.
    return position >= 6554 ? 65535 : position * 10;
}
