/*
 * Connects the form letter run to the running program: it fills a set of callbacks that supply
 * contracts, authority addresses, fonts, progress and questions. Contracts come either from the
 * entry window or from the chosen hits of the result list; the choice is made when the callbacks
 * are built. For hits, rights are checked first, then the contracts are read one after another,
 * and the dispatch is stamped by a separate callback that gets the written letters. One lookup
 * connection and one memory of reported gaps are shared by the letters of a run. The callbacks
 * keep references to the dialog and the data module, so both must outlive them.
 */
#include "documents/ui/formbrief_programmquellen.h"

#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "documents/formbriefvertraege.h"
#include "documents/ui/generatorhilfen.h"
#include "documents/ui/tform_fragebogen_rtf.h"
#include "lookup/nachschlagverbindung.h"
#include "lookup/tdm_text.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "search/results/ergebnisausgabe.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QSet>

namespace qz::documents {

namespace {

const QString kKeinVertrag = QStringLiteral("Es ist zur Zeit kein Vertrag geöffnet.");
// Section and option name are used by both the reader and the writer of the font option below; a
// change to either loses the value already stored.
const QString kAbschnitt = QStringLiteral("Texterzeugung");
const QString kSchriftoption = QStringLiteral("Fragebogen_Schrifteinstellungen_anwenden");

// Returns the program's own settings object if there is one, otherwise builds a fresh one into the
// caller's pointer. The caller must keep that pointer alive as long as it uses the result, which
// is why the callers declare it as a local before the call.
template <class T>
T *Einstellungen(T *vorhanden, std::unique_ptr<T> &eigene)
{
    if (vorhanden)
        return vorhanden;
    eigene = std::make_unique<T>();
    return eigene.get();
}

// A missing list gives an empty text, so a letter can still be written when a selection list is
// not there.
QString listentext(data::DataSet *liste, int id)
{
    QString text;
    if (liste)
        Get_Bez_aus_Query(*liste, id, text);
    return text;
}

// The lists must be opened before the helpers are called, because the helpers only look up an id
// in them. They hold the plain pointer to the selection lists, which therefore have to exist until
// the last letter is read. Without selection lists the text helpers stay unset and only the NHK
// lookup is supplied.
Formbriefvertraege::Hilfen Hilfen(TDM_Datenbanken &dm)
{
    Formbriefvertraege::Hilfen h;
    if (Auswahllisten *listen = dm.Auswahllisten()) {
        listen->Open_Vertrag_Listen();
        h.Teilmarkt_Text = [listen](int id) { return listentext(listen->Teilmarkt_Liste(), id); };
        h.Objektart_Text = [listen](int id) { return listentext(listen->Objektart_Liste(), id); };
        if (dm.GAA_Kennung_Aktiv) {
            listen->Open_GAA_Kennungen();
            h.GAA_Text = [listen](int id) { return listentext(listen->GAA_Kennungen(), id); };
        }
    }
    h.NHK_Wert = &NHK_Wert;
    return h;
}

// The authority a letter of that kind goes to, as the menu names it.
QString Behoerdenname(int art)
{
    // These numbers are the same ones that go into BEH_ART in the address query, so a new kind of
    // letter needs a name here as well; otherwise the warning just speaks of "Behörde".
    switch (art) {
    case 4: return QStringLiteral("Gemeinde (Bauplanungsrecht)");
    case 5: return QStringLiteral("Baugenehmigungsbehörde");
    case 6: return QStringLiteral("untere Denkmalschutzbehörde");
    case 7: return QStringLiteral("Gemeinde (Erschließung)");
    default: return QStringLiteral("Behörde");
    }
}

// The authorities of the lookup database, connected at the first letter
// with the program's database user; no connection gives no address. A
// letter without an address tells the clerk which authority is missing for
// which place (once for each place and kind of a run).
struct Ortsinfo {
    TDM_Datenbanken &dm;
    // The transaction is declared after the database it works on, so it is destroyed first.
    std::unique_ptr<fb::Database> db;
    std::unique_ptr<fb::Transaction> t;
    // Set before the first attempt to connect: after a failure the following letters get no
    // address at once instead of waiting for another attempt.
    bool versucht = false;
    QString verbindungsfehler;
    QSet<QString> gemeldet;

