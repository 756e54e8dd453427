/*
 * Serves the NHK 2000 catalogue in two ways: as list queries that the constructor gives their SQL
 * and the opening methods run with parameters, and as single values read on demand. The lists
 * depend on one another: the current usage group row selects the building kinds, and the ID of a
 * building kind then selects its standards, types and equipment rows. The factor methods write
 * straight into a field of the caller. Flat sizes and regional factors are editable, and their SQL
 * text is built anew at each opening. Individual percentages are read and written in the separate
 * transaction m_individuell.
 */
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"

#include "core/calcrout.h"
#include "core/dienste.h"
#include "nhk/nhk_abfragen.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <algorithm>
#include <vector>

using namespace qz;

TDM_Nachschlagelisten_NHK_2000 *DM_Nachschlagelisten_NHK_2000 = nullptr;

namespace {

// Links usage group, building kind and list row, but not the building type G. A statement that
// appends to it must add G.ID=L.ID_GEBAEUDETYP itself, or each list row would be paired with every
// building type. The trailing space lets the next condition follow directly.
const QString kVierTabellen = QStringLiteral(
    "FROM N_NHK2000_NUTZUNGSGRUPPE O, N_NHK2000_GEBAEUDEART N, N_NHK2000_LISTE L, N_NHK2000_GEBAEUDETYP G WHERE "
    "O.BEZ=:Nutz AND N.ID_NUTZUNGSGRUPPE=O.ID AND N.BEZ=:Geb AND L.ID_GEBAEUDEART=N.ID ");

} // namespace

