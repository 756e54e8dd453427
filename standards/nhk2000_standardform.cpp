/*
 * Fills, edits and stores the grid of equipment standards for a building and for a condominium.
 * Both forms hand Raster_Fuellen two callbacks, one for the weights of a slot and one for stored
 * ticks, while the rows and texts come from the shared lists. The grid then holds the clerk's
 * changes until Schliessen_mit_OK replaces the stored cells and writes the slot weights. A form
 * must be filled before it is closed with OK, since closing writes whatever the grid holds. The
 * condominium form also chooses between two models, and that choice decides which rows the grid
 * gets.
 */
#include "standards/nhk2000_standardform.h"

#include "contract/tdm_wohnungsteileigentum.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tdm_defaultvalues.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nachschlagelisten_nhk_2000.h"
#include "nhk/tdm_nhk2000.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QHash>
#include <QVariant>

namespace qz::standards {

namespace {

bool sf2000_Frage(const QString &text)
{
    // Any result other than Yes counts as a refusal.
    return MessageDlg(text, MessageType::Confirmation, DialogButton::Yes | DialogButton::No) == ModalResult::Yes;
}

const QString kSf2000_Unbewertet = QStringLiteral(
    "Der Ausstattungsstandard mind. eines Gebäudeteils wurde nicht bewertet, wollen Sie trotzdem fortfahren?");

// The stored weight of a slot (STD_PROZ_<k>); invalid when NULL.
QVariant sf2000_Gespeichertes_Gewicht(data::DataSet &ds, int slot)
{
    // NULL and 0 must stay apart: a stored 0 is taken as the weight, while NULL lets the default
    // in.
    const data::Field &f = ds.fieldByName(QStringLiteral("STD_PROZ_%1").arg(slot));
    return f.isNull() ? QVariant() : QVariant(f.asFloat());
}

// STD_PROZ_<k>: the weight of a slot with a visible weight, NULL otherwise.
void sf2000_Slotgewichte(data::DataSet &ds, const TNHK2000_Standardraster &raster)
{
    for (int k = 1; k <= kSlots2000; ++k) {
        data::Field &f = ds.fieldByName(QStringLiteral("STD_PROZ_%1").arg(k));
        // Gewicht counts tenths, so 125 is stored as 12.5. A slot without a visible weight is
        // cleared, or a value from an earlier closing would stay in the record.
        if (raster.Slot(k).Gewicht_Sichtbar())
            f.setAsFloat(raster.Slot(k).Gewicht / 10.0);
        else
            f.clear();
    }
}

// One row per ticked cell with ANTEIL 1.0; the data module fills the keys.
void sf2000_Zellen_Anhaengen(data::DataSet &ds, const TNHK2000_Standardraster &raster)
{
    // Only appends: the caller must have deleted the former rows and opened the data set, as both
    // forms do.
    for (const auto &[nummer, standard] : raster.Gewaehlte_Zellen()) {
        ds.append();
        ds.fieldByName(QStringLiteral("AUSSTD_NR")).setAsInteger(nummer);
        ds.fieldByName(QStringLiteral("ID_STANDARD")).setAsInteger(standard);
        ds.fieldByName(QStringLiteral("ANTEIL")).setAsFloat(1.0);
        Post_DataSet(ds);
    }
}

// The office-wide default of the condominium model, through a defaults
// module opened for the one read or write and closed after it.
template <typename Fn>
void sf2000_Vorgaben(qz::Dienste &dienste, Fn &&fn)
{
    TDM_DefaultValues vorgaben(dienste.Datenbank.SQL_Verbindung());
    vorgaben.Oeffnen();
    try {
        fn(vorgaben);
    } catch (...) {
        // An error while closing is only logged here, so that the caller gets the error of fn and
        // not the one that followed it. After a successful fn an error of Schliessen does reach
        // the caller.
        try {
            vorgaben.Schliessen();
        } catch (...) {
            qz::Ausnahme_Protokollieren("NHK-2000-Standard: Schließen der Vorgabewerte");
        }
        throw;
    }
    vorgaben.Schliessen();
}

// WTE_Modell_zu picks a row by its position, so the order counts. The last two texts are arguments
// of the list lookups in Initialisiere_Formular as well as parts of the caption; a changed
// spelling changes what is searched for.
const WTE_Modell kSf2000_Modelle[] = {
    {0, "Modell: Tarnholt", "Mehrfamilien-Wohnhäuser (MFH)", "MFH - zweigeschossig"},
    {1, "Modell: WertR", "Mehrfamilien - Wohnhäuser", "Kopfhaus"},
};

} // namespace

// --- shared filling -------------------------------------------------------------------------------

void Raster_Fuellen(TNHK2000_Standardraster &raster, TDM_Nachschlagelisten_NHK_2000 &listen, int gebaeudeart,
                    const Fuellung2000 &fuellung)
{
    // Takes one building part per slot and, within it, one text per standard, with the texts
    // queried anew for each part. fuellung.Gewicht is called unchecked and must be set;
    // Gespeichert may be left empty, and then no tick is restored. The list of parts is closed on
    // success and on error, and an error goes on to the caller.
    raster.Leeren();
    listen.Open_Ausstattungen(gebaeudeart);
    data::Query &teile = listen.IBQuery_Ausst_Std();
    data::Query &texte = listen.IBQuery_Ausst_Std_Texte();
    try {
        int slot = 1;
        // Slots are numbered by the order of the rows, not by AUSSTD_NR; rows beyond kSlots2000
        // are left out.
        for (data::Walk walk(teile); !teile.eof() && slot <= kSlots2000; teile.next(), ++slot) {
            std::array<QString, 5> bez;
            for (int i = 0; i < 5; ++i)
                bez[i] = teile.fieldByName(QStringLiteral("BEZ%1").arg(i + 1)).asString();
            raster.Slot_Fuellen(slot, bez, teile.fieldByName(QStringLiteral("KOMBINATION")).asInteger() != 0);
            const int id = teile.fieldByName(QStringLiteral("ID")).asInteger();
            const double prozent = teile.fieldByName(QStringLiteral("PROZENT")).asFloat();
            raster.Standardanteile[slot - 1] = prozent;
            raster.Ausstattungs_IDs[slot - 1] = id;
            // The first value is shown as the reference, the second becomes the weight to edit.
            // With a default of 15 and a stored weight of 10 the slot shows 15 as its reference
            // and starts with 10.
            const auto [referenz, gewicht] = fuellung.Gewicht(slot, id, prozent);
            raster.Slot(slot).Referenz =
                TNHK2000_Standardraster::Eine_Stelle(TNHK2000_Standardraster::Zehntel(referenz) / 10.0)
                + QLatin1Char('%');
            raster.Setze_Gewicht(slot, gewicht);

            const int nr = teile.fieldByName(QStringLiteral("AUSSTD_NR")).asInteger();
            nhk::Oeffne_Liste(texte, {{"ID_GEBAEUDEART", gebaeudeart}, {"AUSSTD_NR", nr}}, 0);
            for (data::Walk walk(texte); !texte.eof(); texte.next()) {
                const int standard = texte.fieldByName(QStringLiteral("ID_STANDARD")).asInteger();
                raster.Beschreibung_Fuellen(slot, texte.fieldByName(QStringLiteral("AUSSTD_NR")).asInteger(), standard,
                                            texte.fieldByName(QStringLiteral("TEXT")).asString());
                // Stored cells are found by AUSSTD_NR, the grid is addressed by slot; the two
                // numbers need not be equal.
                if (fuellung.Gespeichert && fuellung.Gespeichert(nr, standard))
                    raster.Haken_Wiederherstellen(slot, standard);
            }
            texte.close();
        }
    } catch (...) {
        listen.Close_Ausstattungen();
        throw;
    }
    listen.Close_Ausstattungen();
    // Comes last, once all weights and ticks are in the grid.
    raster.Calculate();
}

QString Caption_2000(const QString &nutzungsgruppe, const QString &gebaeudeart)
{
    return QStringLiteral("Ausstattungsstandard (AS) für \"%1 / %2\"").arg(nutzungsgruppe, gebaeudeart);
}

QString Caption_2000(TDM_Nachschlagelisten_NHK_2000 &listen, int gebaeudeart)
{
    int gruppe = -1;
    QString art;
    listen.Get_Gebaeudeart_By_ID(gebaeudeart, gruppe, art);
    return Caption_2000(listen.Get_Bez_Nutzungsgruppe(gruppe), art);
}

std::array<QString, kSpalten2000> Ueberschriften_2000(TDM_Nachschlagelisten_NHK_2000 &listen)
{
    std::array<QString, kSpalten2000> u;
    data::Query &q = listen.IBQuery_Standard();
    nhk::Oeffne_Liste(q, {}, 0);
    for (data::Walk walk(q); !q.eof(); q.next()) {
        const int id = q.fieldByName(QStringLiteral("ID")).asInteger();
        // Another ID has no column, and its index could fall outside the array. A column without a
        // row keeps an empty heading.
        if (id >= 1 && id <= kSpalten2000)
            u[TNHK2000_Standardraster::Spalte_der_Stufe(id) - 1] =
                QStringLiteral("AS ") + q.fieldByName(QStringLiteral("BEZ")).asString();
    }
    q.close();
    return u;
}

// --- the building -----------------------------------------------------------------------------

TNHK2000_Standardform::TNHK2000_Standardform(qz::Dienste &dienste, TDM_NHK2000 &nhk,
                                             TDM_Nachschlagelisten_NHK_2000 &listen)
    : m_dienste(dienste)
    , m_nhk(nhk)
    , m_listen(listen)
{ }

int TNHK2000_Standardform::Anzahl_Ausstattungen() const
{
    return m_listen.Get_Anzahl_Ausstattungen(m_nhk.Gebaeudeart_ID);
}

bool TNHK2000_Standardform::Individuell_Abrufen_Sichtbar() const
{
    return m_dienste.Anmeldung.Hat_Recht(qz::Benutzerrecht::Change_Nachschlag);
}

void TNHK2000_Standardform::Felder_Fuellen()
{
    // The order matters: the individual shares are read first, then a pass over all parts decides
    // whether they are complete, and only then is the grid filled, since the weight callback needs
    // that decision. The pass closes the list of parts again because Raster_Fuellen opens the same
    // list itself.
    const int art = m_nhk.Gebaeudeart_ID;
    Raster.Aenderbar = !m_dienste.Vertrag.Get_Read_Only();
    m_listen.Start_Transaktion_Individuell();
    Ueberschriften = Ueberschriften_2000(m_listen);

    // the office's individual shares by building-part row (NULL: none)
    QHash<int, QVariant> individuell;
    m_listen.Open_Proz_Individuell(art);
    data::Query &ind = m_listen.IBQueryLoadAusstStdProz();
    for (data::Walk walk(ind); !ind.eof(); ind.next()) {
        const data::Field &p = ind.fieldByName(QStringLiteral("PROZENT_INDIVIDUELL"));
        // Only shares that are set enter the hash, so contains below means "has a share".
        if (!p.isNull())
            individuell.insert(ind.fieldByName(QStringLiteral("ID")).asInteger(), p.asFloat());
    }
    m_listen.Close_Proz_Individuell();
    m_listen.Open_Ausstattungen(art);
    data::Query &teile = m_listen.IBQuery_Ausst_Std();
    // All or nothing: one part without a share is enough to go back to the standard shares for
    // every slot. With shares for six of seven ordinary parts the flag is false. Rows with
    // KOMBINATION set need no share.
    Individuell_Verfuegbar = true;
    for (data::Walk walk(teile); !teile.eof(); teile.next())
        if (teile.fieldByName(QStringLiteral("KOMBINATION")).asInteger() == 0
            && !individuell.contains(teile.fieldByName(QStringLiteral("ID")).asInteger()))
            Individuell_Verfuegbar = false;
    m_listen.Close_Ausstattungen();

    data::DataSet &rec = m_nhk.IBQuery_NHK_2000();
    const bool mit_record = rec.isActive() && !rec.isEmpty();
    m_nhk.Open_Ausst_Std();
    Fuellung2000 f;
    // Gives reference and weight of a slot. With a standard share of 12, an individual one of 15
    // and nothing stored, the result is 15 and 15 if the individual shares are complete, else 12
    // and 12; a stored 10 replaces only the second value. The individual share is noted in the
    // grid even when it does not serve as the default.
    f.Gewicht = [&](int slot, int id, double prozent) -> std::pair<double, double> {
        double vorgabe = prozent;
        if (const auto it = individuell.constFind(id); it != individuell.constEnd()) {
            Raster.Individuelle_Anteile[slot - 1] = it->toDouble();
            if (Individuell_Verfuegbar)
                vorgabe = it->toDouble();
        }
        const QVariant gespeichert = mit_record ? sf2000_Gespeichertes_Gewicht(rec, slot) : QVariant();
        return {vorgabe, gespeichert.isValid() ? gespeichert.toDouble() : vorgabe};
    };
    f.Gespeichert = [&](int nr, int standard) {
        // Without a positive ID_Gebaeudeart_AusstStd no stored cell is looked up and the grid
        // starts without restored ticks.
        return ID_Gebaeudeart_AusstStd > 0
               && m_nhk.Get_Anzahl_Ausst_Std(m_nhk.Gebaeude_ID, m_nhk.Gebaeudeart_ID, nr, standard) > 0;
    };
    try {
        Raster_Fuellen(Raster, m_listen, art, f);
    } catch (...) {
        m_nhk.Close_Ausst_Std();
        throw;
    }
    m_nhk.Close_Ausst_Std();
    Caption = Caption_2000(m_listen, art);
}

void TNHK2000_Standardform::Individuelle_Werte_Speichern()
{
    // Checks the right and the state of the contract itself, so it does not depend on a caller
    // having hidden the command.
    if (!Individuell_Abrufen_Sichtbar() || !Raster.Aenderbar) {
        MessageDlg(QStringLiteral("Individuelle Vorgabewerte können nur mit dem Recht zum Ändern der "
                                  "Nachschlagetabellen und bei einem bearbeitbaren Vertrag gespeichert werden."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }
    // The question comes only when a complete set exists; single shares are replaced without
    // asking.
    if (Individuell_Verfuegbar
        && !sf2000_Frage(QStringLiteral("Sollen die aktuellen individuellen Vorgaben überschrieben werden?")))
        return;
    for (int k = 1; k <= kSlots2000; ++k) {
        const Standardslot2000 &s = Raster.Slot(k);
        // A slot without a visible weight is passed over, and its stored share remains as it was.
        if (!s.Gewicht_Sichtbar())
            continue;
        m_listen.Speichere_Proz_Individuell(Raster.Ausstattungs_IDs[k - 1], s.Gewicht / 10.0);
        Raster.Individuelle_Anteile[k - 1] = s.Gewicht / 10.0;
    }
    // the shares hold from now on, whatever becomes of the form
    m_listen.Commit_Transaktion_Individuell();
    Individuell_Verfuegbar = true;
}

bool TNHK2000_Standardform::Schliessen_mit_OK()
{
    // The question comes before any writing, so a refusal leaves both the form and the stored data
    // as they were. It is asked for a read-only contract too, which then closes without writing.
    if (Raster.Hat_Unbewerteten_Slot() && !sf2000_Frage(kSf2000_Unbewertet))
        return false;
    if (!Raster.Aenderbar)
        return true;
    // The former cells must go first: the new ones are only appended, so cells no longer ticked
    // would otherwise remain and unchanged ones would be written again.
    m_nhk.Loesche_Ausst_Std();
    if (m_nhk.Open_Ausst_Std()) {
        try {
            sf2000_Zellen_Anhaengen(m_nhk.IBQuery_NHK_2000_AUSST_STD(), Raster);
        } catch (...) {
            m_nhk.Close_Ausst_Std();
            throw;
        }
        m_nhk.Close_Ausst_Std();
    }
    data::DataSet &rec = m_nhk.IBQuery_NHK_2000();
    // The slot weights are columns of the building's record; without an open record only the cells
    // are stored.
    if (rec.isActive() && !rec.isEmpty()) {
        Edit_DataSet(rec);
        sf2000_Slotgewichte(rec, Raster);
        Post_DataSet(rec);
    }
    m_listen.Commit_Transaktion_Individuell();
    return true;
}

// --- the condominium ------------------------------------------------------------------------------

const WTE_Modell &WTE_Modell_zu(int basistabelle)
{
    // Every value except 1 means the first model, in line with Initialisiere_Formular, which sets
    // other values to 0.
    return basistabelle == 1 ? kSf2000_Modelle[1] : kSf2000_Modelle[0];
}

TWTE_Standardform::TWTE_Standardform(qz::Dienste &dienste, TDM_WohnungsTeileigentum &wte,
                                     TDM_Nachschlagelisten_NHK_2000 &listen)
    : m_dienste(dienste)
    , m_wte(wte)
    , m_listen(listen)
{ }

data::DataSet *TWTE_Standardform::Teileigentum() const
{
    data::DataSet *te = m_wte.IBQuery_Teileigentum();
    // A missing, closed or empty query all give null, so the other methods need only one test
    // before they use the record.
    return te && te->isActive() && !te->isEmpty() ? te : nullptr;
}

bool TWTE_Standardform::Schreibgeschuetzt() const
{
    return m_dienste.Vertrag.Get_Read_Only();
}

int TWTE_Standardform::Basistabelle() const
{
    data::DataSet *te = Teileigentum();
    return te ? te->fieldByName(QStringLiteral("BASISTABELLE")).asInteger() : 0;
}

void TWTE_Standardform::Initialisiere_Formular()
{
    // The model must be settled first, because label, group, building type and rows all follow
    // from it. On an editable contract this already puts the record into edit mode; it stays there
    // until Schliessen_mit_OK posts it or Abbrechen cancels it.
    const bool ro = Schreibgeschuetzt();
    Raster.Leeren();
    Raster.Aenderbar = !ro;
    data::DataSet *te = Teileigentum();
    if (!ro && te) {
        Edit_DataSet(*te);
        data::Field &basis = te->fieldByName(QStringLiteral("BASISTABELLE"));
        // A record without a model takes the office default, or 0 if there is none. The check
        // below covers that default as well as a stored value: a 5 becomes 0.
        if (basis.isNull())
            sf2000_Vorgaben(m_dienste, [&basis](TDM_DefaultValues &v) {
                basis.setAsInteger(
                    v.Lese_Vorgabewert_Integer(QStringLiteral("TEILEIGENTUM"), QStringLiteral("BASISTABELLE"), 0));
            });
        if (basis.asInteger() != 0 && basis.asInteger() != 1)
            basis.setAsInteger(0);
    }
    const int basistabelle = Basistabelle();
    const WTE_Modell &modell = WTE_Modell_zu(basistabelle);
    Label_Modell = QString::fromUtf8(modell.Label);
    const QString gruppenname = QString::fromUtf8(modell.Nutzungsgruppe);
    const QString artname = QString::fromUtf8(modell.Gebaeudeart);
    const int gruppe = m_listen.Get_ID_Nutzungsgruppe(gruppenname, basistabelle == 1 ? 1 : 0);
    // If no group is found, the type stays -1, and the lists are then opened with that value.
    const int art = gruppe > 0 ? m_listen.Suche_Gebaeudeart_Nutzungsgruppe(gruppe, artname) : -1;
    m_wte.Gebaeudeart_Ausst_Std = art;
    // Set only while it is still -1, so a later change of model keeps the type found first. Stored
    // ticks are nevertheless looked up with the current art.
    if (ID_Gebaeudeart_AusstStd == -1)
        ID_Gebaeudeart_AusstStd = art;

    Ueberschriften = Ueberschriften_2000(m_listen);
    Fuellung2000 f;
    // There are no individual shares here: the reference is the share of the list, and a stored
    // weight replaces only the second value. A share of 12 with 10 stored gives 12 and 10.
    f.Gewicht = [te](int slot, int, double prozent) -> std::pair<double, double> {
        const QVariant gespeichert = te ? sf2000_Gespeichertes_Gewicht(*te, slot) : QVariant();
        return {prozent, gespeichert.isValid() ? gespeichert.toDouble() : prozent};
    };
    f.Gespeichert = [this, art](int nr, int standard) {
        return ID_Gebaeudeart_AusstStd > 0 && m_wte.Anzahl_WTE_Ausst_Std(art, nr, standard) > 0;
    };
    Raster_Fuellen(Raster, m_listen, art, f);
    Caption = Caption_2000(gruppenname, artname);
}

void TWTE_Standardform::Modell_Aendern(int basistabelle)
{
    data::DataSet *te = Teileigentum();
    if (Schreibgeschuetzt() || !te)
        return;
    Edit_DataSet(*te);
    data::Field &basis = te->fieldByName(QStringLiteral("BASISTABELLE"));
    // Choosing the same model again must not refill the grid, as that would replace ticks not yet
    // stored with the stored ones. NULL counts as a change even when 0 is chosen.
    if (!basis.isNull() && basis.asInteger() == basistabelle)
        return;
    basis.setAsInteger(basistabelle);
    // Reads BASISTABELLE back from the record, so the new value has to be set before this call.
    Initialisiere_Formular();
}

bool TWTE_Standardform::Schliessen_mit_OK()
{
    // nothing is written before the clerk has passed the question
    if (Raster.Hat_Unbewerteten_Slot() && !sf2000_Frage(kSf2000_Unbewertet))
        return false;
    data::DataSet *te = Teileigentum();
    if (Schreibgeschuetzt() || !te)
        return true;
    Edit_DataSet(*te);
    // The weights of the five classes go into the record first; the weights of the single slots
    // follow in a second edit after the cells.
    te->fieldByName(QStringLiteral("GEWICHT_LUXUS")).setAsFloat(Raster.Gewicht_Luxus());
    te->fieldByName(QStringLiteral("GEWICHT_STARK_G")).setAsFloat(Raster.Gewicht_Stark_Gehoben());
    te->fieldByName(QStringLiteral("GEWICHT_GEHOBEN")).setAsFloat(Raster.Gewicht_Gehoben());
    te->fieldByName(QStringLiteral("GEWICHT_MITTEL")).setAsFloat(Raster.Gewicht_Mittel());
    te->fieldByName(QStringLiteral("GEWICHT_EINFACH")).setAsFloat(Raster.Gewicht_Einfach());
    m_wte.Setze_Standard_aus_Gewichten();
    m_wte.Berechne_Ausstattungsfaktor();
    Post_DataSet(*te);
    const int basistabelle = Basistabelle();
    // The confirmed model becomes the office-wide default, which the next record with an empty
    // BASISTABELLE takes up in Initialisiere_Formular.
    sf2000_Vorgaben(m_dienste, [basistabelle](TDM_DefaultValues &v) {
        v.Schreibe_Vorgabewert_Integer(QStringLiteral("TEILEIGENTUM"), QStringLiteral("BASISTABELLE"), basistabelle);
    });

    // Deleted before appending, as in the building form, so that the table holds just the cells
    // ticked now.
    m_wte.Loesche_WTE_Ausst_Std();
    if (m_wte.Open_WTE_Ausstattungsstandards()) {
        try {
            sf2000_Zellen_Anhaengen(*m_wte.IBQuery_WTE_Ausstattungsstandards(), Raster);
        } catch (...) {
            m_wte.Close_WTE_Ausstattungsstandards();
            throw;
        }
        m_wte.Close_WTE_Ausstattungsstandards();
    }
    // The record was posted above, so it needs a new edit for the slot weights.
    Edit_DataSet(*te);
    sf2000_Slotgewichte(*te, Raster);
    Post_DataSet(*te);
    return true;
}

void TWTE_Standardform::Abbrechen()
{
    data::DataSet *te = m_wte.IBQuery_Teileigentum();
    // Takes back a model set by Initialisiere_Formular or Modell_Aendern but not yet posted. The
    // query is tested directly, without Teileigentum, so that the edit state alone decides on an
    // open record.
    if (!Schreibgeschuetzt() && te && te->isActive() && te->isEditing())
        te->cancel();
}

} // namespace qz::standards
