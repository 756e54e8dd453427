/*
 * Completes a place name from its postcode, or a postcode from its place name, with a query on
 * N_ORT in the separate lookup database. A search reads one of the two fields, connects when
 * needed and restarts the transaction; a single hit goes straight into the other field, several go
 * to the picker, which answers through Auswahl_Uebernehmen or Auswahl_Verwerfen. Without a hit the
 * user may add the place, which is stored under a key from Neue_Ort_ID. Searches, inserts and the
 * editable place list share one transaction, so restarting it for one of them affects the others.
 */
#include "lookup/tdm_nachschlag_allgemein.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "lookup/nachschlagverbindung.h"
#include "platform/firebird/statement.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <typeinfo>

using namespace qz;

namespace {

QString Nachschlag_Fehlertext(const std::exception &e)
{
    if (auto *x = dynamic_cast<const qz::Exception *>(&e))
        return x->message();
    return QString::fromUtf8(e.what());
}

// typeid on a polymorphic reference yields the class actually thrown. The text of name() is
// implementation-defined, so it suits a log entry but not a comparison.
QString Nachschlag_Klasse(const std::exception &e)
{
    return QString::fromLatin1(typeid(e).name());
}

// Cuts white space at the end only: "Bonn  " becomes "Bonn", while leading blanks stay.
QString Ohne_Endleerzeichen(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

TDM_Nachschlag_Allgemein *DM_Nachschlag_Allgemein = nullptr;
std::function<void(TDM_Nachschlag_Allgemein &)> TDM_Nachschlag_Allgemein::Dialoge_Einrichten;

// The transaction and the query are built on raw pointers to the connection, so m_database must
// stay declared before them in the class: members are created in that order and destroyed in
// reverse.
TDM_Nachschlag_Allgemein::TDM_Nachschlag_Allgemein(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , m_dm(Datenbanken)
    , m_database(std::make_unique<fb::Database>())
    , m_transaction(std::make_unique<fb::Transaction>(m_database.get()))
    , m_ortUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("N_ORT"), QStringLiteral("ID")))
    , m_plzListe(std::make_unique<data::Query>(m_database.get(), m_transaction.get()))
{
    setObjectName(QStringLiteral("DM_Nachschlag_Allgemein"));
    m_database->setObjectName(QStringLiteral("IBDatabase_Nachschlag"));
    m_database->setSqlDialect(1);
    m_transaction->setDefaultAction(fb::TransactionAction::Rollback);
    m_plzListe->setObjectName(QStringLiteral("IBQueryPLZListe"));
    m_plzListe->sql().setText(QStringLiteral("SELECT * FROM N_Ort ORDER BY POSTLEITZAHL"));
    m_plzListe->setUpdateObject(m_ortUpdate.get());
    // new places draw their key from the generator, so two workstations
    // never hand out the same one
    m_plzListe->onNewRecord = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("ID")).setAsInteger(Neue_Ort_ID());
    };
    DS_PLZListe = new data::DataSource(m_plzListe.get(), this);
    if (!DM_Nachschlag_Allgemein)
        DM_Nachschlag_Allgemein = this;
    // Runs last, so the callback finds the query and the data source ready.
    if (Dialoge_Einrichten)
        Dialoge_Einrichten(*this);
}

TDM_Nachschlag_Allgemein::~TDM_Nachschlag_Allgemein()
{
    if (DM_Nachschlag_Allgemein == this)
        DM_Nachschlag_Allgemein = nullptr;
    // An exception leaving the destructor would end the program, so a failed close is only logged.
    try {
        Close_Nachschlag();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Nachschlag: Schließen beim Abbau");
    }
}

// --- connection ----------------------------------------------------------------

bool TDM_Nachschlag_Allgemein::Open_Nachschlag()
{
    return Open_Nachschlag_Datei(m_dm->Get_Nachschlag_DB_Dateiname());
}

bool TDM_Nachschlag_Allgemein::Open_Nachschlag_Datei(const QString &Datenbankname)
{
    return lookup::Nachschlag_Oeffnen(*m_dm, *m_database, Datenbankname,
                                      [&](QString &Fehlertext) { return DB_Open(Datenbankname, Fehlertext); });
}

