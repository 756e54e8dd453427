#pragma once

// What the NHK 2000 and NHK 2010 text modules share: the NHK record of one
// building with its standard, modification and other rows, read in the
// edit transaction of the central data module, and the copy of such rows
// into an edit module.

#include "nhk/nhk_abfragen.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class TDM_Datenbanken;

namespace qz::data {
class DataSet;
class Query;
} // namespace qz::data

class TDM_NHK_Textmodul : public QObject
{
    Q_OBJECT
public:
    ~TDM_NHK_Textmodul() override;

    // The building of the last opening of its record.
    int Gebaeude() const { return m_gebaeude; }

    bool Open_Ausst_Std();
    void Close_Ausst_Std();
    void Close_Sonstige();

protected:
    TDM_NHK_Textmodul(TDM_Datenbanken *Datenbanken, QObject *owner);

    // A query of the module in the edit transaction.
    std::unique_ptr<qz::data::Query> Abfrage(const char *name, const QString &sql);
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

    QPointer<TDM_Datenbanken> m_dm;
    int m_gebaeude = -1;
    std::unique_ptr<qz::data::Query> m_nhk;
    std::unique_ptr<qz::data::Query> m_ausstStd;
    std::unique_ptr<qz::data::Query> m_modifizier;
    std::unique_ptr<qz::data::Query> m_sonstige;
};
