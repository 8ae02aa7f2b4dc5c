/*
 * Sets a control's value without running its change handler. The Qt controls are silenced by a
 * QSignalBlocker, the quorix box by its m_silent flag. Both are restored when the scope ends.
 */
#include "gui/widgets/nkr_justset_komps.h"

#include "gui/widgets/tquorixcheckbox.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>

void JustSetCheckBox(QCheckBox *box, bool checked)
{
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

void JustSetQuorixCheckBox(TQuorixCheckBox *box, bool checked)
{
    // Signals stay unblocked, so other listeners still hear the change. The rollback restores
    // m_silent's earlier value.
    const QScopedValueRollback silence(box->m_silent, true);
    box->setChecked(checked);
}

void JustSetFloatEdit(QDoubleSpinBox *edit, double value)
{
    const QSignalBlocker blocker(edit);
    edit->setValue(value);
}

void JustSetTrackBar(QSlider *bar, int position)
{
    const QSignalBlocker blocker(bar);
    bar->setValue(position);
}
