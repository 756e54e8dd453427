// The market report on an example database made as `./run.sh --beispiel`
// makes it (a few hundred invented contracts): the clerk copies the standard
// report, ticks all of it and writes the document through LibreOffice Writer
// and the workbook of the selection results; both are read back. Each of the
// report's charts stands with its data above its caption, and each building
// and condominium table holds the figures the entry computes (the figures of
// the window's preview), the price per m² of living area among them. In the
// entries' editors a double-click on a cell of every page lists exactly the
// contracts the cell counts.

#include "core/beispieleinstellungen.h"
#include "core/mainf_anbindung.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "lookup/arbeitsmappe.h"
#include "marketreport/entries/teintragnodedatatyp1.h"
#include "marketreport/entries/teintragnodedatatyp3.h"
#include "marketreport/entries/teintragnodedatatyp4.h"
#include "marketreport/outline/tinhaltsverzeichnis.h"
#include "marketreport/output/gmb_selektionsergebnisse.h"
#include "marketreport/output/gmb_texterzeugung.h"
#include "marketreport/store/baujahrsgruppen.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "marketreport/store/tindividualeinstellungen.h"
#include "marketreport/ui/anbindung.h"
#include "marketreport/ui/gliederungsansicht.h"
#include "marketreport/ui/tform_gmb_hauptformular.h"
#include "marketreport/ui/tform_gmb_start.h"
#include "marketreport/ui/tform_gmbeintragstatistik.h"
#include "marketreport/ui/tformgmbtexterzeugung.h"
#include "platform/text/numberformat.h"
#include "search/ui/freieselektion_lauf.h"
#include "search/ui/suchprofil_komponenten.h"
#include "search/ui/tform_suchergebnis.h"
#include "tests/marketreport/bei_fenster.h"
#include "tests/marketreport/docxtext.h"
#include "tests/marketreport/marktberichtsprogramm.h"
#include "tests/search/suchmodul.h"
#include "tests/support/anweisungen.h"
#include "tests/support/printers.h"
#include "tests/support/tabellenstand.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>

#include <cmath>
#include <optional>
#include <set>

using namespace qz;
using qz::test::Bei_Fenster;

namespace {

// a small example: every kind of entry has contracts, the run stays short
constexpr int kVertraege = 2000;

// One entry of each kind of chart and table, whose cells are tried:
// sub-market sales (columns and pies), condominium sales, agricultural land
// (lines with a data table), building land, buildings by construction-year
// groups and by new buildings, condominium first sales and conversions (the
// seven-column table and the chart of the three condominium series).
const QStringList kEintraege = {QStringLiteral("4.1"), QStringLiteral("4.5"), QStringLiteral("5.1"),
                                QStringLiteral("6.1"), QStringLiteral("7.1"), QStringLiteral("7.7"),
                                QStringLiteral("8.1"), QStringLiteral("8.2")};

// With QZ_LAYOUT_BILDER the window's picture (scripts/screenshot.sh).
void bild(QWidget &w, const QString &name)
{
    if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty())
        w.grab().save(o + QStringLiteral("/Beispielbericht_") + name + QStringLiteral(".png"));
}

class Beispielbericht : public test::Marktberichtsprogramm
{
protected:
    Beispielbericht()
    {
        // the database of the example installation
        const QString pfad = db.folder() + QStringLiteral("/quendra.gdb");
        admin.close();
        QFile::remove(pfad);
        EXPECT_TRUE(QFile::copy(test::Beispieldatenbank(kVertraege), pfad));
        admin.open();
        einrichten();
        // the example's settings as run.sh --beispiel enters them
        Beispieleinstellungen_Eintragen();
        gmb::Anbinden(anbindung, Zentrale());
    }

    ~Beispielbericht() override { lauf.reset(); }

    // The standard report copied through the start dialog and opened.
    void kopieren()
    {
        lauf = anbindung.Marktbericht();
        ASSERT_TRUE(lauf);
        Bei_Fenster<TForm_GMB_Start>([](TForm_GMB_Start &d) {
            d.rbNeu->click();
            bild(d, QStringLiteral("Start"));
            d.edtBezeichnung->setText(QStringLiteral("Grundstücksmarktbericht 2025"));
            d.Button_OK->click();
        });
        mainf::Marktberichtslauf::Start start;
        ASSERT_TRUE(lauf->Start_Dialog(nullptr, start));
        QStringList meldungen;
        const int kopie = lauf->Kopiere_Bericht(start.Bericht_ID, start.Bezeichnung, start.Kennung,
                                                start.Kennung_Gewaehlt, meldungen);
        ASSERT_GT(kopie, 0) << meldungen.join(u'\n').toStdString();
        lauf->Oeffne_Bericht(kopie);
    }

    // Runs `schritt` in the report's window, then closes it.
    void im_fenster(const std::function<void(TForm_GMB_Hauptformular &)> &schritt)
    {
        Bei_Fenster<TForm_GMB_Hauptformular>([schritt](TForm_GMB_Hauptformular &f) {
            schritt(f);
            f.Button_OK->click();
        });
        lauf->Hauptformular_Zeigen();
    }

    // The entries of kEintraege in the outline's order.
    static QList<TInhaltsverzeichnis::Knoten *> eintraege(TInhaltsverzeichnis &baum)
    {
        QList<TInhaltsverzeichnis::Knoten *> l;
        baum.Fuer_Alle([&](TInhaltsverzeichnis::Knoten &k) {
            if (kEintraege.contains(baum.Nummer(k)))
                l << &k;
        });
        return l;
    }

    mainf::TMainF_Anbindung anbindung;
    std::unique_ptr<mainf::Marktberichtslauf> lauf;
};

// The cells of a table text, row by row.
QList<QStringList> zellen(const QString &tabellentext)
{
    QList<QStringList> r;
    for (const QString &z : tabellentext.split(u'#', Qt::SkipEmptyParts)) {
        QStringList c = z.split(u';');
        c.removeLast();
        r << c;
    }
    return r;
}

