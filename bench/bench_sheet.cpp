#include "base/language.h"
#include "editor/setupsheet.h"
#include "files/settingsfile.h"
#include "gui/widgets/throttlechannelview.h"
#include "model/tobject_quorix.h"
#include "gui/print/setupsheetdocument.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

// The setup sheet from a loaded setup to the bytes of its PDF (target: below 200 ms), and
// one repaint of the throttle channel picture (target: below 2 ms).
class BenchSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void sheetToPdf_data();
    void sheetToPdf();
    void sheetModel();
    void pictureRepaint();

private:
    TObject_Quorix m_setup;
};

void BenchSheet::initTestCase()
{
    QVERIFY(LoadSettingsFile(m_setup, QStringLiteral(ZQ_FIXTURES "/setup_sheet.qd2")));
    // Warm the font cache, as a window that has shown text has.
    setupSheetPdf(buildSetupSheet(m_setup, QString(), QString()), QStringLiteral("E"),
                  QPageSize::A4);
}

void BenchSheet::sheetToPdf_data()
{
    QTest::addColumn<QString>("letter");
    QTest::newRow("English") << "E";
    QTest::newRow("German") << "D";
}

void BenchSheet::sheetToPdf()
{
    QFETCH(QString, letter);
    QByteArray pdf;
    QBENCHMARK
    {
        pdf = setupSheetPdf(buildSetupSheet(m_setup, QStringLiteral("setup_sheet.qd2"),
                                            QStringLiteral("setup_sheet.qd2")),
                            letter, QPageSize::A4);
    }
    QVERIFY(pdf.startsWith("%PDF-"));
    qInfo("PDF size: %lld bytes", qint64(pdf.size()));
}

void BenchSheet::sheetModel()
{
    QBENCHMARK
    {
        const SetupSheet sheet = buildSetupSheet(m_setup, QString(), QString());
        QVERIFY(!sheet.pages.isEmpty());
    }
}

void BenchSheet::pictureRepaint()
{
    ThrottleChannelView view;
    view.resize(560, view.sizeHint().height());
    view.setPoints({8435, 16435, 200, 24435});
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    QBENCHMARK
    {
        view.render(&target);
    }
}

QTEST_MAIN(BenchSheet)
#include "bench_sheet.moc"
