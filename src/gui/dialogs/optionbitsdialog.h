#pragma once

#include "editor/optionbits.h"

#include <QDialog>

#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QTableWidget;

// The dialog of one option byte: its bits as check boxes with a text per bit, the byte
// value they add up to, OK and Cancel. One window serves all five bytes; its rows are
// rebuilt from the byte's table at every run.
class TForm_OptionBits : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_OptionBits(QWidget *parent);

    // Fills the window for the byte (its current value, the data object's firmware) without
    // running it; Execute runs it modally. The value on OK, nothing on Cancel.
    void Prepare(int dispatchId, int firmwareX10, int value);
    std::optional<int> Execute(int dispatchId, int firmwareX10, int value);

    int value() const;
    // A click on a row's check box, as the grid reports it.
    void clickRow(int row, bool on);

private:
    void fillGrid();
    void showChecks();

    std::unique_ptr<OptionBitModel> m_model;
    QLabel *m_header;
    QTableWidget *m_grid;
    QLabel *m_value;
    QAbstractButton *m_ok = nullptr;
    QAbstractButton *m_cancel = nullptr;
};
