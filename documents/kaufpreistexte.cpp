/*
 * Turns codes, numbers and parcel rows into the short texts of the purchase-price documents. The
 * parcel functions fetch their datasets by name from the text data module and share the row those
 * datasets stand on, so the row position carries data between them. Flurstuecksangaben walks the
 * rows and lets Flurstuecksnummer read the one it has reached. It returns escaped RTF, while the
 * number and equipment texts are plain.
 */
#include "documents/kaufpreistexte.h"

#include "core/qz_allgemein.h"
#include "documents/rtftext.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <cmath>
#include <iterator>

namespace qz::documents {

namespace {

// The position in this array is the equipment code, so reordering entries changes the meaning of
// stored codes.
const char *const kAusstattung[] = {"e",   "m",   "g",    "sg",  "l",   "e/l",  "e/sg", "e/g",
                                    "e/m", "m/l", "m/sg", "m/g", "g/l", "g/sg", "sg/l"};

QString kt_feld(data::Query &q, const char *name)
{
    return q.fieldByName(QString::fromLatin1(name)).displayText();
}

bool kt_leer(data::Query &q, const char *name)
{
    return q.fieldByName(QString::fromLatin1(name)).isNull();
}

} // namespace

QString Kaufpreistexte::ASS_ID_to_String(int code)
{
    // The array has 15 entries, so codes 0 to 14 pass; the bound follows the array when an entry
    // is appended.
    if (code < 0 || code >= int(std::size(kAusstattung)))
        return QStringLiteral("--");
    return QString::fromLatin1(kAusstattung[code]);
}

QString Kaufpreistexte::ASS_String_to_String(const QString &text)
{
    QString s = text;
    // The pairs run in this order, each on the result of the one before, and match inside longer
    // words too. "stark gehoben bis luxus" becomes "stark g bis luxus", "s g bis luxus", "s g bis
    // l" and then "s g / l".
    const std::pair<const char *, const char *> ersetzungen[] = {
        {"einfach", "e"}, {"mittel", "m"}, {"gehoben", "g"}, {"stark", "s"}, {"luxus", "l"}, {"bis", "/"}, {"-", "/"},
    };
    for (const auto &[alt, neu] : ersetzungen)
        s.replace(QLatin1String(alt), QLatin1String(neu), Qt::CaseInsensitive);
    // Removing the blanks last joins "s g / l" to "sg/l".
    s.remove(QLatin1Char(' '));
    return s;
}

QString Kaufpreistexte::Zahltext(double wert, int stellen)
{
    QString text = QString::number(wert, 'f', stellen);
    // The decimal point must become a comma before the thousands points are inserted, or those
    // would be turned into commas as well: 1234.5 with two decimals goes "1234.50", "1234,50",
    // "1.234,50".
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    // A value such as -0.4 without decimals is formatted as "-0"; the sign is dropped.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return Tausendertrennzeichen_Einfuegen(text, true);
}

QString Kaufpreistexte::Flurstuecksnummer(TDM_Text &text)
{
    // Reads the row the dataset stands on and does not move it, so the caller has to position it
    // first.
    data::Query &f = *text.Query(QStringLiteral("IBQuery_Flurstueck"));
    QString nummer = kt_feld(f, "FLURSTUCK_1");
    if (!kt_leer(f, "FLURSTUCK_2"))
        nummer += QLatin1Char('/') + kt_feld(f, "FLURSTUCK_2");
    return nummer;
}

QString Kaufpreistexte::Flurstuecksangaben(TDM_Text &text, int dokumentvariante)
{
    static const QString kLine = QStringLiteral("\\line ");
    // The word is escaped once here, so its size is the escaped length, which the later insertion
    // of the plural "e" relies on.
    static const QString kWort = RTF_Text(QStringLiteral("Flurstück"));
    data::Query &g = *text.Query(QStringLiteral("IBQuery_Grundbuch"));
    data::Query &f = *text.Query(QStringLiteral("IBQuery_Flurstueck"));
    QString s;
    QString gemarkung, flur;
    // These flags live outside both loops: a district or "Flur" that continues into the next
    // land-register row is not written again.
    bool ersteGemarkung = true, ersteFlur = true, flurstueckGeschrieben = false;
    // The offset stays valid because text is added only behind it; -1 means no group has begun.
    qsizetype gruppenwort = -1; // where the group's word "Flurstück" stands
    bool mehrzahl = false;
    for (data::Walk walk(g); !g.eof(); g.next()) {
        for (data::Walk walk(f); !f.eof(); f.next()) {
            const QString neueGemarkung = kt_feld(f, "GEMARKUNG");
            const bool gemarkungNeu = ersteGemarkung || neueGemarkung != gemarkung;
            if (gemarkungNeu) {
                if (dokumentvariante == 1 && flurstueckGeschrieben)
                    s += kLine;
                s += RTF_Text(neueGemarkung) + kLine;
                gemarkung = neueGemarkung;
                ersteGemarkung = false;
            }
            if (dokumentvariante != 1)
                continue;
            const QString neueFlur = kt_feld(f, "FLUR");
            // A new district begins a new group even when its "Flur" number equals the previous
            // one.
            bool gruppeNeu = gemarkungNeu || gruppenwort < 0;
            if (ersteFlur || neueFlur != flur) {
                if (!ersteFlur)
                    s += kLine;
                s += QStringLiteral("Flur ") + RTF_Text(neueFlur) + kLine;
                flur = neueFlur;
                ersteFlur = false;
                gruppeNeu = true;
            }
            const QString nummer = RTF_Text(Flurstuecksnummer(text));
            if (gruppeNeu) {
                gruppenwort = s.size();
                mehrzahl = false;
                s += kWort + QLatin1Char(' ') + nummer;
            } else {
                // The second number of a group turns "Flurstück 12" into "Flurstücke 12, 13/1";
                // mehrzahl keeps a third number from inserting another "e".
                if (!mehrzahl) {
                    s.insert(gruppenwort + kWort.size(), QLatin1Char('e'));
                    mehrzahl = true;
                }
                s += QStringLiteral(", ") + nummer;
            }
            flurstueckGeschrieben = true;
        }
    }
    return s;
}

QString Kaufpreistexte::Angaben_AZ_GZ(TDM_Text &text)
{
    data::Query &f = *text.Query(QStringLiteral("IBQuery_Flurstueck"));
    data::Query &n = *text.Query(QStringLiteral("IBQuery_Nutzungen"));
    QStringList teile;
    for (data::Walk walk(f); !f.eof(); f.next()) {
        // Only the first use row of a parcel counts; a parcel without one adds nothing.
        n.first();
        if (n.eof())
            continue;
        // Null figures are left out, and one parcel can give two entries: AZ 45 and GZ 50 yield
        // "A45,\line G50".
        if (!kt_leer(n, "AZ"))
            teile << QStringLiteral("A") + Ganzzahltext(n.fieldByName(QStringLiteral("AZ")).asFloat());
        if (!kt_leer(n, "GZ"))
            teile << QStringLiteral("G") + Ganzzahltext(n.fieldByName(QStringLiteral("GZ")).asFloat());
    }
    return teile.join(QStringLiteral(",\\line "));
}

} // namespace qz::documents

namespace qz::documents {

data::Query *Kaufpreistexte::Erste_Zeile(TDM_Text &text, const char *name)
{
    data::Query *q = text.Query(QString::fromLatin1(name));
    // An unknown name, a closed dataset and an empty one all come back as null, so callers need a
    // single check before reading fields.
    if (!q || !q->isActive())
        return nullptr;
    q->first();
    return q->eof() ? nullptr : q;
}

} // namespace qz::documents
