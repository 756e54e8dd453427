#include "search/engine/trefferliste.h"

#include "core/auswahllisten.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

#include <QDebug>
#include <QObject>

namespace qz::search {

namespace {

// The columns every search statement delivers, in the order of the list.
const char *const kSuchspalten[] = {
    "ID",
    "REG_NR_STR",
    "REG_NR",
    "REG_JAHR",
    "NOTAR_AMTSGERICHT",
    "URKUNDENNR",
    "VERTRAGSDATUM",
    "POSTLEITZAHL",
    "KAUFPREIS",
    "GR_STRASSE",
    "GR_HAUSNUMMER",
    "GR_POSTLEITZAHL",
    "GR_ORTSNAME",
    "GR_GESAMTFLAECHE",
    "VIEW_TEILMARKT",
    "VIEW_OBJEKTART",
    "AUFTEILUNGSPLAN_NR",
    "ART",
    "GEMEINBEDARF_FLAG",
    "GEMEINBEDARF_FELD_1",
    "GUTACHTERAUSSCHUSSKENNUNG",
};

// Columns the list holds without showing them.
const char *const kVerborgen[] = {"ART", "GEMEINBEDARF_FELD_1", "GUTACHTERAUSSCHUSSKENNUNG", "REG_NR"};

// The display formats of the list's columns.
const struct {
    const char *spalte;
    const char *format;
} kFormate[] = {
    {"REG_JAHR", "0000"},
    {"KAUFPREIS", "#,###,##0.##;-#,###,##0.##"},
    {"GR_GESAMTFLAECHE", "#0.##"},
};

const QString kLuGaa = QStringLiteral("LU_GUTACHTERAUSSCHUSSKENNUNG");

QStringList spaltennamen()
{
    QStringList l;
    for (const char *s : kSuchspalten)
        l << QString::fromLatin1(s);
    return l;
}

QString suchspalten()
{
    QStringList felder;
    for (const char *s : kSuchspalten)
        felder << QStringLiteral("VERTRAGSDATEN.") + QString::fromLatin1(s);
    return felder.join(QLatin1Char(',')) + QLatin1Char(' ');
}

// The designation of a key in a list (ID, BEZ); empty without the list or
// the key.
QString bezeichnungIn(data::DataSet *liste, const QVariant &schluessel)
{
    if (!liste || schluessel.isNull())
        return QString();
    return liste->lookup(QStringLiteral("ID"), {schluessel}, QStringLiteral("BEZ")).toString();
}

} // namespace

// --- statement pieces ------------------------------------------------------------------

QString Trefferliste::Suche_Felder()
{
    return QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG.BEZ AS LU_GUTACHTERAUSSCHUSSKENNUNG,") + suchspalten();
}

// The statement of the criteria reads the contracts without the list of
// committees: the committee's name comes by a sub-select on its key (none
// when the key names no committee), so that the engine may read the
// contracts through an index in the order of the register numbers instead
// of sorting them.
QString Trefferliste::Kriterien_Felder()
{
    return QStringLiteral("(SELECT GAA.BEZ FROM N_GUTACHTERAUSSCHUSSKENNUNG GAA WHERE "
                          "GAA.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG) AS LU_GUTACHTERAUSSCHUSSKENNUNG,")
           + suchspalten();
}

QString Trefferliste::Kriterien_Where()
{
    return QStringLiteral("WHERE 1=1");
}

// The committee names join the contracts as a left join would: the list
// of committees gets one row without key, which every contract meets whose
// key names no committee (none, 0, or one deleted since), so that those
// are found too. The contract's key stands only inside the sub-select, so
// the engine reads the contracts through the indexes of the criteria and
// looks their committee up, instead of walking every contract of a
// committee through the committee index.
QString Trefferliste::Suche_Tabellen()
{
    return QStringLiteral(" (SELECT ID, BEZ FROM N_GUTACHTERAUSSCHUSSKENNUNG UNION ALL SELECT CAST(NULL AS INTEGER), "
                          "CAST(NULL AS VARCHAR(50)) FROM RDB$DATABASE) N_GUTACHTERAUSSCHUSSKENNUNG,");
}

QString Trefferliste::Suche_Where()
{
    return QStringLiteral("WHERE N_GUTACHTERAUSSCHUSSKENNUNG.ID IS NOT DISTINCT FROM (SELECT GAA.ID FROM "
                          "N_GUTACHTERAUSSCHUSSKENNUNG GAA WHERE GAA.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG)");
}

// --- the list --------------------------------------------------------------------------

Trefferliste::Trefferliste(fb::Database &Verbindung, fb::Transaction &Transaktion, Auswahllisten *Listen,
                           QObject &Besitzer)
    : m_transaktion(&Transaktion)
    , m_listen(Listen)
    , m_abfrage(std::make_unique<data::Query>(&Verbindung))
    , m_liste(std::make_unique<data::ClientDataSet>())
{
    const QStringList spalten = spaltennamen();
    data::Query &q = *m_abfrage;
    q.setObjectName(QStringLiteral("sqlSuche_Vertragsdaten"));
    q.setAutoCommit(true);
    q.sql().setLines({QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")),
                      QStringLiteral("FROM VERTRAGSDATEN"), QStringLiteral("ORDER BY ID")});
    q.beforeOpen = [this](data::DataSet &) { Vor_Oeffnen(); };

    data::ClientDataSet &liste = *m_liste;
    liste.setObjectName(QStringLiteral("Trefferliste"));
    liste.setProvider(m_abfrage.get());
    liste.setReadOnly(true);
    for (const QString &s : spalten)
        liste.declareField(s);
    for (const auto &f : kFormate)
        liste.fieldByName(QString::fromLatin1(f.spalte)).setDisplayFormat(QString::fromLatin1(f.format));
    for (const char *verborgen : kVerborgen)
        liste.fieldByName(QString::fromLatin1(verborgen)).setVisible(false);
    liste.declareField(QStringLiteral("STR_TEILMARKT"), data::FieldKind::InternalCalc, data::FieldType::String, 50);
    liste.declareField(QStringLiteral("STR_OBJEKTART"), data::FieldKind::InternalCalc, data::FieldType::String, 50);
    liste.declareField(QStringLiteral("DRUCKFLAG"), data::FieldKind::Calculated, data::FieldType::Integer);
    // The committee's designation: a statement built with Suche_Felder
    // brings it as a column; for any other the list looks it up itself
    // (the lookup field is added after the columns are bound, see
    // Nach_Oeffnen).
    liste.beforeOpen = [this](data::DataSet &ds) {
        m_rechenfelder = {}; // the fields of this opening are found anew
        ds.removeDeclaredField(kLuGaa);
    };
    liste.afterOpen = [this](data::DataSet &) { Nach_Oeffnen(); };
    liste.onCalcFields = [this](data::DataSet &) { Berechnen(); };
    m_quelle = std::make_unique<data::DataSource>(&liste);
    m_quelle->setObjectName(QStringLiteral("DS_Suche_Vertragsdaten"));
    // the owner's children (the connection) still exist when it tells of
    // its end, its members (the transaction) no more
    m_besitzerEnde = QObject::connect(&Besitzer, &QObject::destroyed, [this] { Verwaisen(); });
}

Trefferliste::~Trefferliste()
{
    QObject::disconnect(m_besitzerEnde);
    // the grids that still show the list lose it before it goes
    m_quelle.reset();
}

void Trefferliste::Verwaisen()
{
    m_transaktion = nullptr;
    m_liste->clearIndexDefs();
    m_liste->close();
    m_liste->setProvider(nullptr);
    m_abfrage.reset();
}

void Trefferliste::Vor_Oeffnen()
{
    // an old fault of the search engine's bracketing
    QString text = m_abfrage->sql().text();
    text.replace(QStringLiteral(")/))"), QStringLiteral(")))"));
    MainWindowLink &hauptfenster = MainWindowLink::current();
    if (hauptfenster.Show_SQL_Aktiv())
        hauptfenster.Zeige_SQL(text);
    m_abfrage->sql().setLines(text.split(QLatin1Char('\n')));
    m_anweisung = m_abfrage->sql().lines();
}

void Trefferliste::Oeffnen(const QStringList &Anweisung, bool Nur_Lesend)
{
    Schliessen();
    if (Verwaist())
        return;
    m_abfrage->sql().setLines(Anweisung);
    m_anweisung = Anweisung;
    m_geoeffnet = true;
    if (!m_transaktion->isActive())
        m_transaktion->start();
    data::ClientDataSet &liste = *m_liste;
    liste.clearIndexDefs();
    // grids learn of the list once its fields are complete
    liste.disableControls();
    auto oeffnen = [&] {
        try {
            liste.open();
        } catch (...) {
            liste.enableControls();
            qWarning().noquote() << "SQL:" << m_abfrage->sql().text();
            throw;
        }
        liste.enableControls();
    };
    if (!Nur_Lesend || !m_abfrage->database()) {
        oeffnen();
        return;
    }
    data::Query &q = *m_abfrage;
    fb::Transaction t(q.database(), fb::TransactionOptions::lists());
    q.setTransaction(&t);
    auto loesen = [&q, &t](bool ok) {
        q.close();
        q.setTransaction(nullptr);
        if (t.isActive())
            ok ? t.commit() : t.rollback();
    };
    try {
        oeffnen();
    } catch (...) {
        loesen(false);
        throw;
    }
    loesen(true);
}

void Trefferliste::Nach_Oeffnen()
{
    data::ClientDataSet &liste = *m_liste;
    liste.fieldByName(QStringLiteral("POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
    liste.fieldByName(QStringLiteral("GR_POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
    if (!liste.findField(kLuGaa)) {
        data::Field &gaa = liste.declareField(kLuGaa, data::FieldKind::Lookup, data::FieldType::String, 50);
        gaa.keyFields = QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG");
        gaa.lookupKeyFields = QStringLiteral("ID");
        gaa.lookupResultField = QStringLiteral("BEZ");
        gaa.lookupDataSet = m_listen ? m_listen->GAA_Kennungen() : nullptr;
    }
    if (Anzahl_Anzeigen)
        Anzahl_Anzeigen(Anzahl());
}

void Trefferliste::Berechnen()
{
    data::ClientDataSet &liste = *m_liste;
    Rechenfelder &f = m_rechenfelder;
    if (!f.druckflag) {
        const auto feld = [&liste](const char *name) { return &liste.fieldByName(QString::fromLatin1(name)); };
        f = {feld("VIEW_TEILMARKT"),      feld("VIEW_OBJEKTART"),    feld("STR_TEILMARKT"), feld("STR_OBJEKTART"),
             feld("GEMEINBEDARF_FELD_1"), feld("GEMEINBEDARF_FLAG"), feld("DRUCKFLAG")};
    }
    f.strTeilmarkt->setAsString(bezeichnungIn(m_listen ? m_listen->Teilmarkt_Liste() : nullptr, f.teilmarkt->value()));
    if (f.gemeinbedarfFeld->asInteger() == 3 && f.gemeinbedarfFlag->asInteger() == 1)
        f.strObjektart->setAsString(QStringLiteral("bleibende Gemeinbedarsfläche"));
    else
        f.strObjektart->setAsString(
            bezeichnungIn(m_listen ? m_listen->Objektart_Liste() : nullptr, f.objektart->value()));
    f.druckflag->setAsInteger(1);
}

void Trefferliste::Schliessen()
{
    m_liste->clearIndexDefs();
    m_liste->close();
    if (m_transaktion && m_transaktion->isActive())
        m_transaktion->rollback();
}

bool Trefferliste::Offen() const
{
    return m_liste->isActive();
}

int Trefferliste::Anzahl() const
{
    return m_liste->isActive() ? m_liste->recordCount() : 0;
}

void Trefferliste::Sortieren(const QString &Felder, bool Aufsteigend)
{
    data::ClientDataSet &liste = *m_liste;
    liste.setIndexName(QString());
    const QString felder = Felder.trimmed();
    if (felder.isEmpty())
        return;
    const bool absteigend = !Aufsteigend;
    int nummer = 0;
    for (const data::ClientDataSet::IndexDef &d : liste.indexDefs()) {
        if (d.fields == felder && d.descending == absteigend) {
            liste.setIndexName(d.name);
            return;
        }
        if (d.name.startsWith(QLatin1String("AUT_")))
            nummer = d.name.mid(4, 3).toInt();
    }
    const QString name = QStringLiteral("AUT_") + QString::number(nummer + 1);
    liste.addIndex(name, felder, true, absteigend);
    liste.setIndexName(name);
}

data::DataSet *Trefferliste::Treffer()
{
    return m_liste->isActive() ? m_liste.get() : nullptr;
}

QStringList Trefferliste::Anweisung() const
{
    return m_geoeffnet ? m_anweisung : QStringList();
}

} // namespace qz::search
