/*
 * Builds the fourth step's two trees, sales and previous land values grouped by zone, from the
 * step-3 trees or from stored rows, and works out each zone's weighted mean and how the two means
 * compare. Both trees run through the same code, told apart by a Vertraege flag. Entries made by
 * Berechnen or altered by the clerk wait in one change list per tree until Speichern writes them;
 * entries read by Laden do not enter the lists. Interaktiv is off while means are computed and
 * decides whether a new mark triggers a recalculation.
 */
#include "landvalues/ableitung/tbrwableitungschritt4.h"

#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/brwschritt4rechnung.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QScopeGuard>

#include <algorithm>

namespace qz::brw {

namespace {

// STATUS of the step-4 rows
int Status_von(Qt::CheckState s)
{
    // The third state is written as -1, which Status_aus turns back into the same state, so a mark
    // survives saving and loading.
    switch (s) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    default: return -1;
    }
}

Qt::CheckState Status_aus(int s)
{
    // Only 0 and 1 are matched exactly. Every other number becomes the third state: -1 does, but
    // so would a 2, and the next save of that entry would then write -1.
    return s == 0 ? Qt::Unchecked : s == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

// What both kinds of entries share, read and written by one code.
struct EintragZugriff {
    // Points into the entry's own data and so holds only as long as that data lives. The five
    // pointers are set together, which is why testing Wert alone tells whether a node is an entry.
    double *Wert;
    double *Gewicht;
    bool *Ausreisser;
    bool *Neu;
    int *Bild;
};

// Chooses by the real type of the data: for a sale Wert is Kaufpreis_angepasst, for a previous
// value BRW_angepasst. Other data, such as that of a zone, gets the empty braces, which make all
// five pointers null. A further kind of entry would need a branch here and in Hat_Pruefkasten.
EintragZugriff Zugriff_auf(TBasicNodeData &d)
{
    if (auto *v = dynamic_cast<TVertragSchritt4EntryData *>(&d))
        return {&v->Kaufpreis_angepasst, &v->Gewicht, &v->Ausreisser, &v->Neu, &v->Bildindex};
    if (auto *b = dynamic_cast<TBRWSchritt4EntryData *>(&d))
        return {&b->BRW_angepasst, &b->Gewicht, &b->Ausreisser, &b->Neu, &b->Bildindex};
    return {};
}

// A node without data gives the same null pointers as a zone node, so callers need one test for
// both.
EintragZugriff Zugriff(BRWKnoten &k)
{
    return k.Daten() ? Zugriff_auf(*k.Daten()) : EintragZugriff {};
}

// Writes the mark straight into the new node instead of going through Setze_Status, so appending
// neither queues the entry nor recalculates its zone. Callers that want it saved put the returned
// node into a change list themselves.
BRWKnoten *Eintrag_anhaengen(BRWAbleitungsbaum &Baum, BRWKnoten *Zone, std::unique_ptr<TBasicNodeData> Daten,
                             Qt::CheckState Status)
{
    BRWKnoten *k = Baum.Anhaengen(Zone, std::move(Daten));
    k->Dreistufig = true;
    k->Markierung = Status;
    return k;
}

const QString kBRW_ZONE = QStringLiteral("BRW_ZONE");

} // namespace

TBRWAbleitungSchritt4::TBRWAbleitungSchritt4(BRWAbleitungsbaum &Vertraege, BRWAbleitungsbaum &Bodenrichtwerte,
                                             TBRWAbleitungSchritt1 &Schritt1, TDM_Bodenrichtwertableitung &Ableitung,
                                             TDM_Datenbanken &Datenbanken)
    : m_vertraege(Vertraege)
    , m_brw(Bodenrichtwerte)
    , m_schritt1(Schritt1)
    , m_ableitung(Ableitung)
    , m_dm(Datenbanken)
{
    // The trees call back into this object for every text they show, so the callbacks capture this
    // and the destructor has to take them away again.
    m_vertraege.Setze_Textgeber([this](const BRWKnoten &k, int s) { return Vertrag_GetText(k, s); });
    m_brw.Setze_Textgeber([this](const BRWKnoten &k, int s) { return BRW_GetText(k, s); });
    // Titles are assigned by position, while the text functions select by the Spalte constants;
    // the order here has to match those constants. The first two titles of each tree are replaced
    // by ones with counts in Setze_Spaltentitel.
    const char *vertrag[kSpaltenVertrag] = {"BRW-Nr.",
                                            "Vertrag",
                                            "ang. Kaufpreis [€/m²]",
                                            "Gewicht",
                                            "gew. Ø KP [€/m²]",
                                            "Verhältnis Ø KP / Ø BRW",
                                            "Differenz Ø KP - Ø BRW [€/m²]"};
    for (int i = 0; i < kSpaltenVertrag; ++i)
        m_vertraege.Setze_Spaltentitel(i, QString::fromUtf8(vertrag[i]));
    const char *brw[kSpaltenBRW] = {"BRW-Nr.", "Stichtag", "angep. BRW [€/m²]", "Gewicht", "gew. Ø BRW [€/m²]"};
    for (int i = 0; i < kSpaltenBRW; ++i)
        m_brw.Setze_Spaltentitel(i, QString::fromUtf8(brw[i]));
}

TBRWAbleitungSchritt4::~TBRWAbleitungSchritt4()
{
    // The trees are only referenced and can live on after this object; an empty callback keeps
    // them from calling into a destroyed one.
    m_vertraege.Setze_Textgeber({});
    m_brw.Setze_Textgeber({});
}

void TBRWAbleitungSchritt4::Leeren()
{
    // The lists hold plain pointers to tree nodes. They are emptied together with the trees, as
    // Speichern would otherwise follow pointers to removed nodes. Changes not yet saved are
    // dropped here.
    m_geaenderteVertraege.clear();
    m_geaenderteBRW.clear();
    m_vertraege.Leeren();
    m_brw.Leeren();
}

// Three zones with twelve sales give "BRW-Nr. (#3)" and "Vertrag (#12)". The comparison can append
// zones, so this has to run after Berechne_Mittelwerte for the counts to include them.
void TBRWAbleitungSchritt4::Setze_Spaltentitel()
{
    m_vertraege.Setze_Spaltentitel(SpalteZone, QStringLiteral("BRW-Nr. (#%1)").arg(m_vertraege.Anzahl_Oben()));
    m_vertraege.Setze_Spaltentitel(SpalteVertrag, QStringLiteral("Vertrag (#%1)").arg(m_vertraege.Zaehle_Kindknoten()));
    m_brw.Setze_Spaltentitel(SpalteZone, QStringLiteral("BRW-Nr. (#%1)").arg(m_brw.Anzahl_Oben()));
    m_brw.Setze_Spaltentitel(SpalteStichtag, QStringLiteral("BRW (#%1)").arg(m_brw.Zaehle_Kindknoten()));
}

// Searches the top level by name and appends the zone when it is missing, so callers use the
// result without a null check. The name is trimmed and shortened before both the search and the
// storing; otherwise one zone could end up as two nodes.
BRWKnoten *TBRWAbleitungSchritt4::Finde_Zone(BRWAbleitungsbaum &Baum, const QString &Zone, bool Vertraege)
{
    const QString name = kurzerText(Zone.trimmed());
    for (int i = 0; i < Baum.Anzahl_Oben(); ++i) {
        const auto *z = Baum.Oben(i)->Daten_als<TBRWNodeData>();
        if (z && z->Zone == name)
            return Baum.Oben(i);
    }
    std::unique_ptr<TBRWNodeData> d;
    if (Vertraege)
        d = std::make_unique<TVertragSchritt4NodeData>();
    else
        d = std::make_unique<TBRWSchritt4NodeData>();
    d->Zone = name;
    // -1 marks a zone without a row in the database. Uebernehme and Lade overwrite it with a known
    // ID, and Sichere_Zonenzeile creates the row when it is still -1 at saving.
    d->ID = -1;
    d->Bildindex = kBildZone;
    BRWKnoten *k = Baum.Anhaengen(nullptr, std::move(d));
    k->Markierung = Qt::Unchecked;
    return k;
}

BRWKnoten *TBRWAbleitungSchritt4::Finde_Vertragszone(const QString &Zone)
{
    return Finde_Zone(m_vertraege, Zone, true);
}

BRWKnoten *TBRWAbleitungSchritt4::Finde_BRWZone(const QString &Zone)
{
    return Finde_Zone(m_brw, Zone, false);
}

void TBRWAbleitungSchritt4::Loesche_Schritt4(int Gruppe)
{
    Leeren();
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    for (const char *tabelle : {"BRWABLEITUNGSCHRITT4BRW", "BRWABLEITUNGSCHRITT4VER"}) {
        // A table name cannot be bound as a parameter, so it is put into the text from the two
        // fixed names above, while the group is bound. Only step-4 rows go; the zone rows in
        // BRWABLEITUNG stay, so IDs taken over from step 3 still point to them.
        q->sql().setText(QStringLiteral("DELETE FROM %1 WHERE ID_BRWABLEITUNG IN "
                                        "(SELECT ID FROM BRWABLEITUNG WHERE ID_SUCHPROFILE=:ID)")
                             .arg(QLatin1String(tabelle)));
        q->paramByName(QStringLiteral("ID")).setValue(Gruppe);
        q->execSQL();
    }
}

// Takes the group from the current row of the grouping dataset, which therefore has to stand on
// the wanted group.
void TBRWAbleitungSchritt4::Berechnen(const BRWAbleitungsbaum &Vertraege3, const BRWAbleitungsbaum &BRW3)
{
    const data::ClientDataSet &g = m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung);
    Berechnen(g.fieldByName(QStringLiteral("ID")).asInteger(), Vertraege3, BRW3);
}

