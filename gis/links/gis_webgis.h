#pragma once

// What the web-GIS links share: the address shown in the web browser and the
// read of a selection with its one failure message.

#include <QString>
#include <QStringList>

#include <functional>

namespace qz::gis {

// Opens the address in the browser (argument list, no shell). Without a
// browser the information "Es wurde kein Webbrowser angegeben. …" comes
// first; an error while the address is built is shown as the warning "Eine
// Verbindung zum GIS konnte nicht hergestellt werden.\r\nFehler: " + text.
void Im_Browser_Zeigen(const QString &browser, const std::function<QString()> &adresse);
// The contract IDs of a selection; an error is shown as the warning
// "Importieren der Austauschdatei fehlgeschlagen. Exception: " + text and
// gives none.
QStringList Selektion_Lesen(const std::function<QStringList()> &lesen);

} // namespace qz::gis
