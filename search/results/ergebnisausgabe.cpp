/*
 * Handles the rows of a result list that carry a mark in DRUCKFLAG: it builds the selection list,
 * counts and names the marked contracts for the questions, and recalculates or deletes them.
 * Auswahlliste_Fuellen copies the hits with every row marked, the outputs then work on the marks,
 * and Ausgabe_Zuruecksetzen restores the former state at the end of its scope. The passes over the
 * marks share ergebnisausgabeZeilen, whose callback returns false to stop early. The recalculation
 * works during that pass, whereas the deletion first collects its contracts and acts afterwards.
 * Both ask for a lock before they touch a contract.
 */
#include "search/results/ergebnisausgabe.h"

#include "core/dialogs.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QHash>

#include <algorithm>

namespace qz::search {

namespace {

const QString kErgebnisausgabeDruckflag = QStringLiteral("DRUCKFLAG");

// Walks the rows of a list from its first; the list stays on its row and
// its controls hold still meanwhile.
void ergebnisausgabeZeilen(data::DataSet &liste, const std::function<bool(data::DataSet &)> &zeile)
{
    // A closed list is treated like an empty one: the callback is not called.
    if (!liste.isActive())
        return;
    // The Walk object lives as long as the loop, so the position and the controls are also
    // restored when the callback stops the pass or throws.
    for (data::Walk walk(liste, data::RowKeeper::Controls::Disable); !liste.eof(); liste.next())
        if (!zeile(liste))
            return;
}

bool ergebnisausgabeMarkiert(const data::DataSet &liste)
{
    // NULL counts as not marked, and any number other than 0 as marked.
    const data::Field &f = liste.fieldByName(kErgebnisausgabeDruckflag);
    return !f.isNull() && f.asInteger() != 0;
}

// "Der von Ihnen ausgewählte Vertrag 12/2020 wird zur Zeit vom Nutzer ...";
// without a register number the contract is the current hit.
QString ergebnisausgabeGesperrt(TDM_Datenbanken &dm, int id, const QString &regNr, const QString &regJahr,
                                const QString &folge)
{
    // The number brings its own leading blank, so the sentence closes up when regNr is empty. The
    // text in folge is appended as it is and has to start with a blank.
    QString benutzer;
    dm.Get_Vertrag_Gesperrt_Von(id, benutzer);
    const QString nummer = regNr.isEmpty() ? QString() : QLatin1Char(' ') + regNr + QLatin1Char('/') + regJahr;
    return QStringLiteral("Der von Ihnen ausgewählte Vertrag") + nummer + QStringLiteral(" wird zur Zeit vom Nutzer \"")
           + benutzer + QStringLiteral("\" bearbeitet.") + folge;
}

QString ergebnisausgabeGutachterausschuss(TDM_Datenbanken &dm, const QVariant &kennung)
{
    // Without a key the name is empty and no transaction is started. Otherwise the name is copied
    // into bez before the commit, while the statement can still deliver it.
    if (kennung.isNull())
        return QString();
    std::unique_ptr<fb::Transaction> t = dm.Create_IBTransaction();
    t->setOptions(fb::TransactionOptions::lists());
    t->start();
    fb::Statement q(dm.IBDatabase_Quendra, t.get());
    q.setSql(QStringLiteral("SELECT BEZ FROM\nN_GUTACHTERAUSSCHUSSKENNUNG\nWHERE ID=:ID_GK"));
    q.param(QStringLiteral("ID_GK")).setValue(kennung);
    q.execute();
    const QString bez = q.eof() ? QString() : q.value(0).toString();
    t->commit();
    return bez;
}

} // namespace

QString Frage_Viele_Datensaetze()
{
    return QStringLiteral("Ihre Ergebnismenge umfasst sehr viele Datensätze (> 200)!. \r\nDie weiteren Schritte können "
                          "sehr viel Zeit in Anspruch nehmen.\r\nWollen Sie trotzdem fortfahren?");
}

QString Meldung_Karte_Zu_Viele()
{
    return QStringLiteral("Ihre Ergebnismenge umfasst sehr viele Datensätze (> 1.000)!. \r\nMit der GIS-Anbindung von "
                          "Tarnholt-Quendra können derzeit max. 1.000 Verträge markiert werden.");
}

Vertragsnennung Nennung(const data::DataSet &zeile)
{
    // Looks the column up with findField, so a list that lacks one of the three columns gives an
    // empty text for it, just as a NULL does.
    auto text = [&zeile](const char *feld) {
        const data::Field *f = zeile.findField(QString::fromLatin1(feld));
        return f && !f->isNull() ? f->asString().trimmed() : QString();
    };
    return {text("REG_NR_STR"), text("REG_JAHR"), text("STR_TEILMARKT")};
}

QString Nennungsliste(const QList<Vertragsnennung> &vertraege)
{
    // the numbers by sub-market, the sub-markets in the order they come
    QStringList teilmaerkte;
    // The hash has no order of its own; teilmaerkte remembers the order of first appearance. The
    // contracts 1/2020 in A, 2/2020 in B and 3/2020 in A give the lines "A: 1/2020, 3/2020" and
    // "B: 2/2020".
    QHash<QString, QStringList> nummern;
    // The limit applies to contracts, not to lines: of 130 contracts the first 100 are named and
    // the last line says "und 30 weitere".
    const qsizetype genannt = std::min<qsizetype>(vertraege.size(), kGrenze_Nennung);
    for (qsizetype i = 0; i < genannt; ++i) {
        const Vertragsnennung &v = vertraege.at(i);
        if (!nummern.contains(v.Teilmarkt))
            teilmaerkte << v.Teilmarkt;
        // Has to follow the contains check, because this access creates the entry for a new
        // sub-market.
        nummern[v.Teilmarkt] << v.Nummer();
    }
    QStringList zeilen;
    for (const QString &t : std::as_const(teilmaerkte))
        zeilen << (t.isEmpty() ? QStringLiteral("ohne Teilmarkt") : t) + QStringLiteral(": ")
                      + nummern.value(t).join(QStringLiteral(", "));
    if (vertraege.size() > genannt)
        zeilen << QStringLiteral("und %1 weitere").arg(vertraege.size() - genannt);
    return zeilen.join(QStringLiteral("\r\n"));
}

namespace {

QString ergebnisausgabeEinzeln(const Vertragsnennung &v)
{
    return v.Teilmarkt.isEmpty() ? v.Nummer()
                                 : v.Nummer() + QStringLiteral(" (Teilmarkt: ") + v.Teilmarkt + QLatin1Char(')');
}

} // namespace

QString Frage_Vertraege_Loeschen(const QList<Vertragsnennung> &vertraege)
{
    if (vertraege.size() == 1)
        return QStringLiteral("Mit diesem Vorgang löschen Sie den Vertrag %1 vollständig und unwiderruflich aus der "
                              "Datenbank! Soll der Vertrag %2 wirklich gelöscht werden?")
            .arg(ergebnisausgabeEinzeln(vertraege.first()), vertraege.first().Nummer());
    // Both values go into one arg call, which fills the places in a single pass; a percent sign in
    // a sub-market's name is then not taken for a place. The count fills %1 in both spots.
    return QStringLiteral("Mit diesem Vorgang löschen Sie %1 Verträge vollständig und unwiderruflich aus der "
                          "Datenbank!\r\n\r\n%2\r\n\r\nSollen die %1 ausgewählten Verträge wirklich gelöscht werden?")
        .arg(QString::number(vertraege.size()), Nennungsliste(vertraege));
}

QString Frage_Vertraege_Neuberechnen(const QList<Vertragsnennung> &vertraege)
{
    const QString hinweis = QStringLiteral("Bitte beachten Sie, dass die erfassten Werte durch die Neuberechnung "
                                           "überschrieben werden.\r\n\r\n");
    if (vertraege.size() == 1)
        return hinweis
               + QStringLiteral("Soll der Vertrag %1 neu berechnet werden?")
                     .arg(ergebnisausgabeEinzeln(vertraege.first()));
    return hinweis
           + QStringLiteral("Sollen die %1 ausgewählten Verträge neu berechnet werden?\r\n\r\n%2")
                 .arg(QString::number(vertraege.size()), Nennungsliste(vertraege));
}

QList<Vertragsnennung> Markierte_Nennungen(data::DataSet &ausgabe)
{
    QList<Vertragsnennung> n;
    ergebnisausgabeZeilen(ausgabe, [&](data::DataSet &l) {
        if (ergebnisausgabeMarkiert(l))
            n << Nennung(l);
        return true;
    });
    return n;
}

// Stops at the row that brings the count up to bis, so a long list is not read to its end just to
// see whether a limit is passed. With marks on rows 1, 4, 6 and 9 and bis 3 the pass ends at row
// 6.
int Markierte_Zaehlen(data::DataSet &ausgabe, int bis)
{
    int n = 0;
    ergebnisausgabeZeilen(ausgabe, [&](data::DataSet &l) {
        if (ergebnisausgabeMarkiert(l))
            ++n;
        return bis < 0 || n < bis;
    });
    return n;
}

QList<int> Markierte_IDs(data::DataSet &ausgabe, int hoechstens)
{
    QList<int> ids;
    ergebnisausgabeZeilen(ausgabe, [&](data::DataSet &l) {
        if (ergebnisausgabeMarkiert(l))
            ids << l.fieldByName(QStringLiteral("ID")).asInteger();
        return hoechstens < 0 || ids.size() < hoechstens;
    });
    return ids;
}

bool Viele_Datensaetze_Bestaetigt(data::DataSet &ausgabe)
{
    // Counting to 201 is enough to decide: exactly 200 marked rows go on without a question, the
    // 201st raises it.
    if (Markierte_Zaehlen(ausgabe, kGrenze_Ausgabe + 1) <= kGrenze_Ausgabe)
        return true;
    return MessageDlg(Frage_Viele_Datensaetze(), MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
           == ModalResult::Yes;
}

bool Registereintrag_Suchart(int suchart)
{
    // Kind 6 lies between the two ranges and is not entered.
    return (suchart >= 1 && suchart <= 5) || (suchart >= 7 && suchart <= 14) || suchart == 19;
}

int Dokument_Suchart(int suchart, int dokumentart)
{
    // These kinds use layout 201 whatever the document type is. The list kinds below do so for
    // type 3 only: kind 8 with type 3 gives 201, kind 8 with type 1 stays 8, and kind 7 with type
    // 3 stays 7.
    if (suchart >= 220 && suchart <= 224)
        return 201;
    const bool listenart = (suchart >= 1 && suchart <= 6) || suchart == 8 || suchart == 10 || suchart == 19;
    if (dokumentart == 3 && listenart)
        return 201;
    return suchart;
}

Dokumentaktionen Dokumentaktionen_der_Suchart(int suchart)
{
    Dokumentaktionen a;
    a.Intern_Caption = QStringLiteral("interne &Kaufpreisauskunft");
    a.Extern_Caption = QStringLiteral("e&xterne Kaufpreisauskunft");
    // Kind 101 is left with a single action: the external one is switched off, the internal one is
    // renamed, and none of the ranges below turns Liste on.
    if (suchart == 101) {
        a.Extern = false;
        a.Intern_Caption = QStringLiteral("&Textdokument erzeugen");
    }
    a.Liste = (suchart >= 1 && suchart <= 6) || suchart == 8 || suchart == 10 || suchart == 19
              || (suchart >= 120 && suchart <= 124) || (suchart >= 201 && suchart <= 206);
    return a;
}

bool Kaufpreiskarte_GIS_Art(int art)
{
    // every kind the map hands contracts to (12 works through its link object)
    return (art >= 2 && art <= 11) || (art >= 13 && art <= 16);
}

void Auswahlliste_Fuellen(TDM_Datenbanken &dm, data::DataSet *liste)
{
    data::MemoryDataSet &wahl = *dm.MemoryData_Vertraege_Auswaehlen;
    wahl.disableControls();
    // Enables the controls again on every way out, also when filling the list throws. Being
    // declared before the wait window, it is destroyed after it.
    struct Freigeben {
        data::DataSet &b;
        ~Freigeben() { b.enableControls(); }
    } freigeben {wahl};
    std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Auswahlliste wird erstellt."));
    // Rows of an earlier selection are removed first, or the new hits would be added to them.
    if (wahl.isActive()) {
        wahl.emptyTable();
        wahl.close();
    }
    wahl.open();
    // Without an open hit list the selection list still ends up open, but empty.
    if (liste && liste->isActive()) {
        data::DataSet &treffer = *liste;
        // the hit list stays on the row its grid highlights
        for (data::Walk walk(treffer, data::RowKeeper::Controls::Disable); !treffer.eof(); treffer.next()) {
            wahl.append();
            // The fields of the selection list lead and are matched by name; one that the hits
            // lack is left as append set it up. The mark is tested first, so a DRUCKFLAG in the
            // hits is not copied over the 1.
            for (int i = 0; i < wahl.fieldCount(); ++i) {
                data::Field &ziel = wahl.fieldAt(i);
                if (ziel.fieldName() == kErgebnisausgabeDruckflag)
                    ziel.setAsInteger(1);
                else if (const data::Field *quelle = treffer.findField(ziel.fieldName()))
                    ziel.setValue(quelle->value());
            }
            wahl.post();
        }
    }
    // After the appends the cursor is on the last row; the output is to begin at the first.
    wahl.first();
}

Ausgabe_Zuruecksetzen::Ausgabe_Zuruecksetzen(TDM_Datenbanken &dm, data::DataSet *treffer)
    : m_dm(dm)
    , m_treffer(treffer)
{ }

Ausgabe_Zuruecksetzen::~Ausgabe_Zuruecksetzen()
{
    // An exception leaving a destructor would end the program, so it is logged here instead.
    try {
        // The source is turned away from the selection list before that list is emptied, so
        // whatever is attached to DS_Ausgabe does not follow the clearing.
        m_dm.DS_Ausgabe->setDataSet(m_treffer);
        data::MemoryDataSet &wahl = *m_dm.MemoryData_Vertraege_Auswaehlen;
        if (wahl.isActive())
            wahl.emptyTable();
        wahl.close();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Ergebnisausgabe: Zurücksetzen der Auswahl");
    }
}

// Takes each marked row through the checks in a fixed order: lock, module, object kind, closed
// contract. In the callback true means on to the next row, and false ends the whole run. The
// caller may leave functions in lauf unset; without Modul no contract is calculated.
Neuberechnungsergebnis Neuberechnung_Ausfuehren(TDM_Datenbanken &dm, data::DataSet &ausgabe,
                                                const Neuberechnungslauf &lauf)
{
    Neuberechnungsergebnis e;
    // Both are declared outside the walk so that they last from one contract to the next. The
    // index rises only after a contract has been through the module: if the second of three marked
    // contracts is locked, the first gets 0 and the third gets 1.
    QVariant optionen;
    int index = 0;
    ergebnisausgabeZeilen(ausgabe, [&](data::DataSet &l) {
        // Asked on every row, marked or not, so a cancel also takes effect in a long stretch
        // without marks. Contracts already recalculated stay so.
        if (lauf.Abbruch && lauf.Abbruch()) {
            e.Bilanz.Abgebrochen = true;
            return false;
        }
        // Comes before the test of the mark, so that a progress display can be scaled to all rows
        // of the list.
        if (lauf.Schritt)
            lauf.Schritt();
        if (!ergebnisausgabeMarkiert(l))
            return true;
        const int id = l.fieldByName(QStringLiteral("ID")).asInteger();
        const QString regNr = l.fieldByName(QStringLiteral("REG_NR_STR")).asString();
        const QString regJahr = l.fieldByName(QStringLiteral("REG_JAHR")).asString();
        // Writes one block per contract: a head line, its messages and a blank line, or nothing at
        // all without messages. Only with the right to recalculate closed contracts does the head
        // also name the committee, which costs a query per block.
        auto protokoll = [&](const QStringList &zeilen) {
            if (zeilen.isEmpty())
                return;
            if (dm.Recht_Neuberechnen_Gesperrte) {
                const data::Field *gk = l.findField(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG"));
                e.Protokoll << QStringLiteral("* ") + regNr + QLatin1Char('/') + regJahr
                                   + QStringLiteral(" Gutachterausschusskennung: ")
                                   + ergebnisausgabeGutachterausschuss(dm, gk ? gk->value() : QVariant())
                                   + QStringLiteral(" *");
            } else {
                e.Protokoll << QStringLiteral("* ") + regNr + QLatin1Char('/') + regJahr + QStringLiteral(" *");
            }
            for (const QString &m : zeilen)
                e.Protokoll << QStringLiteral(" - ") + m;
            e.Protokoll << QString();
        };
        // Tested before Zeigen and Modul, so that nothing is shown or set up for a contract that
        // is held elsewhere.
        if (dm.Vertrag_Locked(id)) {
            protokoll({ergebnisausgabeGesperrt(dm, id, regNr, regJahr,
                                               QStringLiteral(" Der Vertrag kann nicht neu berechnet werden."))});
            e.Bilanz.Gehalten << regNr + QLatin1Char('/') + regJahr;
            return true;
        }
        if (lauf.Zeigen)
            lauf.Zeigen();
        std::unique_ptr<mainf::Komplettberechnung> modul = lauf.Modul ? lauf.Modul(id) : nullptr;
        // Contracts without a module, of a kind that cannot be calculated, or closed without the
        // matching right are passed over; they appear neither in the totals nor in the protocol.
        if (!modul)
            return true;
        const int art = l.fieldByName(QStringLiteral("ART")).asInteger();
        if (!modul->Objektart_Berechenbar(art))
            return true;
        if (!dm.Recht_Neuberechnen_Gesperrte && dm.Is_Vertrag_Abgeschlossen(id))
            return true;
        QStringList meldungen;
        if (modul->Neuberechnung_Vertraege(optionen, meldungen, index)) {
            // A finished contract counts as either Belassen or Berechnet. Geaendert is counted in
            // addition, so the three figures must not be added up.
            ++(modul->Werte_Belassen() ? e.Bilanz.Belassen : e.Bilanz.Berechnet);
            if (modul->Werte_Geaendert())
                ++e.Bilanz.Geaendert;
        } else if (modul->Abgebrochen()) {
            // Ends the run before the index rises and before the messages of this contract are
            // written; the results of the earlier contracts are still returned.
            e.Bilanz.Abgebrochen = true;
            return false;
        } else if (modul->Gesperrt()) {
            // another workstation took it meanwhile: nothing was changed
            e.Bilanz.Gehalten << regNr + QLatin1Char('/') + regJahr;
        } else {
            // rolled back: the contract keeps every captured value
            ++e.Bilanz.Belassen;
            MessageDlg(QStringLiteral("Die Neuberechnung konnte nicht ordnungsgemäß durchgeführt werden."),
                       MessageType::Error, DialogButton::Ok);
        }
        ++index;
        protokoll(meldungen);
        return true;
    });
    return e;
}

// Asks no confirmation itself, so the question has to come before the call. Rights are tested
// ahead of the lock, so a user who may not delete is told the reason and not who holds the
// contract.
Loeschergebnis Treffer_Loeschen(TDM_Datenbanken &dm, int vertragsId, const QString &regNr, const QString &regJahr)
{
    const QString verweigert = dm.Loeschen_Verweigert(vertragsId);
    if (!verweigert.isEmpty()) {
        MessageDlg(regNr.isEmpty()
                       ? verweigert
                       : QStringLiteral("Der Vertrag %1/%2 wird nicht gelöscht: %3").arg(regNr, regJahr, verweigert),
                   MessageType::Information, DialogButton::Ok);
        return Loeschergebnis::Verweigert;
    }
    if (dm.Vertrag_Locked(vertragsId)) {
        MessageDlg(ergebnisausgabeGesperrt(dm, vertragsId, regNr, regJahr,
                                           QStringLiteral(" Der Vertrag kann nicht gelöscht werden.")),
                   MessageType::Information, DialogButton::Ok);
        return Loeschergebnis::Gehalten;
    }
    dm.Delete_Vertrag(vertragsId);
    return Loeschergebnis::Geloescht;
}

int Markierte_Vertraege_Loeschen(TDM_Datenbanken &dm, data::DataSet &ausgabe)
{
    struct Eintrag {
        int id;
        QString regNr, regJahr;
    };
    // The contracts are copied out first, so deletions and messages happen only after the walk has
    // ended and the list's controls are enabled again.
    QList<Eintrag> markiert;
    ergebnisausgabeZeilen(ausgabe, [&](data::DataSet &l) {
        if (ergebnisausgabeMarkiert(l))
            markiert << Eintrag {l.fieldByName(QStringLiteral("ID")).asInteger(),
                                 l.fieldByName(QStringLiteral("REG_NR_STR")).asString(),
                                 l.fieldByName(QStringLiteral("REG_JAHR")).asString()};
        return true;
    });
    int geloescht = 0;
    for (const Eintrag &e : std::as_const(markiert)) {
        switch (Treffer_Loeschen(dm, e.id, e.regNr, e.regJahr)) {
        case Loeschergebnis::Geloescht: ++geloescht; break;
        case Loeschergebnis::Gehalten: break;
        case Loeschergebnis::Verweigert:
            // without the delete right (taken away meanwhile) no other
            // contract goes either
            if (!dm.Recht_Vertrag_Loeschen)
                return geloescht;
            break;
        }
    }
    return geloescht;
}

} // namespace qz::search