    explicit Ortsinfo(TDM_Datenbanken &d)
        : dm(d)
    { }
    Ortsinfo(const Ortsinfo &) = delete;
    Ortsinfo &operator=(const Ortsinfo &) = delete;

    // Connects at most once in the life of the object. On failure the database object is dropped
    // again, so its pointer doubles as the answer for later calls, and the error text stays for
    // the warning.
    bool Verbunden()
    {
        if (!versucht) {
            versucht = true;
            db = std::make_unique<fb::Database>();
            db->setSqlDialect(1);
            if (!lookup::Nachschlag_Verbinden(*db, dm.Get_Nachschlag_DB_Dateiname(), verbindungsfehler)) {
                db.reset();
                return false;
            }
            t = std::make_unique<fb::Transaction>(db.get());
        }
        return db != nullptr;
    }

    // Tells the warning which step of the lookup came up empty: the connection, the place or the
    // authority at that place.
    enum class Fehlt { Verbindung, Ort, Behoerde };

    QString Anschrift(const Formbriefe::Vertrag &v, int art)
    {
        // The reason starts as a missing authority, since the reader overwrites it only when the
        // connection or the place is the cause.
        Fehlt fehlt = Fehlt::Behoerde;
        const QString s = Lesen(v, art, fehlt);
        if (s.isEmpty())
            Melden(v, art, fehlt);
        return s;
    }

    QString Lesen(const Formbriefe::Vertrag &v, int art, Fehlt &fehlt)
    {
        if (!Verbunden()) {
            fehlt = Fehlt::Verbindung;
            return QString();
        }
        // An error in either query counts as an unreachable database; its text replaces the
        // earlier connection error and is shown with the warning.
        try {
            // The transaction is started with the first lookup and stays active for the next ones;
            // the destructor ends it.
            if (!t->isActive())
                t->start();
            data::Query ort(db.get(), t.get());
            // Postcode and place name must both match. If several rows do, the ordering by ID
            // makes the choice the same in every run.
            ort.sql().setText(
                QStringLiteral("SELECT ID FROM N_ORT WHERE POSTLEITZAHL = :PLZ AND ORTSNAME = :ORT ORDER BY ID"));
            ort.paramByName(QStringLiteral("PLZ")).setValue(v.Gr_Postleitzahl);
            ort.paramByName(QStringLiteral("ORT")).setValue(v.Gr_Ortsname);
            ort.open();
            if (ort.eof()) {
                fehlt = Fehlt::Ort;
                return QString();
            }
            // The id is taken out before the query is closed, because the row is gone afterwards.
            const int id = ort.fieldByName(QStringLiteral("ID")).asInteger();
            ort.close();
            data::Query b(db.get(), t.get());
            b.sql().setText(
                QStringLiteral("SELECT * FROM BEHOERDE WHERE ID_ORT = :ID_ORT AND BEH_ART = :ART ORDER BY ID"));
            b.paramByName(QStringLiteral("ID_ORT")).setValue(id);
            b.paramByName(QStringLiteral("ART")).setValue(art);
            b.open();
            const auto f = [&b](const char *name) {
                return b.fieldByName(QString::fromLatin1(name)).asString().trimmed();
            };
            // The first row that yields an address wins. A row whose address fields are blank is
            // passed over, so with two entries, the first one empty, the second is used; if none
            // has an address, the authority is reported as missing.
            for (; !b.eof(); b.next()) {
                const QString s = Formbriefe::Anschrift({f("BEH_NAME1"), f("BEH_NAME2"), f("BEH_NAME3"),
                                                         f("BEH_STRASSE"), f("BEH_HNR"), f("BEH_PLZ"), f("BEH_ORT")});
                if (!s.isEmpty())
                    return s;
            }
        } catch (const std::exception &e) {
            qz::Ausnahme_Protokollieren("Formbriefe: Anschrift der Behörde");
            fehlt = Fehlt::Verbindung;
            verbindungsfehler = QString::fromLocal8Bit(e.what());
        }
        return QString();
    }