// The rows a building or condominium table of the document holds below its
// two head rows, from the entry's table text: per year, the last first, a
// row of the values and a row of the ranges.
QList<QStringList> erwartete_zeilen(const QString &tabellentext, bool wohnungen)
{
    const QList<QStringList> t = zellen(tabellentext);
    QList<QStringList> r;
    const qsizetype spalten = t.isEmpty() ? 0 : t.first().size();
    for (qsizetype s = spalten - 1; s >= 1; --s) {
        const auto c = [&](int zeile) { return t.value(zeile - 1).value(s).trimmed(); };
        const QString mn = QStringLiteral("min"), mx = QStringLiteral("max");
        // a year without sales: one row that says so
        if (c(2).isEmpty()) {
            r << QStringList {c(1), QStringLiteral("keine Kauffälle")};
            continue;
        }
        if (wohnungen) {
            r << QStringList {c(1), c(2), c(3), c(4), c(7)};
            r << QStringList {QString(), QString(), mn, mx, c(5), c(6), c(8), c(9)};
        } else {
            r << QStringList {c(1), c(2), c(3), c(6), c(9), c(10), c(13)};
            r << QStringList {QString(), mn, mx, c(4), c(5), c(7), c(8), mn, mx, c(11), c(12), c(14), c(15)};
        }
    }
    return r;
}

// The columns of a table text without its change column.
QString ohne_veraenderung(const TGMBErgebnisTabelle &t, bool filtern)
{
    const int n = t.Spaltenanzahl();
    const bool veraenderung = n > 1 && t.Element(1, n).Get_Anzeigetext().startsWith(QStringLiteral("Veränderung"));
    return GMB_Texterzeugung::Tabellentext(t, filtern, veraenderung ? n - 1 : n);
}