bool TDM_Nachschlag_Allgemein::DB_Open(const QString &Datenbankname, QString &Fehlertext)
{
    if (m_transaction->isActive())
        m_transaction->rollback();
    if (lookup::Nachschlag_Verbinden(*m_database, Datenbankname, Fehlertext))
        return true;
    // Each ": " becomes a line break in the logged entry, so "a: b" takes two lines. The
    // replacement works on a copy; the caller gets Fehlertext unchanged.
    m_dm->Fehlerliste << QStringLiteral("function TDM_Nachschlag_Allgemein.DB_Open\r\n")
                             + QString(Fehlertext).replace(QStringLiteral(": "), QStringLiteral("\r\n"));
    return false;
}

void TDM_Nachschlag_Allgemein::Close_Nachschlag()
{
    if (m_transaction->isActive())
        m_transaction->rollback();
    if (m_database->isConnected())
        m_database->close();
}

bool TDM_Nachschlag_Allgemein::Verbindung_Wiederherstellen()
{
    if (!m_database->isConnected())
        m_database->open();
    return true;
}

void TDM_Nachschlag_Allgemein::Neustart_Transaktion()
{
    // Whatever is still uncommitted in the shared transaction is dropped here, so no caller may
    // rely on pending work surviving a search.
    if (m_transaction->isActive())
        m_transaction->rollback();
    m_transaction->start();
}

// --- completion ----------------------------------------------------------------

void TDM_Nachschlag_Allgemein::Ortsname_Suchen()
{
    Suchen(Suche::Ort);
}

void TDM_Nachschlag_Allgemein::Postleitzahl_Suchen()
{
    // the setting switches the completion of the postcode off
    TDBEinstellungen einstellungen;
    einstellungen.setIBDatabase(m_dm->IBDatabase_Quendra);
    // The setting is read only while the main database is connected; without that connection the
    // search simply goes ahead.
    if (m_dm->IBDatabase_Quendra->isConnected()
        && einstellungen.ReadBool(QStringLiteral("INFOANZEIGEN"), QStringLiteral("PLZ_ANZEIGEN"), false))
        return;
    Suchen(Suche::PLZ);
}