void TBRWAbleitungSchritt4::Berechnen(int Gruppe, const BRWAbleitungsbaum &Vertraege3, const BRWAbleitungsbaum &BRW3)
{
    // the new reference date: the current group row's, else the one step 1
    // keeps for the group
    const data::ClientDataSet &g = m_ableitung.cds(TDM_Bodenrichtwertableitung::Gruppierung);
    // The dataset may be closed, empty or on another group. The ID comparison keeps the date of a
    // different group from entering the weights.
    const bool zeile = g.isActive() && !g.isEmpty() && g.fieldByName(QStringLiteral("ID")).asInteger() == Gruppe;
    const QDate stichtag =
        zeile ? Datum_von(g.fieldByName(QStringLiteral("BODENPREISINDEX_DATUM")).value()) : m_schritt1.Stichtag;
    // the clerk works on the computed trees at once, as on loaded ones
    Interaktiv = false;
    const auto danach = qScopeGuard([this] { Interaktiv = true; });
    // Deleting comes first because it also empties the trees and the change lists that the next
    // two calls fill. From here until Speichern the new results exist only in memory.
    Loesche_Schritt4(Gruppe);
    Uebernehme_Vertraege(Vertraege3, stichtag);
    Uebernehme_Bodenrichtwerte(BRW3, stichtag);
    Berechne_Mittelwerte();
    Setze_Spaltentitel();
}

