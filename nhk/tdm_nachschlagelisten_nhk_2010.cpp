/*
 * Serves the NHK 2010 catalogue through one registered module: list queries for display, and
 * lookups that translate between names, IDs and single attributes. Surcharges and flat sizes have
 * no fixed SQL; a helper for each assembles the text from the conditions its opening methods pass
 * in. Most queries only read, while the equipment rows run in the contract's edit transaction and
 * the individual percentages in m_individuell. What a lookup returns when nothing is found differs
 * by method, either -1, 0 or an empty text, and callers have to respect that.
 */
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"

#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "nhk/einzelinstanz.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace qz;

namespace {

// The constructor enters the object here and the destructor takes it out again. The three free
// functions below work on this same holder.
nhk::Einzelinstanz<TDM_Nachschlagelisten_NHK_2010> g_nachschlagelisten_2010;

// The surcharge columns are joined by those of the link table. The text ends without a space
// because Oeffne_ZuAbschlaege puts one between the parts.
const QString kZuAbschlagBasis =
    QStringLiteral("SELECT Z.*, A.MASSSTAB, A.ID_GEBAEUDEART, A.ASSISTENT, A.HELP_ID FROM N_NHK2010_ZUAB_VERKN A, "
                   "N_NHK2010_ZUABSCHLAG Z WHERE A.ID_ANBAUWEISEN=:IDA AND Z.ID = A.ID_N_N10_ZV");

} // namespace

TDM_Nachschlagelisten_NHK_2010 *DM_Nachschlagelisten_NHK_2010()
{
    return g_nachschlagelisten_2010.Holen();
}

bool Assigned_DM_Nachschlagelisten_NHK_2010()
{
    return g_nachschlagelisten_2010.Vorhanden();
}

void Freigeben_DM_Nachschlagelisten_NHK_2010()
{
    g_nachschlagelisten_2010.Freigeben();
}

TDM_Nachschlagelisten_NHK_2010::TDM_Nachschlagelisten_NHK_2010(qz::Dienste &Dienste, QObject *owner)
    : TDM_NHK_Nachschlagemodul(Dienste, owner)
{
    setObjectName(QStringLiteral("DM_Nachschlagelisten_NHK_2010"));
    g_nachschlagelisten_2010.Anmelden(this);
    // Each list row is addressed by the pair of building type and standard, so both parameters
    // have to be set before opening.
    m_liste =
        Abfrage(QStringLiteral("SELECT * FROM N_NHK2010_LISTE WHERE ID_GEBAEUDETYP = :IDG AND ID_STANDARD = :IDS"));
    // Goes from the name of a building kind over its types to their descriptions, and returns one
    // row for each type with its picture and hint, in SORT_ORDER.
    m_gebTypBild = Abfrage(
        QStringLiteral("SELECT M.BILD_1, M.BEZ, M.BEZ_HINT FROM N_NHK2010_GEBAEUDETYP_BEZ M, N_NHK2010_GEBAEUDETYP N, "
                       "n_nhk2010_gebaeudeart A WHERE A.BEZ =:Geb AND N.id_n_typ_bez=M.ID AND A.id = N.id_gebaeudeart "
                       "ORDER BY M.SORT_ORDER"));
    m_standard = Abfrage(QStringLiteral("SELECT * FROM N_NHK2010_STANDARD ORDER BY ID"));
    // The text is set in Oeffne_Wohnungsgroessen, which also chooses the table; m_zuAbschlag below
    // likewise gets its text at each opening.
    m_whnGr = Abfrage(QString());
    // the building-part rows run in the contract's edit transaction
    m_ausstStd =
        Bearbeitungsabfrage(QStringLiteral("SELECT AUSSTD_NR, BEZ1, BEZ2, BEZ3, BEZ4, BEZ5, ID, ID_NUTZUNGSGRUPPE, "
                                           "KOMBINATION, PROZENT FROM N_NHK2010_AUSSTATTUNGEN WHERE "
                                           "N_NHK2010_AUSSTATTUNGEN.ID_NUTZUNGSGRUPPE =:ID_NUTZUNGSGRUPPE ORDER BY "
                                           "N_NHK2010_AUSSTATTUNGEN.AUSSTD_NR"));
    m_ausstStdTexte = Abfrage(QStringLiteral("SELECT * FROM N_NHK2010_STD_TEXTE WHERE "
                                             "ID_NUTZUNGSGRUPPE=:ID_NUTZUNGSGRUPPE AND AUSSTD_NR=:AUSSTD_NR"));
    // Runs in m_individuell, where Speichere_Proz_Individuell also writes, so shares just stored
    // are visible before a commit.
    m_ladeProz =
        Abfrage(QStringLiteral("SELECT N_NHK2010_AUSSTATTUNGEN.ID, N_NHK2010_AUSST_IND.PROZENT_INDIVIDUELL FROM "
                               "N_NHK2010_AUSSTATTUNGEN left outer join N_NHK2010_AUSST_IND on "
                               "N_NHK2010_AUSST_IND.ID_N_NHK2010_AUSSTATTUNGEN=N_NHK2010_AUSSTATTUNGEN.ID WHERE "
                               "N_NHK2010_AUSSTATTUNGEN.ID_NUTZUNGSGRUPPE =:ID"),
                m_individuell.get());
    m_sonstige = Abfrage(QStringLiteral("SELECT * FROM N_NHK2010_SONSTIGE ORDER BY BEZ"));
    m_zuAbschlag = Abfrage(QString());
    m_zuAbschlagRef = Abfrage(QStringLiteral("SELECT * FROM N_NHK2010_ZUABSCHLAG WHERE ID=:REF_ID"));
    DS_LISTE = new data::DataSource(m_liste.get(), this);
    DS_Ausst_Std = new data::DataSource(m_ausstStd.get(), this);
    DS_Ausst_Std_Texte = new data::DataSource(m_ausstStdTexte.get(), this);
    // Despite its name, this source shows the rows of N_NHK2010_SONSTIGE.
    DS_NHK2000_Sonstige = new data::DataSource(m_sonstige.get(), this);
}

