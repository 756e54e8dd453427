#pragma once

#include <QString>

#include <vector>

// One entry of the protocol of a request.
struct TProtokollEintrag {
    QString Kennung;
    quint8 Art = 0; // 0 no error, 2 error
    quint8 Stufe = 0;
    QString Meldung;
};

// The protocol of one request cycle (the status reader adds one entry).
class TAlkisProtokoll
{
public:
    void Hinzufuegen(const TProtokollEintrag &Eintrag) { ListProtokollEintrag.push_back(Eintrag); }
    bool Hat_Fehler() const;
    // A copy of the first error entry, or an empty entry.
    TProtokollEintrag Erster_Fehler() const;

    std::vector<TProtokollEintrag> ListProtokollEintrag;
};
