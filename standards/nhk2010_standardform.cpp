/*
 * Fills the NHK 2010 grid from the lookup lists and the stored cells and weights, checks it on OK
 * and writes it back. The form logic talks only to a TStandard_Ziel, so the same steps serve a
 * building and a condominium; the two targets here direct them to the right datasets.
 * Felder_Fuellen comes first: it empties the grid, decides whether it may be changed and, if so,
 * starts the transaction for the individual weights. That transaction is committed by a completed
 * OK or by storing the individual weights.
 */
#include "standards/nhk2010_standardform.h"

#include "contract/tdm_wohnungsteileigentum.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2010.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <QHash>

#include <functional>

namespace qz::standards {

namespace {

// Any result other than Yes counts as a refusal.
bool sf_Frage(const QString &text, MessageType art = MessageType::Confirmation)
{
    MessageRequest m;
    m.text = text;
    m.type = art;
    m.buttons = DialogButton::Yes | DialogButton::No;
    return Dialogs::current().message(m) == ModalResult::Yes;
}

void sf_Meldung(const QString &text)
{
    MessageRequest m;
    m.text = text;
    Dialogs::current().message(m);
}

// A German number text into a field: empty stores NULL.
void sf_Setze_Zahl(data::Field &f, const QString &text)
{
    // Text that Zahl rejects ends up as NULL too, so a missing number stays distinct from a real
    // 0.
    if (const std::optional<double> v = TStandardraster::Zahl(text))
        f.setAsFloat(*v);
    else
        f.clear();
}

void sf_Zellen_Anhaengen(data::DataSet &ds, const std::vector<Gespeicherte_Zelle> &zellen,
                         const std::function<void(data::DataSet &)> &schluessel)
{
    // The dataset must already be open. Each cell becomes a record of its own, and `schluessel`
    // puts in the owner's keys before the post; old records are not looked for, so the caller
    // deletes them first.
    for (const Gespeicherte_Zelle &z : zellen) {
        ds.append();
        schluessel(ds);
        ds.fieldByName(QStringLiteral("AUSSTD_NR")).setAsInteger(z.Zeile);
        ds.fieldByName(QStringLiteral("ID_STANDARD")).setAsInteger(z.Stufe);
        // The names cross here: ANTEIL takes the weight of the whole row, PROZ_WERT the share of
        // the single cell.
        sf_Setze_Zahl(ds.fieldByName(QStringLiteral("ANTEIL")), z.Gewicht);
        sf_Setze_Zahl(ds.fieldByName(QStringLiteral("PROZ_WERT")), z.Anteil);
        Post_DataSet(ds);
    }
}

// The row weights into <prefix><r><suffix>: Tag / 10 of a shown weight
// edit, NULL for a hidden one.
void sf_Zeilengewichte(data::DataSet &ds, const TStandardraster &raster, const QString &muster)
{
    for (int r = 1; r <= kZeilen; ++r) {
        // Hidden rows are cleared rather than skipped, because an older weight left in the field
        // would be read as stored at the next filling. For row 3 the pattern "STD_PROZ_%1_2010"
        // gives STD_PROZ_3_2010, and a Tag of 125 is written as 12.5.
        data::Field &f = ds.fieldByName(muster.arg(r));
        const Rasterzeile &z = raster.Zeilen[r - 1];
        if (z.Gewicht_Sichtbar())
            f.setAsFloat(z.Tag / 10.0);
        else
            f.clear();
    }
}

// The number before each row's first cell, five numbers to a row. Rows 1 to 4 count downwards, but
// within rows 5 to 8 and 9 to 12 the numbering runs from the last row up: row 8 has 21 to 25, row
// 5 has 36 to 40.
constexpr std::array<int, kZeilen> kErsteZelle {0, 5, 10, 15, 35, 30, 25, 20, 55, 50, 45, 40};

} // namespace

// Gives each cell of the grid its own number from 1 to 60; row 5, level 2 is 35 + 2 = 37. The
// arguments are not checked, so `zeile` must be 1 to 12 and `stufe` 1 to 5. The NHK 2000 grid
// calls it with slot and column to order its ticked cells.
int Zellennummer(int zeile, int stufe)
{
    return kErsteZelle[zeile - 1] + stufe;
}

// --- the building ------------------------------------------------------------------------------

namespace {

// Target for a building: cells are keyed by building and building kind, row weights go into the
// NHK 2010 record. It keeps a reference and a pointer without owning them, so both objects have to
// outlive it.
class sf_Gebaeude_Ziel final : public TStandard_Ziel
{
public:
    sf_Gebaeude_Ziel(qz::Dienste &dienste, TDM_NHK2010 *nhk)
        : m_dienste(dienste)
        , m_nhk(nhk)
    { }

