/*
 * Classifies attachments by the text of their path and checks new ones against the file system.
 * Dateiendung is the base of the picture, document and type rules, so a change to it affects all
 * three.
 */
#include "contract/externe_objekte.h"

#include <QFileInfo>
#include <QStringList>

namespace qz::contract {

QString Dateiendung(const QString &Pfad)
{
    const int punkt = Pfad.lastIndexOf(QLatin1Char('.'));
    const int trenner = std::max(Pfad.lastIndexOf(QLatin1Char('/')), Pfad.lastIndexOf(QLatin1Char('\\')));
    // A dot before the last separator belongs to a folder: "a.b/datei" has no extension. Both
    // kinds of slash count as separators.
    if (punkt < 0 || punkt < trenner)
        return QString();
    return Pfad.mid(punkt);
}

bool Ist_Bilddatei(const QString &Pfad)
{
    static const QStringList bilder {QStringLiteral(".jpg"), QStringLiteral(".png"), QStringLiteral(".bmp"),
                                     QStringLiteral(".gif")};
    return bilder.contains(Dateiendung(Pfad), Qt::CaseInsensitive);
}

QString Get_Dokumentendung(const QString &Pfad, bool Url)
{
    if (Url)
        return QStringLiteral(".htm");
    static const QStringList dokumente {QStringLiteral(".doc"),  QStringLiteral(".docx"), QStringLiteral(".pdf"),
                                        QStringLiteral(".xls"),  QStringLiteral(".xlsx"), QStringLiteral(".ppt"),
                                        QStringLiteral(".pptx"), QStringLiteral(".txt"),  QStringLiteral(".jpm")};
    const QString endung = Dateiendung(Pfad);
    // Case matters here, unlike for pictures: ".pdf" is a document, ".PDF" is not.
    return dokumente.contains(endung, Qt::CaseSensitive) ? endung : QString();
}

bool Ist_Dokument(const QString &Pfad, bool Url)
{
    return !Get_Dokumentendung(Pfad, Url).isEmpty();
}

QString Objekttyp(const QString &Pfad)
{
    // Skips the dot and cuts after three characters, so ".docx" is stored as "doc".
    return Dateiendung(Pfad).mid(1, 3);
}

QString Ablageort(int Extern)
{
    return Extern == 1 ? QStringLiteral("externer Datei") : QStringLiteral("Datenbank");
}

std::optional<QUrl> Webadresse(const QString &Text)
{
    const QUrl url(Text.trimmed(), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    // The host is checked separately because an address can be valid without one. Text without a
    // scheme is refused too.
    if (!url.isValid() || url.host().isEmpty() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        return std::nullopt;
    return url;
}

Hausnummer Teile_Hausnummer(const QString &Text)
{
    Hausnummer h;
    // Sorts the characters one by one and drops spaces: "12 a" gives "12" and "a".
    for (const QChar c : Text) {
        if (c.isDigit())
            h.Nummer += c;
        else if (!c.isSpace())
            h.Zusatz += c;
    }
    if (h.Nummer.isEmpty())
        h.Nummer = QStringLiteral("0");
    if (h.Zusatz.isEmpty())
        h.Zusatz = QStringLiteral("keine");
    return h;
}

bool Pruefe_Neues_Objekt(const QString &Pfad, bool Url, int Extern, Neues_Objekt &Ergebnis)
{
    const QString name = Pfad.trimmed();
    if (name.isEmpty() || (!Url && !QFileInfo::exists(name)))
        return false;
    Ergebnis.Pfad = name;
    Ergebnis.Typ = Objekttyp(name);
    // The existence check above also accepts a folder, so the content is loaded only for a real
    // file.
    Ergebnis.Inhalt_Laden = !Url && Extern != 1 && QFileInfo(name).isFile();
    return true;
}

} // namespace qz::contract
