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

    Recht_Change_Auswahl = recht(*q, "CHANGE_AUSWAHL");
    Recht_Change_Nachschlag = recht(*q, "CHANGE_NACHSCHLAG");
    Recht_Aktualisieren = recht(*q, "AKTUALISIEREN");
    Recht_Zugang_Unbebaut = recht(*q, "ZUGANG_UNBEBAUT");
    Recht_Zugang_Bebaut = recht(*q, "ZUGANG_BEBAUT");
    Recht_Zugang_Erbbau = recht(*q, "ZUGANG_ERBBAU");
    Recht_Vertrag_Sperren = recht(*q, "VERTRAGSPERREN");
    Recht_Vertrag_Loeschen = recht(*q, "VERTRAGLoeschen");
    Recht_Vertraege_Neuberechnen = recht(*q, "VERTRAEGE_NEUBERECHNEN");
    Recht_Neuberechnen_Gesperrte = recht(*q, "VN_GESPERRT");
    Recht_Vertraege_Loeschen = recht(*q, "VERTRAEGE_LOESCHEN");
    Recht_Exportieren = recht(*q, "EXPORTIEREN");
    Recht_Koordinaten = recht(*q, "KOORDINATEN");
    Recht_Programmeinstellungen = recht(*q, "PROGRAMMEINSTELLUNGEN");
    Recht_Importieren = recht(*q, "IMPORTIEREN");
    Recht_Zugang_WTE = recht(*q, "ZUGANG_WTE");
    if (q->findField(QStringLiteral("ID_SELEKTIONSPROFIL")))
        ID_Selektionsprofil = q->fieldByName(QStringLiteral("ID_SELEKTIONSPROFIL")).asInteger();
    if (q->findField(QStringLiteral("SUCHPROFILE_SQL")))
        Recht_Suchprofile_SQL = recht(*q, "SUCHPROFILE_SQL");
    if (q->findField(QStringLiteral("SUCHPROFIL_SQL_EDIT")))
        Recht_Suchprofil_SQL_Edit = recht(*q, "SUCHPROFIL_SQL_EDIT");
    if (q->findField(QStringLiteral("RECHTEVERWALTUNG")))
        mainWindow().Set_Rechteverwaltung(recht(*q, "RECHTEVERWALTUNG"));
    q->close();

    // an entry of an older installation becomes a hash now
    if (ergebnis == Benutzerpasswort::Ergebnis::RichtigAlt) {
        std::unique_ptr<data::Query> w = Create_SQLQuery();
        w->sql().setText(QStringLiteral("UPDATE BENUTZERVERWALTUNG SET PASSWORT=:PASSWORT WHERE ID=:ID"));
        w->paramByName(QStringLiteral("PASSWORT")).setValue(Benutzerpasswort::Hash(Passwort));
        w->paramByName(QStringLiteral("ID")).setValue(id);
        w->execSQL();
    }
    mainWindow().Set_Benutzer_ID(id);
    return true;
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
