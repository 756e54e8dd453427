// The contract life cycle of the central data module: opening for reading
// or editing (a new contract included), the row lock that keeps a second
// workstation out, posting, saving, committing, rolling back, closing and
// deleting, the free-definition row and the object type ART.

#include "core/abgeleitete_werte.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/eloeschennichterlaubt.h"
#include "core/evertragbenutzt.h"
#include "core/evertragexistiertnicht.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/ungenutzte_spalten.h"
#include "core/vertragsmodul.h"
#include "core/vertragsnavigation.h"
#include "core/vertragssperre.h"
#include "core/vertragssummen.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/databaseinfo.h"
#include "platform/firebird/error.h"
#include "platform/firebird/recordwrites.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QDate>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <array>
#include <exception>

using namespace qz;

namespace {

// A query on the edit transaction with its update object and data source.
struct Spec {
    std::unique_ptr<data::Query> TDM_Datenbanken::*query;
    data::DataSource *TDM_Datenbanken::*source;
    const char *name;
    const char *sql;
    const char *table; // update object on this table, keyed by key
    const char *key;
    const char *generator; // key of new rows, "" for none
};

const QString kLeer;

} // namespace

void TDM_Datenbanken::Erzeuge_Vertrag_Datasets()
{
    static const Spec specs[] = {
        {&TDM_Datenbanken::IBQuery_Vertragsdaten, &TDM_Datenbanken::DS_Vertragsdaten, "Vertragsdaten",
         "SELECT * FROM VERTRAGSDATEN WHERE ID=:ID", "VERTRAGSDATEN", "ID", "G_VERTRAGSDATEN"},
        {&TDM_Datenbanken::IBQuery_UnbebautesBaureifesLand, &TDM_Datenbanken::DS_UnbebautesBaureifesLand,
         "UnbebautesBaureifesLand", "SELECT * FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN=:ID", "UNBEBAURLAND",
         "ID_VERTRAGSDATEN", ""},
        {&TDM_Datenbanken::IBQuery_FREIE_DEFINITION, &TDM_Datenbanken::DS_FREIE_DEFINITION, "FREIE_DEFINITION",
         "SELECT * FROM FREIE_DEFINITION WHERE ID_VERTRAGSDATEN=:ID", "FREIE_DEFINITION", "ID_VERTRAGSDATEN", ""},
        {&TDM_Datenbanken::IBQuery_Grundbuch, &TDM_Datenbanken::DS_Grundbuch, "Grundbuch",
         "SELECT * FROM GRUNDBUCH WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID_VERTRAGSDATEN, ID", "GRUNDBUCH", "ID",
         "G_GRUNDBUCH"},
        {&TDM_Datenbanken::IBQuery_Flurstueck, &TDM_Datenbanken::DS_Flurstueck, "Flurstueck",
         "SELECT * FROM FLURSTUECKE WHERE ID_GRUNDBUCH=:ID ORDER BY ID_GRUNDBUCH, ID", "FLURSTUECKE", "ID",
         "G_FLURSTUECKE"},
        {&TDM_Datenbanken::IBQuery_Nutzungen, &TDM_Datenbanken::dS_Nutzungen, "Nutzungen",
         "SELECT * FROM NUTZUNGEN WHERE ID_FLURSTUECKE=:ID ORDER BY ID_FLURSTUECKE, ID", "NUTZUNGEN", "ID",
         "G_NUTZUNGEN"},
        {&TDM_Datenbanken::IBQuery_Vertrag_Bemerkung, &TDM_Datenbanken::DS_Vertrag_Bemerkung, "Vertrag_Bemerkung",
         "SELECT ID, TEXT FROM MEMOFELDER WHERE ID=:ID", "MEMOFELDER", "ID", "G_MEMOFELDER"},
        {&TDM_Datenbanken::IBQuery_Historie_Bemerkung, &TDM_Datenbanken::DS_Historie_Bemerkung, "Historie_Bemerkung",
         "SELECT ID, TEXT FROM MEMOFELDER WHERE ID=:ID", "MEMOFELDER", "ID", "G_MEMOFELDER"},
        {&TDM_Datenbanken::IBQuery_Erfassung_Bemerkung, &TDM_Datenbanken::DS_Erfassung_Bemerkung, "Erfassung_Bemerkung",
         "SELECT ID, TEXT FROM MEMOFELDER WHERE ID=:ID", "MEMOFELDER", "ID", "G_MEMOFELDER"},
        {&TDM_Datenbanken::IBQuery_Gis_Bemerkung, &TDM_Datenbanken::DS_Gis_Bemerkung, "Gis_Bemerkung",
         "SELECT ID, TEXT FROM MEMOFELDER WHERE ID=:ID", "MEMOFELDER", "ID", "G_MEMOFELDER"},
        {&TDM_Datenbanken::IBQuery_Bemerkung_UBBL, &TDM_Datenbanken::DS_Bemerkung_UBBL, "Bemerkung_UBBL",
         "SELECT ID, TEXT FROM MEMOFELDER WHERE ID=:ID", "MEMOFELDER", "ID", "G_MEMOFELDER"},
        {&TDM_Datenbanken::IBQuery_Erbbau, &TDM_Datenbanken::DS_Erbbau, "Erbbau",
         "SELECT * FROM ERBBAU WHERE ID_VERTRAGSDATEN=:ID", "ERBBAU", "ID", "G_ERBBAU"},
        {&TDM_Datenbanken::IBQuery_Bemerkung_Erbbau, &TDM_Datenbanken::DS_Bemerkung_Erbbau, "Bemerkung_Erbbau",
         "SELECT ID, TEXT FROM MEMOFELDER WHERE ID=:ID", "MEMOFELDER", "ID", "G_MEMOFELDER"},
        {&TDM_Datenbanken::IBQuery_HEIMFALL, &TDM_Datenbanken::DS_HEIMFALL, "HEIMFALL",
         "SELECT BEZ, ID, ID_VERTRAGSDATEN FROM HEIMFALL WHERE ID_VERTRAGSDATEN=:ID", "HEIMFALL", "ID", "G_HEIMFALL"},
        {&TDM_Datenbanken::IBQuery_ZUS_OBJEKTE, &TDM_Datenbanken::DS_ZUS_OBJEKTE, "ZUS_OBJEKTE",
         "SELECT BEZ, EXTERN, ID, ID_VERTRAGSDATEN, OBJEKT, PFAD, TYP, URL FROM ZUS_OBJEKTE "
         "WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID_VERTRAGSDATEN, ID",
         "ZUS_OBJEKTE", "ID", "G_ZUS_OBJEKTE"},
        {&TDM_Datenbanken::IBQuery_Vergleichswert, &TDM_Datenbanken::DS_Vergleichswert, "Vergleichswert",
         "SELECT * FROM VERGLEICHSWERT WHERE ID_VERTRAGSDATEN=:ID", "VERGLEICHSWERT", "ID", "G_VERGLEICHSWERT"},
    };
    for (const Spec &s : specs) {
        std::unique_ptr<data::Query> &q = this->*s.query;
        if (!q)
            q = std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_Edit.get());
        q->setObjectName(QStringLiteral("IBQuery_") + QString::fromLatin1(s.name));
        q->sql().setText(QString::fromLatin1(s.sql));
        if (*s.generator)
            q->generatorField = {QString::fromLatin1(s.key), QString::fromLatin1(s.generator)};
        auto u = std::make_unique<data::UpdateSQL>(QString::fromLatin1(s.table), QString::fromLatin1(s.key));
        q->setUpdateObject(u.get());
        m_vertragUpdates.emplace_back(q.get(), std::move(u));
        this->*s.source = new data::DataSource(q.get(), this);
    }
    // the lock record, in a transaction of its own
    IBQuery_User = std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_User.get());
    IBQuery_User->setObjectName(QStringLiteral("IBQuery_User"));
    IBQuery_User->sql().setText(QStringLiteral(
        "SELECT ID_VERTRAGSDATEN, USER_GESPERRT FROM VERTRAG_USER WHERE ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN"));
    m_vertragUpdates.emplace_back(
        nullptr, std::make_unique<data::UpdateSQL>(QStringLiteral("VERTRAG_USER"), QStringLiteral("ID_VERTRAGSDATEN")));
    IBQuery_User->setUpdateObject(m_vertragUpdates.back().second.get());
    auto userAfterInsert = [this](data::DataSet &ds) {
        data::Field &f = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
        if (f.isNull())
            f.setValue(IBQuery_User->paramByName(QStringLiteral("ID_VERTRAGSDATEN")).value());
    };
    IBQuery_User->afterInsert = userAfterInsert;
    IBQuery_User->afterEdit = userAfterInsert;

    // master-detail of the land register, parcels and uses
    IBQuery_Grundbuch->setDataSource(DS_Vertragsdaten);
    IBQuery_FREIE_DEFINITION->setDataSource(DS_Vertragsdaten);
    IBQuery_Flurstueck->setDataSource(DS_Grundbuch);
    IBQuery_Nutzungen->setDataSource(DS_Flurstueck);

    // The free-definition row follows the contract's object type. The
    // details are posted before the contract row derives its ART, so the
    // type is taken from sub-market and object kind as they are now;
    // otherwise the free values typed into a new contract would be taken
    // for another type's and cleared at the next opening.
    auto vertragsArt = [this]() -> QVariant {
        data::Query &v = *IBQuery_Vertragsdaten;
        data::Field &tm = v.fieldByName(QStringLiteral("VIEW_TEILMARKT"));
        data::Field &oa = v.fieldByName(QStringLiteral("VIEW_OBJEKTART"));
        if (tm.isNull() && oa.isNull())
            return v.fieldByName(QStringLiteral("ART")).value();
        return Get_ART_des_Vertrags(tm.asInteger(), oa.asInteger());
    };
    auto freieDefinition = [this, vertragsArt](data::DataSet &ds) {
        data::Field &id = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
        if (id.isNull())
            id.setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
        ds.fieldByName(QStringLiteral("ART")).setValue(vertragsArt());
    };
    IBQuery_FREIE_DEFINITION->afterInsert = freieDefinition;
    IBQuery_FREIE_DEFINITION->afterEdit = freieDefinition;
    IBQuery_FREIE_DEFINITION->beforePost = [vertragsArt](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ART")).setValue(vertragsArt());
    };
    IBQuery_FREIE_DEFINITION->afterOpen = [this](data::DataSet &ds) { Set_Zahlenfeld_Filter(ds); };
    // The land row writes no column its contract's type has no use for
    // (the conversion results the price change computes for every type,
    // say) when the clean-up of the commit empties them anyway: written,
    // they would cost a write of the row at the opening and at the saving,
    // the clean-up's write and a read of the row after it. The clerk sees
    // them all the same while the contract is open. A contract without a
    // type yet writes them all.
    IBQuery_UnbebautesBaureifesLand->keepsColumn = [this, vertragsArt](const QString &spalte) {
        if (!IBQuery_Vertragsdaten->isActive()
            || std::none_of(m_vertragsmodule.begin(), m_vertragsmodule.end(),
                            [](const Vertragsmodul *m) { return m->Leert_Ungenutzte_Spalten(); }))
            return false;
        // (only a column some type leaves empty asks for the type)
        if (!ungenutzt::Landspalte_Nach_Art(spalte))
            return false;
        const int art = vertragsArt().toInt();
        return art != 0 && ungenutzt::Landspalte_Ungenutzt(art, spalte);
    };
    // child rows take their parent's key
    IBQuery_Grundbuch->afterInsert = [this](data::DataSet &ds) {
        data::Field &f = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
        if (f.isNull())
            f.setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
    };
    IBQuery_Flurstueck->afterInsert = [this](data::DataSet &ds) {
        data::Field &f = ds.fieldByName(QStringLiteral("ID_GRUNDBUCH"));
        if (f.isNull())
            f.setValue(IBQuery_Grundbuch->fieldByName(QStringLiteral("ID")).value());
    };
    IBQuery_Nutzungen->afterInsert = [this](data::DataSet &ds) {
        data::Field &f = ds.fieldByName(QStringLiteral("ID_FLURSTUECKE"));
        if (f.isNull())
            f.setValue(IBQuery_Flurstueck->fieldByName(QStringLiteral("ID")).value());
    };
    auto landRow = [this](data::DataSet &ds) {
        data::Field &f = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
        if (f.isNull())
            f.setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
    };
    IBQuery_UnbebautesBaureifesLand->onNewRecord = landRow;
    IBQuery_Erbbau->onNewRecord = landRow;
    IBQuery_HEIMFALL->onNewRecord = landRow;
    IBQuery_ZUS_OBJEKTE->onNewRecord = landRow;
    IBQuery_Vergleichswert->onNewRecord = landRow;
    IBQuery_UnbebautesBaureifesLand->afterOpen = [this](data::DataSet &ds) { Set_Zahlenfeld_Filter(ds); };
    IBQuery_Vertragsdaten->afterOpen = [this](data::DataSet &ds) {
        Set_Zahlenfeld_Filter(ds);
        for (const char *plz : {"POSTLEITZAHL", "GR_POSTLEITZAHL"})
            if (data::Field *f = ds.findField(QString::fromLatin1(plz)))
                f->onSetText = &TDM_Datenbanken::PLZ_SetText;
    };
    // ART follows sub-market and object kind whenever the row is posted
    IBQuery_Vertragsdaten->beforePost = [this](data::DataSet &) { Set_ART_aus_Teilmarkt(); };
}

