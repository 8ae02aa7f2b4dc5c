#pragma once

#include <QStringList>

// The commands of zqpyrant; each gets the arguments after its name.
int runPorts(const QStringList &arguments);
int runRead(const QStringList &arguments);
int runWrite(const QStringList &arguments);
int runRestore(const QStringList &arguments);
int runDiff(const QStringList &arguments);
int runHistory(const QStringList &arguments);
int runShow(const QStringList &arguments);
int runSheet(const QStringList &arguments);
int runConvert(const QStringList &arguments);
int runSimulate(const QStringList &arguments);
