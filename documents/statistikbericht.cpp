/*
 * Prepares and writes a statistics report: it supplies the selection pairs, checks what the clerk
 * typed and fills the template through the TTexterzeugung object passed in. Ausgeben leaves the
 * template name, template path and chosen target in that object.
 */
#include "documents/statistikbericht.h"

#include "documents/statistikberichte_vorlagen.h"
#include "documents/ttexterzeugung.h"

#include <QDate>
#include <QFileInfo>

namespace qz::documents::Statistikbericht {

Tauschliste Auswahlpaare(const TTexterzeugung &t)
{
    return {
        TauschObjekt::Text(QStringLiteral("@SEL_DATUM@"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))),
        TauschObjekt::Text(QStringLiteral("@SEL_NAME@"), t.Bearbeiter_Name),
        TauschObjekt::Text(QStringLiteral("@SEL_AZ@"), QString())};
}

QString Ausgeben(TTexterzeugung &t, const QString &vorlage, const Tauschliste &paare, const QString &dialogpfad)
{
    // This has to precede the isFile check, so that a template just put into the folder is found
    // in the same run.
    Statistikvorlagen_Bereitstellen(t.Pfad_Textvorlagen, {vorlage});
    t.Vorlagenname = vorlage;
    t.Vorlagendatei = t.Pfad_Textvorlagen + vorlage;
    if (!QFileInfo(t.Vorlagendatei).isFile()) {
        TTexterzeugung::Show_Meldung_Textvorlage_fehlt(vorlage);
        return QString();
    }
    t.Zieldatei = dialogpfad;
    // The returned path can differ from Zieldatei, since Vorlage_Ausfuellen may append ".rtf" and
    // looks for a free name.
    return t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, paare, true, false);
}

bool Ganzzahl(const QString &text, int &wert)
{
    bool ok = false;
    // On failure wert is overwritten with 0, so callers must go by the result.
    wert = text.trimmed().toInt(&ok);
    return ok;
}

QString Zeitraumfehler(const QString &jahrVon, const QString &jahrBis, const QDate &von, const QDate &bis)
{
    if (jahrVon.isEmpty() != jahrBis.isEmpty())
        return QStringLiteral("Bei einer Suche nach Reg.-Nr. müssen beide Felder gefüllt sein.");
    if (von.isValid() != bis.isValid())
        return QStringLiteral("Bei einer Suche über Vertragsdatum müssen beide Felder gefüllt sein.");
    // The checks above ensure that both ends of each period are set or both are not, so testing
    // one end of each is enough here.
    if (von.isValid() && !jahrVon.isEmpty())
        return QStringLiteral("Sie können entweder über die Reg.-Nr. suchen oder über das Vertragsdatum.");
    return QString();
}

} // namespace qz::documents::Statistikbericht