    int Gebaeudeart() const override { return m_nhk->ID_Gebaeudeart; }
    bool Schreibgeschuetzt() const override { return m_dienste.Vertrag.Get_Read_Only(); }
    void Zellen_Oeffnen() override { m_nhk->Open_Ausst_Std(); }
    bool Zelle_Vorhanden(int zeile, int stufe) override
    {
        return m_nhk->Get_Anzahl_Ausst_Std(Gebaeude(), Gebaeudeart(), zeile, stufe) > 0;
    }
    QString Anteil_Text(int zeile, int stufe) override
    {
        return m_nhk->Get_Proz_Wert_Text(Gebaeude(), Gebaeudeart(), zeile, stufe);
    }
    // An invalid QVariant means nothing is stored, either because there is no record or because
    // the field is NULL, and lets the form fall back to a default weight. A stored 0 is a valid
    // value and is kept.
    QVariant Gespeichertes_Gewicht(int zeile) override
    {
        data::Query &rec = m_nhk->IBQuery_NHK_2010();
        if (!rec.isActive() || rec.isEmpty())
            return {};
        const data::Field &f = rec.fieldByName(QStringLiteral("STD_PROZ_%1").arg(zeile));
        return f.isNull() ? QVariant() : QVariant(f.asFloat());
    }
    void Loesche_Alte_Eintraege() override { m_nhk->Loesche_Ausst_Std(); }
    void Auswahl_Speichern(const std::vector<Gespeicherte_Zelle> &zellen) override
    {
        m_nhk->Open_Ausst_Std();
        // Both keys are read once before the loop, so all cells of one save carry the same
        // building and kind.
        const int gebaeude = Gebaeude();
        const int art = Gebaeudeart();
        sf_Zellen_Anhaengen(m_nhk->IBQuery_NHK_2010_AUSST_STD(), zellen, [&](data::DataSet &ds) {
            ds.fieldByName(QStringLiteral("ID_GEBAEUDE")).setAsInteger(gebaeude);
            ds.fieldByName(QStringLiteral("ID_GEBAEUDEART")).setAsInteger(art);
        });
        m_nhk->Close_Ausst_Std();
    }
    double Summe_Standardanteile() override { return m_nhk->Summe_Standardanteile(); }
    // Needs the NHK 2010 record open, since it is put into edit mode at once. Only the row weights
    // are written here; the cells were stored earlier by Auswahl_Speichern.
    void Abschliessen(const TStandardraster &raster) override
    {
        data::Query &rec = m_nhk->IBQuery_NHK_2010();
        Edit_DataSet(rec);
        sf_Zeilengewichte(rec, raster, QStringLiteral("STD_PROZ_%1"));
        Post_DataSet(rec);
    }

private:
    // The contract's current building record takes precedence; the ID held by the data module
    // serves only when there is no such record.
    int Gebaeude() const
    {
        data::DataSet *g = nhk::Aktueller_Gebaeudedatensatz(m_dienste.Vertrag);
        return g ? g->fieldByName(QStringLiteral("ID")).asInteger() : m_nhk->ID_Gebaeude;
    }

