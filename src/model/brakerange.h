#pragma once

#include "model/fixedparams.h"

// The controller brakes from BrakeMin up to BrakeMax: a setup with the two the wrong way round
// is never written.
inline bool BrakeRangeValid(const TFixedParams &fixed)
{
    return fixed.BrakeMin <= fixed.BrakeMax;
}