    void Melden(const Formbriefe::Vertrag &v, int art, Fehlt fehlt)
    {
        const QString ort = (v.Gr_Postleitzahl.trimmed() + QLatin1Char(' ') + v.Gr_Ortsname.trimmed()).trimmed();
        // The key decides what counts as already reported. Kind 5 at "12345 Musterort" gives
        // "5|12345 Musterort", so a second contract of that place stays silent while kind 6 is
        // reported separately. A lost connection uses the empty key, which no other case can
        // produce because of the bar, and is thus reported once for the whole run whatever the
        // kind.
        const QString schluessel =
            fehlt == Fehlt::Verbindung ? QString() : QString::number(art) + QLatin1Char('|') + ort;
        if (gemeldet.contains(schluessel))
            return;
        gemeldet.insert(schluessel);
        const QString name = Behoerdenname(art);
        const QString regnr = v.Reg_Nr + QLatin1Char('/') + v.Reg_Jahr;
        QString text;
        if (fehlt == Fehlt::Verbindung)
            text = QStringLiteral("Die Orts-Infodatenbank ist nicht erreichbar; die Anschrift der %1 kann nicht "
                                  "gelesen werden.")
                       .arg(name);
        else if (ort.isEmpty())
            text = QStringLiteral("Zur Reg.-Nr. %1 ist kein Ort des Grundstücks erfasst; die Anschrift der %2 kann "
                                  "nicht gelesen werden.")
                       .arg(regnr, name);
        else if (fehlt == Fehlt::Ort)
            text = QStringLiteral("Der Ort \"%1\" (Reg.-Nr. %2) ist nicht in der Orts-Infodatenbank erfasst; die "
                                  "Anschrift der %3 ist daher unbekannt.")
                       .arg(ort, regnr, name);
        else
            text = QStringLiteral("Für den Ort \"%1\" (Reg.-Nr. %2) ist in der Orts-Infodatenbank keine %3 "
                                  "eingetragen.")
                       .arg(ort, regnr, name);
        text += QStringLiteral("\r\n\r\nDas Anschreiben bleibt ohne Anschrift. Bitte tragen Sie die Behörde unter "
                               "\"Büroorganisation/Orts-Infodatenbank\" ein oder ergänzen Sie die Anschrift im "
                               "Dokument.");
        if (fehlt == Fehlt::Verbindung && !verbindungsfehler.isEmpty())
            text += QStringLiteral("\r\n\r\n") + verbindungsfehler;
        MessageDlg(text, MessageType::Warning, DialogButton::Ok);
    }

    ~Ortsinfo()
    {
        // The lookups only read, so a rollback is enough to end the transaction. It comes before
        // the close, and errors are logged here because an exception must not leave a destructor.
        try {
            if (t && t->isActive())
                t->rollback();
            if (db && db->isConnected())
                db->close();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Formbriefe: Trennen der Nachschlagedatenbank");
        }
    }
};

// The entry window's contract is saved and closed while the hits are
// stamped through the central data module, and opened again afterwards.
struct Offener_Vertrag {
    TDM_Datenbanken &dm;
    int id = -1;
    bool nurLesen = false;