void TDM_Nachschlag_Allgemein::Suchen(Suche Art)
{
    // The search is named after the field it fills: with ort true, PLZ is the input and Ortsname
    // the result.
    const bool ort = Art == Suche::Ort;
    if (!Open_Nachschlag() || (ort ? PLZ : Ortsname).isEmpty())
        return;
    Neustart_Transaktion();
    Modus_PLZ_Suche = !ort;
    Modus_Ort_Suche = ort;
    const QString routine = ort ? QStringLiteral("Ortsname_Suchen") : QStringLiteral("Postleitzahl_Suchen");
    const QString spalte = ort ? QStringLiteral("ORTSNAME") : QStringLiteral("POSTLEITZAHL");

    data::Query q(m_database.get(), m_transaction.get());
    q.sql().setText(ort ? QStringLiteral("select * from N_ORT where POSTLEITZAHL=:plz")
                        : QStringLiteral("select * from N_ORT where ORTSNAME=:ort"));
    // Kept as a lambda because it runs a second time after a reconnect. The postcode is trimmed
    // before binding, the place name is bound as typed.
    const auto oeffnen = [&] {
        q.close();
        if (ort)
            q.paramByName(QStringLiteral("plz")).setValue(PLZ.trimmed());
        else
            q.paramByName(QStringLiteral("ort")).setValue(Ortsname);
        q.open();
    };
    try {
        oeffnen();
    } catch (const std::exception &e) {
        // The first failure is logged and answered with one reconnect and one repeat; an exception
        // from the repeat reaches the caller.
        m_dm->Fehlerliste << QStringLiteral("procedure TDM_Nachschlag_Allgemein.") + routine + QStringLiteral("\r\n")
                                 + Nachschlag_Klasse(e) + QStringLiteral("\r\n") + Nachschlag_Fehlertext(e);
        Close_Nachschlag();
        if (!Open_Nachschlag())
            return;
        Neustart_Transaktion();
        oeffnen();
    }
    // Steps ahead and back before recordCount() is asked, since the code below must tell one hit
    // from several.
    q.moveBy(2);
    q.first();

    if (q.isEmpty()) {
        q.close();
        // the other half of the address asked about a moment ago: the clerk
        // has answered for this address
        if (m_frage && m_frage->Art != Art
            && (m_frage->Art == Suche::Ort ? m_frage->PLZ == PLZ.trimmed() : m_frage->Ortsname == Ortsname))
            return;
        // Stored before the question, so a No counts as an answer too. Example: postcode 99999 is
        // unknown and declined; when the place typed next is unknown as well, the stored PLZ still
        // equals 99999 and no second question appears.
        m_frage = Frage {Art, PLZ.trimmed(), Ortsname};
        if (MessageDlg(QStringLiteral("Der gesuchte Ort wurde noch nicht in der Ortsdatenbank erfasst. Möchten Sie "
                                      "diesen Eintrag nun vornehmen?"),
                       MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return;
        // The dialog edits copies, so a cancel leaves PLZ and Ortsname as they were.
        QString plz = PLZ, name = Ortsname;
        if (Zeige_Eintrag_OrtsDB && Zeige_Eintrag_OrtsDB(plz, name)) {
            {
                auto warten = Dialogs::current().showWait(QStringLiteral("Neuer Ort wird angelegt."));
                Ort_Anlegen(plz, name);
            }
            // the place just entered is the one the clerk was looking for
            PLZ = plz.trimmed();
            Ortsname = name;
        }
        return;
    }
    if (q.recordCount() > 1) {
        QStringList eintraege;
        for (q.first(); !q.eof(); q.next())
            eintraege << Ohne_Endleerzeichen(q.fieldByName(spalte).asString());
        q.close();
        if (Zeige_Auswahl)
            Zeige_Auswahl(ort ? QStringLiteral("Ortsname-Auswahl") : QStringLiteral("Postleitzahl-Auswahl"), eintraege);
        return;
    }
    const QString wert = Ohne_Endleerzeichen(q.fieldByName(spalte).asString());
    q.close();
    (ort ? Ortsname : PLZ) = wert;
}

void TDM_Nachschlag_Allgemein::Auswahl_Uebernehmen(const QString &Eintrag)
{
    if (Modus_Ort_Suche)
        Ortsname = Eintrag;
    else if (Modus_PLZ_Suche)
        PLZ = Eintrag;
}

void TDM_Nachschlag_Allgemein::Auswahl_Verwerfen()
{
    // The class itself never fills the two _Alt values; whoever starts a completion must have
    // stored them beforehand.
    Ortsname = Ortsname_Alt;
    PLZ = PLZ_Alt;
}

// Draws a number and, if the table already reaches it, advances the generator by the gap. Example:
// the generator gives 41 and MAX(ID) is 100, so it moves on by 100 - 41 + 1 = 60 and returns 101.
int TDM_Nachschlag_Allgemein::Neue_Ort_ID()
{
    data::Query q(m_database.get(), m_transaction.get());
    qint64 id = q.generatorValue(QStringLiteral("G_N_ORT"));
    // places imported from outside lists carry their own keys: the
    // generator moves on past them
    fb::Statement hoechste(m_database.get(), m_transaction.get());
    hoechste.setSql(QStringLiteral("SELECT MAX(ID) FROM N_ORT"));
    hoechste.execute();
    const qint64 max = hoechste.eof() ? 0 : hoechste.value(0).toLongLong();
    hoechste.close();
    if (id <= max)
        id = q.generatorValue(QStringLiteral("G_N_ORT"), static_cast<int>(max - id + 1));
    return static_cast<int>(id);
}

// Restarting first means the commit covers this insert and nothing left over from before. The
// commit also ends the transaction, so later work needs a new start.
int TDM_Nachschlag_Allgemein::Ort_Anlegen(const QString &Postleitzahl, const QString &Ort)
{
    Neustart_Transaktion();
    const int id = Neue_Ort_ID();
    fb::Statement s(m_database.get(), m_transaction.get());
    s.setSql(QStringLiteral("INSERT INTO N_ORT (ID, ORTSNAME, POSTLEITZAHL) VALUES (:ID, :ORT, :PLZ)"));
    s.param(QStringLiteral("ID")).setValue(id);
    s.param(QStringLiteral("ORT")).setValue(Ort);
    s.param(QStringLiteral("PLZ")).setValue(Postleitzahl);
    s.execute();
    m_transaction->commit();
    return id;
}
