// Data log window speed on a log of 100 000 writes: filling the table model, opening the
// window up to its first painted rows, changing the period, searching, scrolling to the
// end, and the resident memory the open window adds.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_logwindow [rows] [--shots folder]
// (rows 100000 by default; --shots saves pictures of both windows in both languages).

#include "base/language.h"
#include "commands/currentsetup.h"
#include "commands/filedialogs.h"
#include "commands/globalconfig.h"
#include "commands/setupfilecommands.h"
#include "datalog/logrecords.h"
#include "datalog/logtablemodel.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/sqlscript.h"
#include "gui/datalog/quorixlogview.h"
#include "gui/datalog/tform_quorix_logsettings.h"
#include "gui/datalog/tform_quorixlog.h"
#include "model/tobject_quorix.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

using namespace NKR_Database_Fast;

namespace {

class NoDialogs final : public FileDialogs
{
public:
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    SaveChoice saveFileName(const QString &, const QString &, const QString &, const QString &,
                            int) override
    {
        return {};
    }
};

// Resident memory of the process in kB (Linux), 0 when unknown.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Lets the window lay out and paint what it shows.
void paintNow(QWidget &window)
{
    QApplication::processEvents();
    window.grab();
}

bool fillLog(TDbConnection &db, int count)
{
    TObject_Quorix data;
    data.Reset();
    const QDateTime now = QDateTime::currentDateTime();
    DbExecute(db, QStringLiteral("BEGIN"), QString(), false);
    for (int n = 0; n < count; ++n) {
        data.Fixed.StartAmp = quint8(n % 200);
        data.Fixed.AmpLimit = quint8(100 + n % 50);
        data.Fixed.Turbo = quint8(n % 9);
        data.Fixed.BrakeMin = quint8(10 + n % 20);
        data.Fixed.BrakeMax = quint8(60 + n % 40);
        data.Fixed.Frequency = quint8(8 + n % 16);
        data.AddInfo.Place = QStringLiteral("Halle %1").arg(n % 7);
        data.AddInfo.Car = QStringLiteral("Team A's car #%1").arg(n);
        data.AddInfo.Comment = QStringLiteral("Kommentar: Übersetzung 6.2; \"trocken\"");
        data.AddInfo.Motor = QStringLiteral("Motor 13.5T");
        // One write every five minutes up to now, so every period finds some.
        if (InsertLogRecord(data, db, now.addSecs(-qint64(count - n) * 300)) != DbDone)
            return false;
    }
    return DbExecute(db, QStringLiteral("COMMIT"), QString(), false) == DbDone;
}

// Pictures of the data log window and its settings window in German and English.
void saveShots(TForm_QuorixLog &window, const QString &folder)
{
    for (const QString &letter : {QStringLiteral("D"), QStringLiteral("E")}) {
        Language::setLetter(letter);
        window.close();
        window.show();
        window.grid()->selectRow(2);
        window.grid()->scrollToTop();
        paintNow(window);
        window.grab().save(folder + QStringLiteral("/logwindow_") + letter +
                           QStringLiteral(".png"));
        window.ShowSettings();
        QApplication::processEvents();
        paintNow(*window.settingsWindow());
        window.settingsWindow()->grab().save(folder + QStringLiteral("/logsettings_") + letter +
                                             QStringLiteral(".png"));
        window.settingsWindow()->close();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 && args.at(1).toInt() > 0 ? args.at(1).toInt() : 100000;
    const int shots = args.indexOf(QStringLiteral("--shots"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DataQ2.db"));
    QString error;
    if (!CreateDatabaseFromScript(QStringLiteral(ZQ_SCHEMA_SQL), path, false, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TDbConnection db;
    if (!OpenDatabase(db, path) || !fillLog(db, count))
        return 1;

    GlobalConfig config(dir.path(), QStringLiteral("1.0.0.0"));
    CurrentSetup setup(config);
    setup.Log = &db;
    setup.Settings.TimeRange = LogAllData;
    TObject_Quorix &data = setup.data();
    data.Reset();
    NoDialogs dialogs;
    QuorixLogView view;
    SetupFileView fileView;
    SetupFileCommands fileCommands(setup, dialogs, fileView);
    QElapsedTimer timer;

    {
        TLogTableModel model(&db);
        timer.start();
        model.fill(LogAllData, setup.Settings.LogColumns);
        const qint64 fillMs = timer.elapsed();
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                model.index(r, c).data();
        std::printf("%-44s %7d rows: %5lld ms, first %d rows read %5lld ms\n",
                    "model fill (all data)", model.totalRows(), fillMs, model.rowCount(),
                    timer.elapsed());
    }

    const long before = residentKb();
    TForm_QuorixLog window(setup, fileCommands, view);
    timer.restart();
    window.show();
    paintNow(window);
    const long opened = residentKb();
    std::printf("%-44s %7d rows: %5lld ms, resident memory +%ld kB\n",
                "window shown, first rows painted", window.model()->totalRows(), timer.elapsed(),
                opened - before);

    const struct
    {
        const char *button;
        const char *label;
    } periods[] = {{"SpeedButton_Year", "period Year"},
                   {"SpeedButton_Month", "period Month"},
                   {"SpeedButton_Today", "period Today"},
                   {"SpeedButton_All", "period All"}};
    for (const auto &period : periods) {
        auto *button = window.findChild<QAbstractButton *>(QLatin1String(period.button));
        timer.restart();
        button->click();
        paintNow(window);
        std::printf("%-44s %7d rows: %5lld ms\n", period.label, window.model()->totalRows(),
                    timer.elapsed());
    }

    auto *search = window.findChild<QLineEdit *>(QStringLiteral("Edit_Search"));
    for (const char *text : {"car #4242", "halle 3", "nothing like this", "übersetzung"}) {
        search->setText(QString::fromUtf8(text));
        timer.restart();
        window.FillLogGrid();
        paintNow(window);
        std::printf("search \"%s\"%*s %7d rows: %5lld ms\n", text, int(34 - qstrlen(text)), "",
                    window.model()->totalRows(), timer.elapsed());
    }
    search->clear();
    window.FillLogGrid();

    // Scrolling to the end a page at a time, as a user dragging the scroll bar down would.
    QScrollBar *bar = window.grid()->verticalScrollBar();
    timer.restart();
    int steps = 0;
    while (bar->value() < bar->maximum() || window.model()->canFetchMore(QModelIndex())) {
        // At the end already: the view fetches only when the bar moves there, so move it
        // off and back as the user's next drag would.
        if (bar->value() == bar->maximum())
            bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
        paintNow(window);
        ++steps;
    }
    std::printf("%-44s %7d rows: %5lld ms in %d steps (%.1f ms each), resident memory +%ld kB\n",
                "scrolled to the last row", window.model()->rowCount(), timer.elapsed(), steps,
                double(timer.elapsed()) / qMax(1, steps), residentKb() - before);
    if (shots > 0 && shots + 1 < args.size())
        saveShots(window, args.at(shots + 1));
    return 0;
}
