#pragma once

#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TDM_Datenbanken;
class TDM_Nachschlag_Allgemein;

// The one instance of the run (null when none).
extern TDM_Nachschlag_Allgemein *DM_Nachschlag_Allgemein;

// The place and postcode completion on the lookup database "nachschlag.gdb"
// for every address field of the program, the addition of a missing place
// and the place list of the postcode window. It has a connection and a
// transaction of its own (rolled back by default) and connects on first
// use. One instance for the run.
class TDM_Nachschlag_Allgemein : public QObject
{
    Q_OBJECT
public:
    explicit TDM_Nachschlag_Allgemein(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlag_Allgemein() override;

    // The values of a completion: the inputs and results of the searches,
    // the values when the address field was entered, and which field the
    // picker fills.
    QString PLZ;
    QString Ortsname;
    QString PLZ_Alt;
    QString Ortsname_Alt;
    bool Modus_PLZ_Suche = false;
    bool Modus_Ort_Suche = false;

    qz::fb::Database *IBDatabase_Nachschlag() const { return m_database.get(); }
    qz::fb::Transaction *IBTransaction_Nachschlag() const { return m_transaction.get(); }
    // The place list ordered by postcode (editable; new rows draw their ID).
    qz::data::Query *IBQueryPLZListe() const { return m_plzListe.get(); }
    qz::data::DataSource *DS_PLZListe = nullptr;

    // Connects to the lookup database beside the main database (true at once
    // when connected); a failure shows the connection error window.
    bool Open_Nachschlag();
    bool Open_Nachschlag_Datei(const QString &Datenbankname);
    // Disconnects first; logs a failure into the central error list and
    // hands its text back.
    bool DB_Open(const QString &Datenbankname, QString &Fehlertext);
    void Close_Nachschlag();
    // Connects again with the parameters already set (an error passes on).
    bool Verbindung_Wiederherstellen();

    // Completes Ortsname from PLZ, and PLZ from Ortsname; with several hits
    // the picker is shown, with none the clerk may add the place: asked once
    // for each address (the place typed after an unknown postcode, or the
    // postcode after an unknown place, is not asked about again).
    void Ortsname_Suchen();
    void Postleitzahl_Suchen();

    // The picker's choice and its cancel: the chosen text goes into the
    // searched field; cancel restores both fields.
    void Auswahl_Uebernehmen(const QString &Eintrag);
    void Auswahl_Verwerfen();

    // Adds a place (key from the generator G_N_ORT) and commits; the new ID.
    int Ort_Anlegen(const QString &Postleitzahl, const QString &Ort);

    // The dialogs of the completion, installed by the user interface:
    // the picker (caption, candidates; it calls Auswahl_Uebernehmen or
    // Auswahl_Verwerfen) and the new-place dialog (prefilled; true on OK
    // with the edited values).
    std::function<void(const QString &Caption, const QStringList &Eintraege)> Zeige_Auswahl;
    std::function<bool(QString &Postleitzahl, QString &Ort)> Zeige_Eintrag_OrtsDB;

    // Installs the dialogs into every new instance (set by the windows'
    // registration; the logic never opens a window itself).
    static std::function<void(TDM_Nachschlag_Allgemein &)> Dialoge_Einrichten;

private:
    enum class Suche { Ort, PLZ };
    void Suchen(Suche Art);
    void Neustart_Transaktion();
    // The key of a new place: from the generator, beyond every stored key.
    int Neue_Ort_ID();

    // The last question to add a place: which search asked it and the
    // address it asked about (one question for each address).
    struct Frage {
        Suche Art;
        QString PLZ, Ortsname;
    };
    std::optional<Frage> m_frage;

    TDM_Datenbanken *m_dm;
    std::unique_ptr<qz::fb::Database> m_database;
    std::unique_ptr<qz::fb::Transaction> m_transaction;
    std::unique_ptr<qz::data::UpdateSQL> m_ortUpdate;
    std::unique_ptr<qz::data::Query> m_plzListe;
};