    qz::Dienste &m_dienste;
    TDM_NHK2010 *m_nhk;
};

// --- the condominium ----------------------------------------------------------------------------

class sf_WTE_Ziel final : public TStandard_Ziel
{
public:
    // Both modules are needed: `wte` holds the condominium record and its cell dataset, while
    // `nhk` deletes the old cells and supplies share texts, the sum and the standard level.
    // Neither is owned.
    sf_WTE_Ziel(qz::Dienste &dienste, TDM_NHK2010 *nhk, TDM_WohnungsTeileigentum *wte)
        : m_dienste(dienste)
        , m_nhk(nhk)
        , m_wte(wte)
    { }

    // The kind is a constant, so lookups, cell queries and deletion for a condominium agree on it
    // without reading a record.
    int Gebaeudeart() const override { return kWTE_Art; }
    bool Schreibgeschuetzt() const override { return m_dienste.Vertrag.Get_Read_Only(); }
    void Zellen_Oeffnen() override { m_wte->Open_WTE_Ausstattungsstandards_2010(); }
    bool Zelle_Vorhanden(int zeile, int stufe) override
    {
        return m_wte->Anzahl_WTE_Ausst_Std_2010(kWTE_Art, zeile, stufe) > 0;
    }
    QString Anteil_Text(int zeile, int stufe) override
    {
        return m_nhk->Get_Proz_Wert_WTE_Text(m_dienste.Vertrag.Offene_Vertrags_ID(), kWTE_Art, zeile, stufe);
    }
    // The same contract as for a building, invalid for nothing stored, but read from the
    // condominium record, whose row weights carry the suffix _2010.
    QVariant Gespeichertes_Gewicht(int zeile) override
    {
        data::DataSet *te = m_wte->IBQuery_Teileigentum();
        if (!te || !te->isActive() || te->isEmpty())
            return {};
        const data::Field &f = te->fieldByName(QStringLiteral("STD_PROZ_%1_2010").arg(zeile));
        return f.isNull() ? QVariant() : QVariant(f.asFloat());
    }
    // Deletion goes through `nhk`, although the new cells are written through the dataset of
    // `wte`.
    void Loesche_Alte_Eintraege() override { m_nhk->Loesche_Ausst_Std_WTE(kWTE_Art); }
    void Auswahl_Speichern(const std::vector<Gespeicherte_Zelle> &zellen) override
    {
        m_wte->Open_WTE_Ausstattungsstandards_2010();
        // contract and kind come from the dataset's defaults
        sf_Zellen_Anhaengen(*m_wte->IBQuery_WTE_Ausstattungsstandards_2010(), zellen, [](data::DataSet &) {});
        m_wte->Close_WTE_Ausstattungsstandards_2010();
    }
    double Summe_Standardanteile() override { return m_nhk->Summe_Standardanteile_WTE(); }
    // the level sums (5 down to 1) and the standard level, then the row weights
    void Abschliessen(const TStandardraster &raster) override
    {
        data::DataSet *te = m_wte->IBQuery_Teileigentum();
        // Without an open condominium record neither sums nor weights are written, and the caller
        // is not told.
        if (!te || !te->isActive())
            return;
        Edit_DataSet(*te);
        // Level k sits at index k - 1, so GEWICHT_5 takes Gewicht_Stufe[4]. The sums are taken as
        // they stand, which requires that Calculate has run since the last change.
        for (int k = kStufen; k >= 1; --k)
            te->fieldByName(QStringLiteral("GEWICHT_%1").arg(k)).setAsFloat(raster.Gewicht_Stufe[k - 1]);
        te->fieldByName(QStringLiteral("AUSSTATTUNGSFAKTOR")).setAsFloat(m_nhk->Berechne_Standardwert_WTE());
        Post_DataSet(*te);
        // The post above ended the edit state, so the row weights need a new one.
        Edit_DataSet(*te);
        sf_Zeilengewichte(*te, raster, QStringLiteral("STD_PROZ_%1_2010"));
        Post_DataSet(*te);
    }

private:
    qz::Dienste &m_dienste;
    TDM_NHK2010 *m_nhk;
    TDM_WohnungsTeileigentum *m_wte;
};

} // namespace

// The caller owns the returned target and must keep `dienste` and `nhk` alive as long as it is
// used.
std::unique_ptr<TStandard_Ziel> Gebaeude_Ziel(qz::Dienste &dienste, TDM_NHK2010 *nhk)
{
    return std::make_unique<sf_Gebaeude_Ziel>(dienste, nhk);
}

// Ownership is as for the building target, with `wte` as a further object that has to outlive it.
std::unique_ptr<TStandard_Ziel> WTE_Ziel(qz::Dienste &dienste, TDM_NHK2010 *nhk, TDM_WohnungsTeileigentum *wte)
{
    return std::make_unique<sf_WTE_Ziel>(dienste, nhk, wte);
}

// --- the form's logic -------------------------------------------------------------------------------

TNHK2010_Standardform::TNHK2010_Standardform(qz::Dienste &dienste, TStandard_Ziel &ziel)
    : m_dienste(dienste)
    , m_ziel(ziel)
{ }

bool TNHK2010_Standardform::Individuell_Abrufen_Sichtbar() const
{
    return m_dienste.Anmeldung.Hat_Recht(qz::Benutzerrecht::Change_Nachschlag);
}

// Storing asks for more than fetching: besides the right to change lookup tables, the contract
// must be editable.
bool TNHK2010_Standardform::Individuell_Speichern_Erlaubt() const
{
    return Individuell_Abrufen_Sichtbar() && !m_ziel.Schreibgeschuetzt();
}

int TNHK2010_Standardform::Logo_Waegung() const
{
    return DM_Nachschlagelisten_NHK_2010()->GetLogoWaegung(m_ziel.Gebaeudeart());
}

// Builds the whole grid anew and returns the building parts whose weight differs from the
// reference share, one "- name" line each, ready for Abweichungsmeldung. Unsaved changes in the
// grid are lost, as it is emptied first.
QStringList TNHK2010_Standardform::Felder_Fuellen()
{
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    const int art = m_ziel.Gebaeudeart();
    Raster.Leeren();
    Raster.Aenderbar = !m_ziel.Schreibgeschuetzt();
    // On a read-only contract nothing can be stored, so no transaction is started.
    if (Raster.Aenderbar)
        listen.Start_Transaktion_Individuell();
    for (int k = 1; k <= kStufen; ++k)
        listen.Get_Bez_Standard(k, Ueberschriften[k - 1]);
    int gruppe = -1;
    QString artName;
    QString gruppenName;
    // Fills `gruppe`, which the next call needs to find the name of the usage group.
    listen.Get_Gebaeudeart_By_ID(art, gruppe, artName);
    listen.Get_Bez_Nutzungsgruppe(gruppe, gruppenName);
    Caption = QStringLiteral("Standard für \"%1 / %2\"").arg(gruppenName, artName);

    // The cells have to be open before the row loop asks the target which of them were saved.
    m_ziel.Zellen_Oeffnen();
    QStringList abweichend;
    listen.Open_Ausstattungen(art);
    listen.Open_Proz_Individuell(art);
    // The two lists are closed on either way out; an exception is passed on after that.
    try {
        // the individual weights by building-part row
        QHash<int, QVariant> individuell;
        data::Query &ind = listen.IBQueryLoadAusstStdProz();
        for (data::Walk walk(ind); !ind.eof(); ind.next()) {
            const int id = ind.fieldByName(QStringLiteral("ID")).asInteger();
            const data::Field &p = ind.fieldByName(QStringLiteral("PROZENT_INDIVIDUELL"));
            // If an ID comes more than once, the last real value wins and a NULL never replaces a
            // value. A row with only NULL still gets an entry, so that contains() can tell it from
            // an unknown ID.
            if (!individuell.value(id).isValid() || !p.isNull())
                individuell.insert(id, p.isNull() ? QVariant() : QVariant(p.asFloat()));
        }
        data::Query &teile = listen.IBQuery_Ausst_Std();
        // One building part without an individual weight is enough to make the set unavailable,
        // and the walk stops there. Combinations are not asked, and with no rows at all the result
        // stays true.
        bool verfuegbar = true;
        for (data::Walk walk(teile); !teile.eof() && verfuegbar; teile.next())
            if (teile.fieldByName(QStringLiteral("KOMBINATION")).asInteger() == 0)
                verfuegbar = individuell.value(teile.fieldByName(QStringLiteral("ID")).asInteger()).isValid();
        Raster.Individuell_Verfuegbar = verfuegbar;

        int n = 0;
        int zelle = 0;
        // Rows beyond the grid's size are ignored.
        for (data::Walk walk(teile); !teile.eof() && n < kZeilen; teile.next(), ++n) {
            const int r = n + 1;
            // Place within a page of four: the sixth row has n = 5 and so position 2.
            const int position = n % 4 + 1;
            Rasterzeile &zeile = Raster.Zeilen[r - 1];
            const int id = teile.fieldByName(QStringLiteral("ID")).asInteger();
            const double swrl = teile.fieldByName(QStringLiteral("PROZENT")).asFloat();
            const QVariant ind_wert = individuell.value(id);
            Raster.Waegung_SWRL[r - 1] = swrl;
            Raster.Ausstattung_ID[r - 1] = id;
            if (ind_wert.isValid())
                Raster.Waegung_Individuell[r - 1] = ind_wert.toDouble();
            zeile.Vorhanden = true;
            zeile.Bezeichnung = teile.fieldByName(QStringLiteral("BEZ1")).asString();
            // The stored weight comes first, then the individual one, then PROZENT. With PROZENT
            // 11, an individual weight of 12.5 and nothing stored, Tag becomes 125 if the
            // individual set is complete and 110 if not. In a complete set only a combination can
            // lack a value, and it gets 0.
            double gewicht = swrl;
            if (const QVariant gespeichert = m_ziel.Gespeichertes_Gewicht(r); gespeichert.isValid())
                gewicht = gespeichert.toDouble();
            else if (Raster.Individuell_Verfuegbar && individuell.contains(id))
                gewicht = ind_wert.isValid() ? ind_wert.toDouble() : 0.0;
            zeile.Tag = TStandardraster::Zehntel(gewicht);
            QString swrlText;
            listen.GetWaegSWRL(art, r, swrlText);
            // A reference share of "0,0" counts as none: the label stays empty and the row is left
            // out of the deviation check below.
            zeile.SWRL = swrlText == QLatin1String("0,0") ? QString() : swrlText + QLatin1Char('%');
            zeile.Gewicht = TStandardraster::Eine_Stelle(zeile.Tag / 10.0);
            // The comparison uses the displayed texts, so differences that vanish in rounding to
            // one decimal are not reported.
            if (!zeile.SWRL.isEmpty() && zeile.SWRL != zeile.Gewicht + QLatin1Char('%'))
                abweichend << QStringLiteral("- ") + zeile.Bezeichnung;
            // The fourth row of a page has no partner after it, so its combination flag is ignored
            // and its weight stays visible.
            zeile.Kombiniert = position <= 3 && teile.fieldByName(QStringLiteral("KOMBINATION")).asInteger() != 0;

            // a cell per level with its description; a level without one
            // in the lists can still be ticked (its key is row and level)
            const auto zelle_einrichten =
                [&](int nr, int stufe, const QString &text) {
                    Raster.Zellen_Schluessel
                        << QStringLiteral("%1%2").arg(nr, 4, 10, QLatin1Char('0')).arg(stufe, 4, 10, QLatin1Char('0'));
                    // Counted before the level check, to stay in step with the key list, which
                    // also grows for levels outside the grid.
                    ++zelle;
                    if (stufe < 1 || stufe > kStufen)
                        return;
                    Rasterzelle &c = zeile.Zellen[stufe - 1];
                    c.Sichtbar = true;
                    c.Text = text;
                    c.Schluessel = zelle;
                    // Saved ticks are looked up by grid row and level, not by the number in the
                    // key. Several levels of one row can be ticked, each with its own share.
                    if (m_ziel.Zelle_Vorhanden(r, stufe)) {
                        c.Anteil = m_ziel.Anteil_Text(r, stufe);
                        c.Haken = true;
                    }
                };
            listen.Open_Std_Texte(art, r);
            data::Query &texte = listen.IBQuery_Ausst_Std_Texte();
            for (data::Walk walk(texte); !texte.eof(); texte.next())
                zelle_einrichten(texte.fieldByName(QStringLiteral("AUSSTD_NR")).asInteger(),
                                 texte.fieldByName(QStringLiteral("ID_STANDARD")).asInteger(),
                                 texte.fieldByName(QStringLiteral("TEXT")).asString());
            // Has to follow the walk over the texts, since Sichtbar shows which levels are still
            // without a cell.
            for (int stufe = 1; stufe <= kStufen; ++stufe)
                if (!zeile.Zellen[stufe - 1].Sichtbar)
                    zelle_einrichten(r, stufe, QString());
        }
    } catch (...) {
        listen.Close_Ausstattungen();
        listen.Close_Proz_Individuell();
        throw;
    }
    listen.Close_Ausstattungen();
    listen.Close_Proz_Individuell();
    // Ticks, shares and weights were set directly above, so the sums are only right after this
    // call.
    Raster.Calculate();
    return abweichend;
}

QString TNHK2010_Standardform::Abweichungsmeldung(const QStringList &zeilen)
{
    // No deviations give an empty text, which lets the caller tell that there is nothing to show.
    if (zeilen.isEmpty())
        return {};
    QString text = QStringLiteral("Bitte beachten Sie, dass bei folgenden Gebäudeteilen die bereits vergebenen\r\n"
                                  "Wägungsanteile von den Vorgabewerten der Sachwertrichtlinie\r\nabweichen:\r\n\r");
    for (const QString &z : zeilen)
        text += z + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\nSie sollten die Wägungsanteile bei diesen Gebäudeteilen überprüfen!");
}

// Returns false when a check or an answer stops the OK. Row sums, missing ratings and missing
// weights are dealt with before the first deletion, so a stop there leaves the stored data
// untouched.
bool TNHK2010_Standardform::Schliessen_mit_OK()
{
    // a read-only contract is left as it is
    if (m_ziel.Schreibgeschuetzt())
        return true;
    // Zeile_ueber_Eins gives a row number, or 0 when there is no such row.
    if (const int r = Raster.Zeile_ueber_Eins()) {
        Raster.Pruefe_Zeilensumme(r);
        return false;
    }
    if (Raster.Hat_Unbewertete_Zeile()
        && !sf_Frage(QStringLiteral("Der Standard mind. eines Gebäudeteils wurde nicht bewertet, wollen Sie trotzdem "
                                    "fortfahren?")))
        return false;
    if (Raster.Hat_Fehlendes_Gewicht()
        && !sf_Frage(QStringLiteral("Der Wägungsanteil mind. eines Gebäudeteils wurde nicht erfasst, wollen Sie "
                                    "trotzdem fortfahren?")))
        return false;

    // Auswahl_Speichern only appends, so without this step old cells would stay beside the new
    // ones and cleared ticks would come back at the next filling.
    m_ziel.Loesche_Alte_Eintraege();
    std::vector<Gespeicherte_Zelle> zellen;
    // Visits the cells in the order of their numbers, not row by row: row 8, level 1 (21) is
    // stored before row 5, level 1 (36). Each number fits exactly one cell, so none is stored
    // twice.
    for (int nummer = 1; nummer <= kZeilen * kStufen; ++nummer)
        for (int r = 1; r <= kZeilen; ++r)
            for (int k = 1; k <= kStufen; ++k) {
                const Rasterzelle &c = Raster.Zelle(r, k);
                if (Zellennummer(r, k) != nummer || !c.Sichtbar || !c.Haken || c.Schluessel < 1
                    || c.Schluessel > Raster.Zellen_Schluessel.size())
                    continue;
                const QString &key = Raster.Zellen_Schluessel[c.Schluessel - 1];
                // The key "00070003" gives row number 7 and level 3. The weight goes along as the
                // text shown in the edit.
                zellen.push_back({key.left(4).toInt(), key.mid(4, 4).toInt(), Raster.Zeilen[r - 1].Gewicht, c.Anteil});
            }
    m_ziel.Auswahl_Speichern(zellen);

    if (Raster.Gesamttext() != QLatin1String("0,0%")) {
        // Asked only after the new cells are stored. Yes leads back to the form: the cells are
        // already replaced then, but the row weights are not yet written and nothing is committed
        // here. No goes on with the OK.
        if (m_ziel.Summe_Standardanteile() == 0
            && sf_Frage(QStringLiteral("Die Standardermittlung kann nicht durchgeführt werden.\r\n\r\nMöchten Sie die "
                                       "erfassten relativen Anteile nun prüfen?"),
                        MessageType::Information))
            return false;
    } else {
        QString swrl;
        DM_Nachschlagelisten_NHK_2010()->GetWaegSWRL(m_ziel.Gebaeudeart(), 1, swrl);
        // The first row's reference share stands for the whole kind: only if it is "0,0" is the
        // clerk asked about entering weights. Otherwise a total of 0,0% is accepted without a
        // question.
        if (swrl == QLatin1String("0,0")
            && sf_Frage(QStringLiteral("Die Standardermittlung kann nicht durchgeführt werden.\r\nIn den "
                                       "Standardtabellen der Sachwertrichtlinie (SW-RL) sind für die Bauteile keine "
                                       "Wägungsanteile vergeben worden.\r\n\r\nMöchten Sie die Wägungsanteile jetzt "
                                       "individuell eingeben?"),
                        MessageType::Information))
            return false;
    }
    // Comes last, as it writes the figures derived from the finished grid; the commit follows only
    // when it has run without an exception.
    m_ziel.Abschliessen(Raster);
    DM_Nachschlagelisten_NHK_2010()->Commit_Transaktion_Individuell();
    return true;
}

void TNHK2010_Standardform::Individuelle_Werte_Speichern()
{
    // The condition is tested again here, so the call does not depend on the window having
    // disabled its button.
    if (!Individuell_Speichern_Erlaubt()) {
        sf_Meldung(QStringLiteral("Individuelle Wägungsanteile können nur mit dem Recht zum Ändern der "
                                  "Nachschlagetabellen und bei einem bearbeitbaren Vertrag gespeichert werden."));
        return;
    }
    // The question appears only when a complete set of individual weights exists; an incomplete
    // one is filled up without asking.
    if (Raster.Individuell_Verfuegbar
        && !sf_Frage(QStringLiteral("Sollen die aktuellen individuellen Vorgaben überschrieben werden?")))
        return;
    TDM_Nachschlagelisten_NHK_2010 &listen = *DM_Nachschlagelisten_NHK_2010();
    for (int r = 1; r <= kZeilen; ++r) {
        const Rasterzeile &z = Raster.Zeilen[r - 1];
        // A row without a visible weight has nothing of its own to store, and any individual value
        // it has is left alone.
        if (!z.Gewicht_Sichtbar())
            continue;
        listen.Speichere_Proz_Individuell(Raster.Ausstattung_ID[r - 1], m_ziel.Gebaeudeart(), z.Tag / 10.0);
        // Keeps the grid in step with the database, so the new values can be fetched without
        // filling the form again.
        Raster.Waegung_Individuell[r - 1] = z.Tag / 10.0;
    }
    // the weights hold from now on, whatever becomes of the form
    listen.Commit_Transaktion_Individuell();
    // Each row with a visible weight now has an individual value, which is what the flag stands
    // for.
    Raster.Individuell_Verfuegbar = true;
}

} // namespace qz::standards
