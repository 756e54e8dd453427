// The plausibility check of the open contract: every active rule of
// PLAUSIBILITAET runs under the restricted rule-test user, the outcome goes
// into the contract row and into the protocol window.

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/plausiprotokoll.h"
#include "core/plausiregel.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "platform/text/dateformat.h"

#include <QDateTime>

using namespace qz;

namespace {

// One failed rule's message kind as the run weighs it.
struct Meldungsart {
    QString bez;
    // Only meaningful while gefunden is true.
    int prioritaet = 0;
    // Tells "no kind seen yet" from a real priority: the initial 0 would otherwise shut out a kind
    // whose own priority is 0 or below.
    bool gefunden = false;
};

} // namespace

// Ascending by PRIORITAET, so the last entry is the kind that outweighs the others in
// Plausi_Meldungsart, where the larger number wins.
QStringList TDM_Datenbanken::Get_Plausi_Meldungsarten()
{
    QStringList arten;
    std::unique_ptr<data::Query> q = Create_IBQuery();
    q->sql().setText(QStringLiteral("SELECT BEZ FROM N_PLAUSI_MELDUNGSART ORDER BY PRIORITAET"));
    q->open();
    while (!q->eof()) {
        arten << q->fieldByName(QStringLiteral("BEZ")).asString();
        q->next();
    }
    q->close();
    return arten;
}

// Looks up each id of the list singly and keeps the best row so far. An empty list, or one whose
// ids all lack a row, gives an empty text, which Plausi_Pruefung turns into a cleared field.
QString TDM_Datenbanken::Plausi_Meldungsart(const QList<int> &Meldungsarten)
{
    // the kind of the failed rule with the highest priority decides; of
    // equal priorities the first failure in rule order
    Meldungsart entscheidend;
    std::unique_ptr<data::Query> q = Create_IBQuery();
    q->sql().setText(QStringLiteral("SELECT BEZ, PRIORITAET FROM N_PLAUSI_MELDUNGSART WHERE ID = :MELDUNGSART"));
    for (int art : Meldungsarten) {
        // One query serves all ids; it is closed first so that open() runs with the new parameter
        // value.
        q->close();
        q->paramByName(QStringLiteral("MELDUNGSART")).setAsInteger(art);
        q->open();
        if (q->isEmpty())
            continue;
        const int prioritaet = q->fieldByName(QStringLiteral("PRIORITAET")).asInteger();
        // The strict comparison keeps the earlier one of equals: with priorities 2, 5, 5 the
        // second entry is returned, not the third.
        if (!entscheidend.gefunden || prioritaet > entscheidend.prioritaet)
            entscheidend = {q->fieldByName(QStringLiteral("BEZ")).asString(), prioritaet, true};
    }
    q->close();
    return entscheidend.bez;
}