TDM_Nachschlagelisten_NHK_2000::TDM_Nachschlagelisten_NHK_2000(qz::Dienste &Dienste, QObject *owner)
    : TDM_NHK_Nachschlagemodul(Dienste, owner)
    , m_whnGrUpdate(std::make_unique<data::UpdateSQL>())
    , m_regionalUpdate(std::make_unique<data::UpdateSQL>())
{
    setObjectName(QStringLiteral("DM_Nachschlagelisten_NHK_2000"));
    DM_Nachschlagelisten_NHK_2000 = this;
    m_nutzungsgruppe = Abfrage(QStringLiteral("select * from N_NHK2000_NUTZUNGSGRUPPE WHERE ART=:Art ORDER BY ID"));
    // Registers the table with the contract service, whose Tabellenstand for the same name later
    // decides whether the groups already read are still current.
    Dienste.Vertrag.Tabelle_Beobachten(QStringLiteral("N_NHK2000_NUTZUNGSGRUPPE"));
    m_gebaeudeart =
        Abfrage(QStringLiteral("select * from N_NHK2000_GEBAEUDEART WHERE ID_NUTZUNGSGRUPPE=:ID ORDER BY ID"));
    // The list can hold the same standard several times for one building kind, once for each
    // building type, so DISTINCT reduces it to one row per standard. The type query below does the
    // same in the other direction.
    m_standardListe = Abfrage(QStringLiteral("SELECT DISTINCT N.* FROM N_NHK2000_LISTE L, N_NHK2000_STANDARD N WHERE "
                                             "L.ID_GEBAEUDEART =:ID AND N.ID=L.ID_STANDARD ORDER BY N.ID"));
    m_gebaeudetyp = Abfrage(QStringLiteral("SELECT DISTINCT N.* FROM N_NHK2000_LISTE L, N_NHK2000_GEBAEUDETYP N WHERE "
                                           "L.ID_GEBAEUDEART =:IDGebArt AND N.ID=L.ID_GEBAEUDETYP ORDER BY N.ID"));
    m_standard = Abfrage(QStringLiteral("SELECT * FROM N_NHK2000_STANDARD ORDER BY ID"));
    m_ausstStd = Abfrage(QStringLiteral("SELECT AUSSTD_NR, BEZ1, BEZ2, BEZ3, BEZ4, BEZ5, ID, ID_GEBAEUDEART, "
                                        "ID_NUTZUNGSGRUPPE, KOMBINATION, PROZENT FROM N_NHK2000_AUSSTATTUNGEN WHERE "
                                        "N_NHK2000_AUSSTATTUNGEN.ID_GEBAEUDEART =:ID ORDER BY "
                                        "N_NHK2000_AUSSTATTUNGEN.AUSSTD_NR"));
    m_ausstStdTexte = Abfrage(QStringLiteral("SELECT * FROM N_NHK2000_STD_TEXTE WHERE ID_GEBAEUDEART=:ID_GEBAEUDEART "
                                             "AND AUSSTD_NR=:AUSSTD_NR"));
    // Completes the shared join with the model, the standard and the missing link to the building
    // type. The names in Nutz, Geb and Gesch are compared with BEZ columns, while the standard is
    // given by its ID.
    m_grundwert =
        Abfrage(QStringLiteral("SELECT O.ID, L.* ") + kVierTabellen
                + QStringLiteral("AND O.ART=:Art AND L.ID_STANDARD=:ID_STANDARD AND G.ID=L.ID_GEBAEUDETYP AND "
                                 "G.BEZ=:Gesch"));
    // The text stays empty here because Oeffne_Tabelle chooses between the standard and the
    // individual table at each opening.
    m_whnGr = Bearbeitungsabfrage(QString());
    m_regional = Bearbeitungsabfrage(QString());
    m_sonstige = Abfrage(QStringLiteral("SELECT * FROM N_NHK2000_SONSTIGE ORDER BY BEZ"));
    m_anpassung = Abfrage(QStringLiteral(
        "SELECT A.* FROM N_NHK2000_NUTZUNGSGRUPPE O, N_NHK2000_GEBAEUDEART N, N_NHK2000_GEBAEUDETYP G, "
        "N_NHK2000_ANPASSUNG A WHERE O.BEZ=:Nutz AND O.ART=:BasisTab AND N.ID_NUTZUNGSGRUPPE=O.ID AND N.BEZ=:Geb AND "
        "G.BEZ=:Typ AND A.ID_GEBAEUDEART=N.ID AND A.ID_GEBAEUDETYP=G.ID"));
    // The outer join keeps equipment rows that have no individual share yet; their
    // PROZENT_INDIVIDUELL is null. The query runs in m_individuell, the transaction
    // Speichere_Proz_Individuell writes in, so it sees shares that are not committed yet.
    m_ladeProz =
        Abfrage(QStringLiteral("SELECT N_NHK2000_AUSSTATTUNGEN.ID, N_NHK2000_AUSST_IND.PROZENT_INDIVIDUELL FROM "
                               "N_NHK2000_AUSSTATTUNGEN left outer join N_NHK2000_AUSST_IND on "
                               "N_NHK2000_AUSST_IND.ID_N_NHK2000_AUSSTATTUNGEN=N_NHK2000_AUSSTATTUNGEN.ID WHERE "
                               "N_NHK2000_AUSSTATTUNGEN.ID_GEBAEUDEART =:ID"),
                m_individuell.get());
    DS_NHK2000_Sonstige = new data::DataSource(m_sonstige.get(), this);
}

TDM_Nachschlagelisten_NHK_2000::~TDM_Nachschlagelisten_NHK_2000()
{
    // Clears the global pointer only if it still points to this object, so that a later instance
    // that has replaced it stays reachable.
    if (DM_Nachschlagelisten_NHK_2000 == this)
        DM_Nachschlagelisten_NHK_2000 = nullptr;
    // m_whnGr belongs to the base class and outlives the update objects of this class, which are
    // destroyed first. Detaching them here keeps the query from holding a dangling pointer.
    m_whnGr->setUpdateObject(nullptr);
    m_regional->setUpdateObject(nullptr);
}

double TDM_Nachschlagelisten_NHK_2000::Korrekturpolynom(int n)
{
    // Dividing by 100.0 keeps the fraction: n = 50 gives x = 0.5, where an integer division would
    // give 0.
    const double x = n / 100.0;
    // For n = 0 the result is 58.852; for n = 100, x is 1 and the result is 0.006 - 0.0662 -
    // 3.9684 + 58.852 = 54.8234.
    return 0.006 * x * x * x - 0.0662 * x * x - 3.9684 * x + 58.852;
}

// --- catalogue --------------------------------------------------------------------------------