void TDM_Datenbanken::Registriere_Vertragsmodul(Vertragsmodul *Modul)
{
    if (std::find(m_vertragsmodule.begin(), m_vertragsmodule.end(), Modul) == m_vertragsmodule.end())
        m_vertragsmodule.push_back(Modul);
}

void TDM_Datenbanken::Entferne_Vertragsmodul(Vertragsmodul *Modul)
{
    std::erase(m_vertragsmodule, Modul);
}

// --- object type ---------------------------------------------------------------------

namespace {

struct ArtPaar {
    int teilmarkt, objektart, art;
};
// The object kinds of the delivered lists by sub-market; the rows with
// type 0 cover their whole sub-market.
// clang-format off
constexpr ArtPaar kArtPaare[] = {
    {1, 1, 0},  {1, 2, 1},   {1, 3, 3},   {1, 4, 4},   {1, 19, 19}, {2, 5, 0},   {2, 6, 2},
    {3, 7, 0},  {3, 8, 7},   {3, 9, 8},   {3, 10, 9},  {3, 11, 10}, {3, 15, 11}, {3, 16, 12},
    {3, 17, 13}, {3, 18, 14}, {4, 12, 0}, {4, 13, 5},  {4, 14, 6}};
// clang-format on

const ArtPaar *artPaar(int Teilmarkt, int Objektart)
{
    for (const ArtPaar &p : kArtPaare)
        if (p.teilmarkt == Teilmarkt && p.objektart == Objektart)
            return &p;
    return nullptr;
}

} // namespace

int TDM_Datenbanken::Get_ART_aus_Teilmarkt(int Teilmarkt, int Objektart)
{
    const ArtPaar *p = artPaar(Teilmarkt, Objektart);
    return p ? p->art : 0;
}

int TDM_Datenbanken::Get_ART_der_Liste(int Teilmarkt, int Objektart, const QString &Objektart_Bez)
{
    if (Objektart == 0 || artPaar(Teilmarkt, Objektart))
        return Get_ART_aus_Teilmarkt(Teilmarkt, Objektart);
    // a list of its own keys: the object kind names its type
    const QString bez = Objektart_Bez.simplified();
    if (bez.isEmpty())
        return 0;
    for (int art = 1; art <= 19; ++art) {
        const QString name = Objektart_Name(art);
        if (!name.isEmpty() && name.compare(bez, Qt::CaseInsensitive) == 0)
            return art;
    }
    return 0;
}

bool TDM_Datenbanken::Ist_Standard_Objektart(int Teilmarkt, int Objektart)
{
    return artPaar(Teilmarkt, Objektart) != nullptr;
}

int TDM_Datenbanken::Get_ART_des_Vertrags(int Teilmarkt, int Objektart)
{
    if (Objektart == 0 || artPaar(Teilmarkt, Objektart))
        return Get_ART_aus_Teilmarkt(Teilmarkt, Objektart);
    QString bez;
    try {
        std::unique_ptr<data::Query> q = Create_IBQuery();
        q->sql().setText(QStringLiteral("SELECT BEZ FROM N_VERTRAG_OBJEKTART WHERE ID=:ID"));
        q->paramByName(QStringLiteral("ID")).setAsInteger(Objektart);
        q->open();
        if (!q->eof())
            bez = q->fieldByName(QStringLiteral("BEZ")).asString();
        q->close();
    } catch (const std::exception &) {
        bez.clear(); // no list: no type
    }
    return Get_ART_der_Liste(Teilmarkt, Objektart, bez);
}

