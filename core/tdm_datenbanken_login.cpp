// Login and rights of the central data module.

#include "core/benutzerpasswort.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"

using namespace qz;

namespace {

// A right column: its integer value taken as a 16-bit number, NULL as 0.
bool recht(data::Query &q, const char *spalte)
{
    data::Field &f = q.fieldByName(QString::fromLatin1(spalte));
    return SmallintToBool(static_cast<qint16>(f.asLargeInt() & 0xffff));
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

// The rights of a row of BENUTZERVERWALTUNG; without a row none.
void Rechte_Uebernehmen(TDM_Datenbanken &dm, data::Query *q)
{
    for (const Rechtspalte &r : kRechtspalten)
        if (!q)
            dm.*r.recht = false;
        else if (r.immer || q->findField(QLatin1String(r.spalte)))
            dm.*r.recht = recht(*q, r.spalte);
    if (!q)
        return;
    if (q->findField(QStringLiteral("ID_SELEKTIONSPROFIL")))
        dm.ID_Selektionsprofil = q->fieldByName(QStringLiteral("ID_SELEKTIONSPROFIL")).asInteger();
    if (q->findField(QStringLiteral("RECHTEVERWALTUNG")))
        MainWindowLink::current().Set_Rechteverwaltung(recht(*q, "RECHTEVERWALTUNG"));
}

} // namespace

bool TDM_Datenbanken::Check_Login(const QString &Benutzername, const QString &Passwort)
{
    if (!Check_Connection()) {
        MessageDlg(
            QStringLiteral("Die Datenbank lässt sich nicht öffnen. Bitte überprüfen Sie die Programmeinstellungen."),
            MessageType::Information, DialogButton::Ok);
        Recht_Programmeinstellungen = true;
        mainWindow().Zeige_Pfadeinstellungen();
        MessageDlg(
            QStringLiteral("Das Programm wird jetzt beendet. Bitte rufen Sie Tarnholt-Quendra erneut auf, um die "
                           "neuen Einstellungen zu aktivieren."),
            MessageType::Information, DialogButton::Ok);
        return false;
    }
    std::unique_ptr<data::Query> q = Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT * FROM BENUTZERVERWALTUNG WHERE NAME=:NAME"));
    q->paramByName(QStringLiteral("NAME")).setValue(Benutzername);
    q->open();
    q->first();
    if (q->isEmpty()) {
        q->close();
        MessageDlg(QStringLiteral("Unbekannter Benutzername."), MessageType::Information, DialogButton::Ok);
        return false;
    }
    const QString gespeichert = q->fieldByName(QStringLiteral("PASSWORT")).asString();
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
        MessageDlg(QStringLiteral("Ungültiges Passwort."), MessageType::Information, DialogButton::Ok);
        return false;
    }
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();

    Rechte_Uebernehmen(*this, q.get());
    q->close();

    // an entry of an older installation becomes a hash now
    if (ergebnis == Benutzerpasswort::Ergebnis::RichtigAlt) {
        std::unique_ptr<data::Query> w = Create_SQLQuery();
        w->sql().setText(QStringLiteral("UPDATE BENUTZERVERWALTUNG SET PASSWORT=:PASSWORT WHERE ID=:ID"));
        w->paramByName(QStringLiteral("PASSWORT")).setValue(Benutzerpasswort::Hash(Passwort));
        w->paramByName(QStringLiteral("ID")).setValue(id);
        w->execSQL();
    }
    Angemeldeter_Benutzer = id;
    mainWindow().Set_Benutzer_ID(id);
    return true;
}

void TDM_Datenbanken::Rechte_Lesen()
{
    if (Angemeldeter_Benutzer < 0)
        return;
    std::unique_ptr<data::Query> q = Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT * FROM BENUTZERVERWALTUNG WHERE ID=:ID"));
    q->paramByName(QStringLiteral("ID")).setValue(Angemeldeter_Benutzer);
    q->open();
    // a user deleted meanwhile keeps no right
    Rechte_Uebernehmen(*this, q->isEmpty() ? nullptr : q.get());
    q->close();
}

QString TDM_Datenbanken::Bearbeitung_Verweigert(int ID)
{
    Rechte_Lesen();
    std::unique_ptr<data::Query> q = Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT VIEW_TEILMARKT FROM VERTRAGSDATEN WHERE ID=:ID"));
    q->paramByName(QStringLiteral("ID")).setValue(ID);
    q->open();
    const int teilmarkt = q->isEmpty() ? 0 : q->fieldAt(0).asInteger();
    q->close();
    if (!Hat_Zugang_Teilmarkt(teilmarkt))
        return QStringLiteral("Sie haben keine Berechtigung diesen Teilmarkt zu bearbeiten.");
    return QString();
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
