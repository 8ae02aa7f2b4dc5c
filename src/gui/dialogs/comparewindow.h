#pragma once

#include "editor/setupcompare.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TObject_Quorix;

// Two setups side by side: the current data and another setup (the reference of the
// current data, or a settings file), every parameter with both values as the pages show
// them, differences marked; a value or all differences can be taken into the current data.
class TForm_Compare : public QDialog
{
    Q_OBJECT
public:
    // chooseFile asks for a settings file to compare with (empty: cancelled); dataChanged
    // is called after values were taken into the current data.
    TForm_Compare(TObject_Quorix &current, std::function<QString()> chooseFile,
                  std::function<void()> dataChanged, QWidget *parent);
    ~TForm_Compare() override;

    // Compares with the reference of the current data.
    void CompareWithReference();
    // Compares with a settings file; false when it cannot be loaded.
    bool CompareWithFile(const QString &fileName);
    // Compares with another setup, named by caption (a data log record, say).
    void CompareWith(const TObject_Quorix &other, const QString &caption);

    void ApplyTexts();
    void TakeSelected();
    void TakeAllDifferences();

    QTableWidget *table() const { return m_table; }
    const QList<CompareRow> &rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refill();
    void sourceChosen(int index);

    TObject_Quorix &m_current;
    std::unique_ptr<TObject_Quorix> m_other;
    std::function<QString()> m_chooseFile;
    std::function<void()> m_dataChanged;
    QString m_otherCaption;
    QList<CompareRow> m_rows;
    QComboBox *m_source;
    QLabel *m_otherLabel;
    QCheckBox *m_differencesOnly;
    QTableWidget *m_table;
    QPushButton *m_take;
    QPushButton *m_takeAll;
    QPushButton *m_close;
};