// Copies zone by zone; Machen turns a step-3 entry into a step-4 entry or returns null for data of
// another kind, which is then skipped. A zone whose entries are all skipped, or that has none,
// still gets its node.
void TBRWAbleitungSchritt4::Uebernehme(const BRWAbleitungsbaum &Quelle, bool Vertraege, const Eintragsmacher &Machen)
{
    BRWAbleitungsbaum &baum = Vertraege ? m_vertraege : m_brw;
    std::vector<BRWKnoten *> &liste = Vertraege ? m_geaenderteVertraege : m_geaenderteBRW;
    for (int i = 0; i < Quelle.Anzahl_Oben(); ++i) {
        const BRWKnoten *z3 = Quelle.Oben(i);
        const auto *zd3 = z3->Daten_als<TBRWNodeData>();
        if (!zd3)
            continue;
        BRWKnoten *zone = Finde_Zone(baum, zd3->Zone, Vertraege);
        // Taking over the step-3 ID lets Speichern attach the entries to the zone row that exists
        // already. If step 3 has no row yet, the -1 travels along and the row is created at
        // saving.
        zone->Daten_als<TBRWNodeData>()->ID = zd3->ID;
        // Each new entry is queued at once, since nothing of it is stored yet. The list needs no
        // search for duplicates here because the node was created just now.
        for (int j = 0; j < z3->Anzahl_Kinder(); ++j)
            if (std::unique_ptr<TBasicNodeData> e = Machen(*z3->Kind(j)->Daten()))
                liste.push_back(Eintrag_anhaengen(baum, zone, std::move(e), Qt::PartiallyChecked));
    }
}