QString TDM_Datenbanken::Objektart_Name(int Art)
{
    switch (Art) {
    case 1: return QStringLiteral("unbebautes baureifes Land");
    case 2: return QStringLiteral("bebaute Grundstücke");
    case 3: return QStringLiteral("werdendes Bauland (Bauerwartungsland, Rohbauland)");
    case 4: return QStringLiteral("Flächen der Land- und Forstwirtschaft");
    case 5: return QStringLiteral("Wohnungseigentum");
    case 6: return QStringLiteral("Teileigentum");
    case 7: return QStringLiteral("Erbbaurecht, unbebaut");
    case 8: return QStringLiteral("Erbbaurecht, bebaut");
    case 9: return QStringLiteral("Erbbaugrundstück, unbebaut");
    case 10: return QStringLiteral("Erbbaugrundstück, bebaut");
    case 11: return QStringLiteral("Wohnungserbbaurecht, unbebaut");
    case 12: return QStringLiteral("Teileigentumserbbaurecht, unbebaut");
    case 13: return QStringLiteral("Wohnungserbbaurecht, bebaut");
    case 14: return QStringLiteral("Teileigentumserbbaurecht, bebaut");
    case 19: return QStringLiteral("Sonstige Flächen");
    default: return QString();
    }
}

void TDM_Datenbanken::Set_ART_aus_Teilmarkt()
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (!v.isActive() || Get_Read_Only())
        return;
    const int art = Get_ART_des_Vertrags(v.fieldByName(QStringLiteral("VIEW_TEILMARKT")).asInteger(),
                                         v.fieldByName(QStringLiteral("VIEW_OBJEKTART")).asInteger());
    data::Field &f = v.fieldByName(QStringLiteral("ART"));
    if (!f.isNull() && f.asInteger() == art)
        return;
    Edit_DataSet(v);
    f.setAsInteger(art);
    // the land row gets the defaults the new type uses (its edit fills them)
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    if (!land.isActive() || land.isEmpty())
        return;
    if (land.isEditing()) {
        IBQuery_UnbebautesBaureifesLandAfterInsert(land);
    } else {
        Edit_DataSet(land);
        Post_DataSet(land);
    }
}

// --- read-only mode ------------------------------------------------------------------

bool TDM_Datenbanken::Get_Read_Only() const
{
    return IBQuery_Vertragsdaten->updateObject() == nullptr;
}

void TDM_Datenbanken::Set_Read_Only(bool Read_Only)
{
    if (Get_Read_Only() == Read_Only)
        return;
    if (IBTransaction_Edit->isActive() || IBQuery_Vertragsdaten->isActive())
        throw EVertragBenutzt(QStringLiteral("ReadOnly Modus kann nur bei deaktivierten Tabellen verändert werden."));
    Schalte_Read_Only(Read_Only);
}

void TDM_Datenbanken::Schalte_Read_Only(bool Read_Only)
{
    for (auto &[query, update] : m_vertragUpdates)
        if (query)
            query->setUpdateObject(Read_Only ? nullptr : update.get());
    IBTransaction_Edit->setDefaultAction(Read_Only ? fb::TransactionAction::Rollback : fb::TransactionAction::Commit);
    for (Vertragsmodul *m : m_vertragsmodule)
        m->Set_Read_Only(Read_Only);
}

// --- opening -----------------------------------------------------------------------

bool TDM_Datenbanken::Open_Vertragsdaten(int ID, bool Read_Only)
{
    if (ID == -1 && Read_Only)
        return false;
    // the opening posts the land row: its field logic reads the sums once
    const Summenlauf summen;
    // the store's defaults as they are now (kept while the openings compare
    // the store's rows)
    if (m_landvorgabenStand == 0)
        m_landvorgaben.reset();
    const bool eigenesWarten = !Is_Warten_Aktiv();
    if (eigenesWarten)
        Show_Warten(QStringLiteral("Vertragsdaten werden aufbereitet."));
    struct CloseWait {
        TDM_Datenbanken *dm;
        bool active;
        ~CloseWait()
        {
            if (active)
                dm->Close_Warten();
        }
    } closeWait {this, eigenesWarten};
    try {
        Close_Vertragsdaten();
        // a stored contract opens for editing only with the right of its
        // sub-market, whichever way it is opened; else for reading (a data
        // module without a login is no clerk's workstation)
        if (!Read_Only && ID != -1 && Angemeldeter_Benutzer >= 0) {
            const QString verweigert = Bearbeitung_Verweigert(ID);
            if (!verweigert.isEmpty()) {
                Close_Warten(); // the message must not be hidden
                closeWait.active = false;
                MessageDlg(verweigert + QStringLiteral(" Der Vertrag kann nur betrachtet werden."),
                           MessageType::Information, DialogButton::Ok);
                Read_Only = true;
            }
        }
        Set_Read_Only(Read_Only);
        data::Query &v = *IBQuery_Vertragsdaten;
        Neuer_Vertrag = false;
        int id = ID;
        if (ID == -1) {
            // A new contract's row lives in the edit transaction until the
            // clerk first saves it: a workstation that ends before that
            // (closed without saving, killed, a power cut) leaves nothing
            // behind. No other workstation sees the row, so it needs no
            // lock yet; the register number is chosen at the saving, from
            // the contracts saved by then.
            if (!IBTransaction_Edit->isActive())
                IBTransaction_Edit->start();
            v.paramByName(QStringLiteral("ID")).setValue(ID);
            v.open();
            v.append();
            id = v.fieldByName(QStringLiteral("ID")).asInteger();
            v.fieldByName(QStringLiteral("USER_ERSTELLT"))
                .setAsString(Datenschutz_Erfasser ? QString() : Benutzer_Name);
            v.fieldByName(QStringLiteral("DATUM_ERSTELLT")).setAsDate(QDate::currentDate());
            v.post();
            {
                // read again below under its key; nothing to stamp yet
                const QScopedValueRollback ohneStempel(m_gestempelt, true);
                v.close();
            }
            Neuer_Vertrag = true;
        }
        // The lock comes before the row is read; it never waits. A contract
        // another workstation holds opens for reading only, with the
        // message, and nothing of it was read or written here.
        if (!Read_Only && !Neuer_Vertrag && !Lock_Vertrag(id)) {
            if (IBTransaction_Edit->isActive())
                IBTransaction_Edit->rollback();
            closeWait.active = false;
            Melde_Vertrag_Gesperrt(id);
            Read_Only = true;
            Neuer_Vertrag = false;
            Set_Read_Only(true);
        }
        if (!IBTransaction_Edit->isActive())
            IBTransaction_Edit->start();
        v.paramByName(QStringLiteral("ID")).setValue(id);
        v.open();
        Merke_RegNr();
        if (Neuer_Vertrag)
            m_regNrVorschlag = v.fieldByName(QStringLiteral("REG_NR_STR")).asString().trimmed();
        if (Open_Vertragsdaten_Queries1() && Open_Vertragsdaten_Queries2()) {
            if (GAA_Kennung_Aktiv)
                Set_GAA_Kennung(v.fieldByName(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).asInteger());
            if (closeWait.active) {
                closeWait.active = false;
                Close_Warten();
            }
            Init_Freie_Definition();
            // the contract's sums are read once while it is open for editing
            if (!Get_Read_Only())
                Vertragssummen_Halten(this);
            // the derived figures as the rows were read (the windows derive
            // what they show only once they open the contract's pages)
            if (!Neuer_Vertrag)
                Figuren_Merken();
            else
                m_figurenVorher.reset();
            return true;
        }
        Close_Vertragsdaten();
        return false;
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Open_Vertragsdaten"), e);
        try {
            Close_Vertragsdaten();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Open_Vertragsdaten: Schließen nach einem Fehler");
        }
        return false;
    }
}

bool TDM_Datenbanken::Open_Vertragsdaten_Queries1()
{
    try {
        IBQuery_UnbebautesBaureifesLand->paramByName(QStringLiteral("ID"))
            .setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
        IBQuery_UnbebautesBaureifesLand->open();
        return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << "SQL:" << IBQuery_UnbebautesBaureifesLand->sql().text();
        Protokolliere_Fehler(QStringLiteral("Open_Vertragsdaten_Queries1"), e);
        Close_Vertragsdaten();
        return false;
    }
}

