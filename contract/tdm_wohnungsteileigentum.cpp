#include "contract/tdm_wohnungsteileigentum.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/evertragbenutzt.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/statement.h"

using namespace qz;

TDM_WohnungsTeileigentum::TDM_WohnungsTeileigentum(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , m_dm(Datenbanken)
    , m_teileigentum(
          std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, Datenbanken->IBTransaction_Edit.get()))
    , m_stellplaetze(
          std::make_unique<data::Query>(Datenbanken->IBDatabase_Quendra, Datenbanken->IBTransaction_Edit.get()))
    , m_teileigentumUpdate(
          std::make_unique<data::UpdateSQL>(QStringLiteral("TEILEIGENTUM"), QStringLiteral("ID_VERTRAGSDATEN")))
    , m_stellplaetzeUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("STELLPLAETZE")))
{
    setObjectName(QStringLiteral("DM_WohnungsTeileigentum"));
    m_teileigentum->setObjectName(QStringLiteral("IBQuery_Teileigentum"));
    m_teileigentum->sql().setText(QStringLiteral("SELECT * FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"));
    m_stellplaetze->setObjectName(QStringLiteral("IBQuery_Stellplaetze"));
    m_stellplaetze->sql().setText(QStringLiteral("SELECT * FROM STELLPLAETZE WHERE ID_VERTRAGSDATEN=:ID"));
    m_stellplaetze->generatorField = {QStringLiteral("ID"), QStringLiteral("G_STELLPLAETZE")};
    DS_Teileigentum = new data::DataSource(m_teileigentum.get(), this);
    DS_Stellplaetze = new data::DataSource(m_stellplaetze.get(), this);

    auto teileigentum = [this](data::DataSet &ds) { IBQuery_TeileigentumAfterInsert(ds); };
    m_teileigentum->afterInsert = teileigentum;
    m_teileigentum->afterEdit = teileigentum;
    auto stellplatz = [this](data::DataSet &ds) { IBQuery_StellplaetzeAfterInsert(ds); };
    m_stellplaetze->afterInsert = stellplatz;
    m_stellplaetze->afterEdit = stellplatz;
    auto filter = [this](data::DataSet &ds) {
        if (m_dm)
            m_dm->Set_Zahlenfeld_Filter(ds);
    };
    m_teileigentum->afterOpen = filter;
    m_stellplaetze->afterOpen = filter;
    // pending input is posted before the record closes; closing never fails
    m_teileigentum->beforeClose = [](data::DataSet &ds) {
        try {
            Post_DataSet(ds);
        } catch (...) { }
    };
    for (const char *s : {"ME_ANTEIL", "ME_VON"})
        m_teileigentum->declareField(QString::fromLatin1(s)).onChange = [this](data::Field &) {
            Miteigentumsanteil_Geaendert();
        };

    const bool lesen = m_dm->Get_Read_Only();
    m_teileigentum->setUpdateObject(lesen ? nullptr : m_teileigentumUpdate.get());
    m_stellplaetze->setUpdateObject(lesen ? nullptr : m_stellplaetzeUpdate.get());
    m_dm->Set_Teileigentum_Dienst(this);
    m_dm->Registriere_Vertragsmodul(this);
}

TDM_WohnungsTeileigentum::~TDM_WohnungsTeileigentum()
{
    if (m_dm) {
        m_dm->Set_Teileigentum_Dienst(nullptr);
        m_dm->Entferne_Vertragsmodul(this);
    }
}

data::DataSet *TDM_WohnungsTeileigentum::IBQuery_Teileigentum()
{
    return m_teileigentum.get();
}

// --- opening and closing ---------------------------------------------------------

bool TDM_WohnungsTeileigentum::Open_Teileigentum()
{
    try {
        Close_Teileigentum();
        if (Open_Teileigentum_Queries())
            return true;
    } catch (...) { }
    Close_Teileigentum();
    return false;
}

bool TDM_WohnungsTeileigentum::Open_Teileigentum_Queries()
{
    try {
        const int id = m_dm->Offene_Vertrags_ID();
        m_teileigentum->paramByName(QStringLiteral("ID")).setValue(id);
        m_teileigentum->open();
        m_teileigentum->next();
        m_teileigentum->first();
        m_stellplaetze->paramByName(QStringLiteral("ID")).setValue(id);
        m_stellplaetze->open();
        return true;
    } catch (...) {
        Close_Teileigentum();
        return false;
    }
}

void TDM_WohnungsTeileigentum::Close_Teileigentum()
{
    m_teileigentum->close();
    m_stellplaetze->close();
}

void TDM_WohnungsTeileigentum::Set_Read_Only(bool Read_Only)
{
    if (m_teileigentum->isActive() || m_stellplaetze->isActive())
        throw EVertragBenutzt(QStringLiteral("ReadOnly Modus kann nur bei deaktivierten Tabellen verändert werden."));
    m_teileigentum->setUpdateObject(Read_Only ? nullptr : m_teileigentumUpdate.get());
    m_stellplaetze->setUpdateObject(Read_Only ? nullptr : m_stellplaetzeUpdate.get());
}

// --- defaults ------------------------------------------------------------------------