void TBRWAbleitungSchritt4::Uebernehme_Vertraege(const BRWAbleitungsbaum &Quelle, const QDate &Stichtag)
{
    Uebernehme(Quelle, true, [&](const TBasicNodeData &d) -> std::unique_ptr<TBasicNodeData> {
        const auto *v3 = dynamic_cast<const TVertragNodeData *>(&d);
        if (!v3)
            return nullptr;
        auto v = std::make_unique<TVertragSchritt4EntryData>();
        v->ID = v3->ID;
        v->Reg_Nr = kurzerText(v3->Reg_Nr);
        v->Reg_Jahr = v3->Reg_Jahr;
        v->Kaufpreis_angepasst = v3->Kaufpreis_angepasst;
        // Without the reciprocal setting the weight keeps the initial value of the entry type. The
        // same holds for BRW_reziprok and the previous values.
        if (KP_reziprok)
            v->Gewicht =
                Gewicht_Vertrag(Stichtag, Verkaufstag(v3->Vertragsdatum, v3->Reg_Jahr, m_schritt1.Rueckschau_RegJahr));
        return v;
    });
}

void TBRWAbleitungSchritt4::Uebernehme_Bodenrichtwerte(const BRWAbleitungsbaum &Quelle, const QDate &Stichtag)
{
    Uebernehme(Quelle, false, [&](const TBasicNodeData &d) -> std::unique_ptr<TBasicNodeData> {
        const auto *b3 = dynamic_cast<const TBRWAnpassungNodeData *>(&d);
        if (!b3)
            return nullptr;
        auto b = std::make_unique<TBRWSchritt4EntryData>();
        b->Stichtag = b3->BRW_Stichtag;
        b->BRW_angepasst = b3->Wert_Neu;
        // Here the age is measured from the previous value's own reference date, where a sale
        // first needs its day worked out by Verkaufstag.
        if (BRW_reziprok)
            b->Gewicht = Gewicht_BRW(Stichtag, b3->BRW_Stichtag);
        return b;
    });
}

void TBRWAbleitungSchritt4::Berechne_Mittelwerte()
{
    // the comparison appends missing partners: count the zones first
    const int nv = m_vertraege.Anzahl_Oben();
    for (int i = 0; i < nv; ++i)
        Berechne_Vertragszone(m_vertraege.Oben(i));
    // Counted only after the first loop, so it includes the zones that loop added as partners. The
    // first loop compares with means of this tree that are not computed yet; the second repeats
    // each comparison with both means in place, so the order of the loops does not distort the
    // result.
    const int nb = m_brw.Anzahl_Oben();
    for (int i = 0; i < nb; ++i)
        Berechne_BRWZone(m_brw.Oben(i));
}

void TBRWAbleitungSchritt4::Berechne_Vertragszone(BRWKnoten *Zone)
{
    Berechne_Zone(Zone, true);
}

void TBRWAbleitungSchritt4::Berechne_BRWZone(BRWKnoten *Zone)
{
    Berechne_Zone(Zone, false);
}

