/*
 * Runs a search statement once per input row, either to report hits or to take data over, and logs
 * the outcome in Lauf.Protokoll. The caller supplies the parameters, the row's text and the
 * takeover as callbacks. Both passes drop the connection first, and ALB_Oeffnen restores it when
 * the first row is opened.
 */
#include "cadastre/albsuchlauf.h"

#include "cadastre/talbanweisung.h"
#include "cadastre/talbuebernahme.h"
#include "cadastre/tdm_alb_odbc.h"
#include "core/dialogs.h"
#include "core/qzexception.h"

#include <QStringList>

namespace qz::cadastre {

QString ALB_Trennlinie()
{
    return QStringList(67, QStringLiteral("-")).join(QLatin1Char(' '));
}

void ALB_Hinweis(const QString &Text)
{
    MessageDlg(Text, MessageType::Information, DialogButton::Ok);
}

bool ALB_Oeffnen(TDM_ALB_ODBC &Modul, TALBAnweisung &Anweisung, bool Mit_Fehler)
{
    // Connecting and opening share one try, so either failure ends in the same message and a false
    // instead of an exception.
    try {
        Modul.Verbunden_Sicherstellen();
        Anweisung.Oeffnen(Modul.ADOConnection_ALB());
        return true;
    } catch (const std::exception &f) {
        const QString text = QStringLiteral("Tabelle läßt sich mit den angegebenen Parametern nicht öffnen.");
        ALB_Hinweis(Mit_Fehler ? text + QLatin1Char('(') + Meldung_Von(f) + QLatin1Char(')') : text);
        return false;
    }
}

void ALB_Vorschau(TDM_ALB_ODBC &Modul, TALBAnweisung &Anweisung, int Zeilen,
                  const std::function<bool(int)> &Setze_Parameter, const std::function<QString(int)> &Text,
                  TALBUebernahme &Lauf)
{
    // each pass connects anew with the settings as they are now
    Modul.ADOConnection_ALB().Trennen();
    for (int i = 0; i < Zeilen; ++i) {
        // The parameters must be set before opening. If either step fails, the remaining rows are
        // skipped too, but the separator line is still written.
        if (!Setze_Parameter(i) || !ALB_Oeffnen(Modul, Anweisung, false))
            break;
        Lauf.Protokoll << Text(i)
                              + (Anweisung.Anzahl() == 0 ? QStringLiteral(": wurde nicht gefunden")
                                                         : QStringLiteral(": wurde gefunden"));
        Anweisung.Schliessen();
    }
    Lauf.Protokoll << ALB_Trennlinie();
}

void ALB_Import(TDM_ALB_ODBC &Modul, TALBAnweisung &Anweisung, int Zeilen,
                const std::function<bool(int)> &Setze_Parameter, const std::function<QString(int)> &Text,
                const std::function<void(int)> &Uebernehmen, TALBUebernahme &Lauf)
{
    Modul.ADOConnection_ALB().Trennen();
    for (int i = 0; i < Zeilen; ++i) {
        if (!Setze_Parameter(i) || !ALB_Oeffnen(Modul, Anweisung, true))
            break;
        // A row without a hit spoils the overall result, yet the pass goes on with the next row.
        if (Anweisung.Anzahl() == 0) {
            Lauf.Protokoll << Text(i) + QStringLiteral(": wurde nicht gefunden");
            Lauf.Ergebnis_OK = false;
            Lauf.Nicht_Alle_Daten = false;
        } else {
            // Called while the statement is still open, so the callback can read the rows found.
            Uebernehmen(i);
        }
        Anweisung.Schliessen();
    }
    Lauf.Protokoll << ALB_Trennlinie();
}

} // namespace qz::cadastre
