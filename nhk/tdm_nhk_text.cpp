/*
 * Opens a building's NHK 2000 or NHK 2010 rows for reading and copies them into the matching edit
 * module. A copy runs from the top down: the main record is filled and posted first, then the
 * modification rows with their other factors, then the equipment-standard rows. Scope guards close
 * source and target in reverse order of opening, also on an early return or an exception. The 2000
 * copy steers the edit module through Standard_ID and Gebaeudeart_ID, set before its datasets are
 * opened; the 2010 copy carries the target building in m_ziel and writes it into the rows itself.
 */
#include "nhk/tdm_nhk_text.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "nhk/nhk_abfragen.h"
#include "nhk/tdm_nhk2000.h"
#include "nhk/tdm_nhk2010.h"
#include "platform/data/query.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <functional>
#include <utility>

TDM_NHK2000_Text *DM_NHK2000_Text = nullptr;
TDM_NHK2010_Text *DM_NHK2010_Text = nullptr;

using namespace qz;

namespace {

// Runs the closing step when the block is left, also by an exception.
class ntx_Beim_Verlassen
{
public:
    explicit ntx_Beim_Verlassen(std::function<void()> f)
        : m_f(std::move(f))
    { }
    ~ntx_Beim_Verlassen()
    {
        // A destructor must not let an exception out: during unwinding from another error that
        // would end the program. A failing closing step is therefore logged and the original error
        // goes on.
        try {
            m_f();
        } catch (...) {
            qz::Ausnahme_Protokollieren("NHK-Text: Aufräumen nach einem Fehler");
        }
    }
    // A copy would run the closing step a second time.
    ntx_Beim_Verlassen(const ntx_Beim_Verlassen &) = delete;
    ntx_Beim_Verlassen &operator=(const ntx_Beim_Verlassen &) = delete;

private:
    std::function<void()> m_f;
};

data::Field &ntx_F(const data::DataSet &ds, const char *name)
{
    return ds.fieldByName(QString::fromLatin1(name));
}

} // namespace

namespace qz::nhk {

void Kopiere_Datensatz(const data::DataSet &Quelle, data::DataSet &Ziel, const QStringList &Ausnahmen)
{
    // Editing has to start before the first setValue, and the caller has to post afterwards.
    Edit_DataSet(Ziel);
    for (int i = 0; i < Quelle.fieldCount(); ++i) {
        const data::Field &q = Quelle.fieldAt(i);
        // Fields that are not stored columns, such as calculated ones, are skipped on the source
        // side here and on the target side below.
        if (q.fieldKind() != data::FieldKind::Data || Ausnahmen.contains(q.fieldName(), Qt::CaseInsensitive))
            continue;
        // A column the target lacks is passed over without an error, so source and target need not
        // have the same columns.
        if (data::Field *z = Ziel.findField(q.fieldName()); z && z->fieldKind() == data::FieldKind::Data)
            z->setValue(q.value());
    }
}

} // namespace qz::nhk

// --- NHK 2000 -----------------------------------------------------------------------------------------

TDM_NHK2000_Text::TDM_NHK2000_Text(qz::Dienste &Dienste, QObject *owner)
    : TDM_NHK_Textmodul(Dienste, owner)
{
    setObjectName(QStringLiteral("DM_NHK2000_Text"));
    // Registers the instance as the global one; a later instance takes the place over.
    DM_NHK2000_Text = this;
    m_nhk = Abfrage("IBQuery_NHK_2000", QStringLiteral("SELECT * FROM NHK_2000 WHERE ID_GEBAEUDE = :ID"));
    m_ausstStd = Abfrage("IBQuery_NHK_2000_AUSST_STD",
                         QStringLiteral("SELECT * FROM NHK_2000_AUSST_STD WHERE ID_GEBAEUDE = :ID ORDER BY ID"));
    m_modifizier = Abfrage("IBQuery_NHK2000_MODIFIZIER",
                           QStringLiteral("SELECT * FROM NHK2000_MODIFIZIER WHERE ID_GEBAEUDE = :ID_GEBAEUDE AND "
                                          "ID_STANDARD = :ID_STANDARD ORDER BY ID"));
    m_grundwert =
        Abfrage("IBQuery_NHK2000_MOD_GRUNDW", QStringLiteral("SELECT * FROM NHK2000_MOD_GRUNDW WHERE ID = :ID"));
    m_sonstige = Abfrage("IBQuery_NHK2000_SONSTIGE",
                         QStringLiteral("SELECT * FROM NHK2000_SONSTIGE WHERE ID_GEBAEUDE = :ID_GEBAEUDE AND "
                                        "ID_STANDARD = :ID_STANDARD ORDER BY ID"));
    // The value comes from the link table V, the label and EM_FLAG from the surcharge Z, so one
    // surcharge can carry different values for different building kinds and standards.
    m_zuabschlaege = Abfrage("IBQuery_N_ZuAbschlaege",
                             QStringLiteral("SELECT V.NUMMER, Z.BEZ, V.WERT, Z.EM_FLAG FROM N_NHK2000_ZUAB_VERKN V "
                                            "JOIN N_NHK2000_ZUABSCHLAG Z ON Z.ID = V.ID_ZUABSCHLAG WHERE "
                                            "V.ID_GEBAEUDEART = :ID_GEBAEUDEART AND V.ID_STANDARD = :ID_STANDARD "
                                            "ORDER BY V.NUMMER"));
}

