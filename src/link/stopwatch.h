#pragma once

#include <QElapsedTimer>

// Measures the seconds since it was last restarted. The receive protocol takes its
// silences from one; tests hand in one they move by hand.
class Stopwatch
{
public:
    virtual ~Stopwatch() = default;
    virtual void restart() = 0;
    virtual double elapsedSeconds() const = 0;
};

// The real clock: a monotonic high-resolution counter.
class ElapsedStopwatch final : public Stopwatch
{
public:
    ElapsedStopwatch() { m_timer.start(); }
    void restart() override { m_timer.restart(); }
    double elapsedSeconds() const override { return double(m_timer.nsecsElapsed()) / 1e9; }

private:
    QElapsedTimer m_timer;
};
