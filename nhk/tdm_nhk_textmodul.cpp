/*
 * Opens the rows of one building and copies rows from a query into another dataset.
 * Oeffne_Gebaeude keeps the building number in m_gebaeude, and both Oeffne_Satz and Open_Ausst_Std
 * bind that number as the parameter ID, so it has to run before either of them. Both go through
 * Oeffnen, which leaves the query open on its first row or closed.
 */
#include "nhk/tdm_nhk_textmodul.h"

#include "core/db_utils.h"
#include "nhk/tdm_nhk_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

using namespace qz;

const QStringList TDM_NHK_Textmodul::kOhneSchluessel {QStringLiteral("ID"), QStringLiteral("ID_GEBAEUDE")};

TDM_NHK_Textmodul::TDM_NHK_Textmodul(qz::Dienste &Dienste, QObject *owner)
    : TDM_NHK_Satzmodul(Dienste, owner)
{ }

TDM_NHK_Textmodul::~TDM_NHK_Textmodul() = default;

bool TDM_NHK_Textmodul::Oeffnen(data::Query &q, nhk::Parameter parameter)
{
    q.close();
    try {
        for (const auto &[name, wert] : parameter)
            q.paramByName(QString::fromLatin1(name)).setValue(wert);
        q.open();
        q.first();
    } catch (...) {
        q.close();
        throw;
    }
    if (q.isEmpty()) {
        q.close();
        return false;
    }
    return true;
}

bool TDM_NHK_Textmodul::Oeffne_Gebaeude(int Gebaeude)
{
    m_gebaeude = Gebaeude;
    m_nhk->close();
    return Oeffne_Satz();
}

bool TDM_NHK_Textmodul::Oeffne_Satz()
{
    return Oeffnen(*m_nhk, {{"ID", m_gebaeude}});
}

bool TDM_NHK_Textmodul::Open_Ausst_Std()
{
    return Oeffnen(*m_ausstStd, {{"ID", m_gebaeude}});
}

void TDM_NHK_Textmodul::Close_Sonstige()
{
    m_sonstige->close();
}

void TDM_NHK_Textmodul::Zeilen_Kopieren(data::Query &Quelle, data::DataSet &Ziel, const std::function<void()> &vorher,
                                        const std::function<void(data::DataSet &)> &angehaengt)
{
    for (data::Walk walk(Quelle); !Quelle.eof(); Quelle.next()) {
        if (vorher)
            vorher();
        Ziel.append();
        if (angehaengt)
            angehaengt(Ziel);
        // angehaengt has already run on the new row, so keys it put into ID or ID_GEBAEUDE stay:
        // the copy leaves out those two columns.
        nhk::Kopiere_Datensatz(Quelle, Ziel, kOhneSchluessel);
        Post_DataSet(Ziel);
    }
}
