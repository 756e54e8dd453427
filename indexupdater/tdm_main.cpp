#include "indexupdater/tdm_main.h"

#include "indexupdater/bpi_arbeitsmappe.h"

#include "core/tdbeinstellungen.h"
#include "platform/firebird/statement.h"
#include "platform/registry/registry.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "schema/baupreisindex_daten.h"

#include <QFileInfo>
#include <QStringList>

#include <stdexcept>

namespace qz::indexupdater {

namespace {

// The settings row of the last index workbook.
const char *const kExcelGruppe = "READEXCELFILE";
const char *const kExcelSchluessel = "BPIEXCELFILE";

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

void Tdm_Main::Im_Lauf(const std::function<void()> &Lauf)
{
    // the module's reading transaction ends, so the viewer sees the new rows afterwards
    if (m_tr->isActive())
        m_tr->commit();
    m_tr->start();
    try {
        Lauf();
        m_tr->commit();
    } catch (...) {
        if (m_tr->isActive())
            m_tr->rollback();
        m_tr->start();
        throw;
    }
    m_tr->start();
}

void Tdm_Main::Reihe_Ersetzen(schema::Baupreisindexreihe Reihe, const std::vector<schema::Baupreisindexzeile> &Zeilen)
{
    const QString tabelle = QLatin1String(schema::Indextabelle(Reihe));
    tm_Ausfuehren(*m_db, *m_tr, QStringLiteral("DELETE FROM ") + tabelle);
    schema::Baupreisindex_Schreiben(*m_db, *m_tr, Reihe, Zeilen);
    tm_Ausfuehren(*m_db, *m_tr, QStringLiteral("DELETE FROM ") + tabelle + QStringLiteral(" WHERE DATUM IS NULL"));
}

bool Tdm_Main::BPI_Aktualisieren()
{
    if (!Pruefe_Datenbankstand(QStringLiteral("DATUM")))
        return false;
    Im_Lauf([this] {
        for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen)
            Reihe_Ersetzen(r, schema::Baupreisindex_Lieferung(r));
    });
    return true;
}

bool Tdm_Main::BPI_Einlesen(const schema::Baupreisindexreihen &Reihen, const QString &Datei,
                            const std::function<void()> &Abschluss)
{
    if (!Pruefe_Datenbankstand(QStringLiteral("DATUM")))
        return false;
    Im_Lauf([&] {
        TDBEinstellungen einstellungen;
        einstellungen.setIBDatabase(m_db.get());
        einstellungen.WriteString(QLatin1String(kExcelGruppe), QLatin1String(kExcelSchluessel), Datei);
        for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen)
            if (Reihen.contains(r))
                Reihe_Ersetzen(r, Reihen.value(r));
        if (Abschluss)
            Abschluss();
    });
    return true;
}

QString Tdm_Main::Lese_BPIExceldatei()
{
    try {
        m_tr->ensureStarted();
        TDBEinstellungen einstellungen;
        einstellungen.setIBDatabase(m_db.get());
        const QString datei =
            einstellungen.ReadString(QLatin1String(kExcelGruppe), QLatin1String(kExcelSchluessel), QString());
        return !datei.isEmpty() && QFileInfo::exists(datei) ? datei : QString();
    } catch (const std::exception &) {
        // a database without the settings table (a valuation product's): no workbook
        return QString();
    }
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
    schema::Baupreisindexreihen lieferung;
    for (schema::Baupreisindexreihe r : schema::kBaupreisindexreihen)
        lieferung[r] = schema::Baupreisindex_Lieferung(r);
    return Baupreisindex_Stand(lieferung);
}

} // namespace qz::indexupdater