TDM_Nachschlagelisten_NHK_2010::~TDM_Nachschlagelisten_NHK_2010()
{
    g_nachschlagelisten_2010.Abmelden(this);
}

// --- openers and closers ----------------------------------------------------------------------

void TDM_Nachschlagelisten_NHK_2010::Oeffne_ZuAbschlaege(int Gebaeudeart, int Typ, const QString &Zusatz,
                                                         const QString &Ordnung, bool Typ_Zuerst)
{
    data::Query &q = *m_zuAbschlag;
    q.close();
    QStringList sql {kZuAbschlagBasis};
    // The names cross here: the argument Typ is compared with the column ID_GEBAEUDEART, while the
    // argument Gebaeudeart goes to IDA and is compared with ID_ANBAUWEISEN.
    const QString typ = QStringLiteral("AND A.ID_GEBAEUDEART=:IDG ");
    // Typ_Zuerst only decides whether this condition stands before or after Zusatz; since both are
    // joined by AND, the same rows are found. A Typ of -1 leaves the condition out altogether.
    if (Typ_Zuerst && Typ != -1)
        sql << typ;
    sql << Zusatz;
    if (!Typ_Zuerst && Typ != -1)
        sql << typ;
    sql << Ordnung;
    // For Open_ZuAbschlaege with a Typ, the parts after the base text are the IDG condition, AND
    // TH_STANDARD IS NULL, and ORDER BY Z.ID. The parameters can be set only after this, as they
    // belong to the new text.
    q.sql().setText(sql.join(QLatin1Char(' ')));
    q.paramByName(QStringLiteral("IDA")).setValue(Gebaeudeart);
    // IDG occurs in the text only if Typ was given, so it is set under the same condition.
    if (Typ != -1)
        q.paramByName(QStringLiteral("IDG")).setValue(Typ);
    // No parameter list is passed, because the values were already set above.
    nhk::Oeffne_Liste(q);
}

// Shows the surcharges whose TH_STANDARD is empty, while Open_ZuAbschlaege_Eigen shows those with
// 1. A row with another value appears in neither list.
void TDM_Nachschlagelisten_NHK_2010::Open_ZuAbschlaege(int Gebaeudeart, int Typ)
{
    Oeffne_ZuAbschlaege(Gebaeudeart, Typ, QStringLiteral("AND TH_STANDARD IS NULL"), QStringLiteral("ORDER BY Z.ID"),
                        true);
}

void TDM_Nachschlagelisten_NHK_2010::Open_ZuAbschlaege_Eigen(int Gebaeudeart, int Typ)
{
    Oeffne_ZuAbschlaege(Gebaeudeart, Typ, QStringLiteral("AND TH_STANDARD=1"), QStringLiteral("ORDER BY Z.ID"), true);
}

