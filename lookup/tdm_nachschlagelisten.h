#pragma once

#include "core/feldlogikdienste_grundstueck.h"
#include "core/vertragsmodul.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace qz::fb {
class Transaction;
}
namespace qz::data {
class DataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace qz::data

// Lookup lists of the contract data: the general lists of the entry window
// (opened with every contract), the object kinds of a sub-market, the
// place, street, land-register-district, cadastral-district and district-key
// lists with their searches and pickers, and the list of parcel areas and
// centre points. Every search binds its values as parameters. One instance
// for the run; it registers with the central data module while it exists.
class TDM_Nachschlagelisten : public QObject, public TDM_Datenbanken::Kataster_Dienst, public qz::Vertragsmodul
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten() override;

    void Suche_Gemarkung_zu_Schluessel(const QString &Schluessel, QString &Gemarkung) override;
    void Suche_Schluessel_zu_Gemarkung(const QString &Gemarkung, QString &Schluessel) override;
    bool Suche_Schluessel_zu_Gemarkung_Gemeinde(const QString &Gemeinde, const QString &Gemarkung,
                                                QString &Schluessel) override;
    bool Suche_RWHWFlaeche(const QString &Gemarkung, const QString &Flur, const QString &Zaehler, const QString &Nenner,
                           double &Rechtswert, double &Hochwert, double &Flaeche) override;

    // --- the lists of the entry window ---------------------------------------
    // Opens the nine general lists of a contract; false (all closed again)
    // when one cannot be opened. They stay open from one contract to the
    // next; the arrondissement, contract-type and party-type lists are read
    // anew when their rows changed since (on any workstation).
    bool Open_Vertragsdaten();
    void Close_Vertragsdaten();
    // The object kinds of a sub-market (ordered) and for the search forms.
    void Oeffne_Vertrag_Objektart(int Teilmarkt);
    void Oeffne_Vertrag_Objektart_Suche(int Teilmarkt);
    // The designation of an object kind (empty when unknown or on errors).
    void Suche_Objektart(int ID, QString &Bezeichnung);
    bool Vertrag_Geoeffnet() override;
    void Vertrag_Schliessen() override { }

    // --- place and district searches --------------------------------------------
    void Suche_Ort_zu_Strasse(const QString &Strasse, QString &Ort);
    void Suche_Ort_zu_Grundbuchbezirk(const QString &Bezirk, QString &Ort);
    void Suche_Grundbuchbezirk_zu_Gemarkung(const QString &Gemarkung, QString &Bezirk);
    bool Existiert_Ort_Grundbuchbezirk(const QString &Bezirk, const QString &Ort);
    bool Existiert_Grundbuchbezirk_Gemarkung(const QString &Gemarkung, const QString &Bezirk);
    // The streets of a place ordered by name (for an empty place those
    // stored without one).
    QStringList Get_Strassenliste(const QString &Ort);

    // A picker for several matching rows: its class, caption, grid column
    // with its title and the three lines of the note.
    struct Gemarkungsauswahl {
        QString Spalte;
        QString Spaltentitel;
        QStringList Hinweis;
        QString Dialog = QStringLiteral("TForm_Gemarkungsliste");
        QString Caption = QStringLiteral("Gemarkungen/Gemarkungsschlüssel");
        int Hilfekontext = 803510;
    };
    // Shows the picker over the list (modal); true on OK with the chosen row
    // current. The window sets it; without one nothing is chosen.
    std::function<bool(qz::data::DataSet &Liste, const Gemarkungsauswahl &Auswahl)> Gemarkungsliste_Anzeigen;