// Saves the contract if it is editable, runs the rules one by one, sets kind and date in the open
// contract row and hands the protocol to the main window. The two result fields are only set here,
// not posted.
void TDM_Datenbanken::Plausi_Pruefung(int Vertrag_ID)
{
    // A read-only contract is checked without the question and without saving; the second
    // Get_Read_Only further down then keeps the result out of its row.
    const bool bearbeitbar = !Get_Read_Only();
    if (bearbeitbar) {
        if (MessageDlg(QStringLiteral("Damit der Vertrag geprüft werden kann, muss dieser gespeichert werden.\r\n"
                                      "Soll der Vertrag nun gespeichert werden?"),
                       MessageType::Information, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return;
        // The rules are SQL on the rule-test connection, so they can only see stored rows, not
        // values still waiting in the edit buffer.
        Save_Vertrag();
    }

    // the rule-test connection and the wait window go in every case
    struct Aufraeumen {
        TDM_Datenbanken *dm;
        // Runs on each way out from here on, early return and exception included. The query is
        // closed before its connection goes.
        ~Aufraeumen()
        {
            // An exception that leaves a destructor ends the program, so a failed disconnect is
            // only logged.
            try {
                dm->IBQuery_Plausitest->close();
                dm->Disconnect_SQLTest_Datenbank();
            } catch (...) {
                qz::Ausnahme_Protokollieren("Plausibilitätsprüfung: Trennen der Testverbindung");
            }
            // Outside the try block, so the window closes even when disconnecting failed. On the
            // normal paths Close_Warten has already run by then, so it has to bear a second call.
            dm->Close_Warten();
        }
    } aufraeumen {this};

    Show_Warten(QStringLiteral("Vertrag wird geprüft."));
    Check_SQLTest_Connection();

    std::unique_ptr<data::Query> regeln = Create_IBQuery();
    regeln->sql().setText(QStringLiteral("SELECT * FROM PLAUSIBILITAET WHERE AKTIV = 1"));
    regeln->open();
    if (regeln->isEmpty()) {
        regeln->close();
        // The guard would close the wait window only after the message has been answered, so it is
        // closed here first.
        Close_Warten();
        MessageDlg(QStringLiteral("Es sind keine aktiven Prüfbedingungen vorhanden, auf die der Vertrag geprüft werden "
                                  "kann."),
                   MessageType::Information, DialogButton::Ok);
        return;
    }

    TPlausiProtokoll protokoll;
    // Collected apart from protokoll.Zeilen, because the head of the protocol needs the totals,
    // which are known only after the loop.
    QStringList zeilen;
    QList<int> fehlerArten;
    QStringList nichtAusfuehrbar;
    int anzahl = 0;
    int erfolgreich = 0;
    int fehlerhaft = 0;
    data::Query &test = *IBQuery_Plausitest;
    while (!regeln->eof()) {
        ++anzahl;
        const QString bez = regeln->fieldByName(QStringLiteral("BEZ")).asString();
        const QString beschreibung = regeln->fieldByName(QStringLiteral("BESCHREIBUNG")).asString();
        zeilen << QString() << QString::number(anzahl) + QLatin1Char('.') << QStringLiteral("Prüfungsname: ") + bez
               << QStringLiteral("Beschreibung: ") + beschreibung;
        // Pruefungen and Ergebnisse run in parallel: each rule adds exactly one entry to both, so
        // equal positions belong together.
        protokoll.Pruefungen << bez + QStringLiteral(": ") + beschreibung;

        // the rule is SQL of the office, run as it stands under the
        // rule-test user, who may only read; a rule that cannot run is
        // named, and the others still run
        bool verletzt = false;
        QString fehler;
        try {
            test.close();
            test.sql().setText(regeln->fieldByName(QStringLiteral("SQLSTATEMENT")).asString());
            test.open();
            if (data::Field *id = test.findField(plausi::kIdSpalte)) {
                // Stops at the first row that names this contract; rows with a null id are passed
                // over.
                for (data::Walk walk(test); !test.eof() && !verletzt; test.next())
                    verletzt = !id->isNull() && id->asInteger() == Vertrag_ID;
            } else {
                fehler = plausi::Ohne_Id_Spalte();
            }
            test.close();
        } catch (const std::exception &e) {
            fehler = plausi::Regelfehler(e);
            // Closing after an error can fail as well; caught here, it does not keep the remaining
            // rules from running.
            try {
                test.close();
            } catch (...) {
                qz::Ausnahme_Protokollieren("Plausibilitätsprüfung: Schließen einer fehlerhaften Prüfung");
            }
        }

        // Tested before verletzt: a rule that found the contract and then threw counts as not
        // executable, not as failed.
        if (!fehler.isEmpty()) {
            nichtAusfuehrbar << plausi::Regel_Mit_Fehler(bez, fehler);
            zeilen << QStringLiteral("--> Prüfung nicht ausführbar: ") + fehler;
            protokoll.Ergebnisse << QStringLiteral("Nicht ausführbar");
            // Added to the last entry instead of as a new one, which would shift the entries
            // against Ergebnisse.
            protokoll.Pruefungen.last() += QStringLiteral(" - ") + fehler;
        } else if (verletzt) {
            // a rule that names the contract twice is one failed rule
            fehlerArten << regeln->fieldByName(QStringLiteral("MELDUNGSART")).asInteger();
            zeilen << QStringLiteral("--> Prüfung fehlgeschlagen!");
            protokoll.Ergebnisse << QStringLiteral("Fehlgeschlagen");
            ++fehlerhaft;
        } else {
            zeilen << QStringLiteral("--> Prüfung erfolgreich!");
            protokoll.Ergebnisse << QStringLiteral("Erfolgreich");
            ++erfolgreich;
        }
        regeln->next();
    }
    regeln->close();

    data::Query &vertrag = *IBQuery_Vertragsdaten;
    // still editable: the save may have lost the lock to another workstation;
    // a check in which rules could not run and none failed is no result
    const bool ergebnis = !fehlerArten.isEmpty() || nichtAusfuehrbar.isEmpty();
    // With 10 rules, 8 passed and 2 not executable, ergebnis is false and the row keeps its former
    // kind and date. With 7 passed, 1 failed and 2 not executable it is true and the failure is
    // entered.
    if (ergebnis && !Get_Read_Only() && vertrag.isActive()) {
        const QString art = fehlerArten.isEmpty() ? QStringLiteral("erfolgreich") : Plausi_Meldungsart(fehlerArten);
        if (!vertrag.isEditing())
            vertrag.edit();
        data::Field &meldungsart = vertrag.fieldByName(QStringLiteral("PLAUSI_MELDUNGSART"));
        // Rules failed but none of their kinds has a row: the old kind must not stay, while the
        // date is still set.
        if (art.isEmpty())
            meldungsart.clear();
        else
            meldungsart.setAsString(art);
        vertrag.fieldByName(QStringLiteral("PLAUSI_PRUEFDATUM")).setAsDate(QDate::currentDate());
    }

    QString regNr, regJahr;
    if (vertrag.isActive()) {
        regNr = vertrag.fieldByName(QStringLiteral("REG_NR_STR")).asString();
        regJahr = vertrag.fieldByName(QStringLiteral("REG_JAHR")).asString();
    }
    // The total includes rules that could not run, so passed and failed need not add up to it:
    // 7/10, 1/10 and 2/10 not executable.
    const QString n = QString::number(anzahl);
    const QString pruefdatum = QStringLiteral("Prüfdatum: ") + text::dateTimeToStr(QDateTime::currentDateTime());
    protokoll.Zeilen << QStringLiteral("Vertrag: ") + regNr + QLatin1Char('/') + regJahr << pruefdatum
                     << QStringLiteral("Erfolgreiche Prüfungen: ") + QString::number(erfolgreich) + QLatin1Char('/') + n
                     << QStringLiteral("Fehlerhafte Prüfungen: ") + QString::number(fehlerhaft) + QLatin1Char('/') + n;
    if (!nichtAusfuehrbar.isEmpty())
        protokoll.Zeilen << QStringLiteral("Nicht ausführbare Prüfungen: ") + QString::number(nichtAusfuehrbar.size())
                                + QLatin1Char('/') + n;
    protokoll.Zeilen << QString() << QStringLiteral("durchgeführte Prüfungen: ") << zeilen;
    protokoll.Dateiname_Teil = regNr + QLatin1Char('_') + regJahr;
    protokoll.Titel = QStringLiteral("Vertrag :") + regNr + QLatin1Char('/') + regJahr;
    protokoll.Pruefdatum = pruefdatum;
    protokoll.Erfolgreich = QString::number(erfolgreich) + QLatin1Char('/') + n;
    protokoll.Fehlerhaft = QString::number(fehlerhaft) + QLatin1Char('/') + n;
    // Closed before the warning and the protocol appear, not only when the guard runs at the end.
    Close_Warten();
    if (!nichtAusfuehrbar.isEmpty())
        MessageDlg(plausi::Nicht_Ausfuehrbar_Meldung(nichtAusfuehrbar), MessageType::Warning, DialogButton::Ok);
    mainWindow().Zeige_Plausi_Protokoll(protokoll);
}
