/*
 * Wraps the two points where a web GIS link meets the user, so that a standard exception from the
 * passed callback ends in a message and not in the caller.
 */
#include "gis/links/gis_webgis.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"

#include <exception>

namespace qz::gis {

void Im_Browser_Zeigen(const QString &browser, const std::function<QString()> &adresse)
{
    if (browser.isEmpty())
        qz::MessageDlg(
            QStringLiteral("Es wurde kein Webbrowser angegeben.\r\nBitte ändern Sie die Programmeinstellungen."),
            qz::MessageType::Information, qz::DialogButton::Ok);
    try {
        // The address is built even without a browser, so an error in it still shows as a second
        // message. An empty address starts nothing.
        const QString a = adresse();
        if (!browser.isEmpty() && !a.isEmpty())
            Starte_Programm(browser, {a}, false, false);
    } catch (const std::exception &e) {
        qz::MessageDlg(QStringLiteral("Eine Verbindung zum GIS konnte nicht hergestellt werden.\r\nFehler: ")
                           + qz::Meldung_Von(e),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    }
}

QStringList Selektion_Lesen(const std::function<QStringList()> &lesen)
{
    try {
        return lesen();
    } catch (const std::exception &e) {
        qz::MessageDlg(QStringLiteral("Importieren der Austauschdatei fehlgeschlagen. Exception: ")
                           + qz::Meldung_Von(e),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
        // To the caller a failure looks the same as an empty selection.
        return {};
    }
}

} // namespace qz::gis