// Recomputes one zone from the values, weights and marks of its entries, writes outlier flags and
// pictures back to them, stores mean and sigma in the zone and then renews the comparison. A null
// node or one without zone data is ignored, which lets Geaendert pass a parent unchecked.
void TBRWAbleitungSchritt4::Berechne_Zone(BRWKnoten *Zone, bool Vertraege)
{
    if (!Zone)
        return;
    auto *z = Zone->Daten_als<TBRWNodeData>();
    if (!z)
        return;
    std::vector<Schritt4Eintrag> eintraege;
    for (int i = 0; i < Zone->Anzahl_Kinder(); ++i) {
        BRWKnoten *k = Zone->Kind(i);
        const EintragZugriff e = Zugriff(*k);
        // A child that is no entry still gets an unchecked placeholder with weight 0. The second
        // loop reads the results by child index, so leaving one out would shift every later result
        // to the wrong node.
        eintraege.push_back(e.Wert ? Schritt4Eintrag {*e.Wert, *e.Gewicht, k->Markierung, false}
                                   : Schritt4Eintrag {0, 0, Qt::Unchecked, false});
    }
    // The calculation also marks the outliers in the list it is given, using the limit that
    // belongs to this tree; the loop below reads those flags.
    const Schritt4Mittel m =
        Berechne_Schritt4_Mittel(eintraege, Vertraege ? Ausschlussgrenze_KP : Ausschlussgrenze_BRW);
    BRWAbleitungsbaum &baum = Vertraege ? m_vertraege : m_brw;
    for (int i = 0; i < Zone->Anzahl_Kinder(); ++i) {
        BRWKnoten *k = Zone->Kind(i);
        const EintragZugriff e = Zugriff(*k);
        if (!e.Wert)
            continue;
        *e.Ausreisser = eintraege[static_cast<size_t>(i)].Ausreisser;
        *e.Bild = eintraege[static_cast<size_t>(i)].Verwendet() ? kBildVerwendet : kBildAusgeschlossen;
        baum.Knoten_Geaendert(k);
    }
    if (auto *v = Zone->Daten_als<TVertragSchritt4NodeData>()) {
        v->Mittelwert = m.Mittelwert;
        v->Sigma = m.Sigma;
    } else if (auto *b = Zone->Daten_als<TBRWSchritt4NodeData>()) {
        b->Mittelwert = m.Mittelwert;
        b->Sigma = m.Sigma;
    }
    // A new mean on either side changes ratio and difference, so the comparison is renewed
    // whichever tree was recalculated.
    Berechne_Vergleich(z->Zone);
}

// Looks the zone up in both trees and thereby appends it where it is missing. Ratio and difference
// are kept in the sales zone only; the node in the other tree is just reported as changed.
void TBRWAbleitungSchritt4::Berechne_Vergleich(const QString &Zone)
{
    BRWKnoten *kv = Finde_Vertragszone(Zone);
    BRWKnoten *kb = Finde_BRWZone(Zone);
    auto *v = kv->Daten_als<TVertragSchritt4NodeData>();
    const auto *b = kb->Daten_als<TBRWSchritt4NodeData>();
    if (!v || !b)
        return;
    const Schritt4Vergleich c = Vergleiche_Schritt4(v->Mittelwert, b->Mittelwert);
    v->Verhaeltnis = c.Verhaeltnis;
    v->Differenz = c.Differenz;
    m_vertraege.Knoten_Geaendert(kv);
    m_brw.Knoten_Geaendert(kb);
}

bool TBRWAbleitungSchritt4::Ist_Vertragseintrag(const BRWKnoten *Knoten) const
{
    return Knoten && Knoten->Daten_als<TVertragSchritt4EntryData>();
}

// Queues an entry for saving and recalculates its zone. The node must not be null; Setze_Status
// and Baum_NewText check that before they call.
void TBRWAbleitungSchritt4::Geaendert(BRWKnoten *Eintrag)
{
    if (!Zugriff(*Eintrag).Wert)
        return;
    const bool vertrag = Ist_Vertragseintrag(Eintrag);
    std::vector<BRWKnoten *> &liste = vertrag ? m_geaenderteVertraege : m_geaenderteBRW;
    // An entry changed several times stays queued once, and Speichern writes whatever values it
    // has by then.
    if (std::find(liste.begin(), liste.end(), Eintrag) == liste.end())
        liste.push_back(Eintrag);
    Berechne_Zone(Eintrag->Eltern(), vertrag);
}

void TBRWAbleitungSchritt4::Baum_Klick(BRWKnoten *Knoten)
{
    if (!Interaktiv || !Knoten || !Zugriff(*Knoten).Wert)
        return;
    // One click moves on by one state: third state, unchecked, checked and back to the third
    // state. A freshly computed entry is thus unchecked by the first click and checked by the
    // second.
    switch (Knoten->Markierung) {
    case Qt::Unchecked: Setze_Status(Knoten, Qt::Checked); break;
    case Qt::Checked: Setze_Status(Knoten, Qt::PartiallyChecked); break;
    default: Setze_Status(Knoten, Qt::Unchecked); break;
    }
}

