#include "indexupdater/tdm_main.h"

#include "platform/firebird/statement.h"
#include "platform/registry/registry.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "schema/baupreisindex_daten.h"

#include <QStringList>

#include <stdexcept>

namespace qz::indexupdater {

namespace {

// Where each target program keeps its database folder: the first key that
// exists holds it; the updater never creates these keys.
struct tm_Ablage {
    Programm programm;
    const char *schluessel;
    const char *wert;
};
constexpr tm_Ablage kAblagen[] = {
    {Programm::Quendra, "SOFTWARE\\QZSoftware\\Quendra\\Dateiablage", "Datenbank"},
    {Programm::Talvo, "SOFTWARE\\QZSoftware\\Talvo2000\\Dateiablage", "Daten"},
    {Programm::Talvo, "SOFTWARE\\QZSoftware\\Vossik\\Dateiablage", "Daten"},
};

const tm_Ablage *tm_ErsteAblage(const Registry &reg, Programm p)
{
    for (const tm_Ablage &a : kAblagen)
        if (a.programm == p && reg.keyExists(QLatin1String(a.schluessel)))
            return &a;
    return nullptr;
}

QString tm_Tabelle(const QString &name)
{
    const auto reihe = schema::Reihe_Aus_Tabelle(name);
    if (!reihe)
        throw std::invalid_argument("Keine Baupreisindextabelle: " + name.toStdString());
    return QLatin1String(schema::Indextabelle(*reihe));
}

void tm_Ausfuehren(fb::Database &db, fb::Transaction &t, const QString &sql)
{
    fb::Statement s(&db, &t);
    s.setSql(sql);
    s.execute();
    s.close();
}

} // namespace

Tdm_Main::Tdm_Main()
    : m_db(std::make_unique<fb::Database>())
    , m_tr(std::make_unique<fb::Transaction>(m_db.get()))
{
    m_db->setSqlDialect(1);
    m_db->setDefaultTransaction(m_tr.get());
}

Tdm_Main::~Tdm_Main()
{
    try {
        DB_Close();
    } catch (...) {
        // closing at the end of the run must not throw
    }
}

bool Tdm_Main::DB_Open(const QString &S_Gdb, const QString &fSYSDBA_Pwd)
{
    try {
        if (m_db->isConnected())
            m_db->close(); // an open transaction ends with its default action
        m_db->setDatabaseName(S_Gdb);
        m_db->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + fSYSDBA_Pwd,
                         QStringLiteral("lc_ctype=WIN1252")});
        m_db->open();
        if (!m_tr->isActive())
            m_tr->start();
        return true;
    } catch (const std::exception &) {
        qz::Ausnahme_Protokollieren("Indexnachtrag: Verbinden mit der Datenbank");
        try {
            if (m_db->isConnected())
                m_db->close();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Indexnachtrag: Schließen nach fehlgeschlagenem Verbinden");
        }
        return false;
    }
}

void Tdm_Main::DB_Close()
{
    if (m_tr->isActive())
        m_tr->commit();
    if (m_db->isConnected())
        m_db->close();
}

bool Tdm_Main::Verbunden() const
{
    return m_db->isConnected();
}

QString Tdm_Main::Verbindung() const
{
    return m_db->isConnected() ? m_db->databaseName() : QString();
}

int Tdm_Main::GetWST_NewID(const QString &sTabeleName)
{
    fb::Statement s(m_db.get(), m_tr.get());
    s.setSql(QStringLiteral("SELECT MAX(ID) AS NEWID FROM ") + tm_Tabelle(sTabeleName));
    m_tr->ensureStarted();
    s.execute();
    const int neu = s.isNull(0) ? 1 : static_cast<int>(s.asInteger(0)) + 1;
    s.close();
    return neu;
}

bool Tdm_Main::Pruefe_Datenbankstand(const QString &Spalte)
{
    const QString gesucht = Spalte.trimmed().toUpper();
    m_tr->ensureStarted();
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen) {
        fb::Statement s(m_db.get(), m_tr.get());
        s.setSql(QStringLiteral("SELECT * FROM ") + QLatin1String(schema::Indextabelle(r))
                 + QStringLiteral(" WHERE 1=2"));
        s.execute();
        bool gefunden = false;
        for (int i = s.columnCount() - 1; i >= 0 && !gefunden; --i)
            gefunden = s.column(i).name.toUpper() == gesucht;
        s.close();
        if (!gefunden)
            return false;
    }
    return true;
}

bool Tdm_Main::BPI_Aktualisieren()
{
    if (!Pruefe_Datenbankstand(QStringLiteral("DATUM")))
        return false;
    // the module's own reading transaction ends, so the viewer sees the new rows afterwards
    if (m_tr->isActive())
        m_tr->commit();
    fb::Transaction lauf(m_db.get());
    lauf.start();
    try {
        for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen) {
            const QString tabelle = QLatin1String(schema::Indextabelle(r));
            tm_Ausfuehren(*m_db, lauf, QStringLiteral("DELETE FROM ") + tabelle);
            schema::Baupreisindex_Schreiben(*m_db, lauf, r);
            tm_Ausfuehren(*m_db, lauf, QStringLiteral("DELETE FROM ") + tabelle
                                           + QStringLiteral(" WHERE DATUM IS NULL"));
        }
        lauf.commit();
    } catch (...) {
        if (lauf.isActive())
            lauf.rollback();
        m_tr->start();
        throw;
    }
    m_tr->start();
    return true;
}

QString Tdm_Main::Datenbank() const
{
    try {
        const Registry reg;
        const tm_Ablage *a = tm_ErsteAblage(reg, m_proArt);
        return a ? reg.readString(QLatin1String(a->schluessel), QLatin1String(a->wert)).trimmed() : QString();
    } catch (const std::exception &) {
        return QString();
    }
}

void Tdm_Main::SetDatenbankpfad(const QString &sValue)
{
    Registry reg;
    if (const tm_Ablage *a = tm_ErsteAblage(reg, m_proArt))
        reg.writeString(QLatin1String(a->schluessel), QLatin1String(a->wert), sValue);
}

QString Wandle_Unixpfad(const QString &Pfad)
{
    if (Pfad.isEmpty())
        return Pfad;
    QString p = Pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString Baupreisindex_Stand()
{
    const schema::Baupreisindexzeile *neueste = nullptr;
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen) {
        const auto &zeilen = schema::Baupreisindex_Lieferung(r);
        if (!zeilen.empty() && (!neueste || zeilen.back().datum > neueste->datum))
            neueste = &zeilen.back();
    }
    if (!neueste)
        return QString();
    return neueste->quartal ? QStringLiteral("%1. Quartal %2").arg(*neueste->quartal).arg(neueste->jahr)
                            : QString::number(neueste->jahr);
}

} // namespace qz::indexupdater
