#include "bench/arbeitsplatz.h"

#include "bench/vertragsbestand.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/schemaupdater.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <stdexcept>

namespace qz::bench {

Arbeitsplatz::Arbeitsplatz(int vertraege)
{
    const QString bestand = Bestand(Bestandsordner(), vertraege,
                                    [](int n) { std::fprintf(stderr, "Bestand: %d Verträge geschrieben\r", n); });
    if (!QFile::copy(bestand, datei()))
        throw std::runtime_error("cannot copy the contract database");
    m_einstellungen.QZ_ModulName = QStringLiteral("Quendra");
    m_einstellungen.Definiere_ModulRegKey();
    m_einstellungen.SetPfad_Datenbank(m_ordner.path());
    install(this);
    m_dm = std::make_unique<TDM_Datenbanken>();
    m_dm->Benutzer_Name = QStringLiteral("Messung");
    if (!m_dm->Check_Connection())
        throw std::runtime_error("cannot connect the data module");
}

Arbeitsplatz::~Arbeitsplatz()
{
    m_dm.reset();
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
    for (int i = 0; i < anzahl && !alle.empty(); ++i)
        auswahl.push_back(
            alle[(alle.size() * static_cast<size_t>(i) / static_cast<size_t>(anzahl) + static_cast<size_t>(versatz))
                 % alle.size()]);
    return auswahl;
}

} // namespace qz::bench
