/*
 * Wraps the steps an export dialog goes through around its run. A run is a callback that gives a
 * row number, and a negative number means that there is no row. Export_Ausfuehren turns an
 * exception into a message and -1, and Lieferung_Anbieten ignores negative rows, so a dialog can
 * pass the result of the one straight to the other. The remaining functions stand alone, and no
 * state is kept between calls.
 */
#include "officialstats/ui/exportlauf.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/ui/qz_allgemein.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace qz::officialstats {

int Export_Ausfuehren(QPlainTextEdit *memo, const QStringList &protokoll, const std::function<int()> &lauf)
{
    // The wait cursor is taken back after the catch, before the message box opens, so the user
    // doesn't answer an error under a busy cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int id = -1;
    QString fehler;
    try {
        id = lauf();
    } catch (const std::exception &e) {
        fehler = Meldung_Von(e);
    }
    QApplication::restoreOverrideCursor();
    // protokoll is a reference to the caller's list and is read after the run, so lines added
    // during the run appear here, also when it ended in an exception.
    memo->setPlainText(protokoll.join(QLatin1Char('\n')));
    if (!fehler.isEmpty()) {
        MessageDlg(fehler, MessageType::Error, DialogButton::Ok);
        return -1;
    }
    return id;
}

QStringList Bisheriges_Protokoll(const QPlainTextEdit *memo)
{
    const QString bisher = memo->toPlainText();
    // Splitting an empty text would give one empty line, not an empty list, hence the separate
    // case.
    return bisher.isEmpty() ? QStringList() : bisher.split(QLatin1Char('\n'));
}

void Lieferung_Anbieten(int coreId, const std::function<void(int)> &oeffnen)
{
    // Row 0 counts as written; -1 from a failed run ends here without a message.
    if (coreId < 0)
        return;
    MessageDlg(QStringLiteral("Die Exportdatei wurde erfolgreich erstellt.\rDiese kann nun im folgenden Dialog mittels "
                              "eSTATISTIK.core übertragen werden."),
               MessageType::Information, DialogButton::Ok);
    // Calling an empty std::function would throw, so without a callback the message is all that
    // happens.
    if (oeffnen)
        oeffnen(coreId);
}

void PDF_Oeffnen(const QString &ordner, const QString &datei)
{
    const QString pfad = QDir(ordner).filePath(datei);
    if (QFileInfo::exists(pfad))
        Oeffne_Datei(pfad);
    else
        MessageDlg(QStringLiteral("Die PDF-Datei \"") + QDir::toNativeSeparators(pfad)
                       + QStringLiteral("\" kann nicht gefunden werden.\r\nDie Geschäftsstelle erhält sie von ihrem "
                                        "Statistischen Landesamt und legt sie in den Ordner der Textvorlagen \"")
                       + QDir::toNativeSeparators(QDir(ordner).absolutePath()) + QStringLiteral("\"."),
                   MessageType::Information, DialogButton::Ok);
}

void Protokoll_Drucken(QWidget *eltern, QPrinter *ziel, const QString &schnittstelle, const QStringList &zeilen,
                       int punkte)
{
    // Holds the printer made here until the function ends; a printer passed in stays with the
    // caller.
    std::unique_ptr<QPrinter> eigener;
    QPrinter *drucker = ziel;
    if (!drucker) {
        eigener = std::make_unique<QPrinter>(QPrinter::HighResolution);
        drucker = eigener.get();
    }
    // Name and orientation are set before the painter starts the print job, so they hold from the
    // first page on.
    drucker->setDocName(QStringLiteral("Tarnholt-Quendra Schnittstelle ") + schnittstelle);
    drucker->setPageOrientation(QPageLayout::Portrait);
    if (!ziel) {
        QPrintDialog dialog(drucker, eltern);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    QPainter p(drucker);
    // Device pixels in a centimetre: at 1200 dpi 1200 / 2.54 gives 472, so the left margin is 944.
    const int cm = qRound(drucker->logicalDpiX() / 2.54);
    const int links = 2 * cm;
    QFont kopf(QStringLiteral("Arial"), 12);
    kopf.setBold(true);
    kopf.setItalic(true);
    p.setFont(kopf);
    int y = p.fontMetrics().lineSpacing();
    p.drawText(links, y, QStringLiteral("Protokoll: Tarnholt-Quendra Schnittstelle ") + schnittstelle);
    QFont normal(QStringLiteral("Arial"), 10);
    p.setFont(normal);
    y += cm + p.fontMetrics().lineSpacing();
    p.drawText(links, y,
               QStringLiteral("Datum: ")
                   + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy - HH:mm:ss")));
    y += cm;
    p.drawLine(links, y, 10 * cm, y);
    p.setFont(QFont(QStringLiteral("Arial"), punkte));
    const int zeile = p.fontMetrics().lineSpacing();
    y += cm / 2 + zeile;
    const int hoehe = drucker->pageLayout().paintRectPixels(drucker->resolution()).height();
    for (const QString &text : zeilen) {
        // Keeps 2 cm free at the bottom. With a height of 13000 and cm = 472 the limit is 12056: a
        // baseline at 12056 is still printed, one at 12057 moves to a new page.
        if (hoehe - 2 * cm < y) {
            drucker->newPage();
            // y is the baseline of the text; starting at 0 would put the line above the printable
            // area.
            y = zeile;
        }
        p.drawText(links, y, text);
        y += zeile;
    }
    p.end();
}

} // namespace qz::officialstats
