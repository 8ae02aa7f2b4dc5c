// Cost of the data model's whole-object operations: rebuilding the table (every reset and
// every read), taking a snapshot, copying to the backup and unpacking a full block.
#include "model/tobject_quorix.h"

#include <QtTest>

class BenchModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void build();
    void buildAndFirstEdit();
    void reset();
    void snapshot();
    void copyFrom();
    void receiveAndUnpackFullBlock();
    void unpack();
};

namespace {

QList<quint8> fullBlock()
{
    QList<quint8> block(77, 0);
    for (int pos = 0; pos < 77; ++pos)
        block[pos] = quint8(pos * 7 + 3);
    block[40] = 100;
    return block;
}

} // namespace

void BenchModel::build()
{
    TObject_QuorixBaseDat table;
    QBENCHMARK
    {
        table.Build();
    }
    QCOMPARE(table.Table.size(), 66);
}

void BenchModel::buildAndFirstEdit()
{
    // Build shares one prepared table; the first edit pays for the private copy.
    TObject_QuorixBaseDat table;
    QBENCHMARK
    {
        table.Build();
        table.SetValue(21, 20000);
    }
    QCOMPARE(table.GetValue(21), quint16(20000));
}

void BenchModel::reset()
{
    TObject_Quorix q;
    QBENCHMARK
    {
        q.Reset();
    }
}

void BenchModel::snapshot()
{
    TObject_Quorix q;
    QBENCHMARK
    {
        q.ParamTable.SetValue(21, 20000); // detaches the shared copy, as an edit would
        q.Snapshot();
    }
}

void BenchModel::copyFrom()
{
    TObject_Quorix current;
    TObject_Quorix backup;
    current.Unpack(fullBlock());
    QBENCHMARK
    {
        current.ParamTable.SetValue(21, 20000);
        backup.CopyFrom(current);
    }
    QCOMPARE(backup.ParamTable.GetValue(21), quint16(20000));
}

void BenchModel::receiveAndUnpackFullBlock()
{
    TObject_Quorix q;
    const QList<quint8> block = fullBlock();
    QBENCHMARK
    {
        for (int pos = 0; pos < 77; ++pos) {
            bool high = false;
            bool raw = false;
            const int index = q.ParamTable.EntryAtPosition(pos, high);
            q.ParamTable.StoreReceivedByte(index, block[pos], raw, high);
        }
        q.Unpack(block);
    }
    QCOMPARE(q.FirmwareX10, 100);
}

void BenchModel::unpack()
{
    TObject_Quorix q;
    const QList<quint8> block = fullBlock();
    QBENCHMARK
    {
        q.ParamTable.SetValue(21, 20000);
        q.Unpack(block);
    }
}

QTEST_GUILESS_MAIN(BenchModel)
#include "bench_model.moc"