bool TDM_Datenbanken::Open_Vertragsdaten_Queries2()
{
    data::Query &v = *IBQuery_Vertragsdaten;
    try {
        if (Listen_Folgen_Vertrag())
            for (Vertragsmodul *m : m_vertragsmodule)
                if (!m->Vertrag_Geoeffnet())
                    throw Exception(QStringLiteral("Die Nachschlagelisten des Vertrags lassen sich nicht öffnen."));
        IBQuery_FREIE_DEFINITION->open();
        IBQuery_Grundbuch->open();
        IBQuery_Flurstueck->open();
        const struct {
            data::Query *memo;
            const char *spalte;
        } memos[] = {{IBQuery_Vertrag_Bemerkung.get(), "ID_MEMO"},
                     {IBQuery_Historie_Bemerkung.get(), "ID_MEMO_HISTORIE"},
                     {IBQuery_Erfassung_Bemerkung.get(), "ID_MEMO_ERFASSUNG"},
                     {IBQuery_Gis_Bemerkung.get(), "ID_MEMO_GIS"}};
        data::Query &land = *IBQuery_UnbebautesBaureifesLand;
        auto landBemerkung = [&land] {
            return land.isActive() && !land.isEmpty() ? land.fieldByName(QStringLiteral("ID_BEMERKUNGEN")).value()
                                                      : QVariant();
        };
        // the contract's four texts and its land row's, read at once
        QVariantList texte;
        for (const auto &m : memos)
            texte << v.fieldByName(QString::fromLatin1(m.spalte)).value();
        texte << landBemerkung();
        const auto gelesen = Memotexte_Lesen(texte, v.fieldByName(QStringLiteral("ID")).asInteger());
        for (const auto &m : memos)
            Oeffne_Memo(*m.memo, v.fieldByName(QString::fromLatin1(m.spalte)).value(), gelesen);
        Erzeuge_Bemerkungen();
        land.first();
        if (!Get_Read_Only()) {
            if (land.isEmpty())
                land.append();
            else
                Edit_DataSet(land);
            Post_DataSet(land);
        }
        Oeffne_Memo(*IBQuery_Bemerkung_UBBL, landBemerkung(), gelesen);
        Erzeuge_Bemerkung_UBBL();
        Set_Vertrag_Caption();
        return true;
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Open_Vertragsdaten_Queries2"), e);
        Close_Vertragsdaten();
        return false;
    }
}

// --- catalogue tables kept between contracts --------------------------------------

void TDM_Datenbanken::Tabelle_Beobachten(const QString &Tabelle)
{
    const QString name = Tabelle.trimmed().toUpper();
    // a table's name as the code spells it: letters, digits and underscores
    if (name.isEmpty() || std::any_of(name.begin(), name.end(), [](QChar c) {
            return !(c == QLatin1Char('_') || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                     || (c >= QLatin1Char('0') && c <= QLatin1Char('9')));
        }))
        return;
    for (const Beobachtet &b : m_beobachtet)
        if (b.tabelle == name)
            return;
    m_beobachtet.push_back({name, -1, QString(), 0});
    m_beobachtungsabfrage.clear();
}

quint64 TDM_Datenbanken::Tabellenstand(const QString &Tabelle) const
{
    for (const Beobachtet &b : m_beobachtet)
        if (b.tabelle.compare(Tabelle, Qt::CaseInsensitive) == 0)
            return b.stand;
    return 0;
}

void TDM_Datenbanken::Tabellenstaende_Pruefen(fb::Transaction &Transaktion)
{
    if (m_beobachtet.empty())
        return;
    // A row's version carries the number of the transaction that wrote it.
    // Every transaction that commits after a comparison was active then or
    // began later, so its number is not below the oldest transaction active
    // when the comparisons began: what it changes, adds or removes shows in
    // a table's number of rows or among its rows of such versions (an
    // update gives a row such a version, a removal lowers the number unless
    // a row of such a version came instead). So the engine counts each
    // table's rows and lists only those rows, in the order it keeps them
    // (no sort: that order changes only with the rows themselves, and a
    // changed order alone reads a table once more); rows the catalogue
    // brought before the comparisons began cost no fetch.
    try {
        if (!Transaktion.isActive())
            Transaktion.start();
        if (m_beobachtungsabfrage.isEmpty()) {
            // (where the engine does not tell it, every row is listed)
            qint64 schwelle = 0;
            try {
                schwelle = std::max<qint64>(0, fb::databaseInfo(*IBDatabase_Quendra).oldestActive);
            } catch (const std::exception &) {
            }
            QStringList teile;
            for (size_t i = 0; i < m_beobachtet.size(); ++i)
                teile << QStringLiteral(
                             "SELECT %1, COUNT(*), LIST(CASE WHEN RDB$RECORD_VERSION >= %3 THEN ID || ':' || "
                             "RDB$RECORD_VERSION END) FROM %2")
                             .arg(i)
                             .arg(m_beobachtet[i].tabelle)
                             .arg(schwelle);
            m_beobachtungsabfrage = teile.join(QStringLiteral(" UNION ALL "));
            // (lists of another threshold compare with no list before)
            for (Beobachtet &b : m_beobachtet)
                b.stand = 0;
        }
        std::vector<std::pair<qint64, QString>> gelesen(m_beobachtet.size(), {-1, QString()});
        fb::Statement &s = IBDatabase_Quendra->prepared(m_beobachtungsabfrage, &Transaktion);
        for (s.execute(); !s.eof(); s.next()) {
            const qint64 k = s.value(0).toLongLong();
            if (k >= 0 && k < static_cast<qint64>(gelesen.size()))
                gelesen[static_cast<size_t>(k)] = {s.value(1).toLongLong(), s.value(2).toString()};
        }
        s.close();
        for (size_t i = 0; i < m_beobachtet.size(); ++i) {
            Beobachtet &b = m_beobachtet[i];
            if (b.stand == 0 || b.zeilen != gelesen[i].first || b.juengere != gelesen[i].second) {
                b.zeilen = gelesen[i].first;
                b.juengere = gelesen[i].second;
                b.stand = ++m_staende;
            }
        }
    } catch (const std::exception &e) {
        // without the comparison every table is read again at each use
        Protokolliere_Fehler(QStringLiteral("Tabellenstaende_Pruefen"), e, false);
        for (Beobachtet &b : m_beobachtet) {
            b.zeilen = -1;
            b.juengere.clear();
            b.stand = 0;
        }
    }
}

TDM_Datenbanken::Memozeilen TDM_Datenbanken::Memotexte_Lesen(const QVariantList &IDs, int VertragId)
{
    // The texts joined to the contract's sums and condominium values, which
    // the field logic of the opening asks for next: one row per text found
    // (the columns of the memo queries, in their order), one without a
    // text when none is.
    QStringList platzhalter;
    for (int i = 1; i <= IDs.size(); ++i)
        platzhalter << QStringLiteral(":M%1").arg(i);
    fb::Statement &s = Vorbereitete_Anweisung(
        QStringLiteral("SELECT M.ID, M.TEXT, %1 FROM %2 LEFT JOIN MEMOFELDER M ON M.ID IN (%3)")
            .arg(Vertragssummen_Spalten(), Vertragssummen_Quellen(), platzhalter.join(QStringLiteral(", "))));
    s.param(QStringLiteral("ID")).setValue(VertragId);
    Memozeilen zeilen;
    for (int i = 0; i < IDs.size(); ++i) {
        s.param(QStringLiteral("M%1").arg(i + 1)).setValue(IDs[i]);
        if (!IDs[i].isNull())
            zeilen[IDs[i].toLongLong()];
    }
    // (the sums stand alike in every row: taken from the first)
    std::array<double, kVertragssummenSpalten> zahlen {};
    s.execute();
    for (int i = 0; i < kVertragssummenSpalten && !s.eof(); ++i)
        zahlen[static_cast<size_t>(i)] = s.isNull(i + 2) ? 0.0 : s.asDouble(i + 2);
    for (; !s.eof(); s.next())
        if (!s.isNull(0))
            zeilen[s.value(0).toLongLong()].push_back({s.value(0), s.value(1)});
    s.close();
    Vertragssummen_Vormerken(*this, VertragId, zahlen);
    return zeilen;
}