bool TDM_Nachschlagelisten_NHK_2000::Open_Nutzungsgruppen(int Modell)
{
    // The rows already read are reused only if the table is unchanged and the same model is asked
    // for, since the query holds the groups of one model at a time.
    const bool aktuell = Nutzungsgruppen_Aktuell() && Modell == m_nutzungsgruppenModell;
    // The dependent lists are closed in both cases: they belong to the group that was current
    // before, and the group list goes back to its first row.
    for (data::Query *q : {m_standardListe.get(), m_gebaeudeart.get(), m_gebaeudetyp.get()})
        q->close();
    if (aktuell) {
        m_nutzungsgruppe->first();
        return true;
    }
    // The stand is taken before the rows are read. If the table changes in between, the stored
    // stand is the older one and the next check reads the list again.
    m_nutzungsgruppenStand = m_dienste.Vertrag.Tabellenstand(QStringLiteral("N_NHK2000_NUTZUNGSGRUPPE"));
    nhk::Oeffne_Liste(*m_nutzungsgruppe, {{"Art", Modell}});
    m_nutzungsgruppenModell = Modell;
    return true;
}

void TDM_Nachschlagelisten_NHK_2000::Close_Listen()
{
    for (data::Query *q : {m_standardListe.get(), m_gebaeudeart.get(), m_gebaeudetyp.get()})
        q->close();
    // The group list stays open while it is current, so that the next Open_Nutzungsgruppen for the
    // same model only has to return to the first row.
    if (!Nutzungsgruppen_Aktuell())
        m_nutzungsgruppe->close();
}

bool TDM_Nachschlagelisten_NHK_2000::Nutzungsgruppen_Aktuell() const
{
    const quint64 stand = m_dienste.Vertrag.Tabellenstand(QStringLiteral("N_NHK2000_NUTZUNGSGRUPPE"));
    // A stand of 0 never counts as current. Without that test the initial 0 of
    // m_nutzungsgruppenStand would match it and an outdated list could be kept.
    return m_nutzungsgruppe->isActive() && stand != 0 && stand == m_nutzungsgruppenStand;
}

void TDM_Nachschlagelisten_NHK_2000::Open_Gebaeudeart()
{
    // Depends on the row m_nutzungsgruppe stands on, so the group list has to be opened and
    // positioned first.
    nhk::Oeffne_Gebaeudearten(*m_gebaeudeart, *m_nutzungsgruppe);
}

void TDM_Nachschlagelisten_NHK_2000::Open_StandardListe(int Gebaeudeart)
{
    nhk::Oeffne_Liste(*m_standardListe, {{"ID", Gebaeudeart}});
}

void TDM_Nachschlagelisten_NHK_2000::Open_Gebaeudetyp(int Gebaeudeart)
{
    nhk::Oeffne_Liste(*m_gebaeudetyp, {{"IDGebArt", Gebaeudeart}});
}

int TDM_Nachschlagelisten_NHK_2000::Suche_Gebaeudeart(const QString &Name)
{
    // Without a current usage group there is nothing to search in, and the answer is the same -1
    // as for an unknown name.
    if (!m_nutzungsgruppe->isActive() || m_nutzungsgruppe->isEmpty())
        return -1;
    return Suche_Gebaeudeart_Nutzungsgruppe(m_nutzungsgruppe->fieldByName(QStringLiteral("ID")).asInteger(), Name);
}

int TDM_Nachschlagelisten_NHK_2000::Suche_Gebaeudeart_Nutzungsgruppe(int Nutzungsgruppe, const QString &Name)
{
    const QVariant id = Wert(QStringLiteral("SELECT ID FROM N_NHK2000_GEBAEUDEART WHERE ID_NUTZUNGSGRUPPE =:IDNutzgrp "
                                            "AND Bez=:Bez"),
                             {{"IDNutzgrp", Nutzungsgruppe}, {"Bez", Name}});
    // A null value means no such name in this usage group. It has to be tested before toInt, which
    // would turn it into 0.
    return id.isNull() ? -1 : id.toInt();
}

int TDM_Nachschlagelisten_NHK_2000::Get_Anzahl_Ausstattungen(int Gebaeudeart)
{
    return Wert(QStringLiteral("SELECT COUNT(ID) ANZAHL FROM N_NHK2000_AUSSTATTUNGEN WHERE ID_GEBAEUDEART "
                               "=:ID_GEBAEUDEART"),
                {{"ID_GEBAEUDEART", Gebaeudeart}})
        .toInt();
}

