/*
 * Gives a benchmark its own writable database folder and a central data module connected to it.
 * The constructor copies the kept database, brings its schema up to date and hands over to
 * wecken(), which names the folder in the settings, takes the main window link and makes the
 * modules. ruhen() undoes only the module part, so the files and link routines remain for the next
 * waking. A set m_zentral marks the workstation as awake; it only borrows the object owned by
 * m_module or m_dm.
 */
#include "bench/arbeitsplatz.h"

#include "bench/vertragsbestand.h"
#include "buildings/anbindung.h"
#include "contract/anbindung.h"
#include "core/mainf_anbindung.h"
#include "lookup/anbindung.h"
#include "nhk/anbindung.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/schemaupdater.h"
#include "shell/datenmodule.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <stdexcept>

namespace qz::bench {

Arbeitsplatz::Arbeitsplatz(int vertraege, bool programmodule)
{
    const QString bestand = Bestand(Bestandsordner(), vertraege,
                                    [](int n) { std::fprintf(stderr, "Bestand: %d Verträge geschrieben\r", n); });
    if (!QFile::copy(bestand, datei()))
        throw std::runtime_error("cannot copy the contract database");
    QFile::setPermissions(datei(), QFile::permissions(datei()) | QFileDevice::WriteOwner);
    Schema_Nachziehen(datei());
    m_einstellungen.QZ_ModulName = QStringLiteral("Quendra");
    m_einstellungen.Definiere_ModulRegKey();
    m_einstellungen.SetPfad_Datenbank(m_ordner.path());
    install(this);
    if (programmodule) {
        // the lookup lists of the modules read the lookup database beside it
        schema::SchemaUpdater::createDatabase(QDir(m_ordner.path()).filePath(schema::kLookupDatabaseFile),
                                              schema::DatabaseKind::Lookup);
        m_anbindung = std::make_unique<mainf::TMainF_Anbindung>();
    }
    wecken();
}

void Arbeitsplatz::wecken()
{
    if (m_zentral)
        return;
    // the database folder is a setting of the user's registry, shared by
    // every workstation of the process: the one that wakes names its own
    m_einstellungen.SetPfad_Datenbank(m_ordner.path());
    install(this);
    if (m_anbindung) {
        // the data modules of the subsystems that follow a contract
        if (m_anbindung->Datenmodule.empty()) {
            // Done on the first waking only: m_anbindung outlives ruhen(), so its list is already
            // filled the next time.
            lookup::Anbinden(*m_anbindung);
            // The lambda reads DM_Datenbanken when it is called, not here, where Erzeugen has yet
            // to run.
            contract::Anbinden(*m_anbindung, [] { return DM_Datenbanken; });
            nhk::Anbinden(*m_anbindung);
            buildings::Anbinden(*m_anbindung);
        }
        m_module = std::make_unique<mainf::Datenmodule>();
        m_module->Erzeugen(*m_anbindung);
        m_zentral = m_module->Zentral();
    } else {
        m_dm = std::make_unique<TDM_Datenbanken>();
        m_zentral = m_dm.get();
    }
    m_zentral->Benutzer_Name = QStringLiteral("Messung");
    // the measuring clerk has access to every sub-market
    m_zentral->Recht_Zugang_Unbebaut = m_zentral->Recht_Zugang_Bebaut = m_zentral->Recht_Zugang_Erbbau =
        m_zentral->Recht_Zugang_WTE = true;
    if (!m_zentral->Check_Connection())
        throw std::runtime_error("cannot connect the data module");
}

void Arbeitsplatz::ruhen()
{
    // Without the program's modules nothing is freed: m_dm and m_zentral stay, and wecken() then
    // returns at once.
    if (!m_module)
        return;
    m_module->Freigeben(*m_anbindung);
    m_module.reset();
    m_zentral = nullptr;
}

Arbeitsplatz::~Arbeitsplatz()
{
    ruhen();
    m_dm.reset();
    // Another workstation may have taken the link since; its entry must stay.
    if (&current() == this)
        install(nullptr);
}

QString Arbeitsplatz::datei() const
{
    return QDir(m_ordner.path()).filePath(schema::kMainDatabaseFile);
}

std::vector<int> Arbeitsplatz::Stichprobe(int anzahl, int versatz)
{
    fb::Database db;
    db.setDatabaseName(datei());
    db.open();
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT ID FROM VERTRAGSDATEN ORDER BY ID"));
    std::vector<int> alle;
    for (s.execute(); !s.eof(); s.next())
        alle.push_back(static_cast<int>(s.asInteger(0)));
    s.close();
    t.commit();
    std::vector<int> auswahl;
    // With 10 IDs and anzahl 4 the indices are 0, 2, 5, 7, with versatz 1 they are 1, 3, 6, 8. The
    // modulo wraps past the end, so a sample larger than the table repeats IDs; an empty table
    // gives an empty sample.
    for (int i = 0; i < anzahl && !alle.empty(); ++i)
        auswahl.push_back(
            alle[(alle.size() * static_cast<size_t>(i) / static_cast<size_t>(anzahl) + static_cast<size_t>(versatz))
                 % alle.size()]);
    return auswahl;
}

} // namespace qz::bench