// Fills the same query as the two openers above, so each of the three replaces the rows of the
// others.
void TDM_Nachschlagelisten_NHK_2010::Open_ZuAbschlaege_Assistent(int Gebaeudeart, int Typ)
{
    Oeffne_ZuAbschlaege(Gebaeudeart, Typ, QStringLiteral("AND ASSISTENT = 4"),
                        QStringLiteral("ORDER BY IEPOLIEREN DESC"), false);
}

void TDM_Nachschlagelisten_NHK_2010::Open_ZuAbschlag_RefID(int Faktor)
{
    // Uses a query of its own, so the surcharge list and its current row stay as they are while a
    // referenced surcharge is looked up.
    nhk::Oeffne_Liste(*m_zuAbschlagRef, {{"REF_ID", Faktor}});
}

void TDM_Nachschlagelisten_NHK_2010::Open_Ausstattungen(int Gebaeudeart)
{
    Close_Ausstattungen();
    // The argument is called Gebaeudeart but is compared with ID_NUTZUNGSGRUPPE, so the caller has
    // to pass the key the equipment rows carry in that column. Open_Std_Texte,
    // Get_Anzahl_Ausstattungen and GetWaegSWRL do the same.
    nhk::Oeffne_Liste(*m_ausstStd, {{"ID_NUTZUNGSGRUPPE", Gebaeudeart}});
}

void TDM_Nachschlagelisten_NHK_2010::Open_Std_Texte(int Gebaeudeart, int Zeile)
{
    // Addresses the texts by group key and row number together. The 0 switches off the fetching of
    // rows ahead.
    nhk::Oeffne_Liste(*m_ausstStdTexte, {{"ID_NUTZUNGSGRUPPE", Gebaeudeart}, {"AUSSTD_NR", Zeile}}, 0);
}

void TDM_Nachschlagelisten_NHK_2010::Oeffne_Wohnungsgroessen(bool Richtlinie, const QString &Bedingung,
                                                             const QString &Ordnung)
{
    // All flat-size openers share this query, so each opening replaces the rows of the one before.
    m_whnGr->close();
    // Table, condition and ordering have to be part of the text, since they cannot be bound as
    // parameters. Richtlinie with the EFH variant gives SELECT * FROM N_NHK2010_WHN_GR_STD WHERE
    // EFH Is Not NULL ORDER BY EFH.
    m_whnGr->sql().setText(
        QStringLiteral("SELECT * FROM ")
        + (Richtlinie ? QStringLiteral("N_NHK2010_WHN_GR_STD") : QStringLiteral("N_NHK2010_WHN_GR_IND"))
        + QLatin1Char(' ') + Bedingung + QLatin1Char(' ') + Ordnung);
    nhk::Oeffne_Liste(*m_whnGr);
}

void TDM_Nachschlagelisten_NHK_2010::Open_Wohnungsgroessen(bool EFH, bool Richtlinie)
{
    // A row may carry a value for only one of the two columns; the condition drops those without a
    // value in the column asked for.
    Oeffne_Wohnungsgroessen(Richtlinie,
                            EFH ? QStringLiteral("WHERE EFH Is Not NULL") : QStringLiteral("WHERE MFH Is Not NULL"),
                            EFH ? QStringLiteral("ORDER BY EFH") : QStringLiteral("ORDER BY MFH"));
}

void TDM_Nachschlagelisten_NHK_2010::Open_Wohnungsgroessen2(bool EFH, bool Richtlinie)
{
    Oeffne_Wohnungsgroessen(Richtlinie,
                            EFH ? QStringLiteral("WHERE EFH2 Is Not NULL") : QStringLiteral("WHERE MFH2 Is Not NULL"),
                            EFH ? QStringLiteral("ORDER BY EFH2") : QStringLiteral("ORDER BY MFH2"));
}

void TDM_Nachschlagelisten_NHK_2010::Open_Wohnungsgroessen_GR(bool EFH, bool Richtlinie)
{
    Oeffne_Wohnungsgroessen(Richtlinie,
                            EFH ? QStringLiteral("WHERE EFH Is Not NULL") : QStringLiteral("WHERE MFH2 Is Not NULL"),
                            EFH ? QStringLiteral("ORDER BY EFH") : QStringLiteral("ORDER BY MFH"));
}

// --- individual weighting shares ------------------------------------------------------------