void TDM_Nachschlagelisten_NHK_2000::Get_Gebaeudeart_By_ID(int ID, int &Nutzungsgruppe, QString &Name)
{
    // An unknown ID gives 0 as the usage group and an empty name, because null values convert that
    // way.
    Nutzungsgruppe =
        Wert(QStringLiteral("SELECT ID_NUTZUNGSGRUPPE FROM N_NHK2000_GEBAEUDEART WHERE ID=:ID"), {{"ID", ID}}).toInt();
    Name = Wert(QStringLiteral("SELECT BEZ FROM N_NHK2000_GEBAEUDEART WHERE ID=:ID"), {{"ID", ID}}).toString();
}

int TDM_Nachschlagelisten_NHK_2000::Get_ID_Nutzungsgruppe(const QString &Name, int Bereich)
{
    QString sql = QStringLiteral("SELECT ID FROM N_NHK2000_NUTZUNGSGRUPPE WHERE BEZ=:BEZ");
    if (Bereich == 1)
        sql += QStringLiteral(" AND ID >= 10000");
    else if (Bereich == 0)
        sql += QStringLiteral(" AND ID < 10000");
    // No match converts to 0, so only positive IDs count as found. The range limit lies between
    // 9999, found with Bereich 0, and 10000, found with Bereich 1.
    const int id = Wert(sql, {{"BEZ", Name}}).toInt();
    return id > 0 ? id : -1;
}

QString TDM_Nachschlagelisten_NHK_2000::Get_Bez_Nutzungsgruppe(int ID)
{
    return Wert(QStringLiteral("SELECT BEZ FROM N_NHK2000_NUTZUNGSGRUPPE WHERE ID=:ID"), {{"ID", ID}}).toString();
}

void TDM_Nachschlagelisten_NHK_2000::Open_Ausstattungen(int Gebaeudeart)
{
    Close_Ausstattungen();
    nhk::Oeffne_Liste(*m_ausstStd, {{"ID", Gebaeudeart}});
}

// --- factors -------------------------------------------------------------------------------------

