#pragma once

class QCheckBox;
class QDoubleSpinBox;
class QSlider;
class TQuorixCheckBox;

// Setters that change a control's value without running the handler a user's change runs.
// The handler is back in place afterwards, whatever happened.
void JustSetCheckBox(QCheckBox *box, bool checked);
// The frame colour is still recomputed; only checkBoxClick stays silent.
void JustSetQuorixCheckBox(TQuorixCheckBox *box, bool checked);
void JustSetFloatEdit(QDoubleSpinBox *edit, double value);
void JustSetTrackBar(QSlider *bar, int position);