void TDM_Nachschlagelisten_NHK_2010::Speichere_Proz_Individuell(int Zeile_ID, int Gebaeudeart, double Anteil)
{
    // Has to precede the count and the write, which both run in m_individuell. The method itself
    // does not commit.
    Start_Transaktion_Individuell();
    fb::Database *db = &m_dienste.Datenbank.Hauptdatenbank();
    // A share is identified by equipment row and building kind together, so the same row can hold
    // different shares for two building kinds. Counting by the row alone would take another kind's
    // share for this one and lead to an UPDATE that changes nothing.
    const int anzahl = nhk::Erster_Wert(db, m_individuell.get(),
                                        QStringLiteral("SELECT COUNT(ID_N_NHK2010_AUSSTATTUNGEN) AS ANZAHL FROM "
                                                       "N_NHK2010_AUSST_IND WHERE ID_N_NHK2010_AUSSTATTUNGEN=:ID AND "
                                                       "ID_GEBAEUDEART=:IDG"),
                                        {{"ID", Zeile_ID}, {"IDG", Gebaeudeart}})
                           .toInt();
    // Both statements use the names PROZ, ID and IDG, so the one parameter list fits whichever is
    // chosen.
    nhk::Ausfuehren(db, m_individuell.get(),
                    anzahl < 1 ? QStringLiteral("INSERT INTO N_NHK2010_AUSST_IND (PROZENT_INDIVIDUELL, "
                                                "ID_N_NHK2010_AUSSTATTUNGEN, ID_GEBAEUDEART) VALUES (:PROZ,:ID, :IDG)")
                               : QStringLiteral("UPDATE N_NHK2010_AUSST_IND SET PROZENT_INDIVIDUELL=:PROZ WHERE "
                                                "ID_N_NHK2010_AUSSTATTUNGEN=:ID AND ID_GEBAEUDEART=:IDG"),
                    {{"PROZ", Anteil}, {"ID", Zeile_ID}, {"IDG", Gebaeudeart}});
}

// --- reads ------------------------------------------------------------------------------------

int TDM_Nachschlagelisten_NHK_2010::Get_ID_Nutzungsgruppe(const QString &Name)
{
    const int id =
        Wert(QStringLiteral("SELECT ID FROM N_NHK2010_NUTZUNGSGRUPPE WHERE BEZ=:BEZ"), {{"BEZ", Name}}).toInt();
    // No match converts to 0, which becomes -1 here; only positive IDs count as found.
    return id > 0 ? id : -1;
}

void TDM_Nachschlagelisten_NHK_2010::Get_Bez_Nutzungsgruppe(int ID, QString &Name)
{
    Name = Wert(QStringLiteral("select BEZ from N_NHK2010_NUTZUNGSGRUPPE WHERE ID=:ID"), {{"ID", ID}}).toString();
}

int TDM_Nachschlagelisten_NHK_2010::Suche_Gebaeudeart(int Nutzungsgruppe, const QString &Name)
{
    const QVariant id = Wert(QStringLiteral("SELECT ID FROM N_NHK2010_GEBAEUDEART WHERE ID_NUTZUNGSGRUPPE =:IDNutzgrp "
                                            "AND Bez=:Bez"),
                             {{"IDNutzgrp", Nutzungsgruppe}, {"Bez", Name}});
    // The null test has to come before toInt, which would turn a missing row into ID 0.
    return id.isNull() ? -1 : id.toInt();
}

int TDM_Nachschlagelisten_NHK_2010::Suche_Gebaeudeart_Akt_Nutzungsgruppe(const QString &Name)
{
    // The current usage group is the row the NHK 2010 data module stands on. Without that module,
    // or with its group list closed or empty, the answer is -1 and no search is run.
    if (!Assigned_DM_NHK2010())
        return -1;
    data::Query &gruppen = DM_NHK2010()->Query_NUTZUNGSGRUPPE();
    if (!gruppen.isActive() || gruppen.isEmpty())
        return -1;
    return Suche_Gebaeudeart(gruppen.fieldByName(QStringLiteral("ID")).asInteger(), Name);
}

void TDM_Nachschlagelisten_NHK_2010::Get_Gebaeudeart_By_ID(int ID, int &Nutzungsgruppe, QString &Name)
{
    // Both results are preset, so an unknown ID leaves -1 and an empty name rather than the
    // caller's old values.
    Nutzungsgruppe = -1;
    Name.clear();
    // One statement reads both columns from the same row, where the single-value reads elsewhere
    // would need two queries.
    fb::Statement s(&m_dienste.Datenbank.Hauptdatenbank(), m_lesen.get());
    s.setSql(QStringLiteral("SELECT ID_NUTZUNGSGRUPPE, BEZ FROM N_NHK2010_GEBAEUDEART WHERE ID=:ID"));
    s.param(QStringLiteral("ID")).setValue(ID);
    s.execute();
    if (!s.eof()) {
        // An empty group in an existing row also becomes -1; a plain conversion would give 0.
        Nutzungsgruppe = s.isNull(0) ? -1 : s.value(0).toInt();
        Name = s.value(1).toString();
    }
    s.close();
}

