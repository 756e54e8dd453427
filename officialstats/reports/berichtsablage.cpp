/*
 * Guards the replacing of a report document and records the period of what was written: the
 * question comes first, then the caller's writer runs, and only then is each path noted.
 */
#include "officialstats/reports/berichtsablage.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "officialstats/common/lieferzeitraeume.h"
#include "officialstats/tdm_statistiken.h"

#include <QDir>

namespace qz::officialstats {

QString Berichtszeitraum(const Statistikzeitraum &z)
{
    if (z.Registrierjahre)
        return QStringLiteral("Registrierjahre %1 bis %2").arg(z.Jahr_Von).arg(z.Jahr_Bis);
    const QString muster = QStringLiteral("dd.MM.yyyy");
    return z.Datum_Von.toString(muster) + QStringLiteral(" bis ") + z.Datum_Bis.toString(muster);
}

QStringList Bericht_Schreiben(const QString &pfad, const QString &zeitraum,
                              const std::function<QStringList()> &schreiben)
{
    const QString datei = QDir::fromNativeSeparators(pfad);
    if (!Lieferzeitraeume::Ersetzen_Erlaubt(datei, zeitraum))
        return {};
    // Runs outside the try block, so an exception of the writer reaches the caller and no period
    // is noted. Only failures of the noting itself end in a warning.
    const QStringList geschrieben = schreiben();
    try {
        for (const QString &p : geschrieben)
            if (!p.isEmpty())
                Lieferzeitraeume::Eintragen(QDir::fromNativeSeparators(p), zeitraum);
    } catch (const std::exception &e) {
        MessageDlg(Meldung_Von(e), MessageType::Warning, DialogButton::Ok);
    }
    return geschrieben;
}

} // namespace qz::officialstats
