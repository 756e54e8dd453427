/*
 * Prints a protocol under its title and the time of printing. The overload taking a text prepares
 * the printer, has it chosen, splits the text and passes the lines to the other one.
 */
#include "landvalues/ui/richtwert_protokoll.h"

#include "lookup/ui/protokolldruck.h"
#include "platform/text/dateformat.h"

#include <QDateTime>
#include <QPrintDialog>
#include <QPrinter>

namespace qz::brw {

int Protokoll_Drucken(QPrinter &Drucker, const QString &Titel, const QStringList &Zeilen)
{
    return qz::lookup::Zeichne_Protokoll(
        Drucker, Titel, qz::text::formatDateTime(QStringLiteral("dd.mm.yyyy - hh:nn:ss"), QDateTime::currentDateTime()),
        Zeilen);
}

bool Protokoll_Drucken(QWidget *Besitzer, const QString &Auftrag, const QString &Titel, const QString &Text,
                       const std::function<bool(QPrinter &)> &Waehlen)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(Auftrag);
    drucker.setPageOrientation(QPageLayout::Portrait);
    // Job name and orientation are set before the choice, so Waehlen or the print dialog starts
    // from them and can still change them.
    const bool ok = Waehlen ? Waehlen(drucker) : [&] {
        QPrintDialog dialog(&drucker, Besitzer);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!ok)
        return false;
    QStringList zeilen = Text.split(QLatin1Char('\n'));
    // Splitting an empty text gives one empty line, which is dropped here; "A\n" keeps both of its
    // lines, "A" and the empty one.
    if (zeilen.size() == 1 && zeilen.first().isEmpty())
        zeilen.clear();
    Protokoll_Drucken(drucker, Titel, zeilen);
    return true;
}

} // namespace qz::brw
