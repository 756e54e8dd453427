#include "officialstats/ui/exportlauf.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/ui/qz_allgemein.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace qz::officialstats {

int Export_Ausfuehren(QPlainTextEdit *memo, const QStringList &protokoll, const std::function<int()> &lauf)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int id = -1;
    QString fehler;
    try {
        id = lauf();
    } catch (const std::exception &e) {
        fehler = Meldung_Von(e);
    }
    QApplication::restoreOverrideCursor();
    memo->setPlainText(protokoll.join(QLatin1Char('\n')));
    if (!fehler.isEmpty()) {
        MessageDlg(fehler, MessageType::Error, DialogButton::Ok);
        return -1;
    }
    return id;
}

void Lieferung_Anbieten(int coreId, const std::function<void(int)> &oeffnen)
{
    if (coreId < 0)
        return;
    MessageDlg(QStringLiteral("Die Exportdatei wurde erfolgreich erstellt.\rDiese kann nun im folgenden Dialog mittels "
                              "eSTATISTIK.core übertragen werden."),
               MessageType::Information, DialogButton::Ok);
    if (oeffnen)
        oeffnen(coreId);
}

void PDF_Oeffnen(const QString &ordner, const QString &datei)
{
    const QString pfad = QDir(ordner).filePath(datei);
    if (QFileInfo::exists(pfad))
        Oeffne_Datei(pfad);
    else
        MessageDlg(QStringLiteral("Die PDF-Datei \"") + pfad + QStringLiteral("\" kann nicht gefunden werden."),
                   MessageType::Information, DialogButton::Ok);
}

} // namespace qz::officialstats