int TDM_Nachschlagelisten_NHK_2010::Suche_Gebaeudetyp_Bez(const QString &Name)
{
    const QVariant id =
        Wert(QStringLiteral("SELECT ID FROM N_NHK2010_GEBAEUDETYP_BEZ WHERE BEZ = :BEZ"), {{"BEZ", Name}});
    return id.isNull() ? -1 : id.toInt();
}

int TDM_Nachschlagelisten_NHK_2010::Get_ID_Gebaeudetyp(const QString &Typ, const QString &Gebaeudeart)
{
    const int art =
        Wert(QStringLiteral("SELECT ID FROM N_NHK2010_GEBAEUDEART WHERE BEZ=:BEZ"), {{"BEZ", Gebaeudeart}}).toInt();
    const int bez =
        Wert(QStringLiteral("SELECT ID FROM N_NHK2010_GEBAEUDETYP_BEZ WHERE BEZ=:BEZ"), {{"BEZ", Typ}}).toInt();
    // Both names have to be resolved before the pair can be looked up. Here 0 stands for not
    // found, also when both names exist but the building kind has no such type, unlike the -1 of
    // the neighbouring searches.
    if (art == 0 || bez == 0)
        return 0;
    return Wert(QStringLiteral("SELECT ID FROM N_NHK2010_GEBAEUDETYP WHERE ID_GEBAEUDEART=:IDG AND ID_N_TYP_BEZ=:IDB"),
                {{"IDG", art}, {"IDB", bez}})
        .toInt();
}

int TDM_Nachschlagelisten_NHK_2010::Get_Anzahl_Ausstattungen(int Gebaeudeart)
{
    // COUNT returns a row even if nothing matches, so a group without equipment rows gives 0.
    return Wert(QStringLiteral("SELECT COUNT(ID) ANZAHL FROM N_NHK2010_AUSSTATTUNGEN WHERE ID_NUTZUNGSGRUPPE "
                               "=:ID_NUTZUNGSGRUPPE"),
                {{"ID_NUTZUNGSGRUPPE", Gebaeudeart}})
        .toInt();
}

int TDM_Nachschlagelisten_NHK_2010::Get_ID_Standard(const QString &Name)
{
    const QVariant id = Wert(QStringLiteral("SELECT ID FROM N_NHK2010_STANDARD WHERE BEZ = :BEZ"), {{"BEZ", Name}});
    return id.isNull() ? -1 : id.toInt();
}

int TDM_Nachschlagelisten_NHK_2010::Suche_Standard(const QString &Name)
{
    const int id = Get_ID_Standard(Name);
    // Same search as Get_ID_Standard, but for callers that expect 0 instead of -1 for an unknown
    // name.
    return id == -1 ? 0 : id;
}

void TDM_Nachschlagelisten_NHK_2010::Get_Bez_Standard(int ID, QString &Name)
{
    Name = Wert(QStringLiteral("SELECT BEZ FROM N_NHK2010_STANDARD WHERE ID=:ID"), {{"ID", ID}}).toString();
}

double TDM_Nachschlagelisten_NHK_2010::Get_Faktor_Standard(int ID)
{
    // An unknown ID gives 0.0, which cannot be told apart from a stored factor of 0.
    // Get_BezNr_Standard behaves the same way with its 0.
    return Wert(QStringLiteral("SELECT FAKTOR FROM N_NHK2010_STANDARD WHERE ID=:ID"), {{"ID", ID}}).toDouble();
}

int TDM_Nachschlagelisten_NHK_2010::Get_BezNr_Standard(int ID)
{
    return Wert(QStringLiteral("SELECT BEZ_NR FROM N_NHK2010_STANDARD WHERE ID=:ID"), {{"ID", ID}}).toInt();
}

void TDM_Nachschlagelisten_NHK_2010::GetWaegSWRL(int Gebaeudeart, int Zeile, QString &Text)
{
    // A missing row or an empty share converts to 0 and is shown as 0,0; a share of 23 becomes
    // 23,0.
    const double anteil = Wert(QStringLiteral("SELECT PROZENT FROM N_NHK2010_AUSSTATTUNGEN WHERE ID_NUTZUNGSGRUPPE "
                                              "=:IDG AND AUSSTD_NR =:ZEILE"),
                               {{"IDG", Gebaeudeart}, {"ZEILE", Zeile}})
                              .toDouble();
    // one decimal, German comma, no thousands separator, no percent sign
    Text = qz::text::formatFixed(anteil, 1);
}

