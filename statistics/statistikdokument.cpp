// The RTF document of the statistics output.
#include "statistics/rtftext.h"
#include "statistics/statistikausgabe.h"

#include <QDateTime>
#include <QSaveFile>

namespace qz::statistics {

namespace {

// Stands in for an empty template. Dokument_Erzeugen itself fills @tabelle@ and @SEL_ANZAHL@; the
// other placeholders have to come from the caller.
const QByteArray kStandardvorlage =
    RtfText::Dokument("{\\b @NAME_GAA@}\\par\\par Datenausgabe vom @SEL_DATUM@ (@SEL_NAME@), @SEL_ANZAHL@ "
                      + RtfText::Text(QStringLiteral("Datensätze"))
                      + "\\par @SELEKTIONSKRITERIUM@\\par "
                        "@SELEKTIONSLISTE@\\par\\par @tabelle@");

// 80 pt in twips: a column of a document table is never narrower
constexpr int kMindestbreite = 1600;

} // namespace

int Dokument_Spalten_Je_Tabelle(const QByteArray &vorlage)
{
    // Whole columns only: a text width of 9070 twips gives 5. A narrower page than one column
    // still gets one.
    return std::max(1, RtfText::Satzbreite(vorlage.isEmpty() ? kStandardvorlage : vorlage) / kMindestbreite);
}

QByteArray Dokument_Erzeugen(const Ausgabedaten &daten, const Dokumentangaben &angaben)
{
    const QByteArray vorlage = angaben.Vorlage.isEmpty() ? kStandardvorlage : angaben.Vorlage;
    const int breite = RtfText::Satzbreite(vorlage);
    const int c = angaben.Mit_Vertrag ? 1 : 0;
    // Each further table repeats the contract column, so it needs room for at least one more;
    // otherwise the loop below would not advance and never end.
    const int jeTabelle = std::max(c + 1, Dokument_Spalten_Je_Tabelle(vorlage));
    const QList<int> zeilen = daten.Kompaktiert(1, daten.Zeilenanzahl);
    int statistikzeilen = 0, letzteDatenzeile = -1;
    for (int z : zeilen) {
        // Rows are told apart by their number in the full table, which Kompaktiert preserves.
        if (z >= daten.Statistikbeginn)
            ++statistikzeilen;
        else
            letzteDatenzeile = z;
    }
    const bool mitStatistik = statistikzeilen > 0;
    QByteArray tabellen;
    int erste = 1;
    // With 10 columns, 4 per table and a contract column, the tables hold 1 to 4, then 1, 5, 6, 7,
    // then 1, 8, 9, 10.
    while (erste <= daten.Spaltenanzahl) {
        QList<int> spalten;
        if (erste > 1 && c)
            spalten << 1;
        for (int k = erste; k <= daten.Spaltenanzahl && spalten.size() < jeTabelle; ++k)
            spalten << k;
        const bool weitere = erste > 1;
        // A paragraph keeps the tables apart, since RTF rows that follow one another directly read
        // as one table.
        if (weitere)
            tabellen += "\\pard\\par\n";
        for (int z : zeilen) {
            const bool gruppe = daten.Gruppenzeilen.contains(z);
            QStringList texte;
            for (int k : spalten) {
                QVariant v = daten.Zelle(k, z);
                // The group caption is stored in column c + 1 only, which lies in the first table,
                // so further tables fetch it from there.
                if (weitere && gruppe && !(c && k == 1))
                    v = daten.Zelle(c + 1, z);
                texte << (v.isValid()
                              ? (z == 1 ? v.toString().trimmed() : Zelltext(v, daten.Format(k), angaben.Tausender))
                              : QString());
            }
            tabellen += RtfText::Zeile(texte, breite, z == 1, mitStatistik && z == letzteDatenzeile);
        }
        // The repeated contract column is not progress and is taken off again.
        erste += int(spalten.size()) - (erste > 1 && c ? 1 : 0);
    }
    tabellen += "\\pard ";
    QMap<QByteArray, QByteArray> werte;
    werte.insert("@tabelle@", tabellen);
    // Of 20 occupied rows with 5 of statistics, 14 are data, as the caption row does not count
    // either.
    werte.insert("@SEL_ANZAHL@", QByteArray::number(std::max(0, int(zeilen.size()) - 1 - statistikzeilen)));
    // Inserted last, so a text given under one of the two names above replaces the value computed
    // here.
    for (auto it = angaben.Platzhalter.begin(); it != angaben.Platzhalter.end(); ++it)
        werte.insert(it.key().toLatin1(), RtfText::Text(it.value()));
    return RtfText::Ersetzen(vorlage, werte);
}

bool Dokument_Schreiben(const Ausgabedaten &daten, const Dokumentangaben &angaben, const QString &datei,
                        QString &fehler)
{
    QSaveFile f(datei.trimmed());
    // The steps run in this order and stop at the first failure; without commit() the old file
    // stays.
    if (!f.open(QIODevice::WriteOnly) || f.write(Dokument_Erzeugen(daten, angaben)) < 0 || !f.commit()) {
        fehler = f.errorString();
        return false;
    }
    return true;
}

} // namespace qz::statistics
