#include "files/memini.h"
#include "files/settingsfile.h"
#include "model/tobject_quorix.h"

#include <QTemporaryDir>
#include <QtTest>

// The file operations a user command runs: each must stay far below what a click can
// notice, and IsModified runs before every command that replaces the data.
class BenchFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_data.Reset();
        m_data.AddInfo.Car = QStringLiteral("Müller ß");
        m_file = m_dir.filePath(QStringLiteral("bench.qd2"));
        QVERIFY(SaveSettingsFile(m_data, m_file));
    }

    void isModified()
    {
        m_data.AddInfo.Comment = QStringLiteral("changed");
        bool modified = false;
        QBENCHMARK
        {
            modified = IsModified(m_data);
        }
        QVERIFY(modified);
    }

    void saveSettingsFile()
    {
        QBENCHMARK
        {
            SaveSettingsFile(m_data, m_file);
        }
    }

    void loadSettingsFile()
    {
        QBENCHMARK
        {
            LoadSettingsFile(m_data, m_file);
        }
    }

    // A program settings file grown by hand to a few thousand lines.
    void lookUpInLargeStore()
    {
        TMemINI store;
        for (int s = 0; s < 50; ++s)
            for (int k = 0; k < 60; ++k)
                store.WriteInteger(QStringLiteral("Section%1").arg(s),
                                   QStringLiteral("Key%1").arg(k), k);
        int sum = 0;
        QBENCHMARK
        {
            sum += store.ReadInteger(QStringLiteral("Section49"), QStringLiteral("Key59"), 0);
        }
        QVERIFY(sum > 0);
    }

private:
    QTemporaryDir m_dir;
    TObject_Quorix m_data;
    QString m_file;
};

QTEST_GUILESS_MAIN(BenchFiles)
#include "bench_files.moc"