void TDM_Nachschlagelisten_NHK_2000::Gemeindefaktor(int Einwohner, data::Field &Ziel)
{
    // the size classes as numbers, in ascending order (as text "5000"
    // would follow "10000")
    std::vector<std::pair<double, double>> stufen;
    {
        fb::Statement s(&m_dienste.Datenbank.Hauptdatenbank(), m_lesen.get());
        s.setSql(QStringLiteral("SELECT BEZ, FAKTOR FROM N_NHK2000_GEMEINDE_STD ORDER BY BEZ"));
        s.execute();
        for (; !s.eof(); s.next()) {
            bool ok = false;
            // Names that are not numbers are left out, since they cannot be placed on the
            // population scale. A class with an empty factor stays in and counts as 0.
            const double bez = s.value(0).toString().trimmed().toDouble(&ok);
            if (ok)
                stufen.emplace_back(bez, s.isNull(1) ? 0.0 : s.value(1).toDouble());
        }
        s.close();
    }
    std::stable_sort(stufen.begin(), stufen.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Finds the first class not smaller than the population, which relies on the ascending numeric
    // order made just before.
    const auto ab = std::find_if(stufen.begin(), stufen.end(), [&](const auto &z) { return z.first >= Einwohner; });
    if (ab == stufen.end())
        return; // above the last class
    // An exact hit takes the stored factor as it is, without interpolation or rounding.
    if (ab->first == Einwohner) {
        Ziel.setAsFloat(ab->second);
        return;
    }
    if (ab == stufen.begin())
        return; // below the first class
    // A predecessor exists because the first class was ruled out above. Its size is below the
    // population and that of ab is above it, so c - e cannot be 0.
    const auto vor = std::prev(ab);
    const long double c = ab->first, d = ab->second, e = vor->first, f = vor->second;
    // Interpolates linearly between the two classes. With 0.90 at 5000 and 0.95 at 10000, a
    // population of 7000 gives 0.90 + 0.05 * 2000 / 5000 = 0.92.
    Ziel.setAsFloat(static_cast<double>(Runden(2, f + (d - f) * (Einwohner - e) / (c - e))));
}

void TDM_Nachschlagelisten_NHK_2000::Bundeslandfaktor(const QString &Land, data::Field &Ziel)
{
    const QVariant f =
        Wert(QStringLiteral("SELECT FAKTOR FROM N_NHK2000_BUNDESLAND_STD WHERE BEZ=:Bez"), {{"Bez", Land}});
    // An unknown name or an empty factor leaves the field alone, but a stored 0 is written.
    // Gemeindefaktor differs: there an empty factor counts as 0.
    if (!f.isNull())
        Ziel.setAsFloat(f.toDouble());
}

void TDM_Nachschlagelisten_NHK_2000::Sonstiger_Faktor(const QString &Name, data::Field &Ziel)
{
    const QVariant f = Wert(QStringLiteral("SELECT FAKTOR FROM N_NHK2000_SONSTIGE WHERE BEZ=:BEZ"), {{"BEZ", Name}});
    if (!f.isNull())
        Ziel.setAsFloat(f.toDouble());
}

void TDM_Nachschlagelisten_NHK_2000::Suche_Grundwert(const QString &Nutzungsgruppe, const QString &Gebaeudeart,
                                                     const QString &Typ, int Standard, int Modell)
{
    // The final 0 switches off the fetching of rows ahead. The caller reads the result through
    // Query_SucheGrundwert; without a match the query is open but empty.
    nhk::Oeffne_Liste(
        *m_grundwert,
        {{"Nutz", Nutzungsgruppe}, {"Geb", Gebaeudeart}, {"Art", Modell}, {"ID_STANDARD", Standard}, {"Gesch", Typ}},
        0);
}

void TDM_Nachschlagelisten_NHK_2000::Close_Grundwert()
{
    m_grundwert->close();
}

// Table name and ordering are joined into the text because SQL cannot bind identifiers as
// parameters; the callers pass fixed literals for both.
void TDM_Nachschlagelisten_NHK_2000::Oeffne_Tabelle(data::Query &q, data::UpdateSQL &update, const QString &tabelle,
                                                    const QString &ordnung)
{
    q.close();
    q.sql().setText(QStringLiteral("SELECT * FROM ") + tabelle
                    + (ordnung.isEmpty() ? QString() : QLatin1Char(' ') + ordnung));
    // The same query alternates between tables, so the update object must be switched together
    // with the text. Otherwise edits would go to the table shown before.
    update.setTable(tabelle);
    q.setUpdateObject(&update);
    q.open();
    q.first();
}

void TDM_Nachschlagelisten_NHK_2000::Open_Wohnungsgroessen(bool Nach_EFH, bool Standard)
{
    Oeffne_Tabelle(*m_whnGr, *m_whnGrUpdate,
                   Standard ? QStringLiteral("N_NHK2000_WHN_GR_STD") : QStringLiteral("N_NHK2000_WHN_GR_IND"),
                   Nach_EFH ? QStringLiteral("ORDER BY EFH") : QStringLiteral("ORDER BY MFH"));
}

// Uses the same query as Open_Wohnungsgroessen, so either call replaces the rows the other has
// opened.
void TDM_Nachschlagelisten_NHK_2000::Open_Wohnungsgroessen_Tabelle(bool Standard)
{
    Oeffne_Tabelle(*m_whnGr, *m_whnGrUpdate,
                   Standard ? QStringLiteral("N_NHK2000_WHN_GR_STD") : QStringLiteral("N_NHK2000_WHN_GR_IND"),
                   QString());
}

void TDM_Nachschlagelisten_NHK_2000::Open_Regionalfaktoren(bool Bundeslaender, bool Standard)
{
    // Two flags choose one of four tables: Bundeslaender true and Standard false, for example,
    // give N_NHK2000_BUNDESLAND_IND. The factor methods above read only the _STD tables.
    const QString tabelle =
        Bundeslaender
            ? (Standard ? QStringLiteral("N_NHK2000_BUNDESLAND_STD") : QStringLiteral("N_NHK2000_BUNDESLAND_IND"))
            : (Standard ? QStringLiteral("N_NHK2000_GEMEINDE_STD") : QStringLiteral("N_NHK2000_GEMEINDE_IND"));
    Oeffne_Tabelle(*m_regional, *m_regionalUpdate, tabelle, QString());
}

void TDM_Nachschlagelisten_NHK_2000::Close_Regionalfaktoren()
{
    m_regional->close();
}

bool TDM_Nachschlagelisten_NHK_2000::Ist_EM_ZuAbschlag(int Gebaeudeart, int Nummer, int Eingeschaltet, int Standard)
{
    // A surcharge that is not switched on is answered without a database read. Below, a missing
    // link or an empty flag converts to 0 and therefore also gives false.
    if (Eingeschaltet != 1)
        return false;
    return Wert(QStringLiteral("SELECT Z.EM_FLAG FROM N_NHK2000_ZUAB_VERKN A, N_NHK2000_ZUABSCHLAG Z WHERE "
                               "A.ID_GEBAEUDEART=:IDGeb AND A.ID_STANDARD=:IDStd AND Z.ID = A.ID_ZUABSCHLAG AND "
                               "A.NUMMER=:Nummer"),
                {{"IDGeb", Gebaeudeart}, {"IDStd", Standard}, {"Nummer", Nummer}})
               .toInt()
           == 1;
}

bool TDM_Nachschlagelisten_NHK_2000::Get_Anpassung_Ueberschrift(const QString &Nutzungsgruppe,
                                                                const QString &Gebaeudeart, QString &Ueberschrift,
                                                                int Modell, const QString &Typ)
{
    // Works on the shared m_anpassung and closes it again, so rows a caller had opened with
    // Open_Anpassung are gone afterwards. The heading is copied out before the closing.
    Open_Anpassung(Nutzungsgruppe, Gebaeudeart, Modell, Typ);
    const bool da = !m_anpassung->isEmpty();
    Ueberschrift = da ? m_anpassung->fieldByName(QStringLiteral("UEBERSCHRIFT")).asString() : QString();
    Close_Anpassung();
    return da;
}

bool TDM_Nachschlagelisten_NHK_2000::Open_Anpassung(const QString &Nutzungsgruppe, const QString &Gebaeudeart,
                                                    int Modell, const QString &Typ)
{
    nhk::Oeffne_Liste(*m_anpassung,
                      {{"Nutz", Nutzungsgruppe}, {"BasisTab", Modell}, {"Geb", Gebaeudeart}, {"Typ", Typ}});
    // The result says only that the query was opened, not that it has rows; a caller has to test
    // the query for emptiness.
    return true;
}

void TDM_Nachschlagelisten_NHK_2000::Close_Anpassung()
{
    m_anpassung->close();
}

// --- individual weighting shares ---------------------------------------------------------------

void TDM_Nachschlagelisten_NHK_2000::Speichere_Proz_Individuell(int Zeile_ID, double Prozent)
{
    // Has to come first, because the count and the write below both run in m_individuell. The
    // method itself issues no commit.
    Start_Transaktion_Individuell();
    fb::Database *db = &m_dienste.Datenbank.Hauptdatenbank();
    const int anzahl = nhk::Erster_Wert(db, m_individuell.get(),
                                        QStringLiteral("SELECT COUNT(ID_N_NHK2000_AUSSTATTUNGEN) AS ANZAHL FROM "
                                                       "N_NHK2000_AUSST_IND WHERE ID_N_NHK2000_AUSSTATTUNGEN=:ID"),
                                        {{"ID", Zeile_ID}})
                           .toInt();
    // The count decides between a first entry and a change of the existing one. Both statements
    // use the parameter names PROZ and ID, so one parameter list serves either.
    nhk::Ausfuehren(db, m_individuell.get(),
                    anzahl < 1 ? QStringLiteral("INSERT INTO N_NHK2000_AUSST_IND (PROZENT_INDIVIDUELL, "
                                                "ID_N_NHK2000_AUSSTATTUNGEN) VALUES (:PROZ,:ID)")
                               : QStringLiteral("UPDATE N_NHK2000_AUSST_IND SET PROZENT_INDIVIDUELL=:PROZ WHERE "
                                                "ID_N_NHK2000_AUSSTATTUNGEN=:ID"),
                    {{"PROZ", Prozent}, {"ID", Zeile_ID}});
}