TEST_F(Beispielbericht, TheDocumentHoldsEveryChartAndFigureAndTheWorkbookEveryResult)
{
    if (!documents::TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    kopieren();
    ASSERT_TRUE(lauf);

    // the figures of the building and condominium tables, as the entries
    // compute them for the preview, in the outline's order
    struct Tabelle {
        QString eintrag, titel;
        bool wohnungen;
        QString text;
    };
    QList<Tabelle> tabellen;
    QString dokument, mappe, ausgabeFehler;
    QStringList ende, gezeigt, hinweise;
    int eintraegeGefunden = 0, ohneKauffaelle = 0;
    im_fenster([&](TForm_GMB_Hauptformular &f) {
        TInhaltsverzeichnis &baum = f.Inhaltsverzeichnis();
        baum.Alle_Auswaehlen();
        bild(f, QStringLiteral("Fenster"));
        QList<TInhaltsverzeichnis::Knoten *> alle;
        baum.Fuer_Alle([&](TInhaltsverzeichnis::Knoten &k) {
            if (k.Eintrag)
                alle << &k;
        });
        eintraegeGefunden = int(eintraege(baum).size());
        for (TInhaltsverzeichnis::Knoten *k : alle) {
            TEintragNodeData &e = *k->Eintrag;
            const QString nr = baum.Nummer(*k);
            if (e.Get_Typ() == 3 && e.Get_Untertyp() == 6) {
                auto &t = static_cast<TEintragNodeDataTyp3 &>(e);
                t.Set_Jahr(baum.Get_Jahr());
                t.Set_Anzahl(baum.Get_Anzahl());
                t.Berechnen(false);
                if (t.Tabelle_Vorhanden())
                    tabellen << Tabelle {nr, QString(), true, ohne_veraenderung(t.Get_Tabelle(), true)};
                t.Tabellen_Freigeben();
            } else if (e.Get_Typ() == 4) {
                auto &t = static_cast<TEintragNodeDataTyp4 &>(e);
                t.Set_Jahr(baum.Get_Jahr());
                t.Set_Anzahl(baum.Get_Anzahl());
                t.Berechnen(false);
                for (int n = 1; n <= 6; ++n)
                    if (t.Tabelle_Vorhanden(n) && !t.Tabellentitel[size_t(n - 1)].isEmpty()) {
                        const QString text = t.Ist_WTE() ? ohne_veraenderung(t.Get_Tabelle(n), false)
                                                         : GMB_Texterzeugung::Tabellentext(t.Get_Tabelle(n), false);
                        // a table without sales is a line in the document
                        if (GMB_Texterzeugung::Hat_Daten(text))
                            tabellen << Tabelle {nr, t.Tabellentitel[size_t(n - 1)], t.Ist_WTE(), text};
                        else
                            ++ohneKauffaelle;
                    }
                t.Tabellen_Freigeben();
            }
        }
        // the document, then the workbook, each with the window's OK
        for (const int art : {0, 1}) {
            Bei_Fenster<TFormGMBTexterzeugung>([&, art](TFormGMBTexterzeugung &t) {
                // the file as written (the document's name is cleaned for saving)
                t.Dokument_Oeffnen = [&, art](const QString &d) {
                    ende << QStringLiteral("geöffnet ") + d;
                    (art == 0 ? dokument : mappe) = d;
                    return true;
                };
                bild(t, art == 0 ? QStringLiteral("Ausgabe") : QStringLiteral("Selektionsergebnisse"));
                gezeigt << QDir::fromNativeSeparators(t.Ed_DateiPfadName->text());
                // while the run writes, the report's window says so in the
                // place of the entry's editor
                t.Vor_Lauf = [&f, &hinweise, vor = t.Vor_Lauf] {
                    if (vor)
                        vor();
                    const auto *l = f.findChild<QLabel *>(QStringLiteral("Lb_Hinweis"));
                    hinweise << (l && l->isVisible() ? l->text() : QString());
                };
                t.Button_OK_Neu->click();
                if (t.isVisible()) {
                    ausgabeFehler = QStringLiteral("Ausgabefenster blieb offen");
                    t.done(QDialog::Rejected);
                }
            });
            (art == 0 ? f.btnTextdokument : f.btnExceldokument)->click();
        }
    });
    EXPECT_EQ(eintraegeGefunden, kEintraege.size());
    EXPECT_TRUE(ausgabeFehler.isEmpty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(dokument)) << dokument.toStdString();
    ASSERT_TRUE(QFileInfo::exists(mappe)) << mappe.toStdString();
    if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty()) {
        QFile::copy(dokument, o + QStringLiteral("/Beispielbericht.docx"));
        QFile::copy(mappe, o + QStringLiteral("/Beispielbericht_Selektionsergebnisse.xlsx"));
    }
    EXPECT_EQ(hinweise, (QStringList {QStringLiteral("Der Grundstücksmarktbericht wird ausgegeben …"),
                                      QStringLiteral("Die Selektionsergebnisse werden ausgegeben …")}));
    // each file has the name the window showed
    EXPECT_EQ(gezeigt, (QStringList {dokument, mappe}));
    // the end names each file and opens it; no error on the way
    EXPECT_EQ(ende, (QStringList {QStringLiteral("geöffnet ") + dokument, QStringLiteral("geöffnet ") + mappe}));
    EXPECT_EQ(dialogs.texts(),
              (QStringList {QStringLiteral("Der Grundstücksmarktbericht wurde gespeichert unter:\n\n")
                                + QDir::toNativeSeparators(dokument)
                                + QStringLiteral("\n\nDas Dokument wird in der Textverarbeitung geöffnet."),
                            QStringLiteral("Die Selektionsergebnisse wurden gespeichert unter:\n\n")
                                + QDir::toNativeSeparators(mappe)
                                + QStringLiteral("\n\nDie Arbeitsmappe wird in der Tabellenkalkulation geöffnet.")}));

    // every caption stands below the picture of its chart
    const QList<test::Docx_Block> bloecke = test::docx_bloecke(dokument);
    EXPECT_EQ(test::docx_abbildungen_ohne_bild(bloecke), QStringList());
    std::set<QString> arten;
    for (const test::Docx_Block &b : bloecke)
        if (!b.Tabelle && b.Text.startsWith(QStringLiteral("Abb.:")))
            arten.insert(b.Text);
    // columns, pies, changes, lines with data tables, the condominium series
    for (const char *a :
         {"Abb.: Anzahl der Kaufverträge", "Abb.: Geldumsatz; Verteilung auf die verschiedenen Teilmärkte",
          "Abb.: Flächenumsatz; Änderung zum Vorjahr in Prozent", "Abb.: Kaufpreis, Geld- und Flächenumsatz",
          "Abb.: Ø rel. Kaufpreise (Baujahre ab 1975)"})
        EXPECT_TRUE(arten.count(QString::fromUtf8(a))) << a;
    // every chart holds data: a picture above each caption, no note in its place
    int diagramme = 0;
    for (const test::Docx_Block &b : bloecke)
        diagramme += !b.Tabelle && b.Text.startsWith(QStringLiteral("Abb.:")) ? 1 : 0;
    EXPECT_EQ(diagramme, 92);
    const QString text = test::docx_text(dokument);
    EXPECT_EQ(text.count(QStringLiteral(">> Diagramm enthält keine Daten! <<")), 0);
    EXPECT_EQ(text.count(QStringLiteral(">> Tabelle enthält keine Daten! <<")), 0);
    // a table of a building entry without sales: one line, no empty frame
    EXPECT_EQ(
        text.count(QRegularExpression(QStringLiteral("In den Jahren \\d{4} bis \\d{4} gab es keine Kauffälle\\."))),
        ohneKauffaelle);
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("@[A-Z_0-9]+@"))));

    // the charts' texts in German (decimal comma, no exponent), none cut
    QStringList beschriftungen, falsch;
    for (const QImage &b : test::docx_bilder(dokument))
        beschriftungen << b.text(QStringLiteral("Beschriftungen")).split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression englisch(QStringLiteral("\\d\\.\\d{1,2}$|\\d\\.\\d{1,2}\\D|\\d[eE][+-]\\d"));
    for (const QString &t : std::as_const(beschriftungen))
        if (t.contains(englisch) || t.endsWith(QStringLiteral("...")) || t.endsWith(QChar(0x2026)))
            falsch << t;
    EXPECT_EQ(falsch, QStringList());
    EXPECT_FALSE(beschriftungen.filter(QRegularExpression(QStringLiteral("^-?[\\d.]+,\\d+$"))).isEmpty())
        << beschriftungen.join(u'|').toStdString();

    // the headings numbered, their text at a hanging indent: a heading that
    // breaks goes on below its first line's text, not below its number
    {
        const QString nummern = QString::fromUtf8(test::docx_teil(dokument, "word/numbering.xml"));
        static const QRegularExpression stufe(
            QStringLiteral("<w:lvl w:ilvl=\"([0-3])\">.*?<w:lvlText w:val=\"([^\"]*)\"/>.*?<w:ind w:left=\"(\\d+)\" "
                           "w:hanging=\"(\\d+)\""));
        int stufen = 0;
        for (auto it = stufe.globalMatch(nummern); it.hasNext() && stufen < 4;) {
            const QRegularExpressionMatch m = it.next();
            ++stufen;
            EXPECT_FALSE(m.captured(2).isEmpty()) << m.captured(0).toStdString();
            EXPECT_GT(m.captured(3).toInt(), 0) << m.captured(0).toStdString();
            EXPECT_EQ(m.captured(3), m.captured(4)) << m.captured(0).toStdString();
        }
        EXPECT_EQ(stufen, 4);
    }

    // no figure of a table breaks inside its cell: each fits its width
    {
        QImage punkt(1, 1, QImage::Format_RGB32); // one pixel a point
        punkt.setDotsPerMeterX(qRound(72 / 0.0254));
        punkt.setDotsPerMeterY(qRound(72 / 0.0254));
        QStringList umbrochen;
        int zahlen = 0;
        for (const test::Docx_Zelle &z : test::docx_zellen(dokument)) {
            if (!z.Text.trimmed().contains(QRegularExpression(QStringLiteral("^[-+]?\\d[\\d.,]*$"))) || z.Punkte <= 0)
                continue;
            ++zahlen;
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(z.Punkte);
            f.setBold(true);
            const double breite = QFontMetricsF(f, &punkt).horizontalAdvance(z.Text.trimmed());
            if (breite > z.Breite)
                umbrochen << QStringLiteral("%1 (%2 pt in %3 pt)").arg(z.Text).arg(breite).arg(z.Breite);
        }
        EXPECT_GT(zahlen, 50);
        EXPECT_EQ(umbrochen, QStringList());
    }

    // the committee: each area of the settings a heading of its own over
    // the table of its members, no table without members
    {
        qsizetype k = 0;
        while (k < bloecke.size() && bloecke[k].Text != QLatin1String("Der Gutachterausschuss"))
            ++k;
        QStringList bereiche;
        int tabellen = 0;
        for (++k; k < bloecke.size() && !bloecke[k].Text.startsWith(QStringLiteral("Einwohner")); ++k) {
            const test::Docx_Block &b = bloecke[k];
            if (!b.Tabelle) {
                if (b.Text == QLatin1String("Vorsitz") || b.Text == QLatin1String("Stellvertreter")
                    || b.Text == QLatin1String("Ehrenamtlicher Gutachter")
                    || b.Text == QStringLiteral("Vertreter der Finanzämter"))
                    bereiche << b.Text;
                continue;
            }
            ++tabellen;
            EXPECT_FALSE(b.Zeilen.isEmpty());
            for (const QStringList &z : b.Zeilen)
                for (const QString &c : z)
                    EXPECT_FALSE(c.trimmed().isEmpty()) << z.join(u'|').toStdString();
        }
        EXPECT_EQ(bereiche, (QStringList {QStringLiteral("Vorsitz"), QStringLiteral("Stellvertreter"),
                                          QStringLiteral("Ehrenamtlicher Gutachter"),
                                          QStringLiteral("Vertreter der Finanzämter")}));
        EXPECT_EQ(tabellen, 4);
    }

    // the pages, as printed: none holds only the page's header and footer,
    // or a heading alone; every page but the cover carries its number, and the contents
    // name the pages their headings stand on
    const QStringList seiten = test::pdf_seiten(dokument, db.folder());
    if (const QString o = qEnvironmentVariable("QZ_LAYOUT_BILDER"); !o.isEmpty())
        QFile::copy(test::pdf_von(dokument, db.folder()), o + QStringLiteral("/Beispielbericht.pdf"));
    ASSERT_FALSE(seiten.isEmpty());
    EXPECT_EQ(test::pdf_seiten_ohne_nummer(seiten), QList<int> {1}); // the cover without
    int imInhalt = 0;
    EXPECT_EQ(test::pdf_inhalt_abweichungen(seiten, &imInhalt), QStringList());
    EXPECT_EQ(imInhalt, 45);
    {
        QMap<QString, int> haeufig;
        for (const QString &s : seiten) {
            QSet<QString> zeilen;
            for (const QString &z : s.split(u'\n'))
                zeilen.insert(z.simplified());
            for (const QString &z : std::as_const(zeilen))
                ++haeufig[z];
        }
        QList<int> leer;
        QStringList getrennt, allein;
        QSet<QString> titel;
        for (const Tabelle &t : tabellen)
            if (!t.titel.isEmpty())
                titel.insert(t.titel);
        const QSet<int> mitBild = test::pdf_seiten_mit_bild(dokument, db.folder());
        for (qsizetype i = 0; i < seiten.size(); ++i) {
            bool inhalt = mitBild.contains(int(i + 1));
            for (const QString &z : seiten[i].split(u'\n')) {
                const QString t = z.simplified();
                inhalt = inhalt
                         || (!t.isEmpty() && haeufig.value(t) <= seiten.size() / 2
                             && !t.contains(QRegularExpression(QStringLiteral("^(Seite )?\\d+$"))));
            }
            if (!inhalt)
                leer << int(i + 1);
            // a numbered heading with nothing below it on its page
            QStringList inhaltszeilen;
            for (const QString &z : seiten[i].split(u'\n')) {
                const QString t = z.simplified();
                if (!t.isEmpty() && haeufig.value(t) <= seiten.size() / 2
                    && !t.contains(QRegularExpression(QStringLiteral("^(Seite )?\\d+$"))))
                    inhaltszeilen << t;
            }
            if (!mitBild.contains(int(i + 1)) && inhaltszeilen.size() == 1
                && inhaltszeilen.first().contains(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)* \\S"))))
                allein << QStringLiteral("%1: %2").arg(i + 1).arg(inhaltszeilen.first());
            // a table's title and head rows stand on the page of its rows
            QString letzte;
            for (const QString &z : seiten[i].split(u'\n')) {
                const QString t = z.simplified();
                if (!t.isEmpty() && haeufig.value(t) <= seiten.size() / 2
                    && !t.contains(QRegularExpression(QStringLiteral("^(Seite )?\\d+$"))))
                    letzte = t;
            }
            // (a row or line that says a year had no sales is none of them)
            if (titel.contains(letzte)
                || (letzte.contains(QStringLiteral("Kauffälle")) && !letzte.contains(QStringLiteral("keine Kauffälle")))
                || letzte.contains(QStringLiteral("Ø Wohnfläche")) || letzte.contains(QStringLiteral("Ø Nutzfläche")))
                getrennt << QStringLiteral("%1: %2").arg(i + 1).arg(letzte);
        }
        EXPECT_GT(seiten.size(), 5);
        EXPECT_EQ(leer, QList<int>());
        EXPECT_EQ(allein, QStringList());
        EXPECT_EQ(getrennt, QStringList());
    }

    // the building and condominium tables hold the entries' figures
    QList<QList<QStringList>> imDokument;
    for (const test::Docx_Block &b : bloecke)
        if (b.Tabelle && b.Zeilen.size() > 2 && b.Zeilen.value(1).contains(QStringLiteral("Anzahl Kauffälle")))
            imDokument << b.Zeilen.mid(2);
    ASSERT_EQ(imDokument.size(), tabellen.size());
    int werte = 0, mitWohnflaeche = 0;
    for (qsizetype i = 0; i < tabellen.size(); ++i) {
        const Tabelle &t = tabellen[i];
        QList<QStringList> ist = imDokument[i];
        for (QStringList &z : ist)
            for (QString &c : z)
                c = c.trimmed();
        EXPECT_EQ(ist, erwartete_zeilen(t.text, t.wohnungen))
            << t.eintrag.toStdString() << " " << t.titel.toStdString() << "\n"
            << t.text.toStdString();
        // the mean price per m² of living area wherever contracts know their
        // living area (the value rows: year, counts, means)
        const int anzahlWf = t.wohnungen ? 2 : 4, preisWf = anzahlWf + 1;
        // the value rows: a year's first (its ranges below it)
        const auto jahreszeile = [&ist](qsizetype z) { return ist[z].value(0).size() == 4; };
        for (qsizetype z = 0; z < ist.size(); ++z)
            if (jahreszeile(z) && ist[z].value(anzahlWf).remove(u'.').toInt() > 0) {
                ++mitWohnflaeche;
                EXPECT_FALSE(ist[z].value(preisWf).isEmpty()) << t.eintrag.toStdString() << " " << t.titel.toStdString()
                                                              << " " << ist[z].join(u'|').toStdString();
            }
        // new houses of every kind sold (the example's few blocks of flats,
        // offices and workshops aside): before, only the detached houses
        // had any
        static const QStringList haeuser = {QStringLiteral("7.1"), QStringLiteral("7.2"), QStringLiteral("7.3"),
                                            QStringLiteral("7.5"), QStringLiteral("7.6")};
        if (t.titel == QLatin1String("Neubauten") && haeuser.contains(t.eintrag)) {
            int neu = 0;
            for (qsizetype z = 0; z < ist.size(); ++z)
                neu += jahreszeile(z) ? ist[z].value(1).remove(u'.').toInt() : 0;
            EXPECT_GT(neu, 1) << t.eintrag.toStdString();
        }
        // figures beside the years
        for (const QStringList &z : ist)
            for (qsizetype c = 1; c < z.size(); ++c)
                werte += z[c].contains(QRegularExpression(QStringLiteral("\\d"))) ? 1 : 0;
    }
    EXPECT_GT(werte, 50); // the tables hold figures, not only years and labels
    EXPECT_GT(mitWohnflaeche, 20);

    // the workbook: every sheet filled, criteria sheets with their note
    const QStringList blaetter = lookup::Arbeitsmappe_Blaetter(mappe);
    EXPECT_GE(blaetter.size(), 2 * kEintraege.size());
    for (const QString &b : blaetter) {
        const QList<QVariantList> zeilen = lookup::Arbeitsmappe_Blatt(mappe, b);
        int gefuellt = 0;
        for (const QVariantList &z : zeilen)
            for (const QVariant &c : z)
                gefuellt += c.isValid() && !c.toString().isEmpty() ? 1 : 0;
        EXPECT_GE(gefuellt, 2) << b.toStdString();
        if (b.startsWith(QStringLiteral("SK_")))
            EXPECT_EQ(zeilen.value(0).value(0).toString().isEmpty(), false) << b.toStdString();
    }
}

