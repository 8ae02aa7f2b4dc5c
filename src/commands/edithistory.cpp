/*
 * Keeps a list of whole value snapshots, one per step, with one index for the current state and
 * one for the clean state. record appends or merges snapshots, and undo and redo move the index
 * and apply a snapshot. restart and markClean reset the history or move the clean marker.
 */
#include "commands/edithistory.h"

#include "model/tobject_quorix.h"

void EditHistory::restart(const TObject_Quorix &data, bool clean)
{
    const bool edited = !m_states.isEmpty() && isEdited();
    m_states = {SetupValues::of(data)};
    m_index = 0;
    // A history that was edited before the restart stays edited unless clean is set; -1 means that
    // no state is clean.
    m_clean = clean || !edited ? 0 : -1;
    m_lastKey.clear();
}

bool EditHistory::record(const TObject_Quorix &data, const QString &mergeKey)
{
    if (m_states.isEmpty()) {
        // Nothing to go back to: the values stay, but they count as edited.
        m_states = {SetupValues::of(data)};
        m_index = 0;
        m_clean = -1;
        m_lastKey.clear();
        return true;
    }
    SetupValues values = SetupValues::of(data);
    if (values == m_states[m_index])
        return false;
    // A merge goes only into the newest step, when it follows another step, is not the clean state
    // and has the same non-empty key.
    const bool merge = !mergeKey.isEmpty() && mergeKey == m_lastKey && m_index > 0 &&
                       m_index + 1 == m_states.size() && m_clean != m_index;
    if (merge) {
        if (values == m_states[m_index - 1]) {
            // Dragged back to where the step began: no step at all.
            m_states.removeLast();
            --m_index;
            m_lastKey.clear();
        } else {
            m_states[m_index] = std::move(values);
        }
        return true;
    }
    // A new edit after an undo drops the steps that could have been redone.
    m_states.resize(m_index + 1);
    if (m_clean > m_index)
        m_clean = -1;
    m_states.append(std::move(values));
    ++m_index;
    m_lastKey = mergeKey;
    // Past MaxSteps steps the oldest state is dropped; the clean index shifts with it and becomes
    // -1 when the clean state itself was dropped.
    if (m_states.size() > MaxSteps + 1) {
        m_states.removeFirst();
        --m_index;
        m_clean = m_clean > 0 ? m_clean - 1 : -1;
    }
    return true;
}

void EditHistory::markClean(const TObject_Quorix &data)
{
    if (!follows(data)) {
        restart(data, true);
        return;
    }
    m_clean = m_index;
    m_lastKey.clear();
}

bool EditHistory::undo(TObject_Quorix &data)
{
    if (!canUndo())
        return false;
    --m_index;
    m_states[m_index].applyTo(data);
    m_lastKey.clear();
    return true;
}

bool EditHistory::redo(TObject_Quorix &data)
{
    if (!canRedo())
        return false;
    ++m_index;
    m_states[m_index].applyTo(data);
    m_lastKey.clear();
    return true;
}

bool EditHistory::follows(const TObject_Quorix &data) const
{
    return !m_states.isEmpty() && m_states[m_index] == SetupValues::of(data);
}
