#pragma once

#include "base/textpair.h"

#include <QList>
#include <QString>

// The option-bit dialogs as data: one table per option byte (title, header, rows with their
// texts per firmware and language, which rows may toggle, the extra row that mirrors a bit),
// and the check marks of a byte value with the member's rules. The dialog window shows a
// model and reports clicks back to it.

struct OptionBitRow
{
    TextPair text;
    int weight = 0;      // 1 ... 128 for a bit row, 0 for the extra row
    bool toggles = true; // the user may change the check mark
    int height = 21;     // pixels
};

// The main window's bar the dialog's OK writes to.
QString OptionBitTrackBar(int dispatchId);
// True for the five bytes that have a bit dialog.
bool HasOptionBitDialog(int dispatchId);

class OptionBitModel
{
public:
    // firmwareX10: the data object's firmware (9.0 is 90).
    OptionBitModel(int dispatchId, int firmwareX10, int value);

    int dispatchId() const { return m_id; }
    TextPair title() const;
    TextPair header() const;
    bool hasHeader() const;

    int rowCount() const { return int(m_rows.size()); }
    const OptionBitRow &row(int index) const { return m_rows.at(index); }
    bool checked(int index) const { return m_checked.at(index); }

    // A click on a row's check box with its new state; returns false (nothing changed) for a
    // row that cannot toggle.
    bool click(int index, bool on);
    // The sum of the weights of the checked rows.
    int value() const { return m_value; }
    TextPair valueText() const;

private:
    void buildRows();
    void decompose(int value);
    void applyTimingTexts();
    void recompute();

    int m_id;
    int m_firmware;
    int m_value = 0;
    QList<OptionBitRow> m_rows;
    QList<bool> m_checked;
};
