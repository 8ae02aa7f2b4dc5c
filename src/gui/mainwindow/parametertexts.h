#pragma once

#include <QString>

class TObject_Quorix;
struct BoundControl;
struct ParameterPages;

// The texts of the parameter pages in the current language: tab and group titles, captions
// with the names a screen reader says, hints, the value lists (each keeps its selected
// value) and the captions of the drive data rows.
class ParameterPageTexts
{
public:
    ParameterPageTexts(ParameterPages &pages, const TObject_Quorix &quorix);

    // Every text of the pages; the derived texts are the binder's.
    void apply();
    // The frequency list follows the firmware of the data being shown.
    void rebuildFrequencyList();

private:
    void rebuildLists();
    void rebuildList(const BoundControl &c);
    void setText(const QString &name, const QString &text);

    ParameterPages &m_pages;
    const TObject_Quorix &m_quorix;
    int m_frequencyListFirmware = -1; // the firmware the frequency list was built for
};