void TDM_Datenbanken::Oeffne_Memo(data::Query &Memo, const QVariant &ID, const Memozeilen &Gelesen)
{
    Memo.paramByName(QStringLiteral("ID")).setValue(ID);
    if (ID.isNull())
        Memo.setPrefetchedRows({});
    else if (const auto it = Gelesen.constFind(ID.toLongLong()); it != Gelesen.constEnd())
        Memo.setPrefetchedRows(*it);
    Memo.open();
}

void TDM_Datenbanken::Erzeuge_Memo(data::Query &Memo, data::Query &Besitzer, const QString &Spalte)
{
    data::Field &verweis = Besitzer.fieldByName(Spalte);
    if (!verweis.isNull())
        return;
    Edit_DataSet(Besitzer);
    Memo.append();
    const QVariant id = Memo.fieldByName(QStringLiteral("ID")).value();
    verweis.setValue(id);
    Memo.post();
    Memo.close();
    Memo.paramByName(QStringLiteral("ID")).setValue(id);
    Memo.open();
}

void TDM_Datenbanken::Erzeuge_Bemerkungen()
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (Get_Read_Only() || !(v.state() == data::DataSetState::Insert || !v.isEmpty()))
        return;
    Erzeuge_Memo(*IBQuery_Vertrag_Bemerkung, v, QStringLiteral("ID_MEMO"));
    Erzeuge_Memo(*IBQuery_Historie_Bemerkung, v, QStringLiteral("ID_MEMO_HISTORIE"));
    Erzeuge_Memo(*IBQuery_Erfassung_Bemerkung, v, QStringLiteral("ID_MEMO_ERFASSUNG"));
    Erzeuge_Memo(*IBQuery_Gis_Bemerkung, v, QStringLiteral("ID_MEMO_GIS"));
}

void TDM_Datenbanken::Erzeuge_Bemerkung_UBBL()
{
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    if (Get_Read_Only() || !(land.state() == data::DataSetState::Insert || !land.isEmpty()))
        return;
    Erzeuge_Memo(*IBQuery_Bemerkung_UBBL, land, QStringLiteral("ID_BEMERKUNGEN"));
}

void TDM_Datenbanken::Init_Freie_Definition()
{
    if (Get_Read_Only())
        return;
    data::Query &f = *IBQuery_FREIE_DEFINITION;
    const int art = IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ART")).asInteger();
    f.first();
    if (f.isEmpty()) {
        f.append();
        f.post();
    } else if (f.fieldByName(QStringLiteral("ART")).asInteger() != art
               || f.fieldByName(QStringLiteral("ART")).isNull()) {
        // the object type changed: the old free fields no longer apply
        Edit_DataSet(f);
        for (int i = 1; i <= 8; ++i)
            for (const QString &col :
                 {QStringLiteral("FREI_TEXT_%1"), QStringLiteral("FREI_TEXT_%1_LABEL"), QStringLiteral("FREI_ZAHL_%1"),
                  QStringLiteral("FREI_ZAHL_%1_LABEL"), QStringLiteral("FREI_ZAHL_%1_EINHEIT")})
                f.fieldByName(col.arg(i)).clear();
        f.post();
    } else {
        return;
    }
    Uebernehme_Freie_Labels();
}

void TDM_Datenbanken::Uebernehme_Freie_Labels()
{
    QStringList spalten;
    for (int i = 1; i <= 8; ++i)
        spalten << QStringLiteral("FREI_TEXT_%1_LABEL").arg(i);
    for (int i = 1; i <= 8; ++i)
        spalten << QStringLiteral("FREI_ZAHL_%1_EINHEIT").arg(i);
    for (int i = 1; i <= 8; ++i)
        spalten << QStringLiteral("FREI_ZAHL_%1_LABEL").arg(i);
    // the newest other contract of the object type (the open contract's own
    // row was just emptied and would hand on nothing); prepared once
    fb::Statement *s =
        &Vorbereitete_Anweisung(QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", "))
                                + QStringLiteral("\nFROM\nFREIE_DEFINITION\nWHERE ART=:Art AND ID_VERTRAGSDATEN<>:ID\n"
                                                 "ORDER BY ART DESC, ID_VERTRAGSDATEN DESC ROWS 1"));
    s->param(QStringLiteral("Art")).setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ART")).value());
    s->param(QStringLiteral("ID")).setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
    s->execute();
    if (!s->eof()) {
        data::Query &f = *IBQuery_FREIE_DEFINITION;
        Edit_DataSet(f);
        for (int i = 0; i < spalten.size(); ++i)
            f.fieldByName(spalten[i]).setValue(s->value(i));
        f.post();
    }
    s->close();
}

void TDM_Datenbanken::Ensure_Grundbuch_Zeile()
{
    if (Get_Read_Only() || !IBQuery_Grundbuch->isActive() || !IBQuery_Grundbuch->isEmpty())
        return;
    IBQuery_Grundbuch->append();
    IBQuery_Grundbuch->post();
}

// --- lookup lists, ground lease, attached objects ----------------------------------------

bool TDM_Datenbanken::Open_UBBL()
{
    try {
        Close_UBBL();
        return Open_UBBL_Queries();
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Open_UBBL"), e);
        Close_UBBL();
        return false;
    }
}

bool TDM_Datenbanken::Open_UBBL_Queries()
{
    Set_Vertrag_Caption();
    return true;
}

void TDM_Datenbanken::Close_UBBL() { }

bool TDM_Datenbanken::Open_Erbbau()
{
    try {
        Close_Erbbau();
        if (!Open_Erbbau_Queries())
            return false;
        if (!Get_Read_Only() && IBQuery_Erbbau->isEmpty()) {
            data::Query &memo = *IBQuery_Bemerkung_Erbbau;
            memo.append();
            IBQuery_Erbbau->append();
            const QVariant memoId = memo.fieldByName(QStringLiteral("ID")).value();
            IBQuery_Erbbau->fieldByName(QStringLiteral("ID_BEMERKUNGEN")).setValue(memoId);
            memo.post();
            memo.close();
            memo.paramByName(QStringLiteral("ID")).setValue(memoId);
            memo.open();
            IBQuery_Erbbau->post();
        }
        return true;
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Open_Erbbau"), e);
        Close_Erbbau();
        return false;
    }
}

bool TDM_Datenbanken::Open_Erbbau_Queries()
{
    const QVariant id = IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value();
    IBQuery_Erbbau->paramByName(QStringLiteral("ID")).setValue(id);
    IBQuery_Erbbau->open();
    IBQuery_Bemerkung_Erbbau->paramByName(QStringLiteral("ID"))
        .setValue(IBQuery_Erbbau->isEmpty() ? QVariant()
                                            : IBQuery_Erbbau->fieldByName(QStringLiteral("ID_BEMERKUNGEN")).value());
    IBQuery_Bemerkung_Erbbau->open();
    IBQuery_HEIMFALL->paramByName(QStringLiteral("ID")).setValue(id);
    IBQuery_HEIMFALL->open();
    Set_Vertrag_Caption();
    return true;
}

void TDM_Datenbanken::Close_Erbbau()
{
    IBQuery_HEIMFALL->close();
    IBQuery_Bemerkung_Erbbau->close();
    IBQuery_Erbbau->close();
}

bool TDM_Datenbanken::Has_Heimfall() const
{
    return IBQuery_HEIMFALL->isActive() && !IBQuery_HEIMFALL->isEmpty();
}

bool TDM_Datenbanken::Open_Ext_Objekte()
{
    try {
        Close_Ext_Objekte();
        IBQuery_ZUS_OBJEKTE->paramByName(QStringLiteral("ID"))
            .setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
        IBQuery_ZUS_OBJEKTE->open();
        return true;
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Open_Ext_Objekte"), e);
        Close_Ext_Objekte();
        return false;
    }
}

void TDM_Datenbanken::Close_Ext_Objekte()
{
    IBQuery_ZUS_OBJEKTE->close();
}

bool TDM_Datenbanken::CheckExtObjekte()
{
    try {
        fb::Transaction t(IBDatabase_Quendra, fb::TransactionOptions::lists());
        data::Query q(IBDatabase_Quendra, &t);
        q.sql().setLines({QStringLiteral("SELECT COUNT(ID) AS ANZAHL FROM"), QStringLiteral("ZUS_OBJEKTE"),
                          QStringLiteral("WHERE ID_VERTRAGSDATEN=:ID")});
        q.paramByName(QStringLiteral("ID")).setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
        q.open();
        const bool has = q.fieldByName(QStringLiteral("ANZAHL")).asInteger() > 0;
        q.close();
        return has;
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("CheckExtObjekte"), e);
        return false;
    }
}

