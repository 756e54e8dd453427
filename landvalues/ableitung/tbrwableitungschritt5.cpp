/*
 * Merges the two step-4 trees into one node per zone name, writes those nodes to BRWABLEITUNG and
 * builds them again from there. Berechnen takes the sale-price tree first and the tree of previous
 * values second; both meet in the same node through Zone_zu, which also puts it on the list of
 * changed nodes. Speichern works that list off, and a proposal typed by the clerk joins it through
 * Baum_NewText. The zone's last previous value comes from the step-3 tree and is not among the
 * columns saved, so that tree has to be filled before computing or loading.
 */
#include "landvalues/ableitung/tbrwableitungschritt5.h"

#include "core/calcrout.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/text/numberformat.h"

#include <QScopeGuard>

#include <algorithm>

namespace qz::brw {

namespace {

// Whether a step-4 entry takes part in its zone's mean.
bool schritt4Benutzt(const BRWKnoten &Eintrag)
{
    // The check box decides before the outlier flag: an unchecked entry is out even when it was
    // never flagged.
    if (Eintrag.Markierung == Qt::Unchecked)
        return false;
    if (const auto *v = Eintrag.Daten_als<TVertragSchritt4EntryData>())
        return !v->Ausreisser;
    if (const auto *b = Eintrag.Daten_als<TBRWSchritt4EntryData>())
        return !b->Ausreisser;
    return false;
}

// The count becomes a zone's weight in Berechnen unless individual weights are set; a zone without
// used entries gives 0.
int schritt4Benutzte(const BRWKnoten &Zone)
{
    int n = 0;
    for (int i = 0; i < Zone.Anzahl_Kinder(); ++i)
        n += schritt4Benutzt(*Zone.Kind(i)) ? 1 : 0;
    return n;
}

// An empty column of a zone row loads as 0.
double schritt5Zahl(const data::Field &f)
{
    return f.isNull() ? 0.0 : f.asFloat();
}

// Runs the closing steps also when an error leaves the scope; an error of
// the closing itself must not hide the first one.
template <class F>
auto schritt5Ende(F f)
{
    // Closing errors are swallowed because the guard acts in its destructor, where an escaping
    // exception would end the program. The caller must keep the guard in a named variable; a
    // temporary would close at once.
    return qScopeGuard([f = std::move(f)] {
        try {
            f();
        } catch (...) { }
    });
}

} // namespace

// The titles stand in the order of the enum Spalte, which Baum_GetText uses to choose a text;
// change both together. The base class is built before the members here and keeps to a callback
// holding this, so the callback must not rely on m_brw3 during construction.
TBRWAbleitungSchritt5::TBRWAbleitungSchritt5(BRWAbleitungsbaum &Baum, TDM_Bodenrichtwertableitung &Ableitung,
                                             TDM_Datenbanken &Datenbanken, const BRWAbleitungsbaum *BRW3)
    : BRWSchrittBaum(Baum,
                     {"BRW-Nr.", "vorl. BRW (Vorschlag) [€/m²]", "letzter BRW [€/m²]", "Verhältnis vorl./letzer",
                      "Kaufpreismittel [€/m²]", "Gewicht", "BRW-Mittel [€/m²]", "Gewicht"},
                     [this](const BRWKnoten &k, int s) { return Baum_GetText(k, s); })
    , m_ableitung(Ableitung)
    , m_dm(Datenbanken)
    , m_brw3(BRW3)
{ }

TBRWAbleitungSchritt5::~TBRWAbleitungSchritt5() = default;

BRWKnoten *TBRWAbleitungSchritt5::Finde_Zone(const QString &Zone)
{
    // Laden shortens and trims names in the same way, so a loaded zone is found again instead of
    // being appended twice.
    const QString name = kurzerText(Zone.trimmed());
    for (int i = 0; i < m_baum.Anzahl_Oben(); ++i) {
        BRWKnoten *k = m_baum.Oben(i);
        if (const auto *d = k->Daten_als<TSchritt5NodeData>(); d && d->Zone == name)
            return k;
    }
    auto d = std::make_unique<TSchritt5NodeData>();
    d->Zone = name;
    d->Bildindex = kBildZone;
    BRWKnoten *k = m_baum.Anhaengen(nullptr, std::move(d));
    k->Markierung = Qt::Unchecked;
    return k;
}

void TBRWAbleitungSchritt5::Ermittle_letzten_BRW(TSchritt5NodeData &Zone) const
{
    // Reset first, so that a zone missing from the step-3 tree ends with no date and the value 0
    // rather than an earlier result.
    Zone.Letzter_BRW_Stichtag = {};
    Zone.Setze_Letzter_BRW(0);
    if (!m_brw3)
        return;
    const BRWKnoten *zone3 = nullptr;
    for (int i = 0; i < m_brw3->Anzahl_Oben() && !zone3; ++i) {
        const auto *d = m_brw3->Oben(i)->Daten_als<TBRWNodeData>();
        if (d && d->Zone.trimmed() == Zone.Zone)
            zone3 = m_brw3->Oben(i);
    }
    if (!zone3)
        return;
    bool erster = true;
    double wert = 0;
    QDate datum;
    for (int i = 0; i < zone3->Anzahl_Kinder(); ++i) {
        const auto *e = zone3->Kind(i)->Daten_als<TBRWAnpassungNodeData>();
        if (!e)
            continue;
        // The first entry is taken even without a date; after that only a valid and strictly newer
        // date replaces it. With entries undated, 2018, 2020, 2020 the choice moves from the
        // undated one to 2018 and to the first 2020; the second 2020 is not newer and loses.
        if (erster || (e->BRW_Stichtag.isValid() && (!datum.isValid() || e->BRW_Stichtag > datum))) {
            wert = e->Wert_Alt;
            datum = e->BRW_Stichtag;
            erster = false;
        }
    }
    Zone.Letzter_BRW_Stichtag = datum;
    Zone.Setze_Letzter_BRW(wert);
}

TSchritt5NodeData *TBRWAbleitungSchritt5::Zone_zu(const BRWKnoten &Knoten4)
{
    const auto *z4 = Knoten4.Daten_als<TBRWNodeData>();
    if (!z4)
        return nullptr;
    // A zone present in both step-4 trees passes here twice and gets the same node both times, so
    // the second pass adds to the values of the first.
    BRWKnoten *k = Finde_Zone(z4->Zone);
    Merke_geaendert(k);
    auto *d = k->Daten_als<TSchritt5NodeData>();
    // a zone step 4 made as an empty partner carries no zone row
    if (z4->ID > 0 && z4->ID != d->ID)
        d->ID = z4->ID;
    return d;
}

void TBRWAbleitungSchritt5::Berechnen(const BRWAbleitungsbaum &Vertraege4, const BRWAbleitungsbaum &BRW4)
{
    // The nodes are built afresh, so proposals typed earlier do not carry over into a new
    // computation.
    Leeren();
    // every zone of a step-4 tree gives the step-5 zone of its name a mean
    // and a weight
    const auto uebernimm = [this](const BRWAbleitungsbaum &Baum4, const auto &Setze) {
        for (int i = 0; i < Baum4.Anzahl_Oben(); ++i)
            if (TSchritt5NodeData *d = Zone_zu(*Baum4.Oben(i)))
                Setze(*d, *Baum4.Oben(i));
    };
    uebernimm(Vertraege4, [this](TSchritt5NodeData &d, const BRWKnoten &z4) {
        const auto *v = z4.Daten_als<TVertragSchritt4NodeData>();
        d.Setze_KP_Mittel(v ? v->Mittelwert : 0.0);
        // An individual weight applies to every zone alike, also to one without a used price.
        d.Setze_KP_Gewicht(KP_Gewicht_individuell ? KP_Gewicht_Wert : schritt4Benutzte(z4));
    });
    uebernimm(BRW4, [this](TSchritt5NodeData &d, const BRWKnoten &z4) {
        const auto *b = z4.Daten_als<TBRWSchritt4NodeData>();
        d.Setze_BRW_Mittel(b ? b->Mittelwert : 0.0);
        Ermittle_letzten_BRW(d);
        // A used previous value counts double: with 5 used prices and 3 used previous values the
        // weights are 5 and 6.
        d.Setze_BRW_Gewicht(BRW_Gewicht_individuell ? BRW_Gewicht_Wert : 2.0 * schritt4Benutzte(z4));
    });
    Setze_Spaltentitel();
}

void TBRWAbleitungSchritt5::Speichern(int Gruppe)
{
    // Set up before the data set is opened, so that closing and the end of the progress display
    // also follow a failed opening.
    const auto ende = schritt5Ende([this] {
        m_ableitung.Close_BRWAbleitung();
        if (Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
    });
    if (Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(QStringLiteral("Schritt 5 in Datenbank speichern."),
                                       static_cast<int>(m_geaenderte.size()));
    m_ableitung.Open_BRWAbleitung(Gruppe, false);
    data::ClientDataSet &zeilen = m_ableitung.cds(TDM_Bodenrichtwertableitung::BRWAbleitung);
    while (!m_geaenderte.empty()) {
        if (Rueckmeldung.Fortschritt_Schritt)
            Rueckmeldung.Fortschritt_Schritt();
        auto *d = m_geaenderte.front()->Daten_als<TSchritt5NodeData>();
        // A zone whose ID has no row in the group's data set gets one holding just its name. The
        // ID read back goes into the node, so the update below and later saves address this row.
        if (d && !zeilen.locate(QStringLiteral("ID"), d->ID)) {
            // the row exists before its values are written
            zeilen.append();
            zeilen.fieldByName(QStringLiteral("BRW_ZONE")).setValue(d->Zone);
            zeilen.post();
            d->ID = zeilen.fieldByName(QStringLiteral("ID")).asInteger();
            m_ableitung.Speichern_BRWAbleitung();
        }
        if (d) {
            std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
            q->sql().setLines({QStringLiteral("update BRWABLEITUNG SET"), QStringLiteral("  BRW_GEWICHT=:BRW_GEWICHT,"),
                               QStringLiteral("  BRW_MITTEL=:BRW_MITTEL,"), QStringLiteral("  KP_MITTEL=:KP_MITTEL,"),
                               QStringLiteral("  VORL_BRW=:VORL_BRW,"), QStringLiteral("  KP_GEWICHT=:KP_GEWICHT"),
                               QStringLiteral("where ID=:ID")});
            q->paramByName(QStringLiteral("BRW_GEWICHT")).setValue(d->BRW_Gewicht);
            q->paramByName(QStringLiteral("BRW_MITTEL")).setValue(d->BRW_Mittel);
            q->paramByName(QStringLiteral("KP_MITTEL")).setValue(d->KP_Mittel);
            q->paramByName(QStringLiteral("VORL_BRW")).setValue(d->Vorschlag);
            q->paramByName(QStringLiteral("KP_GEWICHT")).setValue(d->KP_Gewicht);
            q->paramByName(QStringLiteral("ID")).setValue(d->ID);
            q->execSQL();
        }
        // A node leaves the list only after its update ran; if a statement throws, this node and
        // those behind it stay marked for the next save.
        m_geaenderte.erase(m_geaenderte.begin());
    }
    m_ableitung.Speichern_BRWAbleitung();
}

void TBRWAbleitungSchritt5::Laden(int Gruppe)
{
    // The callback runs per zone row and marks nothing as changed, so loaded values are not
    // written back until something alters them.
    Lade_Zonen(m_ableitung, Rueckmeldung, Gruppe, QStringLiteral("Schritt 5 aus Datenbank laden."),
               [this](data::Query &zonen) {
                   auto d = std::make_unique<TSchritt5NodeData>();
                   d->Zone = kurzerText(zonen.fieldByName(QStringLiteral("BRW_ZONE")).asString().trimmed());
                   d->ID = zonen.fieldByName(QStringLiteral("ID")).asInteger();
                   d->Bildindex = kBildZone;
                   d->Setze_BRW_Gewicht(schritt5Zahl(zonen.fieldByName(QStringLiteral("BRW_GEWICHT"))));
                   d->Setze_BRW_Mittel(schritt5Zahl(zonen.fieldByName(QStringLiteral("BRW_MITTEL"))));
                   d->Setze_KP_Gewicht(schritt5Zahl(zonen.fieldByName(QStringLiteral("KP_GEWICHT"))));
                   d->Setze_KP_Mittel(schritt5Zahl(zonen.fieldByName(QStringLiteral("KP_MITTEL"))));
                   // the stored proposal wins, also one the clerk typed
                   d->Setze_Vorschlag(schritt5Zahl(zonen.fieldByName(QStringLiteral("VORL_BRW"))));
                   Ermittle_letzten_BRW(*d);
                   m_baum.Anhaengen(nullptr, std::move(d))->Markierung = Qt::Unchecked;
               });
}

QString TBRWAbleitungSchritt5::Baum_GetText(const BRWKnoten &Knoten, int Spalte) const
{
    const auto *d = Knoten.Daten_als<TSchritt5NodeData>();
    if (!d)
        return {};
    switch (Spalte) {
    case SpalteZone: return d->Zone;
    case SpalteVorschlag: return d->Vorschlag_Text();
    case SpalteLetzterBRW: return d->Letzter_BRW_Text();
    case SpalteVerhaeltnis: return d->Verhaeltnis_Text();
    case SpalteKPMittel: return d->KP_Mittel_Text();
    case SpalteKPGewicht: return d->KP_Gewicht_Text();
    case SpalteBRWMittel: return d->BRW_Mittel_Text();
    case SpalteBRWGewicht: return d->BRW_Gewicht_Text();
    default: return {};
    }
}

bool TBRWAbleitungSchritt5::Baum_Editing(const BRWKnoten *Knoten, int Spalte) const
{
    return Spalte == SpalteVorschlag && Knoten && Knoten->Daten_als<TSchritt5NodeData>();
}

bool TBRWAbleitungSchritt5::Baum_NewText(BRWKnoten *Knoten, int Spalte, const QString &Text)
{
    // Also guards the access to the node data below: past this check the node exists and carries
    // step-5 data.
    if (!Baum_Editing(Knoten, Spalte))
        return false;
    double wert = 0;
    if (!text::strToFloat(Text, wert)) {
        if (Information)
            Information(QStringLiteral("\"%1\" ist kein gültiger Wert.").arg(Text));
        return false;
    }
    Knoten->Daten_als<TSchritt5NodeData>()->Setze_Vorschlag(wert);
    // Only marks the node; the typed value reaches the database with the next Speichern.
    Merke_geaendert(Knoten);
    m_baum.Knoten_Geaendert(Knoten);
    return true;
}

} // namespace qz::brw