TDM_NHK2000_Text::~TDM_NHK2000_Text()
{
    // Clears the global pointer only while it still points here, so destroying an older instance
    // does not unregister a newer one.
    if (DM_NHK2000_Text == this)
        DM_NHK2000_Text = nullptr;
}

void TDM_NHK2000_Text::Close_NHK2000()
{
    m_nhk->close();
}

bool TDM_NHK2000_Text::Open_Sonstige(quint8 Standard)
{
    return Oeffnen(*m_sonstige, {{"ID_GEBAEUDE", m_gebaeude}, {"ID_STANDARD", int(Standard)}});
}

bool TDM_NHK2000_Text::Open_Modifizier(quint8 Standard)
{
    return Oeffnen(*m_modifizier, {{"ID_GEBAEUDE", m_gebaeude}, {"ID_STANDARD", int(Standard)}});
}

void TDM_NHK2000_Text::Close_Modifizier()
{
    // The base value was looked up through the current modification row, so it is closed before
    // that row goes away.
    Close_Grundwert();
    m_modifizier->close();
}

bool TDM_NHK2000_Text::Open_Grundwert()
{
    // The key of the base value is read from the current modification row, so Open_Modifizier has
    // to come first.
    if (!m_modifizier->isActive())
        return false;
    Close_Grundwert();
    try {
        if (!Oeffnen(*m_grundwert, {{"ID", ntx_F(*m_modifizier, "ID_NHK2000_MOD_GRUNDW").value()}}))
            return false;
        // Building kind and standard come from the base-value row just opened. The result is
        // ignored: a base value without surcharges still counts as opened.
        Oeffnen(*m_zuabschlaege, {{"ID_GEBAEUDEART", ntx_F(*m_grundwert, "ID_GEBAEUDEART").value()},
                                  {"ID_STANDARD", ntx_F(*m_grundwert, "ID_STANDARD").value()}});
        return true;
    } catch (...) {
        // If the surcharges fail after the base value was opened, both are closed again before the
        // error goes on to the caller.
        Close_Grundwert();
        throw;
    }
}

void TDM_NHK2000_Text::Close_Grundwert()
{
    m_zuabschlaege->close();
    m_grundwert->close();
}

void TDM_NHK2000_Text::Kopiere_NHK2000(int Ziel_Gebaeude, int Quell_Gebaeude)
{
    if (!Open_NHK2000(Quell_Gebaeude))
        return;
    ntx_Beim_Verlassen quelle([this] { Close_NHK2000(); });
    TDM_NHK2000 *z = DM_NHK2000;
    // The module's own Basistabelle is passed back in, so the copy does not choose another table.
    if (!z || !z->Open_NHK2000_Lookups(z->Basistabelle, Ziel_Gebaeude))
        return;
    ntx_Beim_Verlassen ziel([z] { z->Close_NHK2000_Lookups(); });
    data::Query &zn = z->IBQuery_NHK_2000();
    if (zn.isEmpty())
        return; // a read-only contract gets no row
    nhk::Kopiere_Datensatz(*m_nhk, zn, kOhneSchluessel);
    // The main record is posted before the dependent rows are copied.
    Post_DataSet(zn);
    // Runs through the standards 5, 4, 3, 2, 1 and stops when the unsigned counter reaches 0; a
    // test for >= 0 would wrap to 255 and not end.
    for (quint8 stufe = 5; stufe >= 1; --stufe)
        Kopiere_Modifizier(stufe);
    Kopiere_Ausst_Std();
    Post_DataSet(zn);
}