    // The id and the read-only state are noted before anything is closed, as the destructor needs
    // them to restore the same contract in the same mode. An id of -1 means that no contract is
    // open, and then both ends do nothing. A read-only contract is rolled back, a writable one
    // committed so that the clerk's entries are kept.
    explicit Offener_Vertrag(TDM_Datenbanken &d)
        : dm(d)
        , id(d.Offene_Vertrags_ID())
        , nurLesen(d.Get_Read_Only())
    {
        if (id == -1)
            return;
        if (nurLesen)
            dm.Rollback_Vertrag();
        else
            dm.Commit_Vertrag();
        dm.Close_Vertragsdaten();
    }
    ~Offener_Vertrag()
    {
        if (id == -1)
            return;
        // This also runs while an exception from the stamping is passing through, so an error on
        // reopening is logged and not thrown.
        try {
            dm.Open_Vertragsdaten(id, nurLesen);
        } catch (...) {
            qz::Ausnahme_Protokollieren("Formbriefe: Öffnen des Vertrags nach dem Lauf");
        }
    }
};

using Schritt = std::function<bool(const Formbriefe::Vertrag &)>;

// Reads the contract through a text module of its own by the id of the entry window, so the letter
// shows what is stored and not what is only typed. The result tells whether there was a contract;
// the answer of the step is not needed, as no second contract follows.
bool Vertrag_des_Fensters(TDM_Datenbanken &dm, const Schritt &schritt)
{
    const int id = dm.Offene_Vertrags_ID();
    TDM_Text text(&dm);
    if (id == -1 || !text.Open_Vertragsdaten(id)) {
        MessageDlg(kKeinVertrag, MessageType::Information, DialogButton::Ok);
        return false;
    }
    // Closes the contract data on every way out, including an exception from the step. It is
    // declared after the text module and so runs while that still exists.
    struct Schliessen {
        TDM_Text &t;
        ~Schliessen() { t.Close_Vertragsdaten(); }
    } schliessen {text};
    // a new contract not saved yet is not stored: its letter would be blank
    if (text.IBQuery_Vertragsdaten().eof()) {
        MessageDlg(kKeinVertrag, MessageType::Information, DialogButton::Ok);
        return false;
    }
    schritt(Formbriefvertraege::Lesen(text, Hilfen(dm)));
    return true;
}

// A hit counts as chosen when the list has no DRUCKFLAG field, when the flag is null or when it is
// 1. A stored 0 takes it out.
bool fbpGewaehlt(const data::DataSet &treffer)
{
    const data::Field *druck = treffer.findField(QStringLiteral("DRUCKFLAG"));
    return !druck || druck->isNull() || druck->asInteger() == 1;
}

// The chosen hits whose sub-market the clerk may not edit (the rights as
// they are stored now) leave the run: the clerk is asked once, with their
// numbers, whether the others go on. False when nothing is left or the
// clerk said no.
bool fbpOhneRechtAuslassen(TDM_Datenbanken &dm, data::DataSet &treffer, QSet<int> &ausgelassen)
{
    QList<search::Vertragsnennung> namen;
    // Counts the chosen hits that may be edited. With ten chosen and three refused, this is 7 and
    // the clerk is asked about 3 and 7; with all ten refused it stays 0 and the run ends with a
    // message.
    int uebrig = 0;
    for (data::Walk walk(treffer, data::RowKeeper::Controls::Disable); !treffer.eof(); treffer.next()) {
        if (!fbpGewaehlt(treffer))
            continue;
        const int id = treffer.fieldByName(QStringLiteral("ID")).asInteger();
        // An empty answer means that editing is allowed; a text is the refusal.
        if (dm.Bearbeitung_Verweigert(id).isEmpty()) {
            ++uebrig;
            continue;
        }
        ausgelassen.insert(id);
        namen << search::Nennung(treffer);
    }
    // Nothing was refused, so no question is asked. This is also the way out when no hit is chosen
    // at all; the run then simply writes no letter.
    if (namen.isEmpty())
        return true;
    const QString liste = search::Nennungsliste(namen);
    if (uebrig == 0) {
        MessageDlg(QStringLiteral("Sie haben keine Berechtigung für den Teilmarkt der ausgewählten Verträge:\r\n\r\n")
                       + liste,
                   MessageType::Information, DialogButton::Ok);
        return false;
    }
    // The three texts go into one arg call, which replaces the markers in a single pass. Chained
    // calls would also replace a percent sign with a digit inside the list of contracts.
    return MessageDlg(QStringLiteral("Für %1 der ausgewählten Verträge haben Sie keine Berechtigung ihres "
                                     "Teilmarkts; sie werden ausgelassen:\r\n\r\n%2\r\n\r\nSollen die Formbriefe "
                                     "für die übrigen %3 Verträge erzeugt werden?")
                          .arg(QString::number(namen.size()), liste, QString::number(uebrig)),
                      MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
           == ModalResult::Yes;
}

// Checks the rights before the first letter, so the question does not come in the middle of the
// run. True means that the run was carried out, even if it was cancelled or wrote nothing; false
// means that it never started.
bool Treffer(TDM_Datenbanken &dm, TForm_Fragebogen_RTF &f, const Schritt &schritt)
{
    data::DataSet *treffer = dm.Dienste().Suchliste.Ausgabe();
    if (!treffer || !treffer->isActive() || treffer->isEmpty()) {
        MessageDlg(kKeinVertrag, MessageType::Information, DialogButton::Ok);
        return false;
    }
    QSet<int> ausgelassen;
    if (!fbpOhneRechtAuslassen(dm, *treffer, ausgelassen))
        return false;
    TDM_Text text(&dm);
    const Formbriefvertraege::Hilfen h = Hilfen(dm);
    const int gezaehlt = dm.Dienste().Suchliste.Get_Suche_Anzahl();
    // The count kept by the search is preferred; the record count of the list stands in when that
    // is not positive. The maximum is at least 1, because a progress bar with the range 0 to 0
    // shows a busy indicator.
    const int anzahl = gezaehlt > 0 ? gezaehlt : treffer->recordCount();
    f.ProgressBar->setMaximum(qMax(anzahl, 1));
    int position = 0;
    bool weiter = true;
    // the list the clerk sees stays on its row
    for (data::Walk walk(*treffer); !treffer->eof() && weiter && !f.Texterzeugung.Abbruch; treffer->next()) {
        // Unchosen rows move the bar too, as the total counts hits and not letters. The value is
        // capped, since QProgressBar ignores values beyond its maximum: with a maximum of 3 and
        // five rows it shows 1, 2, 3, 3, 3.
        f.ProgressBar->setValue(qMin(++position, f.ProgressBar->maximum()));
        QCoreApplication::processEvents();
        // The cancel button can take effect only while events are processed, so the flag is tested
        // again right here, before the next contract is opened.
        if (f.Texterzeugung.Abbruch)
            break;
        if (!fbpGewaehlt(*treffer))
            continue;
        const int id = treffer->fieldByName(QStringLiteral("ID")).asInteger();
        if (ausgelassen.contains(id) || !text.Open_Vertragsdaten(id))
            continue;
        try {
            if (!text.IBQuery_Vertragsdaten().eof())
                weiter = schritt(Formbriefvertraege::Lesen(text, h));
        } catch (...) {
            // The contract data are closed before the exception goes on, so that they are not left
            // open for the caller.
            text.Close_Vertragsdaten();
            throw;
        }
        text.Close_Vertragsdaten();
    }
    return true;
}

// The questionnaire's dispatch stamped in the hits whose letters were
// written, through the contract's own cycle; the entry window's contract is
// saved and closed meanwhile and opened again afterwards.
void Treffer_Vermerken(TDM_Datenbanken &dm, const QList<Formbriefe::Vertrag> &geschrieben)
{
    QStringList nicht_vermerkt;
    {
        // The inner block ends before the message is shown, so the entry window has its contract
        // back by the time the clerk reads it.
        Offener_Vertrag offen(dm);
        for (const Formbriefe::Vertrag &v : geschrieben) {
            QString grund;
            // A contract that cannot be stamped is noted with its reason and does not hold up the
            // others.
            if (!Formbriefvertraege::Fragebogen_Versand_Vermerken(dm, v.ID, grund))
                nicht_vermerkt << v.Reg_Nr + QLatin1Char('/') + v.Reg_Jahr + QStringLiteral(": ") + grund;
        }
    }
    if (!nicht_vermerkt.isEmpty())
        MessageDlg(QStringLiteral("Der Versand des Fragebogens konnte bei folgenden Verträgen nicht vermerkt "
                                  "werden:\r\r")
                       + nicht_vermerkt.join(QStringLiteral("\r")),
                   MessageType::Warning, DialogButton::Ok);
}

} // namespace

// The values are copied into the result, so it stays valid after a settings object built here is
// gone.
Formbriefe::Briefkopfeinstellungen Formbrief_Briefkopfeinstellungen()
{
    std::unique_ptr<TStandardeinstellungen> eigene;
    const TStandardeinstellungen *s = Einstellungen(MainWindowLink::current().Anzeigeeinstellungen(), eigene);
    Formbriefe::Briefkopfeinstellungen e;
    e.Name_GAA = s->Name_GAA;
    const qz::LetterheadAddress &a = s->Anschrift;
    e.Strasse = a.Strasse;
    e.Wohnort = a.Wohnort;
    e.Bez_Telefon = a.Bez_Telefon;
    e.Telefon = a.Telefon;
    e.Bez_Telefax = a.Bez_Telefax;
    e.Telefax = a.Telefax;
    e.Bez_eMail = a.Bez_eMail;
    e.eMail = a.eMail;
    e.Bez_Internet = a.Bez_Internet;
    e.Internet = a.Internet;
    e.Gedruckter_Briefkopf = s->Briefkopf_verwenden.Ja;
    e.Absender_Kuvertfenster = s->Briefkopf_AbsenderKuvertfenster.Text;
    return e;
}

bool Formbrief_Schriftoption()
{
    std::unique_ptr<TModulspezifische_Einstellungen> eigene;
    const TModulspezifische_Einstellungen *m =
        Einstellungen(MainWindowLink::current().Modulspezifische_Einstellungen(), eigene);
    return m->Lese_RegBool(m->QZ_ModulRegKey, kAbschnitt, kSchriftoption, false);
}

void Formbrief_Schriftoption_Setzen(bool an)
{
    std::unique_ptr<TModulspezifische_Einstellungen> eigene;
    TModulspezifische_Einstellungen *m =
        Einstellungen(MainWindowLink::current().Modulspezifische_Einstellungen(), eigene);
    // A failure to save the option is only logged; the clerk's work goes on and the setting is
    // simply not remembered.
    try {
        m->Schreibe_RegBool(m->QZ_ModulRegKey, kAbschnitt, kSchriftoption, an);
    } catch (const std::exception &) {
        qz::Ausnahme_Protokollieren("Formbriefe: Speichern der Schriftoption");
    }
}

Formbrieferzeugung::Quellen Formbrief_Programmquellen(TForm_Fragebogen_RTF &f, TDM_Datenbanken *dm)
{
    Formbrieferzeugung::Quellen q;
    q.Fortschritt = [&f](const QString &text) {
        f.ProgressBar->setFormat(text);
        QCoreApplication::processEvents();
    };
    q.Weiter_Fragen = [](const QString &frage) {
        return MessageDlg(frage, MessageType::Confirmation, DialogButton::Yes | DialogButton::No) == ModalResult::Yes;
    };
    q.Schriftart = [](const QString &abschnitt) {
        std::unique_ptr<TModulspezifische_Einstellungen> eigene;
        const TModulspezifische_Einstellungen *m =
            Einstellungen(MainWindowLink::current().Modulspezifische_Einstellungen(), eigene);
        // The section name of the letter is compared with the names of the font levels; the index
        // found leads to its typeface, size and style. An unknown name falls back to Arial 10.
        for (int e = 0; e < TModulspezifische_Einstellungen::seAnzahl; ++e)
            if (TModulspezifische_Einstellungen::Schriftebene_Name(e) == abschnitt)
                return Formbrieferzeugung::Schrift {m->Schrift[e].Schriftart, m->Schrift[e].Schriftgrad,
                                                    m->Schrift[e].Schriftschnitt};
        return Formbrieferzeugung::Schrift {QStringLiteral("Arial"), 10, 0};
    };
    // Without a data module the contract source only shows the message and returns false; the
    // address and stamping callbacks stay unset.
    if (!dm) {
        q.Vertraege = [](const Schritt &) {
            MessageDlg(kKeinVertrag, MessageType::Information, DialogButton::Ok);
            return false;
        };
        return q;
    }
    // Shared ownership lets the callback be copied although the lookup object cannot be. All
    // copies use the same connection and the same set of reported places, and the last one to go
    // disconnects.
    auto info = std::make_shared<Ortsinfo>(*dm);
    q.Behoerde = [info](const Formbriefe::Vertrag &v, int art) { return info->Anschrift(v, art); };
    if (f.Quelle_ == TForm_Fragebogen_RTF::Quelle::Suchergebnis) {
        q.Vertraege = [dm, &f](const Schritt &schritt) { return Treffer(*dm, f, schritt); };
        // Only a run over the hits gets a stamping callback; for the contract of the entry window
        // it stays unset.
        q.Vermerken = [dm](const QList<Formbriefe::Vertrag> &geschrieben) { Treffer_Vermerken(*dm, geschrieben); };
    } else
        q.Vertraege = [dm](const Schritt &schritt) { return Vertrag_des_Fensters(*dm, schritt); };
    return q;
}

} // namespace qz::documents
