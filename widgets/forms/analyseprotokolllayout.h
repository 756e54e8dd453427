#pragma once

// The printed page of the analysis log (widgets/forms/ui/tfrmanalyseprotokoll.h),
// computed without a printer: where each heading, text and rule stands and
// on which page. The page scheme of the printed protocols: portrait, one
// centimetre = Round(dots per inch / 2.54), left margin 2 cm, heading
// Arial 12 bold italic, body Arial 10, a new page when a line would start
// below the page height minus 2 cm (its first line one line height from
// the top). Positions are printer dots from the top-left corner of the
// printable area; a text's position is the top of its line.

#include <QList>
#include <QString>
#include <QStringList>

namespace qz {

struct DruckElement {
    enum class Art { Ueberschrift, Text, Linie };
    Art art = Art::Text;
    int seite = 0; // 0 = first page
    int x = 0;
    int y = 0;
    int x2 = 0; // end of a rule
    QString text;

    bool operator==(const DruckElement &) const = default;
};

class AnalyseProtokollLayout
{
public:
    struct Seite {
        int dpi = 0; // horizontal resolution
        int hoehe = 0; // height of the printable area
        int zeilenhoeheUeberschrift = 0; // height plus external leading of the heading font
        int zeilenhoeheText = 0; // the same of the body font
    };
    struct Inhalt {
        QString protokollzeit; // the log time as text
        QString importdatei;
        QString dateidatum; // modification time of the import file as text
        QStringList druckzeilen; // the wrapped lines
        int anzahlVertraege = 0;
    };

    AnalyseProtokollLayout(const Seite &seite, const Inhalt &inhalt);

    int cm() const { return m_cm; }
    int linkerRand() const { return 2 * m_cm; }
    // A line that would start below this begins a new page.
    int untereGrenze() const { return m_seite.hoehe - 2 * m_cm; }

    // The heading block of the first page.
    const QList<DruckElement> &kopf() const { return m_kopf; }
    // One element per print line.
    const QList<DruckElement> &zeilen() const { return m_zeilen; }
    // The summary line and the closing rule (left out of an aborted job).
    const QList<DruckElement> &abschluss() const { return m_abschluss; }
    int seiten() const;

    // Splits every line longer than the width at the last blank among its
    // first `breite` characters (the part before it trimmed) until the
    // rest fits; a piece without a blank is cut at the width.
    static QStringList Zeilen_Umbrechen(const QStringList &zeilen, int breite = kZeilenbreite);
    static QString Zusammenfassung(int anzahlVertraege);

    static QString kopfzeile() { return QStringLiteral("Tarnholt-Quendra Administration"); }
    static QString titelzeile(const QString &protokollzeit);

    static constexpr int kZeilenbreite = 92;

private:
    // y of the next line from y: on a new page when it would start below
    // the limit.
    void naechsteZeile(int &seite, int &y) const;

    Seite m_seite;
    int m_cm;
    QList<DruckElement> m_kopf;
    QList<DruckElement> m_zeilen;
    QList<DruckElement> m_abschluss;
};

} // namespace qz
