#pragma once

#include <QDate>
#include <QString>

#include <functional>

class TDM_Text;
namespace qz::data {
class DataSet;
}

namespace qz::documents {

class TTexterzeugung;

// The committee's business registers as RTF tables: the register of the
// captured purchase contracts of a search result and the register of the
// purchase-price information issued in a period.
class Geschaeftsbuch
{
public:
    using Fortschritt = std::function<void(int position, int anzahl)>;

    // The row of the contract open in the text data module (its land
    // register rows and parcels open): registration, receipt, notary,
    // contract date, deed, parcels, complete.
    static QString Zeile_Kaufpreiserfassung(TDM_Text &text);
    // The parcels cell: per land-register row its first parcel, ",  u.a."
    // when the row has more.
    static QString Flurstueckszelle(TDM_Text &text);

    // The register of the chosen contracts of the hit list (ID, DRUCKFLAG)
    // in the order of the list; the document is written to ziel and shown.
    // Empty when the clerk cancelled or the template is missing.
    static QString Erzeuge_RTF_Dokument_Stat_GB_Kaufpreiserfassung(TTexterzeugung &t, data::DataSet &treffer,
                                                                   TDM_Text &text, const Fortschritt &fortschritt,
                                                                   const QString &ziel);

    // The register of issued information: the rows of the open register
    // query (ERSTELLT_AM, ERSTELLT_VON, CALC_TEILMARKT, ANZAHL_VERTRAEGE,
    // CALC_TEXTDOKUMENT) of the period von .. bis.
    static QString Erzeuge_RTF_Dokument_Stat_GB_Kaufpreisauskuenfte(TTexterzeugung &t, data::DataSet &auskuenfte,
                                                                    const QDate &von, const QDate &bis,
                                                                    const Fortschritt &fortschritt,
                                                                    const QString &ziel);

    // The staff member's name for a short code of the staff list; the code
    // itself when the list does not hold it.
    static QString Mitarbeitername(const TTexterzeugung &t, const QString &kuerzel);
};

} // namespace qz::documents