void TDM_NHK2000_Text::Kopiere_Modifizier(quint8 Standard)
{
    if (!Open_Modifizier(Standard))
        return;
    ntx_Beim_Verlassen quelle([this] { Close_Modifizier(); });
    TDM_NHK2000 &z = *DM_NHK2000;
    // Standard_ID tells the edit module which standard is meant, so it is set before
    // Open_Modifizier.
    z.Standard_ID = Standard;
    z.Open_Modifizier();
    ntx_Beim_Verlassen ziel([&z] { z.Close_Modifizier(); });
    data::Query &zm = z.IBQuery_NHK2000_MODIFIZIER();
    // The new row is still unposted while the other factors are copied; its columns are filled and
    // posted after that.
    zm.append();
    Kopiere_Sonstige(Standard);
    // ID_NHK2000_MOD_GRUNDW is left out because it would tie the new row to the source building's
    // base value. ID_STANDARD is copied and equals Standard, since the source query filters by it.
    nhk::Kopiere_Datensatz(
        *m_modifizier, zm,
        {QStringLiteral("ID"), QStringLiteral("ID_GEBAEUDE"), QStringLiteral("ID_NHK2000_MOD_GRUNDW")});
    Post_DataSet(zm);
    // The target's base value is opened after its modification row is posted. A source row without
    // a base value leaves the target's untouched.
    if (Open_Grundwert()) {
        z.Open_Grundwert();
        data::Query &zg = z.IBQuery_NHK2000_MOD_GRUNDW();
        nhk::Kopiere_Datensatz(*m_grundwert, zg, kOhneSchluessel);
        Post_DataSet(zg);
        z.Close_Grundwert();
        Close_Grundwert();
    }
}

void TDM_NHK2000_Text::Kopiere_Sonstige(quint8 Standard)
{
    if (!Open_Sonstige(Standard))
        return;
    ntx_Beim_Verlassen quelle([this] { Close_Sonstige(); });
    TDM_NHK2000 &z = *DM_NHK2000;
    z.Standard_ID = Standard;
    z.Open_Sonstige();
    ntx_Beim_Verlassen ziel([&z] { z.Close_Sonstige(); });
    Zeilen_Kopieren(*m_sonstige, z.IBQuery_NHK2000_SONSTIGE(), nullptr, nullptr);
}

void TDM_NHK2000_Text::Kopiere_Ausst_Std()
{
    if (!Open_Ausst_Std())
        return;
    ntx_Beim_Verlassen quelle([this] { Close_Ausst_Std(); });
    TDM_NHK2000 &z = *DM_NHK2000;
    // The first source row supplies the building kind for opening the target. With rows of kinds
    // 3, 3 and 7 the target opens with 3, the third row is written with 7, and the guard below
    // sets 3 again.
    const int erste = ntx_F(*m_ausstStd, "ID_GEBAEUDEART").asInteger();
    z.Gebaeudeart_ID = erste;
    z.Open_Ausst_Std();
    ntx_Beim_Verlassen ziel([&z, erste] {
        z.Close_Ausst_Std();
        z.Gebaeudeart_ID = erste;
    });
    // the edit module stamps its building kind on every row it posts: each
    // copied row keeps its own
    Zeilen_Kopieren(
        *m_ausstStd, z.IBQuery_NHK_2000_AUSST_STD(),
        [this, &z] { z.Gebaeudeart_ID = ntx_F(*m_ausstStd, "ID_GEBAEUDEART").asInteger(); }, nullptr);
}

// --- NHK 2010 -----------------------------------------------------------------------------------------

TDM_NHK2010_Text::TDM_NHK2010_Text(qz::Dienste &Dienste, QObject *owner)
    : TDM_NHK_Textmodul(Dienste, owner)
{
    setObjectName(QStringLiteral("DM_NHK2010_Text"));
    DM_NHK2010_Text = this;
    m_nhk = Abfrage("IBQuery_NHK_2010", QStringLiteral("SELECT * FROM NHK_2010 WHERE ID_GEBAEUDE = :ID"));
    m_ausstStd = Abfrage("IBQuery_NHK_2010_AUSST_STD",
                         QStringLiteral("SELECT * FROM NHK_2010_AUSST_STD WHERE ID_GEBAEUDE = :ID ORDER BY ID"));
    m_modifizier =
        Abfrage("IBQuery_NHK2010_MODIFIZIER",
                QStringLiteral("SELECT * FROM NHK_2010_MODIFIZIER WHERE ID_GEBAEUDE = :ID_GEBAEUDE ORDER BY ID"));
    m_sonstige = Abfrage("IBQuery_NHK2010_SONSTIGE",
                         QStringLiteral("SELECT * FROM NHK2010_SONSTIGE WHERE ID_GEBAEUDE = :ID_GEBAEUDE ORDER BY ID"));
}

TDM_NHK2010_Text::~TDM_NHK2010_Text()
{
    if (DM_NHK2010_Text == this)
        DM_NHK2010_Text = nullptr;
}

void TDM_NHK2010_Text::Close_NHK2010()
{
    m_nhk->close();
}

bool TDM_NHK2010_Text::Open_Sonstige()
{
    return Oeffnen(*m_sonstige, {{"ID_GEBAEUDE", m_gebaeude}});
}

bool TDM_NHK2010_Text::Open_Modifizier()
{
    return Oeffnen(*m_modifizier, {{"ID_GEBAEUDE", m_gebaeude}});
}

void TDM_NHK2010_Text::Close_Modifizier()
{
    m_modifizier->close();
}

