#pragma once

// The MapSolution link (settings group MAPSOLUTION-GIS). To show contracts
// it writes an info-text file (one line per parcel) and a coordinate file
// (the parcels' stored coordinates, the lines in step) and starts the GIS's
// display program (Quendra2GIS_COMSchnittstelle_Class_Name, in place of its
// COM component) with Quendra2GIS_COMSchnittstelle_Name and the info-text
// file. A selection comes back as a command naming a file ("Dateiname=")
// whose lines name parcels by GIS info text, contracts by contract and
// parcel ID, or by registration number and year.
//
// It also fetches the coordinates of the parcel open in a parcel form: by a
// click in the GIS (the pick program writes an answer file), or from the
// GIS's web service by the parcel's key parts or by an address. Files are
// written in code page 1252 with CR LF.

#include "gis/tgisbasis.h"

#include <QUrl>

namespace qz {
class Vertragssitzung;
namespace data {
class Query;
}
} // namespace qz

class TMSGISEinstellungen;

class TMSGIS : public TGISBasis
{
public:
    // vertrag: the open contract (coordinate fetch).
    TMSGIS(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank,
           qz::Vertragssitzung *vertrag);

    void Zeige_Vertraege(const QString &vertragsIds) override;
    QStringList Lese_Selektion(const QStringList &befehle) override;
    void Hole_Koordinaten(const QString &vertragsId, const QString &flurstueckId) override;

    void Schreibe_Austauschdateien(const QString &vertragsIds, const QString &teilmarkt);
    // The open contract's sub-market as the GIS names it.
    QString Get_Teilmarkt_Text() const;
    QString Suche_Vertrag_zu_Infotext(const QString &zeile);
    QString Suche_Vertrag_zu_VerfahrenID(const QString &zeile);
    QString Suche_Vertrag_zu_RegNr(const QString &zeile);

    // --- coordinate fetch ---
    enum class Abrufart { Manuell = 0, Flurstueck = 1, Adresse = 2 };
    struct Abrufwahl {
        Abrufart Art = Abrufart::Flurstueck;
        QString PLZ, Ort, Strasse, HsNr;
    };
    // The dialog of the fetch (GIS2Quendra_Koordinaten_No_Dlg_Default_Action
    // empty); false: cancelled.
    std::function<bool(Abrufwahl &wahl)> Abruf_Waehlen;
    // The current parcel row of the open contract, whose coordinates a
    // fetch fills (left in edit state for the parcel form to post).
    std::function<qz::data::Query *()> Flurstueck_Datensatz;
    // The waits of a fetch: a shown window with the message until the
    // returned object goes; the click wait asks it whether the clerk
    // cancelled.
    struct Wartefenster {
        virtual ~Wartefenster() = default;
        virtual bool Abgebrochen() { return false; }
    };
    std::function<std::unique_ptr<Wartefenster>(const QString &meldung, bool abbrechbar)> Warten;

    void Hole_Koordinaten_Manuell(const QString &vertragsId, const QString &flurstueckId, const QString &teilmarkt);
    void Hole_Koordinaten_Flurstueck(const QString &vertragsId, const QString &flurstueckId, const QString &teilmarkt);
    void Hole_Koordinaten_Adresse(const QString &vertragsId, const QString &flurstueckId, const QString &plz,
                                  const QString &ort, const QString &hsnr, const QString &strasse,
                                  const QString &teilmarkt);
    QString Lese_Token();
    QString Sende_HTTP_Anfrage(const QString &adresse);
    void Werte_Antwort_aus(const QString &antwort);
    void Speichere_Koordinaten(const QString &rechtswert, const QString &hochwert);

    // A house number "12a-14b" as hnr 12, hnralpha a, bishnr 14, bishnralpha b.
    struct Hausnummer {
        QString hnr, hnralpha, bishnr, bishnralpha;
    };
    static Hausnummer Zerlege_Hausnummer(const QString &hausnummer);
    QString Flurstueck_Adresse(const QString &token, const QString &vertragsId, const QString &flurstueckId,
                               const QString &teilmarkt);
    QString Adress_Adresse(const QString &token, const QString &vertragsId, const QString &flurstueckId,
                           const QString &plz, const QString &ort, const QString &hsnr, const QString &strasse,
                           const QString &teilmarkt);

private:
    const TMSGISEinstellungen &ms() const;
    qz::Vertragssitzung *m_vertrag;
};