// Setting the mark an entry already has does nothing, so it causes no save and no recalculation.
void TBRWAbleitungSchritt4::Setze_Status(BRWKnoten *Knoten, Qt::CheckState Status)
{
    if (!Knoten || !Zugriff(*Knoten).Wert || Knoten->Markierung == Status)
        return;
    Knoten->Markierung = Status;
    (Ist_Vertragseintrag(Knoten) ? m_vertraege : m_brw).Knoten_Geaendert(Knoten);
    // With Interaktiv off the mark changes and the node is redrawn, but the entry is not queued
    // and the means stay as they are; the code that switched it off has to recalculate.
    if (Interaktiv)
        Geaendert(Knoten);
}

// Has to accept the same types as Zugriff_auf, because Baum_NewText relies on it before writing
// through the Gewicht pointer.
bool TBRWAbleitungSchritt4::Hat_Pruefkasten(const BRWKnoten *Knoten)
{
    return Knoten && (Knoten->Daten_als<TVertragSchritt4EntryData>() || Knoten->Daten_als<TBRWSchritt4EntryData>());
}

bool TBRWAbleitungSchritt4::Baum_Editing(const BRWKnoten *Knoten, int Spalte)
{
    return Spalte == SpalteGewicht && Hat_Pruefkasten(Knoten);
}

void TBRWAbleitungSchritt4::Baum_NewText(BRWKnoten *Knoten, int Spalte, const QString &Text)
{
    if (!Baum_Editing(Knoten, Spalte))
        return;
    double x = 0;
    // Text that is no number brings a message and leaves the old weight, the change list and the
    // means untouched.
    if (!text::strToFloat(Text.trimmed(), x)) {
        MessageDlg(QStringLiteral("\"%1\" ist kein gültiger Wert.").arg(Text), MessageType::Information,
                   DialogButton::Ok);
        return;
    }
    *Zugriff(*Knoten).Gewicht = x;
    Geaendert(Knoten);
}

// Zone rows and entry rows fill different columns: name, mean, ratio and difference belong to the
// zone, contract, price and weight to the entry. The remaining cells stay empty.
QString TBRWAbleitungSchritt4::Vertrag_GetText(const BRWKnoten &Knoten, int Spalte) const
{
    if (const auto *z = Knoten.Daten_als<TVertragSchritt4NodeData>()) {
        switch (Spalte) {
        case SpalteZone: return z->Zone;
        case SpalteMittel: return z->Mittelwert_Text();
        case SpalteVerhaeltnis: return z->Verhaeltnis_Text();
        case SpalteDifferenz: return z->Differenz_Text();
        default: return {};
        }
    }
    const auto *e = Knoten.Daten_als<TVertragSchritt4EntryData>();
    if (!e)
        return {};
    switch (Spalte) {
    case SpalteVertrag: return e->Get_Bezeichnung();
    case SpalteKaufpreis: return e->Kaufpreis_Text();
    case SpalteGewicht: return e->Gewicht_Text();
    default: return {};
    }
}

QString TBRWAbleitungSchritt4::BRW_GetText(const BRWKnoten &Knoten, int Spalte) const
{
    if (const auto *z = Knoten.Daten_als<TBRWSchritt4NodeData>()) {
        switch (Spalte) {
        case SpalteZone: return z->Zone;
        case SpalteMittel: return z->Mittelwert_Text();
        default: return {};
        }
    }
    const auto *e = Knoten.Daten_als<TBRWSchritt4EntryData>();
    if (!e)
        return {};
    switch (Spalte) {
    case SpalteStichtag: return text::dateToStr(e->Stichtag);
    case SpalteBRW: return e->BRW_Text();
    case SpalteGewicht: return e->Gewicht_Text();
    default: return {};
    }
}

// Gives a zone its database row the first time one of its entries is saved; later entries return
// at once because the ID is no longer -1. The dataset must be open, which Speichern sees to. A
// partner zone added by the comparison and left without entries never comes through here.
void TBRWAbleitungSchritt4::Sichere_Zonenzeile(TBRWNodeData &Zone)
{
    if (Zone.ID != -1)
        return;
    data::ClientDataSet &c = m_ableitung.cds(TDM_Bodenrichtwertableitung::BRWAbleitung);
    c.append();
    c.fieldByName(kBRW_ZONE).setValue(Zone.Zone);
    c.post();
    Zone.ID = c.fieldByName(QStringLiteral("ID")).asInteger();
    m_ableitung.Speichern_BRWAbleitung();
}