// --- posting, saving, committing, closing -------------------------------------------------

namespace {

// The datasets of the contract's rows in the order they are posted: the
// land and remark rows before the parcels, the contract row last.
std::array<data::Query *, 11> vertragsdatasets(TDM_Datenbanken &dm)
{
    return {dm.IBQuery_Vergleichswert.get(),
            dm.IBQuery_Bemerkung_UBBL.get(),
            dm.IBQuery_UnbebautesBaureifesLand.get(),
            dm.IBQuery_Historie_Bemerkung.get(),
            dm.IBQuery_Erfassung_Bemerkung.get(),
            dm.IBQuery_Gis_Bemerkung.get(),
            dm.IBQuery_Vertrag_Bemerkung.get(),
            dm.IBQuery_Flurstueck.get(),
            dm.IBQuery_Grundbuch.get(),
            dm.IBQuery_FREIE_DEFINITION.get(),
            dm.IBQuery_Vertragsdaten.get()};
}

} // namespace

void TDM_Datenbanken::Post_Vertrag_Datasets()
{
    if (!IBTransaction_Edit->isActive())
        return;
    // the modules first: their posts may still change the contract's rows
    for (Vertragsmodul *m : m_vertragsmodule)
        m->Vor_Post();
    for (data::Query *q : vertragsdatasets(*this))
        if (q->isActive())
            Post_DataSet(*q);
}

void TDM_Datenbanken::Eingabe_Vor_Speichern_Abschliessen()
{
    if (!Vertragsfenster_Eingabe_Abschliessen || m_eingabeAbschluss || !IBQuery_Vertragsdaten->isActive()
        || Get_Read_Only())
        return;
    const QScopedValueRollback einmal(m_eingabeAbschluss, true);
    Vertragsfenster_Eingabe_Abschliessen();
}

void TDM_Datenbanken::Commit_Vertrag()
{
    Eingabe_Vor_Speichern_Abschliessen();
    const Summenlauf summen;
    Listen_Erstmals = false;
    const bool offen = IBQuery_Vertragsdaten->isActive();
    const int id = offen ? IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).asInteger() : -1;
    const bool editierbar = !Get_Read_Only();
    const bool aufraeumen = offen && editierbar;
    QString bereinigungsfehler;
    if (IBTransaction_Edit->isActive()) {
        Post_Vertrag_Datasets();
        if (aufraeumen)
            Sichere_RegNr();
        // The closing stamp goes first: its edit gives empty codes their
        // defaults, and what the clean-up empties must stay empty.
        const QScopedValueRollback gestempelt(m_gestempelt, m_gestempelt || aufraeumen);
        if (aufraeumen) {
            if (!IBQuery_Vertragsdaten->isEmpty())
                Stemple_Vertrag(*IBQuery_Vertragsdaten);
            // the figures as saved, before the clean-up reads what it decides by
            Figuren_Pruefen();
            bereinigungsfehler = Bereinige_Vor_Commit(id);
        }
        IBTransaction_Edit->commit();
        Merke_RegNr();
        if (aufraeumen)
            Speicherprotokoll_Melden();
    }
    if (!bereinigungsfehler.isEmpty())
        MessageDlg(QStringLiteral("Der Vertrag wurde gespeichert, konnte aber nicht aufgeräumt werden; "
                                  "die Daten, die nicht mehr zur Objektart passen, bleiben erhalten.\r\n")
                       + bereinigungsfehler,
                   MessageType::Error, DialogButton::Ok);
    if (aufraeumen) {
        for (Vertragsmodul *m : m_vertragsmodule)
            m->Nach_Commit(id);
        // a result list that shows the contract shows it as saved
        if (navigation::Trefferliste *liste =
                navigation::Trefferliste_Holen() ? navigation::Trefferliste_Holen()() : nullptr)
            liste->Vertrag_Gespeichert(id);
    }
}

QString TDM_Datenbanken::Bereinige_Vor_Commit(int ID)
{
    // The clean-up is part of the contract's commit: what it did is undone
    // as a whole when one of its steps fails, and the contract's own
    // changes are committed all the same.
    Vorbereitete_Anweisung(QStringLiteral("SAVEPOINT QZ_BEREINIGUNG")).execute();
    const QHash<int, qint64> vorher = fb::recordWrites(*IBDatabase_Quendra);
    try {
        for (Vertragsmodul *m : m_vertragsmodule)
            m->Vor_Commit(ID);
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Commit_Vertrag"), e, false);
        Vorbereitete_Anweisung(QStringLiteral("ROLLBACK TO SAVEPOINT QZ_BEREINIGUNG")).execute();
        // the message is the last part of the error log's entry
        return Fehlerliste.last().section(QStringLiteral("\r\n"), 2);
    }
    // The savepoint goes with the commit that follows at once. The rows
    // the work changed are read again: the closing stamp of the contract
    // row must not bring back what the clean-up removed. Only the rows of
    // the tables it wrote are read (the attachment's counts of written rows
    // per table tell them); a clean-up that wrote nothing leaves the rows
    // as they are loaded.
    const QHash<int, qint64> nachher = fb::recordWrites(*IBDatabase_Quendra);
    if (nachher == vorher)
        return QString();
    Vertragssummen_Vergessen();
    if (m_zeilentabellen.empty()) {
        fb::Statement &tabellen = Vorbereitete_Anweisung(
            QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_ID FROM RDB$RELATIONS WHERE RDB$RELATION_NAME "
                           "IN ('VERTRAGSDATEN', 'UNBEBAURLAND', 'FREIE_DEFINITION')"));
        for (tabellen.execute(); !tabellen.eof(); tabellen.next())
            m_zeilentabellen.emplace_back(static_cast<int>(tabellen.asInteger(1)), tabellen.asString(0));
        tabellen.close();
    }
    QSet<QString> geschrieben;
    for (const auto &[relation, tabelle] : m_zeilentabellen)
        if (nachher.value(relation) != vorher.value(relation))
            geschrieben.insert(tabelle);
    const std::pair<data::Query *, const char *> zeilen[] = {{IBQuery_Vertragsdaten.get(), "VERTRAGSDATEN"},
                                                             {IBQuery_UnbebautesBaureifesLand.get(), "UNBEBAURLAND"},
                                                             {IBQuery_FREIE_DEFINITION.get(), "FREIE_DEFINITION"}};
    for (const auto &[q, tabelle] : zeilen)
        if (q->isActive() && geschrieben.contains(QLatin1String(tabelle)))
            q->refresh();
    return QString();
}

void TDM_Datenbanken::Save_Vertrag()
{
    Eingabe_Vor_Speichern_Abschliessen();
    const Summenlauf summen;
    data::Query &v = *IBQuery_Vertragsdaten;
    if (IBTransaction_Edit->isActive()) {
        Edit_DataSet(v);
        const QDate heute = QDate::currentDate();
        if (Neuer_Vertrag) {
            v.fieldByName(QStringLiteral("USER_ERSTELLT"))
                .setAsString(Datenschutz_Erfasser ? QString() : Benutzer_Name);
            v.fieldByName(QStringLiteral("DATUM_ERSTELLT")).setAsDate(heute);
        }
        v.fieldByName(QStringLiteral("DATUM_GEAENDERT")).setAsDate(heute);
        v.fieldByName(QStringLiteral("USER_GEAENDERT")).setAsString(Benutzer_Name);
        Post_Vertrag_Datasets();
        Sichere_RegNr();
        Figuren_Pruefen();
        IBTransaction_Edit->commitRetaining();
        Merke_RegNr();
        Speicherprotokoll_Melden();
        // The retaining commit released the row lock but keeps the
        // transaction: the lock is taken again in it at once. A workstation
        // that got in between keeps the contract, and this one turns
        // read-only. A new contract's first saving made its row visible to
        // others: it takes the whole lock with the holder's row now.
        if (!Get_Read_Only() && v.isActive()) {
            const int id = v.fieldByName(QStringLiteral("ID")).asInteger();
            if (!(Neuer_Vertrag ? Lock_Vertrag(id) : Sperre_Zeile(id))) {
                Neuer_Vertrag = false;
                Sperre_Verloren(id);
                return;
            }
        }
    }
    Neuer_Vertrag = false;
}

