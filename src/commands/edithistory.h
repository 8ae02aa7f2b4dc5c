#pragma once

#include "commands/setupvalues.h"

#include <QList>
#include <QString>

class TObject_Quorix;

// The user's edits since the data were last replaced as a whole, for undo and redo, and
// whether the values have been edited since they were last read, written, loaded or saved.
// A step holds the values before and after one edit, so the values a rule moved along go
// back and forth with it.
class EditHistory
{
public:
    static constexpr int MaxSteps = 200;

    // Starts a new history from the data's values. clean: they are the values just read,
    // written, loaded or saved; otherwise the edited state stays as it was, since data
    // changed as a whole on top of unsaved edits are unsaved as well.
    void restart(const TObject_Quorix &data, bool clean);
    // The data's values after one user edit: one step. An edit with the same non-empty
    // mergeKey as the step just recorded (a bar being dragged, a text being typed) extends
    // that step. False when the values did not change.
    bool record(const TObject_Quorix &data, const QString &mergeKey = QString());
    // The data were saved or written: their values are the clean state from now on.
    void markClean(const TObject_Quorix &data);

    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index + 1 < m_states.size(); }
    // Puts the values before the last step (after the next step) into data; false when
    // there is no such step.
    bool undo(TObject_Quorix &data);
    bool redo(TObject_Quorix &data);

    // Edited since the values were last read, written, loaded or saved.
    bool isEdited() const { return m_index != m_clean; }
    // True when the data hold the values the history stands at.
    bool follows(const TObject_Quorix &data) const;

private:
    QList<SetupValues> m_states; // m_states[0] is where the history starts
    QString m_lastKey;           // merge key of the step just recorded
    int m_index = 0;             // the state the data are at
    int m_clean = 0;             // the clean state, -1 when no state in the history is clean
};
