/*
 * Fills the RTF template of one derivation kind and then finishes the document in a word-processor
 * session. Erzeuge drives the run: it provides the templates, lets Paare turn the groups of the
 * data set into placeholder pairs, writes the filled file and hands it to Textverarbeitung for
 * charts and result grids. A constant table keyed by the kind number supplies template name,
 * columns, edges and charts. The order matters, because the session opens the file that the
 * filling step wrote, and the charts are saved to t.Zieldatei, which has to be set by then.
 */
#include "documents/ableitungsdokumente.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "documents/mitgelieferte_vorlagen.h"
#include "documents/rtftext.h"
#include "documents/ttexterzeugung.h"
#include "documents/tutilsword.h"
#include "platform/data/dataset.h"
#include "platform/data/rowkeeper.h"

namespace qz::documents {

namespace {

const QString kZelle = QStringLiteral("\\cell ");
// Goes before a cell's text to centre it, while kZelle goes after the text to close the cell.
const QString kMitte = QStringLiteral("\\qc ");
// each row closes the group it opens, so that the table stays well formed
const QString kZeilenende = QStringLiteral("} \\widctlpar\\intbl {\\f1\\fs16 \\row }\\pard\\plain ");

// What a kind writes: its template, its row cells after the name, the
// right edges of its columns and its charts with their placeholders.
struct Art {
    int Suchart;
    const char *Vorlage;
    QList<const char *> Spalten;
    // Holds one edge more than Spalten has entries, since the name cell comes first: kind 124 has
    // 3 columns and 4 edges. Kind 125 leaves both empty and takes kRaenderBPI instead.
    QList<int> Raender;
    // Textverarbeitung picks charts by their index here, so the three of kind 121 must keep this
    // order.
    QList<std::pair<const char *, const char *>> Diagramme;
};

// Built on the first call and kept until the program ends, so the pointers art() hands out stay
// valid.
const QList<Art> &arten()
{
    static const QList<Art> a = {
        {121,
         "Abl_SW_Marktanpassungsfunktion.rtf",
         {"ANZAHL_DATENSAETZE", "MARKTANPASSUNG_A", "MARKTANPASSUNG_SIGMA_A", "MARKTANPASSUNG_B",
          "MARKTANPASSUNG_SIGMA_B", "KORRELATIONSKOEFF"},
         {2600, 3700, 4900, 6100, 7300, 8500, 9638},
         {{"@DIAGRAMM1@", "SachwertMarktanpassungSchritt1.png"},
          {"@DIAGRAMM2@", "SachwertMarktanpassungSchritt2.png"},
          {"@DIAGRAMM3@", "SachwertMarktanpassungSchritt3.png"}}},
        {123,
         "Abl_Liegenschaftszinssatzfunktion.rtf",
         {"ANZAHL_DATENSAETZE", "MARKTANPASSUNG_A", "MARKTANPASSUNG_SIGMA_A", "MARKTANPASSUNG_B",
          "MARKTANPASSUNG_SIGMA_B"},
         {3000, 4300, 5600, 7000, 8300, 9638},
         {{"@DIAGRAMM@", "LiegenschaftszinssatzFunktion.png"}}},
        {124,
         "Abl_mittl_Liegenschaftszinssatz.rtf",
         {"ANZAHL_DATENSAETZE", "MARKTANPASSUNG_A", "MARKTANPASSUNG_SIGMA_A"},
         {4000, 5800, 7700, 9638},
         {{"@DIAGRAMM@", "LiegenschaftszinssatzMittel.png"}}},
        {125,
         "Abl_BPI.rtf",
         {},
         {},
         {{"@DIAGRAMM_1@", "AblBodenpreisindexSchritt1.png"}, {"@DIAGRAMM_2@", "AblBodenpreisindexSchritt2.png"}}},
    };
    return a;
}

// Gives nullptr for a kind without an entry; callers test for it before they use the result.
const Art *art(int suchart)
{
    for (const Art &a : arten())
        if (a.Suchart == suchart)
            return &a;
    return nullptr;
}

// The order counts: the first three serve the rows of each group, the fourth the row of the day
// index. The index plus one is the number in the template's @TABELLENZEILEN_TEIL...@ placeholder.
const QStringList kTeile = {QStringLiteral("Abl_BPI_Teil1.rtf"), QStringLiteral("Abl_BPI_Teil2.rtf"),
                            QStringLiteral("Abl_BPI_Teil3.rtf"), QStringLiteral("Abl_BPI_Teil4.rtf")};

// A missing field and a null value both give empty text, so the cell is still written and the row
// keeps its columns.
QString anzeige(const data::DataSet &d, const char *name)
{
    const data::Field *f = d.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? RTF_Datenwert(f->displayText()) : QString();
}

// Only the value 1 shows a group; a missing field or a null hides it.
bool gezeigt(const data::DataSet &d)
{
    const data::Field *f = d.findField(QStringLiteral("DIAGRAMM_DARSTELLUNG"));
    return f && !f->isNull() && f->asInteger() == 1;
}

// Each group shown in the chart, with a progress step per group.
void gezeigte_gruppen(data::DataSet &d, const std::function<void()> &schritt, const std::function<void()> &zeile)
{
    for (data::Walk walk(d); !d.eof(); d.next()) {
        // The step comes before the filter, so hidden groups count too and the position can reach
        // the record count that Paare uses as total.
        if (schritt)
            schritt();
        if (gezeigt(d))
            zeile();
    }
}

// A nullptr entry writes an empty centred cell, which keeps the cells after it under their
// columns.
QString zellen(const data::DataSet &d, std::initializer_list<const char *> spalten)
{
    QString s;
    for (const char *spalte : spalten)
        s += kMitte + (spalte ? anzeige(d, spalte) : QString()) + kZelle;
    return s;
}

// The row template with its placeholder replaced by the row, or the row
// with a row definition of its own when the template holds no placeholder.
QString teil(const QString &vorlage, int nummer, const QString &zeile, const QList<int> &raender)
{
    const QString platzhalter = QStringLiteral("@TABELLENZEILEN_TEIL%1@").arg(nummer);
    const qsizetype p = vorlage.indexOf(platzhalter);
    if (p < 0)
        return Tabellenzeile_Beginn(raender, QStringLiteral("\\f1\\fs16")) + zeile;
    // Works on a copy, because the same template text is used again for the next group. Only the
    // first placeholder found is replaced.
    QString r = vorlage;
    return r.replace(p, platzhalter.size(), zeile);
}

// QString::number writes a point whatever the locale, so it is swapped for a comma: 1.0456 becomes
// 1,046.
QString dreistellig(double wert)
{
    return QString::number(wert, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}

// the right edges of the six columns of the land price index's rows
const QList<int> kRaenderBPI = {2400, 3600, 4800, 6000, 7200, 9638};

} // namespace

// Hands out a reference to the one shared function object, so assigning to the result installs the
// dialog for all later callers.
Ableitungsdokumente::Dialog &Ableitungsdokumente::Textdokument()
{
    static Dialog d;
    return d;
}

QStringList Ableitungsdokumente::Diagramme(int suchart)
{
    QStringList r;
    if (const Art *a = art(suchart))
        for (const auto &d : a->Diagramme)
            r << QString::fromLatin1(d.second);
    return r;
}

QString Ableitungsdokumente::Vorlage(int suchart)
{
    const Art *a = art(suchart);
    return a ? QString::fromLatin1(a->Vorlage) : QString();
}

// Builds one row per shown group from the kind's column list; a kind without an entry gives empty
// text. Kind 125 has no columns here, so Paare sends it to Zeilen_BPI.
QString Ableitungsdokumente::Ergebniszeilen(int suchart, data::DataSet &d, const std::function<void()> &schritt)
{
    const Art *a = art(suchart);
    if (!a)
        return QString();
    QString zeilen;
    // The callback runs while the walk stands on a shown group, so anzeige reads that group's
    // fields.
    gezeigte_gruppen(d, schritt, [&] {
        QString s = Tabellenzeile_Beginn(a->Raender, QStringLiteral("\\f1\\fs16"));
        // the group's name stands left
        s += anzeige(d, "BEZEICHNUNG") + kZelle;
        for (const char *spalte : a->Spalten)
            s += kMitte + anzeige(d, spalte) + kZelle;
        zeilen += s + kZeilenende;
    });
    return zeilen;
}

QString Ableitungsdokumente::Zeilen_BPI(data::DataSet &d, const QStringList &teile,
                                        const std::function<void()> &schritt)
{
    QString zeilen;
    gezeigte_gruppen(d, schritt, [&] {
        const QString name = kMitte + anzeige(d, "BEZEICHNUNG") + kZelle;
        // Each of the three rows has the name and five more cells, matching the six edges of
        // kRaenderBPI. The second row has nothing to show in the count column and leaves it blank.
        const QString reihen[] = {name
                                      + zellen(d, {"ANZAHL_DATENSAETZE", "MARKTANPASSUNG_A", "MARKTANPASSUNG_SIGMA_A",
                                                   "MARKTANPASSUNG_B", "MARKTANPASSUNG_SIGMA_B"}),
                                  name
                                      + zellen(d, {nullptr, "MARKTANPASSUNG_C", "MARKTANPASSUNG_SIGMA_C",
                                                   "MARKTANPASSUNG_D", "MARKTANPASSUNG_SIGMA_D"}),
                                  name
                                      + zellen(d, {"LU_AUSGLEICHUNG_FUNKTION", "INDEXSTICHTAG", "INDEXSTICHTAG_WERT",
                                                   "KORRELATIONSKOEFF", "BESTIMMTHEITSMASS"})};
        // value(n) yields empty text when a template is missing from the list, and teil then gives
        // the row its own definition. The row end is added beforehand, so both ways close the row.
        for (int n = 0; n < 3; ++n)
            zeilen += teil(teile.value(n), n + 1, reihen[n] + kZeilenende, kRaenderBPI);
    });
    return zeilen;
}

QString Ableitungsdokumente::Zeile_BPI_Stichtag(data::DataSet &d, const Quellen &q, const QString &teil4)
{
    QString name;
    // Each shown group overwrites the name, so the last one stays. No step is passed, because
    // Zeilen_BPI has already counted these groups.
    gezeigte_gruppen(d, {}, [&] { name = kMitte + anzeige(d, "BEZEICHNUNG") + kZelle; });
    // Date and index come from the last record, whether or not that group is shown in the chart.
    d.last();
    QString s = name;
    if (!d.isEmpty())
        s += zellen(d, {"BODENPREISINDEX_DATUM", "BODENPREISINDEX"});
    else
        s += kMitte + kZelle + kMitte + kZelle;
    // An unset date or value still writes its cell, so the row keeps its columns.
    s += kMitte + (q.BPI_Stichtag.isValid() ? q.BPI_Stichtag.toString(QStringLiteral("dd.MM.yyyy")) : QString())
         + kZelle;
    s += kMitte + (Ist_Null(q.BPI_Aenderung) ? QString() : dreistellig(q.BPI_Aenderung)) + kZelle;
    s += kMitte + (Ist_Null(q.BPI_Index) ? QString() : dreistellig(q.BPI_Index)) + kZelle;
    return teil(teil4, 4, s + kZeilenende, kRaenderBPI);
}

QString Ableitungsdokumente::Zelle_Schritt3(const QString &text, int zeile, int spalte)
{
    // The first row and first column hold labels, which must stay as they are even when they look
    // like numbers.
    if (zeile == 0 || spalte == 0)
        return text;
    bool ok = false;
    const double wert = QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return text;
    return QString::number(double(Runden(2, wert)), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Reads the groups several times and so moves the cursor of the caller's data set, leaving it on
// the first record. The standard pairs are appended last.
Tauschliste Ableitungsdokumente::Paare(const TTexterzeugung &t, int suchart, const Quellen &q)
{
    data::DataSet *d = q.Ableitungsdaten;
    std::function<void()> schritt;
    int position = 0;
    int anzahl = d ? d->recordCount() : 0;
    if (suchart == 121)
        anzahl += int(q.Gitter_Schritt2.size() + q.Gitter_Schritt3.size());
    // Captures locals by reference, so it may only be called while Paare runs. Without a progress
    // callback it stays empty, which the row builders test for.
    if (q.Fortschritt)
        schritt = [&] { q.Fortschritt(++position, anzahl); };

    QString ueberschrift;
    // The heading is the name of the first group, shown or not; without data it stays empty.
    if (d && !d->isEmpty()) {
        d->first();
        ueberschrift = d->findField(QStringLiteral("BEZEICHNUNG"))
                           ? d->fieldByName(QStringLiteral("BEZEICHNUNG")).displayText()
                           : QString();
    }
    Tauschliste paare {TauschObjekt::Text(QStringLiteral("@UEBERSCHRIFT@"), ueberschrift)};
    if (suchart == 125) {
        QStringList teile;
        for (const QString &name : kTeile) {
            QStringList zeilen;
            t.Textvorlage_einlesen(zeilen, t.Pfad_Textvorlagen + name);
            // A part template that yields no lines becomes empty text, the sign for teil to write
            // its own row definition.
            teile << (zeilen.isEmpty() ? QString() : zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        }
        paare << TauschObjekt::RTF(QStringLiteral("@TABELLENZEILEN@"), d ? Zeilen_BPI(*d, teile, schritt) : QString())
              << TauschObjekt::RTF(QStringLiteral("@DATEN_AUS_MASKE_2@"),
                                   d ? Zeile_BPI_Stichtag(*d, q, teile.value(3)) : QString());
    } else {
        // Kind 121 has no formula. The blank pair takes its place, so the pairs that follow have
        // the same index for each kind.
        if (suchart == 121)
            paare << TauschObjekt::Text(QString(), QString());
        else
            paare << TauschObjekt::Text(QStringLiteral("@FORMEL@"), suchart == 123 && q.Formelvariante == 1
                                                                        ? QStringLiteral("Formel i = a * ln(RND) + b")
                                                                        : QStringLiteral("Formel i = a * ln(R) + b"));
        paare << TauschObjekt::RTF(QStringLiteral("@TABELLENZEILEN@"),
                                   d ? Ergebniszeilen(suchart, *d, schritt) : QString());
    }
    if (d)
        d->first();
    paare << TauschObjekt::Text(QStringLiteral("@SEL_DATUM@"),
                                QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))
          << TauschObjekt::Text(QStringLiteral("@SEL_NAME@"), t.Bearbeiter_Name)
          << TauschObjekt::Text(QStringLiteral("@SEL_AZ@"), QString()) << t.Standardpaare();
    return paare;
}

void Ableitungsdokumente::Textverarbeitung(TUtilsWord &w, const TTexterzeugung &t, int suchart, const Quellen &q,
                                           const std::function<void()> &schritt)
{
    const Art *a = art(suchart);
    if (!a)
        return;
    // Jumps to the start, removes the chart's placeholder and inserts the picture there, saving to
    // t.Zieldatei. The index must exist in the kind's chart list.
    auto diagramm = [&](int i) {
        w.Dokumentanfang();
        w.Platzhalter_Entfernen(QString::fromLatin1(a->Diagramme.at(i).first));
        w.Grafik_Einfuegen_und_Speichern(t.Pfad_Temp, QString::fromLatin1(a->Diagramme.at(i).second), t.Zieldatei);
    };
    auto tabelle = [&](const char *platzhalter, const QString &titel, const QList<QStringList> &gitter, bool runden) {
        w.Dokumentanfang();
        w.Platzhalter_Entfernen(QString::fromLatin1(platzhalter));
        w.Text_Einfuegen(titel, 0);
        w.Zeile_Formatieren(10, true);
        w.Absatz_Einfuegen(3);
        // The widest row sets the column count; shorter rows are filled up with empty cells by
        // value(c) below.
        int spalten = 0;
        for (const QStringList &z : gitter)
            spalten = std::max(spalten, int(z.size()));
        // An empty grid leaves only its title in the document, and no progress steps are made for
        // it.
        if (gitter.isEmpty() || spalten == 0)
            return;
        w.Tabelle_Einfuegen(int(gitter.size()), spalten);
        w.Tabellenrahmen_Setzen();
        for (int r = 0; r < gitter.size(); ++r) {
            if (schritt)
                schritt();
            for (int c = 0; c < spalten; ++c) {
                const QString text = gitter.at(r).value(c);
                w.Text_Einfuegen(runden ? Zelle_Schritt3(text, r, c) : text, 1);
                // Cells of the first row and first column get the same format flag as the title
                // line.
                w.Zeile_Formatieren(8, r == 0 || c == 0);
                w.Naechste_Zelle();
            }
        }
    };
    // Chart and table steps alternate in document order. The page break has no jump to the start
    // before it, so it goes in where the second chart left the session.
    if (suchart == 121) {
        diagramm(0);
        tabelle("@TABELLE2@", QStringLiteral("Schritt 2"), q.Gitter_Schritt2, false);
        diagramm(1);
        w.Seitenwechsel_Einfuegen();
        tabelle("@TABELLE3@", QStringLiteral("Schritt 3"), q.Gitter_Schritt3, true);
        diagramm(2);
        return;
    }
    for (int i = 0; i < a->Diagramme.size(); ++i) {
        diagramm(i);
        w.Dokumentanfang();
    }
}

QString Ableitungsdokumente::Erzeuge(TTexterzeugung &t, int suchart, const Quellen &q, const QString &ziel)
{
    if (!art(suchart))
        return QString();
    if (q.Fortschritt)
        q.Fortschritt(0, 1);
    // The destructor reports 0 of 0 on every way out from here, early returns and exceptions
    // included, so the caller's progress display gets its end signal.
    struct Ende {
        const Quellen &q;
        ~Ende()
        {
            if (q.Fortschritt)
                q.Fortschritt(0, 0);
        }
    } ende {q};

    QStringList vorlagen {Vorlage(suchart)};
    if (suchart == 125)
        vorlagen << kTeile;
    // Has to come before Paare, which reads the part templates of kind 125 from this folder.
    Mitgelieferte_Vorlagen::Bereitstellen(t.Pfad_Textvorlagen, vorlagen);
    const Tauschliste paare = Paare(t, suchart, q);
    if (!t.Vorlage_Vorhanden(Vorlage(suchart)))
        return QString();
    t.Zieldatei = ziel;
    const QString pfad = t.Vorlage_Ausfuellen(t.Vorlagendatei, t.Zieldatei, paare, false, false);
    if (pfad.isEmpty())
        return QString();
    // The path returned by the filling step is the one that counts from here on, since the chart
    // steps save to t.Zieldatei.
    t.Zieldatei = pfad;

    // A second count from zero covers only the grid rows of kind 121: grids of 3 and 5 rows run
    // from 1 to 8 of 8. The other kinds make no steps here.
    int position = 0;
    const int anzahl = int(q.Gitter_Schritt2.size() + q.Gitter_Schritt3.size());
    try {
        std::unique_ptr<TUtilsWord> w = TUtilsWord::Erzeugen();
        // The filled document already exists, so its path is returned even when the session cannot
        // open it; it then has no charts and is not shown.
        if (!w->Dokument_Oeffnen(pfad, false))
            return pfad;
        Textverarbeitung(*w, t, suchart, q, [&] {
            if (q.Fortschritt)
                q.Fortschritt(++position, anzahl);
        });
        // the steps after the last picture are kept too
        w->Datei_Speichern_unter(pfad);
        w->Word_Beenden(false);
    } catch (const std::exception &e) {
        // A failure in the session is reported, but the caller still gets the path of the file
        // written before it.
        ShowMessage(QStringLiteral("Fehler beim Aufruf der Textverarbeitung!\r\r") + Meldung_Von(e));
        return pfad;
    }
    if (t.Einstellungen.Word_Starten && t.Anzeigen)
        t.Anzeigen(pfad);
    return pfad;
}

} // namespace qz::documents