// What the heading of each entry of the standard report names, written by
// hand: the tables and the condition of its contracts (V the contract, U its
// land row, S its value summary, G its main building, N the building's NHK
// 2010 row, T its condominium row). The entries of types 1 to 3 are compared
// year by year: the count, and a mean (types 2 and 3), the money turnover
// (type 1 and the sums-only sub-type 5); the entries of type 4 the same for
// each of their tables (new buildings and the construction-year groups).
struct Ueberschrift_Soll {
    const char *nr;
    const char *tabellen;
    const char *bedingung;
};

const char *const kLand = "VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID";
const char *const kBebaut = "VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID JOIN SACHWERT S ON "
                            "S.ID_VERTRAGSDATEN = V.ID JOIN GEBAEUDE G ON G.ID_VERTRAGSDATEN = V.ID AND "
                            "G.HAUPTGEBAEUDE <> 0 JOIN NHK_2010 N ON N.ID_GEBAEUDE = G.ID";
const char *const kWohnung = "VERTRAGSDATEN V JOIN TEILEIGENTUM T ON T.ID_VERTRAGSDATEN = V.ID JOIN GEBAEUDE G ON "
                             "G.ID_VERTRAGSDATEN = V.ID";

const Ueberschrift_Soll kUeberschriften[] = {
    {"4.1", "VERTRAGSDATEN V", "1 = 1"},
    {"4.2", kLand, "V.ART = 1"},
    {"4.3", kLand, "V.ART = 4"},
    {"4.4", kLand, "V.ART = 2"},
    {"4.5", "VERTRAGSDATEN V", "V.VIEW_TEILMARKT = 4 AND V.ART IN (5, 6)"},
    {"5.1", kLand, "V.ART = 4"},
    {"5.2", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Acker'"},
    {"5.3", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Grünland'"},
    {"5.4", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Wein'"},
    {"5.5", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Acker' AND V.GR_GESAMTFLAECHE <= 30000"},
    {"5.6", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Acker' AND V.GR_GESAMTFLAECHE > 30000"},
    {"5.7", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Grünland' AND V.GR_GESAMTFLAECHE <= 30000"},
    {"5.8", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Grünland' AND V.GR_GESAMTFLAECHE > 30000"},
    // the Ackerzahl of a parcel's use (not the contract's soil quality)
    {"5.9", kLand,
     "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Acker' AND EXISTS (SELECT 1 FROM GRUNDBUCH B JOIN FLURSTUECKE "
     "F ON F.ID_GRUNDBUCH = B.ID JOIN NUTZUNGEN NU ON NU.ID_FLURSTUECKE = F.ID WHERE B.ID_VERTRAGSDATEN = V.ID AND "
     "NU.AZ < 50)"},
    {"5.10", kLand,
     "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Acker' AND EXISTS (SELECT 1 FROM GRUNDBUCH B JOIN FLURSTUECKE "
     "F ON F.ID_GRUNDBUCH = B.ID JOIN NUTZUNGEN NU ON NU.ID_FLURSTUECKE = F.ID WHERE B.ID_VERTRAGSDATEN = V.ID AND "
     "NU.AZ >= 50)"},
    {"5.11", kLand,
     "V.ART = 4 AND (U.UEBERW_NUTZUNGSART STARTING WITH 'Acker' OR U.UEBERW_NUTZUNGSART STARTING WITH 'Grünland') "
     "AND V.GR_GESAMTFLAECHE > 2500"},
    {"5.12", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Acker'"},
    {"5.13", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Grünland'"},
    {"5.14", kLand, "V.ART = 4"},
    {"5.15", kLand, "V.ART = 4 AND U.UEBERW_NUTZUNGSART STARTING WITH 'Acker' AND V.GR_GESAMTFLAECHE > 30000"},
    // the individual building of one to three families in houses of their
    // own, as the building types of chapter 4.4 count it, and the blocks
    {"6.1", kLand,
     "V.ART = 1 AND EXISTS (SELECT 1 FROM N_TYP_BAUL_NUTZ B WHERE B.ID = U.BAUW_TYP AND (B.BEZ STARTING WITH "
     "'Einfamilienhaus' OR B.BEZ = 'Zweifamilienhaus' OR B.BEZ = 'Dreifamilienhaus' OR B.BEZ STARTING WITH "
     "'Doppelhaushälfte' OR B.BEZ STARTING WITH 'Reihen' OR B.BEZ = 'individuelle Bauweise'))"},
    {"6.2", kLand,
     "V.ART = 1 AND EXISTS (SELECT 1 FROM N_TYP_BAUL_NUTZ B WHERE B.ID = U.BAUW_TYP AND (B.BEZ STARTING WITH "
     "'Mehrfamilienhaus' OR B.BEZ STARTING WITH 'Geschosswohnungsbau'))"},
    // the development stage of the developing land
    {"6.3", kLand,
     "V.ART = 3 AND EXISTS (SELECT 1 FROM N_WERDBAUL_ENTWSTUFE W WHERE W.ID = U.WBAUL_ENTWICKLUNGSSTUFE AND W.BEZ "
     "STARTING WITH 'Bauerwartungsland')"},
    {"6.4", kLand,
     "V.ART = 3 AND EXISTS (SELECT 1 FROM N_WERDBAUL_ENTWSTUFE W WHERE W.ID = U.WBAUL_ENTWICKLUNGSSTUFE AND W.BEZ "
     "STARTING WITH 'Rohbauland')"},
    {"6.5", "VERTRAGSDATEN V", "V.ART = 19"},
    {"7.1", kBebaut, "V.ART = 2 AND N.GEBAEUDEART = 'freistehend'"},
    {"7.2", kBebaut, "V.ART = 2 AND N.GEBAEUDEART STARTING WITH 'Doppel- und Reihenendh'"},
    {"7.3", kBebaut, "V.ART = 2 AND N.GEBAEUDEART STARTING WITH 'Reihenmittelh'"},
    {"7.4", kBebaut, "V.ART = 2 AND N.GEBAEUDEART STARTING WITH 'Mehrfamilienh'"},
    {"7.5", kBebaut,
     "V.ART = 2 AND (N.GEBAEUDEART STARTING WITH 'Doppel- und Reihenendh' OR N.GEBAEUDEART STARTING WITH "
     "'Reihenmittelh')"},
    {"7.6", kBebaut, "V.ART = 2 AND N.NUTZUNGSGRUPPE STARTING WITH 'Ein- und Zweifamilienh'"},
    {"7.7", kBebaut, "V.ART = 2 AND N.GEBAEUDEART STARTING WITH 'Bürogebäude'"},
    {"7.8", kBebaut, "V.ART = 2 AND N.GEBAEUDEART STARTING WITH 'Betriebs-/ Werkstätten'"},
    // the kinds of building of the NHK 2010 used by trade and business
    {"7.9", kBebaut,
     "V.ART = 2 AND (N.GEBAEUDEART STARTING WITH 'Bürogebäude' OR N.GEBAEUDEART STARTING WITH 'Banken und "
     "Geschäftshäuser' OR N.GEBAEUDEART STARTING WITH 'Verbrauchermärkte' OR N.GEBAEUDEART STARTING WITH "
     "'Kauf-/Warenhäuser' OR N.GEBAEUDEART STARTING WITH 'Autohäuser' OR N.GEBAEUDEART STARTING WITH "
     "'Betriebs-/ Werkstätten' OR N.GEBAEUDEART STARTING WITH 'Betriebs-/Werkstätten' OR N.GEBAEUDEART STARTING "
     "WITH 'Industrielle Produktionsgebäude' OR N.GEBAEUDEART STARTING WITH 'Lagergebäude' OR N.GEBAEUDEART "
     "STARTING WITH 'Hotels')"},
    {"8.1", kWohnung, "V.ART = 5 AND T.TEILMARKT = 1"},
    {"8.2", kWohnung, "V.ART = 5 AND T.TEILMARKT = 2"},
    {"8.3", kWohnung, "V.ART = 5 AND T.TEILMARKT = 3"},
};

// A figure of a cell as a number (German form; empty: none).
std::optional<double> zahl_von(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.remove(u'.').replace(u',', u'.').remove(u' ');
    bool ok = false;
    const double w = t.toDouble(&ok);
    return ok ? std::optional<double>(w) : std::nullopt;
}

// The cell of a row (by its caption's start) and a year column of a table.
QString zelle(const TGMBErgebnisTabelle &t, const QString &zeile, const QString &jahr)
{
    for (int z = 2; z <= t.Zeilenanzahl(); ++z)
        if (t.Element(z, 1).Get_Anzeigetext().startsWith(zeile))
            for (int c = 2; c <= t.Spaltenanzahl(); ++c)
                if (t.Element(1, c).Get_Anzeigetext() == jahr)
                    return t.Element(z, c).Get_Anzeigetext();
    return QStringLiteral("(fehlt)");
}

// Every entry of the standard report counts the contracts its heading names
// and takes its means over them: its figures of each year are those of a
// statement written by hand from the heading. Before, every entry evaluated
// all contracts of the years.
TEST_F(Beispielbericht, EveryEntryCountsWhatItsHeadingNames)
{
    kopieren();
    ASSERT_TRUE(lauf);
    QStringList fehler, geprueft;
    int mitWerten = 0, diagrammreihen = 0;
    im_fenster([&](TForm_GMB_Hauptformular &f) {
        TInhaltsverzeichnis &baum = f.Inhaltsverzeichnis();
        QMap<QString, TEintragNodeDataStatistik *> eintraege;
        baum.Fuer_Alle([&](TInhaltsverzeichnis::Knoten &k) {
            if (k.Eintrag && k.Eintrag->Get_Typ() > 0)
                eintraege.insert(baum.Nummer(k), static_cast<TEintragNodeDataStatistik *>(k.Eintrag.get()));
        });
        EXPECT_EQ(eintraege.size(), qsizetype(std::size(kUeberschriften)));
        const auto soll = [&](const Ueberschrift_Soll &u, const QString &was, const QString &zusatz, int jahr) {
            const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND V.REG_JAHR = %4%5")
                                    .arg(was, QString::fromUtf8(u.tabellen), QString::fromUtf8(u.bedingung))
                                    .arg(jahr)
                                    .arg(zusatz);
            return test::Zeilen(admin, sql).value(0).value(0);
        };
        const auto vergleichen = [&](const QString &wo, const QString &ist, const QVariant &erwartet, double genau) {
            const std::optional<double> i = zahl_von(ist);
            const bool leer = erwartet.isNull() || (erwartet.toDouble() == 0 && genau == 0);
            if (leer ? i.has_value() && *i != 0 : !i || std::fabs(*i - erwartet.toDouble()) > genau)
                fehler << QStringLiteral("%1: %2 statt %3").arg(wo, ist, erwartet.toString());
            mitWerten += leer ? 0 : 1;
        };
        for (const Ueberschrift_Soll &u : kUeberschriften) {
            const QString nr = QString::fromLatin1(u.nr);
            TEintragNodeDataStatistik *e = eintraege.value(nr);
            if (!e) {
                fehler << nr + QStringLiteral(": fehlt");
                continue;
            }
            e->Set_Jahr(baum.Get_Jahr());
            e->Set_Anzahl(baum.Get_Anzahl());
            e->Berechnen(false);
            const int typ = e->Get_Typ(), untertyp = e->Get_Untertyp();
            const QString kopf = nr + u' ' + e->Get_Text_Individuell();
            geprueft << kopf;
            for (const QString &j : e->Jahresliste()) {
                const int jahr = j.toInt();
                if (typ == 1) {
                    auto &t1 = static_cast<TEintragNodeDataTyp1 &>(*e);
                    vergleichen(kopf + QStringLiteral(" Anzahl ") + j,
                                zelle(t1.Tabelle_Anzahl(), QStringLiteral("Summe"), j),
                                soll(u, QStringLiteral("COUNT(DISTINCT V.ID)"), {}, jahr), 0);
                    vergleichen(kopf + QStringLiteral(" Geldumsatz ") + j,
                                zelle(t1.Tabelle_Wert(), QStringLiteral("Summe"), j),
                                soll(u, QStringLiteral("SUM(V.KAUFPREIS) / 1000000.0"), {}, jahr), 0.006);
                } else if (typ == 4) {
                    auto &t4 = static_cast<TEintragNodeDataTyp4 &>(*e);
                    const Baujahrsgruppen &g = t4.Einstellungen->Gruppen(t4.Ist_WTE());
                    const int n = g.Get_Neubau();
                    const int letztes = e->Jahresliste().last().toInt();
                    QList<std::pair<int, QString>> tabellen = {
                        {1, QStringLiteral(" AND G.BAUJAHR >= %1").arg(jahr - n)},
                        {2, QStringLiteral(" AND G.BAUJAHR BETWEEN %1 AND %2 AND G.BAUJAHR < %3")
                                .arg(g.Get_GR2_VON())
                                .arg(letztes - n - 1)
                                .arg(jahr - n)},
                        {3, QStringLiteral(" AND G.BAUJAHR BETWEEN %1 AND %2 AND G.BAUJAHR < %3")
                                .arg(g.Get_VON(3))
                                .arg(g.Get_BIS(3))
                                .arg(jahr - n)},
                        {6, QStringLiteral(" AND G.BAUJAHR BETWEEN 10 AND %1 AND G.BAUJAHR < %2")
                                .arg(g.Get_GR6_BIS())
                                .arg(jahr - n)}};
                    // usable area: new buildings and all other construction years
                    if (untertyp >= 7 && untertyp <= 9)
                        tabellen = {tabellen[0],
                                    {2, QStringLiteral(" AND G.BAUJAHR BETWEEN 10 AND %1 AND G.BAUJAHR < %2")
                                            .arg(letztes - n - 1)
                                            .arg(jahr - n)}};
                    for (const auto &[nr4, baujahr] : tabellen) {
                        const TGMBErgebnisTabelle &t = t4.Get_Tabelle(nr4);
                        const QString wo = kopf + u' ' + t4.Tabellentitel[size_t(nr4 - 1)] + u' ' + j;
                        vergleichen(wo + QStringLiteral(" Anzahl"), zelle(t, QStringLiteral("Anzahl Verträge"), j),
                                    soll(u, QStringLiteral("COUNT(DISTINCT V.ID)"), baujahr, jahr), 0);
                        if (t4.Ist_WTE())
                            vergleichen(
                                wo + QStringLiteral(" Ø rel. Kaufpreis"),
                                zelle(t, QStringLiteral("Ø rel. Kaufpreis"), j),
                                soll(u, QStringLiteral("AVG(CAST(NULLIF(T.REL_KAUFPREIS, 0) AS DOUBLE PRECISION))"),
                                     baujahr + QStringLiteral(" AND G.FLAECHE_MEH_P > 0"), jahr),
                                0.006);
                        else
                            vergleichen(wo + QStringLiteral(" Ø ber. Kaufpreis"),
                                        zelle(t, QStringLiteral("Ø ber. Kaufpreis [€]"), j),
                                        soll(u,
                                             QStringLiteral("AVG(CAST(NULLIF(U.KAUFPREIS_BEREINIGT, 0) AS DOUBLE "
                                                            "PRECISION))"),
                                             baujahr, jahr),
                                        0.006);
                    }
                } else {
                    const TGMBErgebnisTabelle &t = static_cast<TEintragNodeDataEinzeltabelle &>(*e).Get_Tabelle();
                    const bool wohnungen = typ == 3 && untertyp == 6;
                    vergleichen(kopf + QStringLiteral(" Anzahl ") + j, zelle(t, QStringLiteral("Anzahl Verträge"), j),
                                soll(u, wohnungen ? QStringLiteral("COUNT(*)") : QStringLiteral("COUNT(DISTINCT V.ID)"),
                                     {}, jahr),
                                0);
                    if (wohnungen)
                        vergleichen(kopf + QStringLiteral(" Ø rel. Kaufpreis ") + j,
                                    zelle(t, QStringLiteral("Ø rel. Kaufpreis"), j),
                                    soll(u, QStringLiteral("AVG(CAST(NULLIF(T.REL_KAUFPREIS, 0) AS DOUBLE PRECISION))"),
                                         QStringLiteral(" AND G.FLAECHE_MEH_P > 0"), jahr),
                                    0.006);
                    else if (typ == 3 && untertyp == 5)
                        vergleichen(kopf + QStringLiteral(" Summe Kaufpreis ") + j,
                                    zelle(t, QStringLiteral("Summe Kaufpreis"), j),
                                    soll(u, QStringLiteral("SUM(V.KAUFPREIS) / 1000000.0"), {}, jahr), 0.006);
                    else
                        vergleichen(kopf + QStringLiteral(" Ø ber. Kaufpreis ") + j,
                                    zelle(t, QStringLiteral("Ø ber. Kaufpreis"), j),
                                    soll(u,
                                         QStringLiteral("AVG(CAST(NULLIF(U.KAUFPREIS_BEREINIGT_QM, 0) AS DOUBLE "
                                                        "PRECISION))"),
                                         {}, jahr),
                                    0.006);
                }
            }
            // the chart of the condominium series "Ø rel. Kaufpreise (Baujahre
            // ab ...)": per year the mean of the construction years it names
            const bool wte = (typ == 3 && untertyp == 6) || (typ == 4 && untertyp >= 10);
            if (wte) {
                const int ab = baum.Einstellungen.Gruppen(true).Get_GR2_VON();
                const QString spalte =
                    typ == 4 ? static_cast<TEintragNodeDataTyp4 &>(*e).Baujahrtabelle() + QStringLiteral(".BAUJAHR")
                             : QStringLiteral("GEBAEUDE.BAUJAHR");
                const QList<double> reihe = e->Rel_Kaufpreise_Ab_Baujahr(spalte, ab);
                const QStringList jahre = e->Jahresliste();
                ASSERT_EQ(reihe.size(), jahre.size());
                for (qsizetype i = 0; i < jahre.size(); ++i)
                    vergleichen(kopf + QStringLiteral(" Diagramm Baujahre ab %1 ").arg(ab) + jahre[i],
                                std::isnan(reihe[i]) ? QString() : text::formatFixed(reihe[i], 2),
                                soll(u, QStringLiteral("AVG(CAST(NULLIF(T.REL_KAUFPREIS, 0) AS DOUBLE PRECISION))"),
                                     QStringLiteral(" AND G.FLAECHE_MEH_P > 0 AND G.BAUJAHR >= %1").arg(ab),
                                     jahre[i].toInt()),
                                0.006);
                ++diagrammreihen;
            }
            e->Tabellen_Freigeben();
        }
    });
    EXPECT_EQ(diagrammreihen, 3);
    EXPECT_EQ(fehler, QStringList()) << geprueft.join(u'\n').toStdString();
    // every entry was tried, with figures to compare
    EXPECT_EQ(geprueft.size(), qsizetype(std::size(kUeberschriften)));
    EXPECT_GT(mitWerten, 400);
}

// The expected count of a cell's list: a count row names it, the sums of a
// year count the contracts of the count row above them; type 1 pages of area
// and value count the contracts of the count page's row. Before the fix a
// cell of built-up plots listed the contracts of the other sub-markets.
TEST_F(Beispielbericht, EveryCellListsTheContractsItCounts)
{
    kopieren();
    ASSERT_TRUE(lauf);
    QStringList geprueft, fehler;
    im_fenster([&](TForm_GMB_Hauptformular &f) {
        TInhaltsverzeichnis &baum = f.Inhaltsverzeichnis();
        for (TInhaltsverzeichnis::Knoten *k : eintraege(baum)) {
            f.Ansicht().Sicht->setCurrentIndex(baum.Index_von(k));
            auto *e = qobject_cast<TForm_GMBEintragStatistik *>(f.Ansicht().Editor());
            if (!e) {
                fehler << baum.Nummer(*k) + QStringLiteral(": kein Editor");
                continue;
            }
            const int typ = k->Eintrag->Get_Typ();
            // the counts of the first page (type 1) by row caption and year
            QMap<QString, QString> anzahl;
            for (int seite = 0; seite < e->PageControl1->count(); ++seite) {
                if (!e->PageControl1->isTabVisible(seite))
                    continue;
                e->PageControl1->setCurrentIndex(seite);
                TQZ_ColorStringGrid *g = e->Grids[seite];
                if (!g->isVisible())
                    continue;
                // the count row of this page per year
                QMap<QString, QString> zaehlzeile;
                for (int r = 1; r < g->RowCount(); ++r)
                    for (int c = 1; c < g->ColCount(); ++c) {
                        const QString titel = g->Cells(0, r), jahr = g->Cells(c, 0);
                        if (typ == 1 && seite == 0)
                            anzahl[titel + u'|' + jahr] = g->Cells(c, r);
                        if (titel.startsWith(QStringLiteral("Anzahl Verträge")) && !zaehlzeile.contains(jahr))
                            zaehlzeile[jahr] = g->Cells(c, r);
                    }
                // the first and the last year of each row: the run stays short
                int letzte = 1;
                for (int c = 1; c < g->ColCount(); ++c)
                    if (g->Cells(c, 0).size() == 4)
                        letzte = c;
                for (int r = 1; r < g->RowCount(); ++r)
                    for (const int c : {1, letzte}) {
                        const QString titel = g->Cells(0, r), jahr = g->Cells(c, 0), wert = g->Cells(c, r);
                        bool jahrOk = false;
                        jahr.toInt(&jahrOk);
                        if (!jahrOk || jahr.size() != 4 || wert.trimmed().isEmpty())
                            continue;
                        QString soll;
                        if (typ == 1) {
                            if (titel == QLatin1String("Summe")) {
                                // the rows of this page
                                qint64 s = 0;
                                for (int z = 1; z < g->RowCount(); ++z)
                                    if (g->Cells(0, z) != QLatin1String("Summe"))
                                        s += anzahl.value(g->Cells(0, z) + u'|' + jahr).remove(u'.').toLongLong();
                                soll = QString::number(s);
                            } else
                                soll = anzahl.value(titel + u'|' + jahr);
                        } else if (titel.startsWith(QStringLiteral("Anzahl Verträge")))
                            soll = wert;
                        else if (titel.startsWith(QStringLiteral("Summe")))
                            soll = zaehlzeile.value(jahr);
                        else
                            continue; // means and ranges: the trimmed set, no count of its own
                        soll.remove(u'.');
                        if (soll.isEmpty())
                            soll = QStringLiteral("0");
                        e->Grid_MouseDown(seite + 1, r, c);
                        TForm_Suchergebnis *liste = TForm_Suchergebnis::Instanz.data();
                        const QString ist =
                            liste ? QString::number(treffer(liste->Anfrage()).size()) : QStringLiteral("keine Liste");
                        const QString wo = QStringLiteral("%1 %2 %3 %4")
                                               .arg(baum.Nummer(*k), e->PageControl1->tabText(seite), titel, jahr);
                        if (geprueft.isEmpty() && liste) {
                            bild(f, QStringLiteral("Editor"));
                            bild(*liste, QStringLiteral("Liste"));
                        }
                        geprueft << wo;
                        if (ist != soll)
                            fehler << wo + QStringLiteral(": Liste ") + ist + QStringLiteral(", Zelle ") + soll
                                          + (fehler.isEmpty() && liste ? u'\n' + liste->Anfrage().Anweisung.join(u'\n')
                                                                       : QString());
                    }
            }
        }
        if (TForm_Suchergebnis *liste = TForm_Suchergebnis::Instanz.data())
            liste->close();
    });
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    // every kind of entry and page was tried
    for (const char *wo : {"4.1 Anzahl", "4.1 Fläche", "4.1 Wert", "5.1 ", "6.1 ", "7.1 ", "7.7 ", "8.1 ", "8.2 "})
        EXPECT_FALSE(geprueft.filter(QString::fromUtf8(wo)).isEmpty()) << wo << "\n"
                                                                       << geprueft.join(u'\n').toStdString();
}

} // namespace