void TDM_Datenbanken::Sperre_Verloren(int ID)
{
    // read-only before closing: the stamp of the close must not reach the
    // row the other workstation holds
    Schalte_Read_Only(true);
    try {
        Close_Vertragsdaten();
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Sperre_Verloren"), e, false);
    }
    if (IBTransaction_Edit->isActive())
        IBTransaction_Edit->rollback();
    Melde_Vertrag_Gesperrt(ID);
    Open_Vertragsdaten(ID, true);
}

void TDM_Datenbanken::Melde_Vertrag_Gesperrt(int ID)
{
    QString benutzer;
    try {
        Get_Vertrag_Gesperrt_Von(ID, benutzer);
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Get_Vertrag_Gesperrt_Von"), e, false);
    }
    Close_Warten(); // the message must not be hidden
    MessageDlg(QStringLiteral("Der von Ihnen ausgewählte Vertrag wird zur Zeit vom Nutzer \"%1\" bearbeitet. "
                              "Der Vertrag kann nur betrachtet werden.")
                   .arg(benutzer),
               MessageType::Information, DialogButton::Ok);
}

void TDM_Datenbanken::Rollback_Vertrag()
{
    if (IBTransaction_Edit->isActive()) {
        // what is rolled back need not be valid: a value a field refused
        // (still typed in its control) does not keep the clerk from
        // discarding the contract
        try {
            Post_Vertrag_Datasets();
        } catch (const DatabaseError &) {
            for (data::Query *q : vertragsdatasets(*this))
                if (q->isActive() && q->isEditing())
                    q->cancel();
        }
        IBTransaction_Edit->rollback();
    }
}

void TDM_Datenbanken::Close_Vertragsdaten()
{
    Vertragssummen_Halten(nullptr);
    if (m_landvorgabenStand == 0)
        m_landvorgaben.reset();
    Neuer_Vertrag = false;
    mainWindow().Set_Statuszeile(QString());
    // The closing rolls the edit transaction back: what the closing of the
    // datasets would still write (the stamp of the contract row) goes with it.
    const QScopedValueRollback verwirft(m_schliessenVerwirft,
                                        Listen_Folgen_Vertrag() && IBTransaction_Edit->isActive());
    // Every step runs, also after one failed (the stamp of the contract
    // row, say); the first failure goes to the caller at the end.
    std::exception_ptr fehler;
    auto schritt = [&fehler](auto &&tun) {
        try {
            tun();
        } catch (...) {
            if (!fehler)
                fehler = std::current_exception();
        }
    };
    for (data::Query *q :
         {IBQuery_Vertragsdaten.get(), IBQuery_UnbebautesBaureifesLand.get(), IBQuery_Bemerkung_UBBL.get(),
          IBQuery_Nutzungen.get(), IBQuery_Flurstueck.get(), IBQuery_Grundbuch.get(), IBQuery_FREIE_DEFINITION.get(),
          IBQuery_Vertrag_Bemerkung.get(), IBQuery_Historie_Bemerkung.get(), IBQuery_Erfassung_Bemerkung.get(),
          IBQuery_Gis_Bemerkung.get(), IBQuery_Vergleichswert.get()})
        schritt([q] { q->close(); });
    schritt([this] { Close_Ext_Objekte(); });
    schritt([this] { Close_UBBL(); });
    schritt([this] { Close_Erbbau(); });
    for (Vertragsmodul *m : m_vertragsmodule)
        schritt([m] { m->Vertrag_Schliessen(); });
    if (Listen_Folgen_Vertrag() && IBTransaction_Edit->isActive())
        schritt([this] { IBTransaction_Edit->rollback(); });
    if (fehler)
        std::rethrow_exception(fehler);
}

// --- locks ---------------------------------------------------------------------------

TDM_Datenbanken::Sperranweisungen::Sperranweisungen(TDM_Datenbanken &dm)
    : zeile(dm.IBDatabase_Quendra, dm.IBTransaction_Edit.get())
    , halter(dm.IBDatabase_Quendra, dm.IBTransaction_Edit.get())
    , zeileMitHalter(dm.IBDatabase_Quendra, dm.IBTransaction_Edit.get())
    , halterAnlegen(dm.IBDatabase_Quendra, dm.IBTransaction_User.get())
    , halterNennen(dm.IBDatabase_Quendra, dm.IBTransaction_User.get())
    , probe(dm.Create_IBTransaction())
    , probeZeile(dm.IBDatabase_Quendra, probe.get())
{
    const QString dummy = QStringLiteral("Update VERTRAGSDATEN\nSet REG_NR=REG_NR\nWhere ID=:ID");
    zeile.setSql(dummy);
    halter.setSql(QStringLiteral("SELECT USER_GESPERRT FROM VERTRAG_USER WHERE ID_VERTRAGSDATEN=:ID"));
    zeileMitHalter.setSql(
        dummy
        + QStringLiteral("\nReturning (SELECT U.USER_GESPERRT FROM VERTRAG_USER U "
                         "WHERE U.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID), "
                         "(SELECT COUNT(*) FROM VERTRAG_USER U WHERE U.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID)"));
    halterAnlegen.setSql(QStringLiteral("INSERT INTO VERTRAG_USER (ID_VERTRAGSDATEN) SELECT V.ID FROM VERTRAGSDATEN V "
                                        "WHERE V.ID = :ID AND NOT EXISTS "
                                        "(SELECT 1 FROM VERTRAG_USER U WHERE U.ID_VERTRAGSDATEN = V.ID)"));
    halterNennen.setSql(QStringLiteral("UPDATE VERTRAG_USER SET USER_GESPERRT=:NAME WHERE ID_VERTRAGSDATEN=:ID"));
    probe->setParams({QStringLiteral("nowait")});
    probeZeile.setSql(dummy);
}

fb::Statement &TDM_Datenbanken::Vorbereitete_Anweisung(const QString &sql)
{
    return IBDatabase_Quendra->prepared(sql, IBTransaction_Edit.get());
}

TDM_Datenbanken::Sperranweisungen &TDM_Datenbanken::Sperren()
{
    if (!m_sperren)
        m_sperren = std::make_unique<Sperranweisungen>(*this);
    return *m_sperren;
}

void TDM_Datenbanken::Halter_Ende(bool Festschreiben)
{
    if (IBTransaction_User->isActive())
        Festschreiben ? IBTransaction_User->commit() : IBTransaction_User->rollback();
}

void TDM_Datenbanken::Halter_Anlegen(int ID)
{
    // The holder's row exists before the lock is taken: inserted after it,
    // the row's reference to the contract would wait for the very lock this
    // workstation holds. Another workstation that writes it first is fine.
    Sperranweisungen &s = Sperren();
    try {
        Halter_Ende(false);
        IBTransaction_User->start();
        s.halterAnlegen.param(QStringLiteral("ID")).setValue(ID);
        s.halterAnlegen.execute();
        Halter_Ende(true);
    } catch (const fb::Error &) {
        Halter_Ende(false);
    }
}

void TDM_Datenbanken::Halter_Nennen(int ID, const QString &Name)
{
    // the column holds 50 characters
    Sperranweisungen &s = Sperren();
    try {
        Halter_Ende(false);
        IBTransaction_User->start();
        s.halterNennen.param(QStringLiteral("NAME")).setValue(Name.left(50));
        s.halterNennen.param(QStringLiteral("ID")).setValue(ID);
        s.halterNennen.execute();
        Halter_Ende(true);
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Halter_Nennen"), e, false);
        Halter_Ende(false);
    }
}

QString TDM_Datenbanken::Halter_Der_Neuberechnung() const
{
    const QString arbeit = QStringLiteral(" (Neuberechnung)");
    return Benutzer_Name.left(50 - arbeit.size()) + arbeit;
}

