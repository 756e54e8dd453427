/*
 * Builds the message for a key table that failed to load, choosing the wording by whether the file
 * exists at the moment of the call.
 */
#include "officialstats/common/schluesseltabellenmeldung.h"

#include <QDir>
#include <QFileInfo>

namespace qz::officialstats {

QString Schluesseltabelle_Meldung(const QString &art, const QString &pfad, const QString &fehler)
{
    // Qt works with forward slashes, so the path is converted for the checks; the message for an
    // existing file still quotes pfad as given.
    const QFileInfo datei(QDir::fromNativeSeparators(pfad));
    if (datei.exists())
        return art + QStringLiteral(" kann nicht geladen werden. (") + pfad + QStringLiteral(") {") + fehler
               + QLatin1Char('}');
    // Made absolute, so that a relative pfad still names a full folder.
    const QString ordner = QDir::toNativeSeparators(datei.absolutePath());
    // the finance administration supplies its own tables
    const QString von = datei.dir().dirName() == QLatin1String("FinanzverwaltungRLP")
                            ? QStringLiteral("von der Finanzverwaltung")
                            : QStringLiteral("von ihrem Statistischen Landesamt");
    return QStringLiteral("Die Schlüsseltabelle \"") + datei.fileName()
           + QStringLiteral("\" fehlt. Die Geschäftsstelle "
                            "erhält sie ")
           + von + QStringLiteral(" und legt sie in den Ordner \"") + ordner + QStringLiteral("\".");
}

} // namespace qz::officialstats
