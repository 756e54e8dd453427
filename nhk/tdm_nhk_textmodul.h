#pragma once

// What the NHK 2000 and NHK 2010 text modules share: the opening of the
// NHK record of one building with its standard, modification and other
// rows, and the copy of such rows into an edit module.

#include "nhk/tdm_nhk_satzmodul.h"

#include <QStringList>

#include <functional>

class TDM_NHK_Textmodul : public TDM_NHK_Satzmodul
{
    Q_OBJECT
public:
    ~TDM_NHK_Textmodul() override;

    // The building of the last opening of its record.
    int Gebaeude() const { return m_gebaeude; }

    bool Open_Ausst_Std();
    void Close_Sonstige();

protected:
    TDM_NHK_Textmodul(qz::Dienste &Dienste, QObject *owner);

    // The record of the building: its number kept, the query opened anew.
    bool Oeffne_Gebaeude(int Gebaeude);
    bool Oeffne_Satz();
    // Closes, sets the parameters and opens; false (closed) without rows.
    // An error closes the query and passes on.
    static bool Oeffnen(qz::data::Query &q, qz::nhk::Parameter parameter);
    // Appends a copy of every row of Quelle to Ziel without the keys (ID,
    // ID_GEBAEUDE) and posts it; vorher runs before each row is appended,
    // angehaengt on the appended row before the copy.
    static void Zeilen_Kopieren(qz::data::Query &Quelle, qz::data::DataSet &Ziel, const std::function<void()> &vorher,
                                const std::function<void(qz::data::DataSet &)> &angehaengt);

    // The columns a copied row does not take from its source.
    static const QStringList kOhneSchluessel;

    int m_gebaeude = -1;
};
