/*
 * Builds the workbook of result tables and search criteria and writes it to a file. Both sheet
 * writers fetch their sheet from Neues_Blatt, which settles a distinct name through Blattname and
 * counts the sheets handed out. A table text is then cut into rows and cells, and Zellwert turns
 * the cell texts into numbers or texts. Speichern comes last and asks before it replaces a file.
 */
#include "marketreport/output/gmb_selektionsergebnisse.h"

#include "core/dialogs.h"
#include "marketreport/entries/profilselektion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace qz;

const QString GMB_Selektionsergebnisse::kOhneKriterien =
    QStringLiteral("Keine Selektionskriterien: ausgewertet sind alle Kaufverträge der Berichtsjahre.");

GMB_Selektionsergebnisse::GMB_Selektionsergebnisse(gmb::Profilselektion &Selektion)
    : m_selektion(Selektion)
{ }

QString GMB_Selektionsergebnisse::Operatoren_Hinweis()
{
    return QStringLiteral("Logische Operatoren: ODER (Tastatursymbol < | >), NICHT (Tastatursymbol < \\ >), VON BIS "
                          "(Tastatursymbol < : >)");
}

excel::Arbeitsblatt &GMB_Selektionsergebnisse::Neues_Blatt(QString Name)
{
    Name = Blattname(Name, Blattnamen);
    Blattnamen << Name;
    // the workbook starts with one sheet: the first write takes it
    ++Blattzaehler;
    // On the first call the counter is 1 and matches the one sheet there, which is renamed; on the
    // second it is 2 against one sheet, so a sheet is added.
    if (Mappe.Anzahl_Blaetter() < Blattzaehler) {
        return Mappe.Blatt_Hinzufuegen(Name);
    }
    Mappe.Umbenennen(1, Name);
    return Mappe.Blatt(1);
}

QString GMB_Selektionsergebnisse::Blattname(const QString &Name, const QStringList &Vergeben)
{
    // the spreadsheet tells sheet names apart without case
    const auto frei = [&Vergeben](const QString &n) {
        return std::none_of(Vergeben.begin(), Vergeben.end(),
                            [&n](const QString &v) { return v.compare(n, Qt::CaseInsensitive) == 0; });
    };
    QString n = Name.left(31).trimmed();
    // a name cut to one already given keeps its start and gets a number
    for (int i = 2; !frei(n); ++i) {
        // The number's own length comes off the 31 characters: " (2)" leaves 27 for the name and "
        // (10)" leaves 26.
        const QString nummer = QStringLiteral(" (%1)").arg(i);
        n = Name.left(31 - nummer.size()).trimmed() + nummer;
    }
    return n;
}

QVariant GMB_Selektionsergebnisse::Zellwert(const QString &Text, bool Erste_Spalte)
{
    if (Erste_Spalte)
        return Text;
    QString t = Text;
    // The points go before the match, so "1.250" becomes the whole number 1250 and "1.250,5" the
    // value 1250.5.
    t.remove(u'.');
    while (t.startsWith(u' '))
        t.remove(0, 1);
    static const QRegularExpression zahl(QStringLiteral("^[+-]?\\d+(,\\d+)?$"));
    if (!zahl.match(t).hasMatch())
        return t;
    if (t.contains(u','))
        return QString(t).replace(u',', u'.').toDouble();
    return t.toLongLong();
}

void GMB_Selektionsergebnisse::Schreibe_Tabellenblatt(const QString &Tabellentext, const QString &Name)
{
    excel::Arbeitsblatt &b = Neues_Blatt(Name);
    QStringList zeilen = Tabellentext.split(u'#');
    // The closing "#" leaves an empty piece behind it, which would count as a row. An empty row in
    // the middle stays and keeps its sheet row blank.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    for (int r = 0; r < zeilen.size(); ++r) {
        QStringList zellen = zeilen[r].split(u';');
        if (!zellen.isEmpty() && zellen.last().isEmpty())
            zellen.removeLast();
        for (int c = 0; c < zellen.size(); ++c)
            b.Setze(r + 1, c + 1, Zellwert(zellen[c], c == 0));
    }
    b.Spalten_Anpassen();
}

void GMB_Selektionsergebnisse::Schreibe_Selektionskriterien(int Profil_ID, const QString &Ueberschrift, bool Detail)
{
    excel::Arbeitsblatt &b = Neues_Blatt((Detail ? QStringLiteral("SK_D_") : QStringLiteral("SK_")) + Ueberschrift);
    const QList<QPair<QString, QString>> k = m_selektion.Kriterien(Profil_ID);
    for (int i = 0; i < k.size(); ++i) {
        b.Setze(i + 1, 1, k[i].first);
        b.Setze(i + 1, 2, k[i].second);
    }
    // a profile without criteria takes every contract of the report's years:
    // the sheet says so rather than standing empty
    if (k.isEmpty())
        b.Setze(1, 1, kOhneKriterien);
    // The note keeps one blank row above it: three criteria fill rows 1 to 3 and it goes to row 5.
    // Without criteria it stands in row 2, right under the sentence in row 1.
    b.Setze(k.isEmpty() ? 2 : static_cast<int>(k.size()) + 2, 1, Operatoren_Hinweis());
    b.Spalten_Anpassen();
}

bool GMB_Selektionsergebnisse::Speichern(const QString &Datei)
{
    if (QFileInfo::exists(Datei)) {
        if (MessageDlg(QStringLiteral("Die Datei %1 existiert bereits.\r\nSoll diese überschrieben werden?").arg(Datei),
                       MessageType::Information, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return false;
        if (!QFile::remove(Datei))
            return false;
    }
    QDir().mkpath(QFileInfo(Datei).absolutePath());
    Mappe.Speichern_Unter(Datei);
    return true;
}