bool TDM_Datenbanken::Lock_Vertrag(int ID)
{
    Sperranweisungen &s = Sperren();
    // The holder's row as committed now: read in the edit transaction, which
    // reads committed rows.
    auto halter = [&](QVariant &name) {
        if (!IBTransaction_Edit->isActive())
            IBTransaction_Edit->start();
        s.halter.param(QStringLiteral("ID")).setValue(ID);
        s.halter.execute();
        const bool da = !s.halter.eof();
        name = da ? s.halter.value(0) : QVariant();
        s.halter.close();
        return da;
    };
    // A fresh edit transaction takes the lock first and reads the holder's
    // row once under it; one that carries work of its own (a mass import
    // keeps it over contracts) makes sure of the row before the lock.
    const bool frisch = !IBTransaction_Edit->isActive();
    QVariant name;
    bool da = false;
    if (!frisch) {
        try {
            if (!halter(name))
                Halter_Anlegen(ID);
        } catch (const fb::Error &) {
            qz::Ausnahme_Protokollieren("Sperre: Lesen des Halters");
        }
    }
    // the lock, and the holder's row read under it in the same statement
    auto sperren = [&] {
        if (!Sperre_Zeile(ID, s.zeileMitHalter))
            return false;
        name = s.zeileMitHalter.value(0);
        da = s.zeileMitHalter.value(1).toInt() > 0;
        s.zeileMitHalter.close();
        return true;
    };
    if (!sperren())
        return false;
    // Only a contract without that row (its first opening) gives the lock
    // back, which is all a fresh transaction holds, to make the row, and
    // takes it again.
    if (!da && frisch) {
        try {
            IBTransaction_Edit->rollback();
        } catch (const std::exception &e) {
            Protokolliere_Fehler(QStringLiteral("Lock_Vertrag"), e, false);
        }
        Halter_Anlegen(ID);
        if (!sperren())
            return false;
    }
    // The name of the holder, visible to everybody; only the holder writes
    // it, read under the lock, and written only when it changes hands.
    if (!da || name.isNull() || name.toString() != Benutzer_Name)
        Halter_Nennen(ID, Benutzer_Name);
    return true;
}

bool TDM_Datenbanken::Sperre_Zeile(int ID)
{
    return Sperre_Zeile(ID, Sperren().zeile);
}

bool TDM_Datenbanken::Sperre_Zeile(int ID, fb::Statement &Anweisung)
{
    // the row lock: a dummy update in the edit transaction, which never
    // waits for another workstation
    try {
        if (!IBTransaction_Edit->isActive())
            IBTransaction_Edit->start();
        Anweisung.param(QStringLiteral("ID")).setValue(ID);
        Anweisung.execute();
        return true;
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Sperre_Zeile"), e, false);
        return false;
    }
}

bool TDM_Datenbanken::Vertrag_Locked(int ID)
{
    if (IBQuery_Vertragsdaten->isActive()
        && IBQuery_Vertragsdaten->paramByName(QStringLiteral("ID")).value().toInt() == ID)
        return true;
    bool locked = false;
    Sperranweisungen &s = Sperren();
    try {
        s.probeZeile.param(QStringLiteral("ID")).setValue(ID);
        s.probeZeile.execute();
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Vertrag_Locked"), e);
        locked = true;
    }
    try {
        if (s.probe->isActive())
            s.probe->rollback();
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Vertrag_Locked"), e);
    }
    Close_Warten(); // the caller's message must not be hidden
    return locked;
}

void TDM_Datenbanken::Get_Vertrag_Gesperrt_Von(int ID, QString &Benutzer)
{
    Benutzer.clear();
    std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
    data::Query q(IBDatabase_Quendra, t.get());
    q.sql().setLines({QStringLiteral("SELECT USER_GESPERRT FROM"), QStringLiteral(" VERTRAG_USER"),
                      QStringLiteral("Where ID_VERTRAGSDATEN=:ID_VERTRAGSDATEN")});
    q.paramByName(QStringLiteral("ID_VERTRAGSDATEN")).setValue(ID);
    q.open();
    if (!q.isEmpty())
        Benutzer = q.fieldByName(QStringLiteral("USER_GESPERRT")).asString();
    q.close();
}

bool TDM_Datenbanken::Is_Vertrag_Abgeschlossen(int ID)
{
    std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
    data::Query q(IBDatabase_Quendra, t.get());
    q.sql().setLines({QStringLiteral("SELECT VERTRAGABGESCHLOSSEN FROM"), QStringLiteral("VERTRAGSDATEN"),
                      QStringLiteral("WHERE ID=:ID")});
    q.paramByName(QStringLiteral("ID")).setValue(ID);
    q.open();
    if (q.isEmpty())
        throw EVertragExistiertNicht(QStringLiteral("Vertrag %1 existiert nicht.").arg(ID));
    const bool abgeschlossen = q.fieldByName(QStringLiteral("VERTRAGABGESCHLOSSEN")).asInteger() == 1;
    q.close();
    t->rollback();
    return abgeschlossen;
}

// --- deleting --------------------------------------------------------------------------

void TDM_Datenbanken::Delete_Vertrag(int ID)
{
    // the exemption of a take-over holds for the contract taken over only;
    // every other deletion asks the rights as they are stored now
    const bool uebernahme = Uebernahme_Vertrag && Uebernahme_Vertrag_ID == ID;
    if (!uebernahme) {
        const QString verweigert = Loeschen_Verweigert(ID);
        if (!verweigert.isEmpty())
            throw ELoeschenNichtErlaubt(verweigert);
    }
    if (IBQuery_Vertragsdaten->isActive() && IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).asInteger() == ID)
        throw EVertragBenutzt(
            QStringLiteral("Der Vertrag, den Sie löschen möchten, befindet sich zur Zeit in Bearbeitung. "
                           "Bitte schließen Sie den Vertrag bevor Sie ihn löschen."));
    std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
    t->setDefaultAction(fb::TransactionAction::Commit);
    t->setOptions(fb::TransactionOptions::editing());
    t->start();
    try {
        // Every dependent row goes with the contract in this transaction:
        // the child rows by their foreign keys, the memo texts, operating
        // costs and selection entries they own by the database's triggers.
        fb::Statement s(IBDatabase_Quendra, t.get());
        s.setSql(QStringLiteral("DELETE FROM VERTRAGSDATEN WHERE ID=:ID"));
        s.param(QStringLiteral("ID")).setValue(ID);
        s.execute();
    } catch (...) {
        t->rollback();
        throw;
    }
    t->commit();
    for (Vertragsmodul *m : m_vertragsmodule)
        m->Vertrag_Geloescht(ID);
}

void TDM_Datenbanken::Delete_Kaeufer_Verkaeufer(int ID)
{
    std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
    t->setDefaultAction(fb::TransactionAction::Commit);
    t->start();
    fb::Statement s(IBDatabase_Quendra, t.get());
    s.setSql(QStringLiteral("DELETE FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN=:ID"));
    s.param(QStringLiteral("ID")).setValue(ID);
    s.execute();
    t->commit();
}

// --- caption ---------------------------------------------------------------------------

void TDM_Datenbanken::Set_Vertrag_Caption()
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (!v.isActive())
        return;
    data::Query &fs = *IBQuery_Flurstueck;
    auto feld = [](data::DataSet &ds, const char *name) {
        data::Field *f = ds.isActive() ? ds.findField(QString::fromLatin1(name)) : nullptr;
        return f ? f->asString() : QString();
    };
    const QString flurstueck = feld(fs, "FLURSTUCK_1") + QLatin1Char('/') + feld(fs, "FLURSTUCK_2");
    QString text;
    if (GAA_Kennung_Aktiv) {
        QString kennung;
        if (data::Field *lu = v.findField(QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG")))
            kennung = lu->asString();
        text = QStringLiteral("GAA-Kennung %1, Reg.-Nr. %2/%3, Gemarkung %4, Flur %5, Flurstück %6 u.a.")
                   .arg(kennung, feld(v, "REG_NR_STR"), feld(v, "REG_JAHR"), feld(fs, "GEMARKUNG"), feld(fs, "FLUR"),
                        flurstueck);
    } else {
        text =
            QStringLiteral("Reg.-Nr. %1/%2, Gemarkung %3, Flur %4, Flurstück %5 u.a.")
                .arg(feld(v, "REG_NR_STR"), feld(v, "REG_JAHR"), feld(fs, "GEMARKUNG"), feld(fs, "FLUR"), flurstueck);
    }
    mainWindow().Set_Statuszeile(text);
    if (Vertragsfenster_Titel) {
        QString titel = Neuer_Vertrag     ? QStringLiteral("Kaufpreiserfassung")
                        : Get_Read_Only() ? QStringLiteral("Kaufpreis betrachten")
                                          : QStringLiteral("Kaufpreis bearbeiten");
        const int art = v.fieldByName(QStringLiteral("ART")).asInteger();
        if (art != 0)
            titel += QStringLiteral("  Objektart: ") + Objektart_Name(art);
        Vertragsfenster_Titel(titel);
    }
}
