#pragma once

#include "link/stopwatch.h"

// A stopwatch the test moves by hand.
class ManualStopwatch final : public Stopwatch
{
public:
    void restart() override { m_now = 0; }
    double elapsedSeconds() const override { return m_now; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0;
};
