/*
 * Builds a tree of zones from steps 2 and 5 and writes the checked zones as rows of
 * N_BODENRICHTWERTE. Uebernimm_Schritte fills the tree, with a zone on top and its definitions as
 * children, and Lade_Entwicklungsstufen must have filled Stufen_IDs before Datenuebernahme accepts
 * a stage. Datenuebernahme then passes the checked zones that have a proposal to Uebernimm_Zone,
 * one at a time, and sorts the outcomes into three lists. Uebernimm_Zone edits the zone's rows in
 * a client dataset and sends them with a single applyUpdates. Definitions that cannot be read as a
 * number or found in their lookup table leave the column as copied from the earlier row.
 */
#include "landvalues/ableitung/tbrwuebernahme.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/text/numberformat.h"

#include <QScopeGuard>

#include <optional>

namespace qz::brw {

namespace {

// How a definition of step 2 goes into its column.
enum class UebernahmeSchreibart { Zahl, Text, Nachschlag };

// One rule for carrying a definition into a column. The field tabelle is read for a Nachschlag
// alone and is empty for the other two kinds.
struct UebernahmeSpalte {
    TBRWMerkmal merkmal;
    const char *spalte;
    UebernahmeSchreibart art;
    const char *tabelle; // the lookup table of a Nachschlag
};

// Two features write ART. If a zone has both as children, the later child overwrites the earlier
// one. GFZ, GRZ and BMZ are not in this table because their columns depend on which of them are
// defined; Uebernimm_Zone handles them after its loop.
const UebernahmeSpalte kUebernahmeSpalten[] = {
    {TBRWMerkmal::Flaeche, "FLAECHE", UebernahmeSchreibart::Zahl, ""},
    {TBRWMerkmal::Tiefe, "TIEFE", UebernahmeSchreibart::Zahl, ""},
    {TBRWMerkmal::Breite, "BREITE", UebernahmeSchreibart::Zahl, ""},
    {TBRWMerkmal::Art_Baul_Nutzung, "ART", UebernahmeSchreibart::Nachschlag, "N_ART_BAUL_NUTZ"},
    {TBRWMerkmal::Bauweise, "BAUWEISE", UebernahmeSchreibart::Nachschlag, "N_BAUWEISE"},
    {TBRWMerkmal::Vollgeschosse, "BAUW_VOLLGESCHOSSE", UebernahmeSchreibart::Zahl, ""},
    {TBRWMerkmal::Erschliessung_Beitrag, "BASITUATION", UebernahmeSchreibart::Nachschlag, "N_ERSCHL_BEITRAG"},
    {TBRWMerkmal::Ueberw_Nutzungsart, "ART", UebernahmeSchreibart::Nachschlag, "N_ART_BAUL_NUTZ"},
    {TBRWMerkmal::Haengigkeit, "HAENGIGKEIT", UebernahmeSchreibart::Text, ""},
    {TBRWMerkmal::Gueteklasse, "GUETEKLASSE", UebernahmeSchreibart::Text, ""},
};

// The measures of use in the order of their codes in MASS_TEXT (1, 2, 3).
const TBRWMerkmal kUebernahmeMasse[] = {TBRWMerkmal::GFZ, TBRWMerkmal::GRZ, TBRWMerkmal::BMZ};

// Gives no value instead of 0 for text that is not a number, so the caller can leave the column
// alone rather than store a zero.
std::optional<double> uebernahmeZahl(const QString &Text)
{
    double x = 0;
    if (!text::strToFloat(Text, x))
        return std::nullopt;
    return x;
}

const QString kUebernahmeOhneZone = QStringLiteral("Es wurde ein Bodenrichtwert ohne BRW-Nr. gefunden. \r\n"
                                                   "Diese Angabe ist für die BRW-Liste zwingend erforderlich.\r\n"
                                                   "Der BRW kann daher nicht übernommen werden.");

} // namespace

// The four titles stand in the order of the enum Spalte, because Baum_GetText picks its text by
// that index. The database module is held by reference and has to outlive this object.
TBRWUebernahme::TBRWUebernahme(BRWAbleitungsbaum &Baum, TDM_Datenbanken &Datenbanken)
    : BRWSchrittBaum(Baum, {"BRW-Nr.", "BRW-Wert [€/m²]", "Merkmals-Name", "BRW-Definition"},
                     [this](const BRWKnoten &k, int s) { return Baum_GetText(k, s); })
    , m_dm(Datenbanken)
{ }

TBRWUebernahme::~TBRWUebernahme() = default;

// Returns the top node of the zone and appends one if there is none, so the result can be used
// without a null check. The search compares the shortened, trimmed name with regard to case,
// whereas the database query in Uebernimm_Zone ignores case.
BRWKnoten *TBRWUebernahme::Finde_Zone(const QString &Zone)
{
    const QString name = kurzerText(Zone.trimmed());
    for (int i = 0; i < m_baum.Anzahl_Oben(); ++i)
        if (const auto *d = m_baum.Oben(i)->Daten_als<TSchritt6NodeData>(); d && d->Zone.trimmed() == name)
            return m_baum.Oben(i);
    auto d = std::make_unique<TSchritt6NodeData>();
    d->Zone = name;
    d->Bildindex = kBildZone;
    return m_baum.Anhaengen(nullptr, std::move(d));
}

// Appends to the tree without emptying it first. A second call would find the same zone nodes
// again but add their definitions a second time.
void TBRWUebernahme::Uebernimm_Schritte(const BRWAbleitungsbaum &Schritt2, const BRWAbleitungsbaum &Schritt5)
{
    for (int i = 0; i < Schritt2.Anzahl_Oben(); ++i) {
        const BRWKnoten &z2 = *Schritt2.Oben(i);
        const auto *zd = z2.Daten_als<TBRWNodeData>();
        if (!zd)
            continue;
        BRWKnoten *z = Finde_Zone(zd->Zone);
        for (int k = 0; k < z2.Anzahl_Kinder(); ++k) {
            const auto *m = z2.Kind(k)->Daten_als<TMittelwertNodeData>();
            if (!m)
                continue;
            auto e = std::make_unique<TSchritt6EntryData>();
            e->Merkmal = m->Merkmal;
            e->Wert = m->BRW_Neu;
            e->Bildindex = kBildEintrag;
            // Datenuebernahme looks at the check mark of zones, not of definitions, so the mark
            // set here has no influence on what is written.
            m_baum.Anhaengen(z, std::move(e))->Markierung = Qt::Unchecked;
        }
    }
    // Runs after step 2 so that proposals meet the zone nodes that exist by then. A zone known to
    // step 5 alone gets a node here without definitions.
    for (int i = 0; i < Schritt5.Anzahl_Oben(); ++i) {
        const auto *d5 = Schritt5.Oben(i)->Daten_als<TSchritt5NodeData>();
        if (!d5)
            continue;
        auto *d = Finde_Zone(d5->Zone)->Daten_als<TSchritt6NodeData>();
        // The flag is needed beside the value, since a proposal of 0 and a missing proposal would
        // otherwise look the same.
        d->Vorl_BRW = d5->Vorschlag;
        d->Mit_Vorschlag = true;
    }
}

// The returned names and Stufen_IDs run in parallel: the position chosen in the list is the index
// into the IDs. With the stages 1 and 2, both named, the names become "", A, B and the IDs 0, 1,
// 2, so position 1 yields ID 1.
QStringList TBRWUebernahme::Lade_Entwicklungsstufen()
{
    Stufen_IDs.clear();
    QStringList namen;
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT ID, BEZ FROM N_ENTWICKLUNGSSTUFE ORDER BY ID"));
    q->open();
    for (; !q->eof(); q->next()) {
        Stufen_IDs << q->fieldByName(QStringLiteral("ID")).asInteger();
        namen << q->fieldByName(QStringLiteral("BEZ")).asString();
    }
    q->close();
    // The first entry counts as no choice. Where the list begins with a
    // real stage (the delivered list begins with "Flächen der Land- oder
    // Forstwirtschaft"), an empty entry goes before it, so that every stage
    // can be chosen.
    if (namen.isEmpty() || !namen.first().trimmed().isEmpty()) {
        // Both lists get the extra entry together, otherwise the positions would be off by one. A
        // first stage with a blank name serves as the empty choice itself, and an empty table
        // yields just this one entry.
        namen.prepend(QString());
        Stufen_IDs.prepend(0);
    }
    return namen;
}

// Finds the ID for a designation, ignoring case and outer blanks, and returns -1 when there is
// none. The caller takes 0 and above as a hit.
int TBRWUebernahme::Nachschlagen(const QString &Tabelle, const QString &Text)
{
    // the table comes from the fixed list above, the text is a parameter
    std::unique_ptr<data::Query> q = m_dm.Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT ID FROM ") + Tabelle
                     + QStringLiteral(" WHERE UPPER(BEZ)=UPPER(CAST(:BEZ AS VARCHAR(100)))"));
    q->paramByName(QStringLiteral("BEZ")).setValue(Text.trimmed());
    q->open();
    const int id = q->eof() ? -1 : q->fieldByName(QStringLiteral("ID")).asInteger();
    q->close();
    return id;
}

