/*
 * Decides which parameter-table entries a write frame carries. positionsFor walks the table from
 * Reserved1 on, adding writable entries until the counted data bytes reach what the last read
 * received, and stops at the first guarded position unless guarded entries may go out.
 * tablePositions, isReachable and markGuardedChanges each call it with their own answer to that
 * question.
 */
#include "link/framecontent.h"

#include "model/parameterid.h"
#include "model/tobject_quorix.h"

namespace FrameContent {

namespace {

// The positions a write carries when the marker question is answered by sendGuarded.
QList<int> positionsFor(const TObject_Quorix &data, int received, bool sendGuarded)
{
    const TBaseDatArray &table = data.ParamTable.Table;
    QList<int> positions{Reserved1Position};
    int counted = Reserved1Position + 1; // data bytes 0 to 17
    for (int i = Reserved1Position + 1; i < table.size(); ++i) {
        // The test comes before the entry is added, so an entry that starts below received goes
        // out even if it reaches past it. Example: received 19, counted 18, so the entry is added;
        // with size 2, counted becomes 20 and the next turn stops.
        if (received <= counted)
            break;
        // Guarded positions run on to the table's end, so break rather than continue.
        if (isGuarded(data.FirmwareX10, i) && !sendGuarded)
            break;
        if (!table.at(i).Writable)
            continue;
        positions.append(i);
        counted += table.at(i).Size;
    }
    return positions;
}

} // namespace

QList<int> tablePositions(const TObject_Quorix &data, int received)
{
    return positionsFor(data, received,
                        data.ParamTable.GetValue(ParamId::Reserved1) == ExtendedMarker);
}

bool isGuarded(int firmwareX10, int position)
{
    return firmwareX10 < FirmwareLevel::Checksum && position >= GuardedFromPosition;
}

bool isReachable(const TObject_Quorix &data, int received, int position)
{
    const TBaseDatArray &table = data.ParamTable.Table;
    if (position < 0 || position >= table.size() || !table.at(position).Writable)
        return false;
    if (position < Reserved1Position || received == 0)
        return true;
    // Asks with the marker assumed set, so a guarded entry counts as reachable even when only the
    // marker is missing.
    return positionsFor(data, received, true).contains(position);
}

bool markGuardedChanges(TObject_Quorix &data, const TObject_Quorix &controller, int received)
{
    if (data.FirmwareX10 >= FirmwareLevel::Checksum ||
        data.ParamTable.GetValue(ParamId::Reserved1) == ExtendedMarker)
        return false;
    const TBaseDatArray &table = data.ParamTable.Table;
    for (const int position : positionsFor(data, received, true)) {
        const TBaseDat &entry = table.at(position);
        if (position >= GuardedFromPosition &&
            entry.Value != controller.ParamTable.GetValue(entry.Id)) {
            data.ParamTable.SetValue(ParamId::Reserved1, ExtendedMarker);
            return true;
        }
    }
    return false;
}

} // namespace FrameContent