void TDM_WohnungsTeileigentum::IBQuery_TeileigentumAfterInsert(data::DataSet &ds)
{
    data::Field &id = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
    if (id.isNull())
        id.setAsInteger(m_dm->Offene_Vertrags_ID());
    for (const char *s : {"BESBAUT_ART", "BESEINR_ART", "INVENTAR_ART"}) {
        data::Field &f = ds.fieldByName(QString::fromLatin1(s));
        if (f.isNull())
            f.setAsInteger(1); // lump sum
    }
    for (const char *s : {"VERMIETUNGSSITUATION", "TEILMARKT"}) {
        data::Field &f = ds.fieldByName(QString::fromLatin1(s));
        if (f.isNull())
            f.setAsInteger(0);
    }
}

void TDM_WohnungsTeileigentum::IBQuery_StellplaetzeAfterInsert(data::DataSet &ds)
{
    data::Field &id = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
    if (id.isNull())
        id.setAsInteger(m_dm->Offene_Vertrags_ID());
}

void TDM_WohnungsTeileigentum::Miteigentumsanteil_Geaendert()
{
    // the ground rent per m² of condominium rights and the ground-lease land
    // value follow the share (other object types have no ground lease)
    if (!m_dm || !m_dm->IBQuery_Vertragsdaten->isActive())
        return;
    const int art = m_dm->IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ART")).asInteger();
    if (art < 11 || art > 14)
        return;
    m_dm->IBQuery_ErbbauERBBAUZINS_GEZAHLTChange(m_teileigentum->fieldByName(QStringLiteral("ME_ANTEIL")));
    m_dm->Copy_Bodenwert_Erbbau();
}

// --- values for other modules --------------------------------------------------------

double TDM_WohnungsTeileigentum::Wert(const char *Spalte)
{
    if (m_teileigentum->isActive()) {
        const data::Field &f = m_teileigentum->fieldByName(QString::fromLatin1(Spalte));
        return f.isNull() ? 0.0 : f.asFloat();
    }
    std::unique_ptr<fb::Statement> s = m_dm->Create_IBSQL();
    s->setSql(QStringLiteral("SELECT ") + QString::fromLatin1(Spalte)
              + QStringLiteral(" FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"));
    s->param(QStringLiteral("ID")).setValue(m_dm->Offene_Vertrags_ID());
    s->execute();
    const double wert = s->eof() || s->isNull(0) ? 0.0 : s->asDouble(0);
    s->close();
    return wert;
}

double TDM_WohnungsTeileigentum::Get_Sondernutzung_Wert()
{
    return Wert("SONDERNUTZUNG_WERT");
}

double TDM_WohnungsTeileigentum::Get_Stellplaetze_Wert()
{
    return Wert("STELLPLAETZE_WERT");
}

bool TDM_WohnungsTeileigentum::Get_BauteilEinrichtung_Werte(double &Besbaut, double &Beseinr, double &Inventar)
{
    Besbaut = Wert("BESBAUT_WERT");
    Beseinr = Wert("BESEINR_WERT");
    Inventar = Wert("INVENTAR_WERT");
    return true;
}

bool TDM_WohnungsTeileigentum::Get_Miteigentumsanteil(double &Anteil)
{
    if (!m_teileigentum->isActive())
        return Get_Miteigentumsanteil_Vertrag(m_dm->Offene_Vertrags_ID(), Anteil);
    const data::Field &von = m_teileigentum->fieldByName(QStringLiteral("ME_VON"));
    if (von.isNull() || Ist_Null(von.asFloat()))
        return false;
    const data::Field &anteil = m_teileigentum->fieldByName(QStringLiteral("ME_ANTEIL"));
    Anteil = (anteil.isNull() ? 0.0 : anteil.asFloat()) / von.asFloat();
    return true;
}

bool TDM_WohnungsTeileigentum::Get_Miteigentumsanteil_Vertrag(int ID, double &Anteil)
{
    std::unique_ptr<fb::Statement> s = m_dm->Create_IBSQL();
    s->setSql(QStringLiteral("SELECT ME_VON, ME_ANTEIL FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"));
    s->param(QStringLiteral("ID")).setValue(ID);
    s->execute();
    const double von = s->eof() || s->isNull(0) ? 0.0 : s->asDouble(0);
    const double anteil = s->eof() || s->isNull(1) ? 0.0 : s->asDouble(1);
    s->close();
    if (Ist_Null(von)) {
        Anteil = 0;
        return false;
    }
    Anteil = anteil / von;
    return true;
}

bool TDM_WohnungsTeileigentum::Get_Teileigentum_Werte(data::DataSet &DataSet, double &Besbaut, double &Beseinr,
                                                      double &Inventar, double &Sondernutzung, double &Stellplaetze)
{
    data::Field *idv = DataSet.findField(QStringLiteral("ID_VERTRAGSDATEN"));
    if (!idv)
        return false;
    fb::Database *db = m_dm->IBDatabase_Quendra;
    fb::Transaction *t = m_dm->IBTransaction_Edit.get();
    if (auto *q = qobject_cast<data::Query *>(&DataSet)) {
        if (q->database())
            db = q->database();
        if (q->transaction())
            t = q->transaction();
    }
    fb::Statement s(db, t);
    s.setSql(QStringLiteral("SELECT STELLPLAETZE_WERT, SONDERNUTZUNG_WERT, INVENTAR_WERT, BESEINR_WERT, BESBAUT_WERT "
                            "FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"));
    s.param(QStringLiteral("ID")).setValue(idv->value());
    s.execute();
    auto wert = [&](int i) { return s.eof() || s.isNull(i) ? 0.0 : s.asDouble(i); };
    Stellplaetze = wert(0);
    Sondernutzung = wert(1);
    Inventar = wert(2);
    Beseinr = wert(3);
    Besbaut = wert(4);
    s.close();
    return true;
}