int TDM_Nachschlagelisten_NHK_2010::GetStandardvorgabe(const QString &Gebaeudeart)
{
    // The name alone may match several building kinds; the ordering makes the one with the lowest
    // ID decide.
    const QVariant v =
        Wert(QStringLiteral("select VORGABE_STANDARD from N_NHK2010_GEBAEUDEART WHERE BEZ=:BEZ ORDER BY ID"),
             {{"BEZ", Gebaeudeart}});
    // The value is read as a floating-point number and cut off, not rounded: 2.9 would become 2.
    // Without a row or a value the result is -1.
    return v.isNull() ? -1 : static_cast<int>(v.toDouble());
}

bool TDM_Nachschlagelisten_NHK_2010::Get_Gebaeudetyp_Auswaehlbar(const QString &Typ, int Bezugseinheit)
{
    const QVariant v =
        Wert(QStringLiteral("select ART_AUSWAEHLBAR from N_NHK2010_GEBAEUDETYP_BEZ WHERE BEZ=:BEZ"), {{"BEZ", Typ}});
    // An empty ART_AUSWAEHLBAR means no restriction, and an unknown type is treated alike.
    // Otherwise the type can be chosen only for the one reference unit stored there.
    return v.isNull() || v.toInt() == Bezugseinheit;
}

void TDM_Nachschlagelisten_NHK_2010::GetKatalogtyp(const QString &Gebaeudeart, const QString &Typ, QString &Text)
{
    Text.clear();
    const QString art =
        Wert(QStringLiteral("SELECT KATALOGTYP FROM N_NHK2010_GEBAEUDEART WHERE BEZ =:BEZ"), {{"BEZ", Gebaeudeart}})
            .toString();
    // Without a catalogue type for the building kind the text stays empty, so not even the prefix
    // appears.
    if (art.isEmpty())
        return;
    QString label = art;
    // A trailing dot marks a number that the building type completes: 1. with 01 gives "Typ 1.01:
    // ". Without the dot the value stands alone, so 4 gives "Typ 4: " and the type is not read.
    if (art.trimmed().endsWith(QLatin1Char('.')))
        label =
            art.trimmed()
            + Wert(QStringLiteral("SELECT KATALOGTYP FROM N_NHK2010_GEBAEUDETYP_BEZ WHERE BEZ =:BEZ"), {{"BEZ", Typ}})
                  .toString()
                  .trimmed();
    Text = QStringLiteral("Typ ") + label + QStringLiteral(": ");
}

void TDM_Nachschlagelisten_NHK_2010::Get_Bild_Gebaeudetyp(const QString &Typ, const QString &Ordner, QString &Pfad)
{
    // The path is emptied first and set only at the end, so each early return reports that there
    // is no picture.
    Pfad.clear();
    if (Typ.isEmpty())
        return;
    const QString bild =
        Wert(QStringLiteral("SELECT BILD_1 FROM N_NHK2010_GEBAEUDETYP_BEZ WHERE BEZ =:Geb"), {{"Geb", Typ}}).toString();
    if (bild.isEmpty())
        return;
    // Works on a copy, because the folder passed in is constant and the helper changes its
    // argument. The file name is appended directly afterwards, so the separator has to be in
    // place.
    QString ordner = Ordner;
    Ergaenze_Backslash(ordner);
    // Only the base name of the stored picture is used; its folder is dropped and its last
    // extension replaced. A stored plan.a.bmp is looked for as plan.a.WMF in the given folder.
    const QString datei = ordner + QFileInfo(bild).completeBaseName() + QStringLiteral(".WMF");
    if (QFileInfo::exists(datei))
        Pfad = datei;
}

int TDM_Nachschlagelisten_NHK_2010::GetLogoWaegung(int Gebaeudeart)
{
    const QVariant v =
        Wert(QStringLiteral("SELECT LOGO_WAEGUNG FROM N_NHK2010_GEBAEUDEART WHERE ID =:IDG"), {{"IDG", Gebaeudeart}});
    // Returns -1 for an unknown building kind as well as for an empty value, so a stored 0 remains
    // distinguishable.
    return v.isNull() ? -1 : v.toInt();
}