// Index 0 stands for no choice, so with three entries 1 and 2 are accepted. If the stages have not
// been loaded, Stufen_IDs is empty and the call is refused whatever the index.
TBRWUebernahme::Ergebnis TBRWUebernahme::Datenuebernahme(int Stufe, bool Ueberschreiben)
{
    Ergebnis e;
    if (Stufe <= 0 || Stufe >= Stufen_IDs.size()) {
        e.Abgewiesen = true;
        if (Information)
            Information(QStringLiteral("Für die Übernahme der Bodenrichtwerte ist die Eingabe der \r\n"
                                       "Entwicklungsstufe zwingend erforderlich.\r\n"
                                       "Bitte wählen Sie eine Entwicklungsstufe aus."));
        return e;
    }
    // Nameless zones are unchecked before the transfer begins, so the loop below passes over them
    // and they turn up in none of the result lists.
    for (int i = 0; i < m_baum.Anzahl_Oben(); ++i) {
        BRWKnoten *k = m_baum.Oben(i);
        const auto *d = k->Daten_als<TSchritt6NodeData>();
        if (k->Markierung != Qt::Unchecked && d && d->Zone.trimmed().isEmpty()) {
            k->Markierung = Qt::Unchecked;
            m_baum.Knoten_Geaendert(k);
            if (Information)
                Information(kUebernahmeOhneZone);
        }
    }
    const int tag = Tageszahl(Stichtag);
    const int stufe = Stufen_IDs.at(Stufe);
    // Set up before the start is reported, so the end of the progress is also reported when a
    // database error leaves the function early.
    const auto ende = qScopeGuard([this] {
        if (Rueckmeldung.Fortschritt_Ende)
            Rueckmeldung.Fortschritt_Ende();
    });
    if (Rueckmeldung.Fortschritt_Start)
        Rueckmeldung.Fortschritt_Start(QStringLiteral("Übernahme der Daten in die Bodenrichtwertliste."),
                                       m_baum.Anzahl_Oben());
    // The step is counted before unchecked zones are skipped, because the total given at the start
    // is the number of top nodes, checked or not.
    for (int i = 0; i < m_baum.Anzahl_Oben(); ++i) {
        if (Rueckmeldung.Fortschritt_Schritt)
            Rueckmeldung.Fortschritt_Schritt();
        BRWKnoten *k = m_baum.Oben(i);
        auto *d = k->Daten_als<TSchritt6NodeData>();
        if (!d || k->Markierung == Qt::Unchecked)
            continue;
        // A checked zone lands in exactly one of the three lists. Since each zone is sent by its
        // own applyUpdates, an exception ends the loop after earlier zones have already been sent.
        if (!d->Mit_Vorschlag) {
            e.Ohne_Vorschlag << d->Zone;
            d->Bildindex = kBildNichtUebernommen;
        } else if (Uebernimm_Zone(*k, tag, stufe, Ueberschreiben)) {
            e.Uebernommen << d->Zone;
            d->Bildindex = kBildUebernommen;
        } else {
            e.Vorhanden << d->Zone;
            d->Bildindex = kBildNichtUebernommen;
        }
        m_baum.Knoten_Geaendert(k);
    }
    if (!e.Ohne_Vorschlag.isEmpty() && Information)
        Information(QStringLiteral("Für folgende BRW-Nr. liegt kein vorläufiger BRW aus Schritt 5 vor:\r\n%1\r\n"
                                   "Diese BRW wurden daher nicht übernommen.")
                        .arg(e.Ohne_Vorschlag.join(QStringLiteral(", "))));
    return e;
}

