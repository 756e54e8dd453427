/*
 * Loads the settings of a GIS link from the table EINSTELLUNGEN into memory and writes single
 * values back. A descendant passes its group to the constructor and then calls Lade_Einstellungen
 * or Lade_Alle, which read the base entries first and the descendant's own after them. Until then
 * the values are empty and the yes/no questions answer false. Writing goes straight to the table
 * and leaves a loaded object unchanged. Database errors are replaced by short messages of this
 * class.
 */
#include "gis/tgiseinstellungen.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

#include <exception>

// Sets the fixed keys with empty values; the keys must stand before loading, because each read
// looks up its row by them.
TGISEinstellungen::TGISEinstellungen(const QString &gruppe, const QString &titel, const QString &version,
                                     bool infoAnzeigen)
    : Gruppe(gruppe)
    , Vertragsunternummer {QStringLiteral("SelectVertragsUnternummer"), QString()}
    , Folge {QStringLiteral("FOLGE"), QString()}
    , Land {QStringLiteral("LAND"), QString()}
    , Aktiv {QStringLiteral("AKTIV"), QString()}
    , Titel(titel)
    , Version(version)
    , Info_Anzeigen(infoAnzeigen)
{ }

TGISEinstellungen::~TGISEinstellungen() = default;

DBConfig TGISEinstellungen::Lese_Eintrag(const DBConfig &eintrag, qz::fb::Database *datenbank) const
{
    return Lese_Eintrag_aus_Gruppe(eintrag, datenbank, Gruppe);
}

DBConfig TGISEinstellungen::Lese_Eintrag_aus_Gruppe(const DBConfig &eintrag, qz::fb::Database *datenbank,
                                                    const QString &gruppe)
{
    try {
        TDBEinstellungen einstellungen;
        einstellungen.setIBDatabase(datenbank);
        // The text raised here does not reach the caller, as the handler below replaces it with
        // one that names the key.
        if (!einstellungen.IBXActive())
            throw qz::Exception(QStringLiteral("Es wurde keine Datenbankverbindung zugewiesen."));
        // An absent row gives the empty default, so the result alone does not tell it from a row
        // with an empty value; Eintrag_Vorhanden does.
        return DBConfig {eintrag.key, einstellungen.ReadString(gruppe, eintrag.key, QString())};
    } catch (const std::exception &) {
        throw qz::Exception(QStringLiteral("Fehler beim Laden der Einstellung: ") + eintrag.key);
    }
}

bool TGISEinstellungen::Verwende_Vertragsunternummer() const
{
    // The comparison is exact: "01", "true" or an entry not loaded yet all mean no.
    return Vertragsunternummer.value == QLatin1String("1");
}

bool TGISEinstellungen::Verwendet() const
{
    return Aktiv.value == QLatin1String("1");
}

void TGISEinstellungen::Lade_Einstellungen(qz::fb::Database *datenbank, const QString &fehlerPraefix,
                                           std::initializer_list<DBConfig *> eigene)
{
    Lade_Alle(datenbank, fehlerPraefix, eigene);
}

bool TGISEinstellungen::Lade_Alle(qz::fb::Database *datenbank, const QString &fehlerPraefix,
                                  std::initializer_list<DBConfig *> eigene)
{
    // The entry is overwritten only after a successful read, and its key is carried over
    // unchanged. Catching qz::Exception is enough because Lese_Eintrag turns other standard
    // exceptions into it.
    auto lesen = [&](DBConfig *eintrag) {
        try {
            *eintrag = Lese_Eintrag(*eintrag, datenbank);
            return true;
        } catch (const qz::Exception &e) {
            if (fehlerPraefix.isEmpty())
                throw;
            qz::MessageDlg(fehlerPraefix + e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
            return false;
        }
    };
    // The order matters when loading stops early. In a new object, a failure at LAND leaves Aktiv
    // empty, so Verwendet() answers false; a failure in an entry of the descendant comes after
    // Aktiv has been read.
    for (DBConfig *eintrag : {&Vertragsunternummer, &Folge, &Land, &Aktiv})
        if (!lesen(eintrag))
            return false;
    for (DBConfig *eintrag : eigene)
        if (!lesen(eintrag))
            return false;
    return true;
}

bool TGISEinstellungen::Eintrag_Vorhanden(qz::fb::Database *datenbank, const QString &gruppe, const QString &schluessel)
{
    try {
        qz::fb::Transaction t(datenbank, qz::fb::TransactionOptions::lists());
        t.start();
        qz::fb::Statement s(datenbank, &t);
        s.setSql(QStringLiteral("SELECT WERT FROM EINSTELLUNGEN WHERE GRUPPE = :GRUPPE AND KUERZEL = :KUERZEL"));
        s.param(QStringLiteral("GRUPPE")).setValue(gruppe);
        s.param(QStringLiteral("KUERZEL")).setValue(schluessel);
        s.execute();
        // Taken before the statement is closed. A row counts even when its WERT is empty.
        const bool da = !s.eof();
        s.close();
        t.commit();
        return da;
    } catch (const std::exception &) {
        throw qz::Exception(QStringLiteral("Fehler beim Lesen der Einstellungen."));
    }
}

void TGISEinstellungen::Schreibe_Eintrag(qz::fb::Database *datenbank, const QString &gruppe, const QString &schluessel,
                                         const QString &wert)
{
    // Decides between UPDATE and INSERT in a separate transaction that has ended before the
    // writing one starts. It stands outside the try block, so its own error text is passed on.
    const bool vorhanden = Eintrag_Vorhanden(datenbank, gruppe, schluessel);
    try {
        qz::fb::Transaction t(datenbank, qz::fb::TransactionOptions::editing());
        t.start();
        qz::fb::Statement s(datenbank, &t);
        // Both statements use the same three parameter names, so the binding below serves either
        // one. A new row takes its ID from the generator, while an update keeps the existing ID.
        s.setSql(vorhanden ? QStringLiteral("UPDATE EINSTELLUNGEN SET WERT = :WERT WHERE GRUPPE = :GRUPPE AND "
                                            "KUERZEL = :KUERZEL")
                           : QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES "
                                            "(GEN_ID(G_EINSTELLUNGEN, 1), :GRUPPE, :KUERZEL, :WERT)"));
        s.param(QStringLiteral("WERT")).setValue(wert);
        s.param(QStringLiteral("GRUPPE")).setValue(gruppe);
        s.param(QStringLiteral("KUERZEL")).setValue(schluessel);
        s.execute();
        t.commit();
    } catch (const std::exception &) {
        throw qz::Exception(QStringLiteral("Fehler beim Speichern der Einstellungen."));
    }
}