void TBRWAbleitungSchritt4::Speichern(int Gruppe, bool Fortschritt)
{
    if (m_geaenderteVertraege.empty() && m_geaenderteBRW.empty())
        return;
    // Runs on success and on failure. An error while closing is swallowed so that the progress
    // window is still ended.
    const auto ende = qScopeGuard([this, Fortschritt] {
        try {
            m_ableitung.Close_BRWAbleitung();
        } catch (...) { }
        if (Fortschritt && Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
    });
    if (Fortschritt && Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(QStringLiteral("Schritt 4 in Datenbank speichern."),
                                       static_cast<int>(m_geaenderteVertraege.size() + m_geaenderteBRW.size()));
    m_ableitung.Open_BRWAbleitung(Gruppe, false);
    for (auto *liste : {&m_geaenderteVertraege, &m_geaenderteBRW}) {
        // An entry leaves the list only after its write. If the third of five fails, the first two
        // are gone from the list and three remain, so a later Speichern goes on with the failed
        // one.
        while (!liste->empty()) {
            if (Fortschritt && Rueckmeldung.Fortschritt_Schritt)
                Rueckmeldung.Fortschritt_Schritt();
            BRWKnoten *k = liste->front();
            auto *zone = k->Eltern() ? k->Eltern()->Daten_als<TBRWNodeData>() : nullptr;
            if (zone) {
                // Must precede the writes below, which pass zone->ID as the link to the zone row.
                Sichere_Zonenzeile(*zone);
                const int status = Status_von(k->Markierung);
                if (auto *v = k->Daten_als<TVertragSchritt4EntryData>()) {
                    if (v->Neu) {
                        m_ableitung.Insert_Schritt4Vertrag(zone->ID, v->ID, status, v->Gewicht, v->Kaufpreis_angepasst);
                        // Cleared right after the insert, so a later change to the same entry
                        // becomes an update and not a second row.
                        v->Neu = false;
                    } else {
                        m_ableitung.Update_Schritt4Vertrag(zone->ID, v->ID, status, v->Gewicht, v->Kaufpreis_angepasst);
                    }
                } else if (auto *b = k->Daten_als<TBRWSchritt4EntryData>()) {
                    if (b->Neu) {
                        m_ableitung.Insert_Schritt4BRW(zone->ID, status, b->Gewicht, b->BRW_angepasst, b->Stichtag);
                        b->Neu = false;
                    } else {
                        m_ableitung.Update_Schritt4BRW(zone->ID, status, b->Gewicht, b->BRW_angepasst, b->Stichtag);
                    }
                }
            }
            liste->erase(liste->begin());
        }
    }
}

void TBRWAbleitungSchritt4::Laden(int Gruppe)
{
    // Restores the visible trees, Interaktiv and the closed datasets on every way out, also when
    // loading fails halfway.
    const auto ende = qScopeGuard([this] {
        try {
            m_ableitung.Close_Einstellung();
        } catch (...) { }
        Interaktiv = true;
        m_ableitung.Close_Schritt4Vertrag();
        m_ableitung.Close_Schritt4BRW();
        if (Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
        m_vertraege.Setze_Sichtbar(true);
        m_brw.Setze_Sichtbar(true);
    });
    m_vertraege.Setze_Sichtbar(false);
    m_brw.Setze_Sichtbar(false);
    // Both queries are opened before anything is filled because their summed row counts set the
    // length of the progress display.
    const int n = m_ableitung.Open_Schritt4Vertrag(Gruppe) + m_ableitung.Open_Schritt4BRW(Gruppe);
    Leeren();
    if (Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(QStringLiteral("Schritt 4 aus Datenbank laden."), n);
    Interaktiv = false;
    m_ableitung.Open_Einstellung(Gruppe);
    data::ClientDataSet &e = m_ableitung.cds(TDM_Bodenrichtwertableitung::Einstellung);
    // A group without stored settings leaves the weighting choices and exclusion limits as they
    // were before.
    if (!e.isEmpty()) {
        BRW_reziprok = e.fieldByName(QStringLiteral("GEWICHTUNG_BRW")).asInteger() == 1;
        KP_reziprok = e.fieldByName(QStringLiteral("GEWICHTUNG_KP")).asInteger() == 1;
        Ausschlussgrenze_KP = e.fieldByName(QStringLiteral("AUSSCHLUSSGRENZE_KP")).asFloat();
        Ausschlussgrenze_BRW = e.fieldByName(QStringLiteral("AUSSCHLUSSGRENZE_BRW")).asFloat();
    }
    m_ableitung.Close_Einstellung();
    Interaktiv = true;
    Lade_Vertraege();
    Lade_Bodenrichtwerte();
    Interaktiv = false;
    // Means, outlier flags and comparison are worked out anew from the loaded entries. Both trees
    // have to be filled by then, as the comparison needs the two sides.
    Berechne_Mittelwerte();
    Setze_Spaltentitel();
}

// Reads from the query's current row to its end. Machen fills what is special to one kind of entry
// and must return an entry, never null, since the result is used unchecked; weight, mark and Neu
// are set here for both kinds.
void TBRWAbleitungSchritt4::Lade(data::Query &Zeilen, bool Vertraege, const Zeilenmacher &Machen)
{
    BRWAbleitungsbaum &baum = Vertraege ? m_vertraege : m_brw;
    BRWKnoten *zone = nullptr;
    int zeile = 0;
    for (; !Zeilen.eof(); Zeilen.next()) {
        if (Rueckmeldung.Fortschritt_Schritt)
            Rueckmeldung.Fortschritt_Schritt();
        const int id = Zeilen.fieldByName(QStringLiteral("ID_BRWABLEITUNG")).asInteger();
        // Saves the search by name while consecutive rows belong to one zone: IDs 7, 7, 9 lead to
        // two searches. Rows out of order still land correctly, because Finde_Zone returns the
        // existing node. Testing zone covers the first row, whose ID could equal the initial 0.
        if (!zone || id != zeile) {
            zeile = id;
            zone = Finde_Zone(baum, Zeilen.fieldByName(kBRW_ZONE).asString(), Vertraege);
            zone->Daten_als<TBRWNodeData>()->ID = id;
        }
        // The shared fields are written while the entry is still held here, before it is moved
        // into the tree. Neu becomes false because the row exists, so Speichern updates it.
        std::unique_ptr<TBasicNodeData> e = Machen(Zeilen);
        const EintragZugriff z = Zugriff_auf(*e);
        *z.Gewicht = Zeilen.fieldByName(QStringLiteral("GEWICHT")).asFloat();
        *z.Neu = false;
        Eintrag_anhaengen(baum, zone, std::move(e),
                          Status_aus(Zeilen.fieldByName(QStringLiteral("STATUS")).asInteger()));
    }
}

void TBRWAbleitungSchritt4::Lade_Vertraege()
{
    Lade(m_ableitung.SQLDataSetLadenSchritt4Vertrag(), true, [](const data::Query &q) {
        auto v = std::make_unique<TVertragSchritt4EntryData>();
        v->Reg_Nr = kurzerText(q.fieldByName(QStringLiteral("REG_NR_STR")).asString());
        v->Reg_Jahr = static_cast<qint16>(q.fieldByName(QStringLiteral("REG_JAHR")).asInteger());
        v->ID = q.fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger();
        v->Kaufpreis_angepasst = q.fieldByName(QStringLiteral("ANGEP_KAUFPREIS")).asFloat();
        return std::unique_ptr<TBasicNodeData>(std::move(v));
    });
}

void TBRWAbleitungSchritt4::Lade_Bodenrichtwerte()
{
    Lade(m_ableitung.SQLDataSetLadenSchritt4BRW(), false, [](const data::Query &q) {
        auto b = std::make_unique<TBRWSchritt4EntryData>();
        // The reference date is stored as a whole day number in these rows and has to be converted
        // back into a date.
        b->Stichtag = Datum_der_Tageszahl(q.fieldByName(QStringLiteral("STICHTAG")).asInteger());
        b->BRW_angepasst = q.fieldByName(QStringLiteral("ANGEP_BRW")).asFloat();
        return std::unique_ptr<TBasicNodeData>(std::move(b));
    });
}

} // namespace qz::brw