// Returns false in one case: a row of the key date exists and may not be overwritten. That is
// decided before anything in the dataset is changed.
bool TBRWUebernahme::Uebernimm_Zone(const BRWKnoten &Zone, int Tag, int Stufe_ID, bool Ueberschreiben)
{
    const auto &d = *Zone.Daten_als<TSchritt6NodeData>();
    std::unique_ptr<data::Query> quelle = m_dm.Create_SQLQuery();
    quelle->sql().setText(
        QStringLiteral("SELECT * FROM N_BODENRICHTWERTE WHERE UPPER(ZONE)=UPPER(CAST(:ZONE AS VARCHAR(20))) "
                       "ORDER BY STICHTAG DESC"));
    quelle->paramByName(QStringLiteral("ZONE")).setValue(d.Zone.trimmed());
    data::ClientDataSet liste;
    liste.setProvider(quelle.get());
    liste.setKeyFields(QStringLiteral("ZONE;STICHTAG"));
    data::UpdateSQL schreiber(QStringLiteral("N_BODENRICHTWERTE"), QStringLiteral("ZONE;STICHTAG"));
    liste.setUpdateObject(&schreiber);
    liste.open();
    // Has to follow open, because the writing statements are built from the fields as loaded.
    schreiber.generateFor(liste);

    // The date alone identifies the row here, as the query has already narrowed the dataset to one
    // zone.
    if (liste.locate(QStringLiteral("STICHTAG"), Tag)) {
        if (!Ueberschreiben)
            return false;
        // removed and written again in the one transfer below
        liste.deleteRecord();
    }
    // the new row starts as a copy of the newest earlier value of the zone
    bool vorgaenger = false;
    // The rows come newest first, so the first one before the key date is the newest predecessor.
    // With rows for 45658, 44927 and 44562 and the key date 45292, the loop passes 45658 and stops
    // at 44927.
    for (liste.first(); !liste.eof(); liste.next())
        if (liste.fieldByName(QStringLiteral("STICHTAG")).asInteger() < Tag) {
            vorgaenger = true;
            break;
        }
    if (vorgaenger) {
        // every column, also those the record of a standard land value
        // does not know (municipality, zone name ...)
        QVariantList werte;
        // The values are saved before append, which makes the new, empty row the current one;
        // reading them afterwards would copy nothing.
        for (int i = 0; i < liste.fieldCount(); ++i)
            werte << liste.fieldAt(i).value();
        liste.append();
        for (int i = 0; i < liste.fieldCount(); ++i)
            liste.fieldAt(i).setValue(werte.at(i));
    } else {
        liste.append();
    }
    // These four replace what was copied. Without the new date the copy would carry the key of its
    // predecessor. ZONE takes the spelling of the tree, which may differ in case from the earlier
    // row.
    liste.fieldByName(QStringLiteral("STICHTAG")).setValue(Tag);
    liste.fieldByName(QStringLiteral("ZONE")).setValue(d.Zone.trimmed());
    liste.fieldByName(QStringLiteral("ENTWICKLUNGSSTUFE")).setValue(Stufe_ID);
    liste.fieldByName(QStringLiteral("WERT")).setValue(d.Vorl_BRW);

    // the definitions of step 2, in the order of the children
    QList<std::pair<TBRWMerkmal, QString>> masse;
    for (int i = 0; i < Zone.Anzahl_Kinder(); ++i) {
        const auto *e = Zone.Kind(i)->Daten_als<TSchritt6EntryData>();
        if (!e)
            continue;
        for (const UebernahmeSpalte &s : kUebernahmeSpalten) {
            if (s.merkmal != e->Merkmal)
                continue;
            data::Field &f = liste.fieldByName(QString::fromLatin1(s.spalte));
            switch (s.art) {
            // A text is stored even when it is empty and so replaces the copied value; it is cut
            // to 50 characters.
            case UebernahmeSchreibart::Text: f.setValue(e->Wert.left(50)); break;
            case UebernahmeSchreibart::Zahl:
                if (const std::optional<double> x = uebernahmeZahl(e->Wert))
                    f.setValue(*x);
                break;
            case UebernahmeSchreibart::Nachschlag:
                if (const int id = Nachschlagen(QString::fromLatin1(s.tabelle), e->Wert); id >= 0)
                    f.setValue(id);
                break;
            }
        }
        // Measures are only collected here, because their columns follow the fixed precedence and
        // not the order of the children.
        if (std::find(std::begin(kUebernahmeMasse), std::end(kUebernahmeMasse), e->Merkmal)
                != std::end(kUebernahmeMasse)
            && !e->Wert.trimmed().isEmpty())
            masse << std::pair {e->Merkmal, e->Wert};
    }
    // the first defined of GFZ, GRZ, BMZ, then GRZ or else BMZ if not used
    auto definiert = [&masse](TBRWMerkmal m) -> const QString * {
        for (const auto &[merkmal, wert] : masse)
            if (merkmal == m)
                return &wert;
        return nullptr;
    };
    // Writes a measure as a pair: its code into the text column and its number into the factor
    // column.
    auto schreibeMass = [&liste](const char *text, const char *fakt, int code, const QString &wert) {
        liste.fieldByName(QString::fromLatin1(text)).setValue(code);
        if (const std::optional<double> x = uebernahmeZahl(wert))
            liste.fieldByName(QString::fromLatin1(fakt)).setValue(*x);
    };
    // With GFZ and BMZ defined, GFZ gets code 1 in the first pair and BMZ code 3 in the second.
    // With GRZ and BMZ, GRZ takes the first pair with code 2; the next loop skips it there and
    // gives BMZ the second pair.
    int erstes = 0;
    for (int n = 0; n < 3 && !erstes; ++n)
        if (const QString *w = definiert(kUebernahmeMasse[n])) {
            erstes = n + 1;
            schreibeMass("MASS_TEXT", "MASS_FAKT", erstes, *w);
        }
    if (erstes) {
        for (int n : {1, 2})
            if (n + 1 != erstes)
                if (const QString *w = definiert(kUebernahmeMasse[n])) {
                    schreibeMass("MASS_TEXT_2", "MASS_FAKT_2", n + 1, *w);
                    break;
                }
    }
    // The row must be posted before applyUpdates, which then sends the removal of an old row and
    // the new row together.
    liste.post();
    liste.applyUpdates(0);
    liste.close();
    return true;
}

// Zone rows fill the first two columns and definition rows the last two; the remaining cells stay
// empty.
QString TBRWUebernahme::Baum_GetText(const BRWKnoten &Knoten, int Spalte) const
{
    if (const auto *z = Knoten.Daten_als<TSchritt6NodeData>()) {
        if (Spalte == SpalteZone)
            return z->Zone;
        return Spalte == SpalteWert ? z->BRW_Text() : QString();
    }
    const auto *e = Knoten.Daten_als<TSchritt6EntryData>();
    if (!e)
        return {};
    if (Spalte == SpalteMerkmal)
        return e->Get_Bezeichnung();
    return Spalte == SpalteDefinition ? e->Wert : QString();
}

} // namespace qz::brw