    // The search transaction (rolled back before and after every search)
    // and the lists as the windows bind to them.
    std::unique_ptr<qz::fb::Transaction> IBTransaction_Suche;
    // Where the editable lists write and the list editors work: started by
    // a change, ended by its editor's save or cancel.
    std::unique_ptr<qz::fb::Transaction> IBTransaction_Listenpflege;
    std::unique_ptr<qz::data::Query> IBQuery_N_GEMARKUNGSSCHLUESSEL;
    std::unique_ptr<qz::data::Query> IBQuery_N_RWHWFLAECHE;
    qz::data::DataSource *dsN_GEMARKUNGSSCHLUESSEL;
    qz::data::DataSource *dsN_RWHWFLAECHE;
    // read-only lists (committed) and the editable place and district lists
    std::unique_ptr<qz::fb::Transaction> IBTransaction_Nachschlag;
    std::unique_ptr<qz::data::Query> IBQuery_N_NOTAR;
    std::unique_ptr<qz::data::Query> IBQuery_N_ARRONDIERUNG;
    std::unique_ptr<qz::data::Query> IBQuery_N_VERTRAGSTYP;
    std::unique_ptr<qz::data::Query> IBQuery_N_KAEUFER_TYP;
    std::unique_ptr<qz::data::Query> IBQuery_N_GEEIGNET;
    std::unique_ptr<qz::data::Query> IBQueryN_BOOLEAN;
    std::unique_ptr<qz::data::Query> IBQuery_N_GEMEINBEDARF_1;
    std::unique_ptr<qz::data::Query> IBQuery_N_GEMEINBEDARF_2;
    std::unique_ptr<qz::data::Query> IBQuery_N_GEMEINBEDARF_TEILMARKT;
    std::unique_ptr<qz::data::Query> IBQuery_N_VERTRAG_OBJEKTART;
    std::unique_ptr<qz::data::Query> IBQuery_N_VERTRAG_OBJEKTART_Suche;
    std::unique_ptr<qz::data::Query> IBQuery_N_VERTRAG_OBJEKTARTSuche;
    std::unique_ptr<qz::data::Query> IBQuery_N_VERTRAGSTYP_ERG;
    std::unique_ptr<qz::data::Query> IBQuery_N_ORT_STRASSE;
    std::unique_ptr<qz::data::Query> IBQuery_N_ORT_GRUNDBUCHBEZ;
    std::unique_ptr<qz::data::Query> IBQuery_N_GRUBU_GEMARKUNG;
    std::unique_ptr<qz::data::Query> IBQuery_N_MS_GEMARKUNG;
    std::unique_ptr<qz::data::Query> IBQueryGetOrtliste;
    // the data sources by dataset name ("DS_N_NOTAR" ... "DS_N_ORT_STRASSE")
    qz::data::DataSource *Quelle(const QString &Name) const;

private:
    // Runs the statement lines on the district-key list and returns the
    // column of the single row, of the row chosen among several, or
    // nothing (null) when there is none or the picker was cancelled.
    QVariant Suche(const QStringList &Zeilen, const QVariantList &Werte, const Gemarkungsauswahl &Auswahl);
    QVariant Suche(qz::data::Query &Liste, const QStringList &Zeilen, const QVariantList &Werte,
                   const Gemarkungsauswahl &Auswahl);
    // Ends the search transaction and discards what was written in the
    // editable lists since (a picker shows them in an editable grid).
    void Suche_Zuruecksetzen();
    void Suche_Beenden(qz::data::Query &Liste);
    void Oeffne_Objektarten(qz::data::Query &Liste, int Teilmarkt);
    // The place of a street or land-register district (the list's BEZ).
    QString Suche_Ort(qz::data::Query &Liste, const QString &Tabelle, const QString &Wert, const QString &Dialog,
                      const QString &Hinweis);
    std::vector<qz::data::Query *> Vertragslisten() const;
    void Erzeuge_Listen();
    bool Existiert(const QStringList &Zeilen, const QVariantList &Werte);

    std::map<QString, qz::data::DataSource *> m_quellen;
    std::vector<std::unique_ptr<qz::data::UpdateSQL>> m_updates;
    // The stands of the tables of the lists read anew on a change, as they
    // were when the lists were read (see TDM_Datenbanken::Tabellenstand).
    std::vector<quint64> m_listenstand;

    QPointer<TDM_Datenbanken> m_dm;
};

// The one instance of the run (null when none).
extern TDM_Nachschlagelisten *DM_Nachschlagelisten;