void TDM_NHK2010_Text::Kopiere_NHK2010(int Ziel_Gebaeude, int Quell_Gebaeude)
{
    // Set before the first early return; the helpers below read the target building from here.
    m_ziel = Ziel_Gebaeude;
    if (!Open_NHK2010(Quell_Gebaeude))
        return;
    ntx_Beim_Verlassen quelle([this] { Close_NHK2010(); });
    TDM_NHK2010 &z = *DM_NHK2010();
    data::Query &zn = z.IBQuery_NHK_2010();
    // a row the edit module starts belongs to the target, whichever
    // building the buildings module has current
    const data::DataSet::Handler alt = zn.afterInsert;
    zn.afterInsert = [alt, Ziel_Gebaeude](data::DataSet &ds) {
        ntx_F(ds, "ID_GEBAEUDE").setAsInteger(Ziel_Gebaeude);
        if (alt)
            alt(ds);
    };
    // Set up before the guard that closes the lookups, so the wrapper stays in place until the
    // target is closed. It also covers the return when opening fails.
    ntx_Beim_Verlassen zurueck([&zn, alt] { zn.afterInsert = alt; });
    if (!z.Open_NHK2010_Lookups(0, Ziel_Gebaeude))
        return;
    ntx_Beim_Verlassen ziel([&z] { z.Close_NHK2010_Lookups(); });
    if (zn.isEmpty())
        return; // a read-only contract gets no row
    nhk::Kopiere_Datensatz(*m_nhk, zn, kOhneSchluessel);
    // Written again after the copy, so the target building holds for a row that already existed
    // and after whatever the earlier handler set.
    ntx_F(zn, "ID_GEBAEUDE").setAsInteger(Ziel_Gebaeude);
    Post_DataSet(zn);
    Kopiere_Modifizier();
    Kopiere_Ausst_Std();
    Post_DataSet(zn);
}

void TDM_NHK2010_Text::Kopiere_Modifizier()
{
    if (!Open_Modifizier())
        return;
    ntx_Beim_Verlassen quelle([this] { Close_Modifizier(); });
    TDM_NHK2010 &z = *DM_NHK2010();
    // The target building is handed over directly and also written into the appended row, so the
    // copy does not depend on which building is current elsewhere.
    z.Open_Modifizier_Gebaeude(m_ziel);
    ntx_Beim_Verlassen ziel([&z] { z.Close_Modifizier(); });
    data::Query &zm = z.IBQuery_NHK2010_MODIFIZIER();
    zm.append();
    ntx_F(zm, "ID_GEBAEUDE").setAsInteger(m_ziel);
    // The corrections are copied while the new modification row is still unposted, as in the 2000
    // copy.
    Kopiere_Sonstige();
    // only the first modification row: a building has one
    m_modifizier->first();
    nhk::Kopiere_Datensatz(*m_modifizier, zm, kOhneSchluessel);
    Post_DataSet(zm);
}

void TDM_NHK2010_Text::Kopiere_Sonstige()
{
    if (!Open_Sonstige())
        return;
    ntx_Beim_Verlassen quelle([this] { Close_Sonstige(); });
    TDM_NHK2010 &z = *DM_NHK2010();
    // The edit module gets the target building before it opens its corrections, and the callback
    // below stamps the same number on the copied rows.
    z.ID_Gebaeude = m_ziel;
    z.Open_Sonstige();
    ntx_Beim_Verlassen ziel([&z] { z.Close_Sonstige(); });
    // GEBAEUDETEIL is copied: each row keeps its building part
    Zeilen_Kopieren(*m_sonstige, z.IBQuery_NHK2010_SONSTIGE(), nullptr,
                    [this](data::DataSet &zs) { ntx_F(zs, "ID_GEBAEUDE").setAsInteger(m_ziel); });
}

void TDM_NHK2010_Text::Kopiere_Ausst_Std()
{
    if (!Open_Ausst_Std())
        return;
    ntx_Beim_Verlassen quelle([this] { Close_Ausst_Std(); });
    TDM_NHK2010 &z = *DM_NHK2010();
    // Building kind and target building have to be set before Open_Ausst_Std. The kind comes from
    // the row the source query stands on after opening, the one with the lowest ID.
    z.ID_Gebaeudeart = ntx_F(*m_ausstStd, "ID_GEBAEUDEART").asInteger();
    z.ID_Gebaeude = m_ziel;
    z.Open_Ausst_Std();
    ntx_Beim_Verlassen ziel([&z] { z.Close_Ausst_Std(); });
    Zeilen_Kopieren(*m_ausstStd, z.IBQuery_NHK_2010_AUSST_STD(), nullptr,
                    [this](data::DataSet &za) { ntx_F(za, "ID_GEBAEUDE").setAsInteger(m_ziel); });
}
