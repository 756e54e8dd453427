// Login and rights of the central data module.

#include "core/anmeldefehler.h"
#include "core/benutzerpasswort.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/verbindungsname.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QDateTime>
#include <QDebug>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <optional>

using namespace qz;

namespace {

// A column of a row of BENUTZERVERWALTUNG as a number, NULL as 0; nothing
// for a column the database lacks.
using Spaltenwert = std::function<std::optional<qint64>(const char *spalte)>;

// A right: the column's value taken as a 16-bit number.
bool recht(qint64 wert)
{
    return SmallintToBool(static_cast<qint16>(wert & 0xffff));
}

// The rights of the data module and their columns of BENUTZERVERWALTUNG.
struct Rechtspalte {
    bool TDM_Datenbanken::*recht;
    const char *spalte;
    bool immer; // false: a column older databases lack
};
const Rechtspalte kRechtspalten[] = {
    {&TDM_Datenbanken::Recht_Change_Auswahl, "CHANGE_AUSWAHL", true},
    {&TDM_Datenbanken::Recht_Change_Nachschlag, "CHANGE_NACHSCHLAG", true},
    {&TDM_Datenbanken::Recht_Aktualisieren, "AKTUALISIEREN", true},
    {&TDM_Datenbanken::Recht_Zugang_Unbebaut, "ZUGANG_UNBEBAUT", true},
    {&TDM_Datenbanken::Recht_Zugang_Bebaut, "ZUGANG_BEBAUT", true},
    {&TDM_Datenbanken::Recht_Zugang_Erbbau, "ZUGANG_ERBBAU", true},
    {&TDM_Datenbanken::Recht_Vertrag_Sperren, "VERTRAGSPERREN", true},
    {&TDM_Datenbanken::Recht_Vertrag_Loeschen, "VERTRAGLoeschen", true},
    {&TDM_Datenbanken::Recht_Vertraege_Neuberechnen, "VERTRAEGE_NEUBERECHNEN", true},
    {&TDM_Datenbanken::Recht_Neuberechnen_Gesperrte, "VN_GESPERRT", true},
    {&TDM_Datenbanken::Recht_Vertraege_Loeschen, "VERTRAEGE_LOESCHEN", true},
    {&TDM_Datenbanken::Recht_Exportieren, "EXPORTIEREN", true},
    {&TDM_Datenbanken::Recht_Koordinaten, "KOORDINATEN", true},
    {&TDM_Datenbanken::Recht_Programmeinstellungen, "PROGRAMMEINSTELLUNGEN", true},
    {&TDM_Datenbanken::Recht_Importieren, "IMPORTIEREN", true},
    {&TDM_Datenbanken::Recht_Zugang_WTE, "ZUGANG_WTE", true},
    {&TDM_Datenbanken::Recht_Suchprofile_SQL, "SUCHPROFILE_SQL", false},
    {&TDM_Datenbanken::Recht_Suchprofil_SQL_Edit, "SUCHPROFIL_SQL_EDIT", false},
};

// The rights of a row of BENUTZERVERWALTUNG; without a row none (a right
// whose column is missing where every database has it is none, too).
void Rechte_Uebernehmen(TDM_Datenbanken &dm, const Spaltenwert *zeile)
{
    for (const Rechtspalte &r : kRechtspalten) {
        const std::optional<qint64> wert = zeile ? (*zeile)(r.spalte) : std::nullopt;
        if (wert)
            dm.*r.recht = recht(*wert);
        else if (!zeile || r.immer)
            dm.*r.recht = false;
    }
    if (!zeile)
        return;
    if (const std::optional<qint64> profil = (*zeile)("ID_SELEKTIONSPROFIL"))
        dm.ID_Selektionsprofil = static_cast<int>(*profil);
    if (const std::optional<qint64> verwaltung = (*zeile)("RECHTEVERWALTUNG"))
        MainWindowLink::current().Set_Rechteverwaltung(recht(*verwaltung));
}

void Rechte_Uebernehmen(TDM_Datenbanken &dm, data::Query &q)
{
    const Spaltenwert zeile = [&q](const char *spalte) -> std::optional<qint64> {
        const data::Field *f = q.findField(QLatin1String(spalte));
        if (!f)
            return std::nullopt;
        return f->isNull() ? 0 : f->asLargeInt();
    };
    Rechte_Uebernehmen(dm, &zeile);
}

// The one answer to an unknown name and to a wrong password: which of the
// two it was is nobody's business before the login.
const QString kAnmFalsch = QStringLiteral("Benutzername oder Passwort ist falsch.");

QString anmZeitpunkt(const QDateTime &bis, const QDateTime &jetzt)
{
    return bis.date() == jetzt.date() ? bis.toString(QStringLiteral("HH:mm:ss"))
                                      : bis.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString anmErneut(const QDateTime &bis, const QDateTime &jetzt)
{
    return QStringLiteral("Bitte versuchen Sie es ab %1 Uhr erneut.").arg(anmZeitpunkt(bis, jetzt));
}

// The answer to a failed attempt, saying when the next try is possible once
// the name waits.
void anmFehlgeschlagen(const Anmeldefehler::Versuch &versuch)
{
    QString meldung = kAnmFalsch;
    if (versuch.Wartesekunden > 0)
        meldung += QLatin1Char(' ') + anmErneut(versuch.Bis, versuch.Jetzt);
    MessageDlg(meldung, MessageType::Information, DialogButton::Ok);
}

} // namespace

bool TDM_Datenbanken::Check_Login(const QString &Benutzername, const QString &Passwort)
{
    // A database the settings do not lead to (a new workstation whose
    // settings do not name the office's server yet) is answered with the
    // settings at once; the login goes on with the database they name.
    for (;;) {
        m_anmeldungVerbindet = true;
        const bool verbunden = Check_Connection();
        m_anmeldungVerbindet = false;
        if (verbunden)
            break;
        // the settings are right: the program has said why (maintenance, a
        // workstation that is not set up, a database of another version)
        if (Letzter_Verbindungsfehler() == Verbindungsfehler::Wartung
            || Letzter_Verbindungsfehler() == Verbindungsfehler::Anmeldung
            || Letzter_Verbindungsfehler() == Verbindungsfehler::Version)
            return false;
        const QString datei = Get_DB_Dateiname();
        const QString frage =
            Letzter_Verbindungsfehler() == Verbindungsfehler::Nicht_Gefunden
                ? QStringLiteral("Die Datenbank \"%1\" wurde nicht gefunden: die Einstellungen dieses Arbeitsplatzes "
                                 "nennen den Ordner der Datenbanken noch nicht, oder der Datenbankserver ist nicht "
                                 "erreichbar. In den Pfadeinstellungen steht er unter \"Datenbank\" (ein Ordner des "
                                 "Datenbankservers als Server/Port:Ordner, z. B. dbserver/3050:/srv/quendra/). Möchten "
                                 "Sie die Pfadeinstellungen jetzt öffnen?")
                      .arg(datei)
                : QStringLiteral("Die Datenbank lässt sich nicht öffnen. Bitte überprüfen Sie die "
                                 "Programmeinstellungen. Möchten Sie die Pfadeinstellungen jetzt öffnen?");
        if (MessageDlg(frage, MessageType::Confirmation, DialogButton::Yes | DialogButton::No) != ModalResult::Yes)
            return false;
        Recht_Programmeinstellungen = true;
        mainWindow().Zeige_Pfadeinstellungen();
        if (Get_DB_Dateiname() == datei) {
            MessageDlg(QStringLiteral("Die Einstellungen nennen weiter die Datenbank \"%1\", die sich nicht öffnen "
                                      "lässt. Das Programm wird beendet.")
                           .arg(datei),
                       MessageType::Information, DialogButton::Ok);
            return false;
        }
    }
    std::unique_ptr<data::Query> q = Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT * FROM BENUTZERVERWALTUNG WHERE NAME=:NAME"));
    q->paramByName(QStringLiteral("NAME")).setValue(Benutzername);
    q->open();
    q->first();
    const bool bekannt = !q->isEmpty();
    const QString gespeichert = bekannt ? q->fieldByName(QStringLiteral("PASSWORT")).asString() : QString();
    // The attempt is counted before its password is checked, under the
    // name as the user table knows it: every spelling that finds the user
    // (trailing blanks) shares one count, and attempts at the same moment
    // each see the ones before.
    const QString kennung =
        Anmeldefehler::Kennung(bekannt ? q->fieldByName(QStringLiteral("NAME")).asString() : Benutzername);
    const Anmeldefehler::Versuch versuch = Anmeldefehler::Zaehlen(*IBDatabase_Quendra, kennung, Anmeldearbeitsplatz);
    if (versuch.Gesperrt) {
        q->close();
        MessageDlg(QStringLiteral("Nach mehreren fehlgeschlagenen Anmeldungen unter diesem Namen ist die Anmeldung "
                                  "an diesem Arbeitsplatz vorübergehend gesperrt. ")
                       + anmErneut(versuch.Bis, versuch.Jetzt)
                       + QStringLiteral(" Ein Administrator hebt die Sperre in DBWart auf (Programmbenutzer, "
                                        "\"Anmeldesperre aufheben\")."),
                   MessageType::Information, DialogButton::Ok);
        return false;
    }
    // An unknown name, an empty entry or an old enciphered one is answered
    // after one run of the slow hash as well, so the time of the answer
    // tells nothing about the name.
    static QString attrappe;
    if (!Benutzerpasswort::Ist_Hash(gespeichert)) {
        if (attrappe.isEmpty())
            attrappe = Benutzerpasswort::Hash(QUuid::createUuid().toString());
        else
            Benutzerpasswort::Pruefen(attrappe, Passwort);
    }
    if (!bekannt) {
        q->close();
        anmFehlgeschlagen(versuch);
        return false;
    }
    const Benutzerpasswort::Ergebnis ergebnis = Benutzerpasswort::Pruefen(gespeichert, Passwort);
    // A user without a password (an empty column, or the hash of an empty
    // one an earlier version stored) is refused until an administrator
    // sets one.
    if (gespeichert.trimmed().isEmpty() || (Passwort.isEmpty() && ergebnis != Benutzerpasswort::Ergebnis::Falsch)) {
        q->close();
        MessageDlg(QStringLiteral("Für diesen Benutzer ist kein Passwort gesetzt. Bitte lassen Sie sich von Ihrem "
                                  "Administrator ein Passwort geben."),
                   MessageType::Information, DialogButton::Ok);
        return false;
    }
    if (ergebnis == Benutzerpasswort::Ergebnis::Falsch) {
        q->close();
        anmFehlgeschlagen(versuch);
        return false;
    }
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
    m_anmeldename = q->fieldByName(QStringLiteral("NAME")).asString().trimmed();

    Rechte_Uebernehmen(*this, *q);
    q->close();

    // an entry of an older installation becomes a hash now
    if (ergebnis == Benutzerpasswort::Ergebnis::RichtigAlt) {
        std::unique_ptr<data::Query> w = Create_SQLQuery();
        w->sql().setText(QStringLiteral("UPDATE BENUTZERVERWALTUNG SET PASSWORT=:PASSWORT WHERE ID=:ID"));
        w->paramByName(QStringLiteral("PASSWORT")).setValue(Benutzerpasswort::Hash(Passwort));
        w->paramByName(QStringLiteral("ID")).setValue(id);
        w->execSQL();
    }
    // a successful login starts the count of failures at this workstation
    // afresh
    Anmeldefehler::Zuruecksetzen(*IBDatabase_Quendra, kennung, Anmeldearbeitsplatz);
    Angemeldeter_Benutzer = id;
    Verbindungen_Benennen();
    mainWindow().Set_Benutzer_ID(id);
    return true;
}

void TDM_Datenbanken::Verbindungen_Benennen()
{
    if (Angemeldeter_Benutzer < 0)
        return;
    for (fb::Database *d :
         {static_cast<fb::Database *>(IBDatabase_Quendra), static_cast<fb::Database *>(SQLConnectionQuendra)})
        Verbindungsname::Setzen(*d, m_anmeldename, QStringLiteral("Quendra"));
}

namespace {

// The rights and the sub-market are read at every check, also once per
// contract of a recalculation: through prepared statements in the read-only
// list transaction, which sees what was committed last. Started for the
// check, the transaction ends with it (a transaction that the lists hold
// open stays as it is), so none outlives the work.
class Pruefungslesung
{
public:
    explicit Pruefungslesung(fb::Transaction &t)
        : m_t(t)
        , m_eigene(!t.isActive())
    { }
    ~Pruefungslesung()
    {
        if (m_eigene && m_t.isActive()) {
            try {
                m_t.rollback();
            } catch (const std::exception &e) {
                qWarning().noquote() << "Rechteprüfung: Lesetransaktion nicht beendet:" << Meldung_Von(e);
            }
        }
    }
    Pruefungslesung(const Pruefungslesung &) = delete;
    Pruefungslesung &operator=(const Pruefungslesung &) = delete;

private:
    fb::Transaction &m_t;
    bool m_eigene;
};

} // namespace

void TDM_Datenbanken::Rechte_Lesen()
{
    if (Angemeldeter_Benutzer < 0)
        return;
    const Pruefungslesung lesung(*IBTransaction_Liste);
    fb::Statement &s = IBDatabase_Quendra->prepared(QStringLiteral("SELECT * FROM BENUTZERVERWALTUNG WHERE ID=:ID"),
                                                    IBTransaction_Liste.get());
    s.param(QStringLiteral("ID")).setValue(Angemeldeter_Benutzer);
    s.execute();
    const Spaltenwert zeile = [&s](const char *spalte) -> std::optional<qint64> {
        const int i = s.columnIndex(QLatin1String(spalte));
        if (i < 0)
            return std::nullopt;
        return s.isNull(i) ? 0 : s.asInteger(i);
    };
    // a user deleted meanwhile keeps no right
    Rechte_Uebernehmen(*this, s.eof() ? nullptr : &zeile);
    s.close();
}

QString TDM_Datenbanken::Teilmarkt_Verweigert(int ID)
{
    fb::Statement &s = IBDatabase_Quendra->prepared(
        QStringLiteral("SELECT VIEW_TEILMARKT FROM VERTRAGSDATEN WHERE ID=:ID"), IBTransaction_Liste.get());
    s.param(QStringLiteral("ID")).setValue(ID);
    s.execute();
    const int teilmarkt = s.eof() || s.isNull(0) ? 0 : static_cast<int>(s.asInteger(0));
    s.close();
    return Teilmarkt_Meldung(teilmarkt);
}

QString TDM_Datenbanken::Teilmarkt_Meldung(int Teilmarkt) const
{
    if (!Hat_Zugang_Teilmarkt(Teilmarkt))
        return QStringLiteral("Sie haben keine Berechtigung diesen Teilmarkt zu bearbeiten.");
    return QString();
}

QString TDM_Datenbanken::Bearbeitung_Verweigert(int ID)
{
    const Pruefungslesung lesung(*IBTransaction_Liste);
    Rechte_Lesen();
    return Teilmarkt_Verweigert(ID);
}

QString TDM_Datenbanken::Bearbeitung_Verweigert_Teilmarkt(int Teilmarkt)
{
    Rechte_Lesen();
    return Teilmarkt_Meldung(Teilmarkt);
}

QString TDM_Datenbanken::Loeschen_Verweigert(int ID)
{
    const Pruefungslesung lesung(*IBTransaction_Liste);
    Rechte_Lesen();
    if (!Recht_Vertrag_Loeschen)
        return QStringLiteral("Sie haben keine Berechtigung einen Vertrag zu löschen.");
    return Teilmarkt_Verweigert(ID);
}

int TDM_Datenbanken::Get_GAA_Kennung() const
{
    return GAA_Kennung_Aktiv ? Aktuelle_GAA_Kennung : -1;
}

void TDM_Datenbanken::Set_GAA_Kennung(int Kennung)
{
    Aktuelle_GAA_Kennung = GAA_Kennung_Aktiv ? Kennung : -1;
}

bool TDM_Datenbanken::Hat_Zugang_Teilmarkt(int Teilmarkt) const
{
    switch (Teilmarkt) {
    case 1: return Recht_Zugang_Unbebaut;
    case 2: return Recht_Zugang_Bebaut;
    case 3: return Recht_Zugang_Erbbau;
    case 4: return Recht_Zugang_WTE;
    default: return true;
    }
}
